// SPDX-License-Identifier: GPL-3.0-or-later
// The spa screen: its setup, and what it builds and ends with.
#include "activities/spa/spa_view.h"

#include "engine/engine.h"

namespace {
constexpr SparkleBurst kBursts[] = {{kTreatmentBurst, kTreatmentChime, {384, 627}, 2000}};
}  // namespace

const ScreenSetup Spa_View::kSetup =
    activitySetup({.className = "Spa_View", .background = "Spa_BG_iPad.png", .buttonPosition = {64, 960}},
                  {.greeting = "LetsDotheSpa.mp3", .bursts = kBursts});

Spa_View::Spa_View() : ToolScreen(kSetup) {}
// Leaving mid-drag (the back key or the menu button switch input off) brings no release,
// so the tool's loop ends with the screen.
Spa_View::~Spa_View() {
    if (loopSoundPlaying && engine::Engine::current()) stopLoopSound();
}

void Spa_View::buildContent() {
    toolPage = 1;
    loopSoundPlaying = false;
    state = State{};
    CreateCharacter();
    CreateMainPanel();
    resolveTools();
}

void Spa_View::scheduleOwnCallbacks() { after(0.5f, "Start_Vocal", &RewardScreen::Start_Vocal); }
