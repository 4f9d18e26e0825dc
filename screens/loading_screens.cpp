// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/loading_screens.h"

#include "engine/engine.h"
#include "game/globals.h"

namespace {
constexpr ScreenSetup loading(const char* className, const char* opens) {
    return {.className = className,
            .background = "Loading_Screen.png",
            .leadsTo = opens,
            .backKey = ScreenSetup::BackKey::Ignored,
            .inputOnAfter = -1};
}
}  // namespace

const ScreenSetup Loading_Spa::kSetup = loading("Loading_Spa", "Spa_View");
const ScreenSetup Loading_Hospital::kSetup = loading("Loading_Hospital", "Hospital_View");
const ScreenSetup Loading_Makeup::kSetup = loading("Loading_Makeup", "MakeUpView");
const ScreenSetup Loading_Dressup::kSetup = loading("Loading_Dressup", "DressUpView");
const ScreenSetup Loading_Photoshoot::kSetup = loading("Loading_Photoshoot", "PhotoShoot_View");

void LoadingScreen::buildContent() {
    const engine::Size window = engine::Engine::require().stage().windowSize();
    loadingSprite = addSprite("loadingSprite", "loadingimg.png", {window.width * 0.5f, window.height * 0.5f});
    loadingSprite->setScale(fx(), fy());
}

void LoadingScreen::scheduleOwnCallbacks() { after(0.5f, "change_method", &LoadingScreen::change_method); }

// Unlike the other moves, this keeps the screen's timers and the ad listener: the activity
// takes the listener over and the scene change ends the timers.
void LoadingScreen::change_method() { replaceWith(setup().leadsTo); }
