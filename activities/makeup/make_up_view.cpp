// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/makeup/make_up_view.h"

#include "game/look_state.h"

namespace {
// Sets up the makeup scene and routes its touches. The bursts travel to the base screen through
// kSetup, and buildContent resets the pages and the look before any sprite is made. Each touch
// turns the eyes and is then offered to the tools and thumbnails; lifting it sends the eyes home.
constexpr SparkleBurst kBursts[] = {
    {"Hair_Particle", kMakeupChime, {413, 889}, 1000},     {"EyeBall_Particle", kMakeupChime, {411, 616}, 1000},
    {"Blush_Particle", kMakeupChime, {413, 508}, 1000},    {"Lips_Particle", kMakeupChime, {411, 443}, 1000},
    {"Necklace_Particle", kMakeupChime, {404, 169}, 1000},
};
}  // namespace

const ScreenSetup MakeUpView::kSetup =
    activitySetup({.className = "MakeUpView", .background = "Makeup_BG_iPad.png", .buttonPosition = {712, 967}},
                  {.greeting = "SomeMakeupTime.mp3", .bursts = kBursts});

void MakeUpView::buildContent() {
    toolPage = 1;
    thumbPage = 1;
    // Every visit starts from the plain face.
    resetMakeup();
    CreateMainPanel();
    CreateSubPanel();
    CreateCharacter();
}

void MakeUpView::scheduleOwnCallbacks() { after(0.5f, "Start_Vocal", &MakeUpView::Start_Vocal); }

bool MakeUpView::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    Eye_Rotate(touchLocation);
    // Tools come first. Were both tried, a touch that opens a category could at once choose a
    // thumbnail in it.
    if (!selectTool()) chooseThumbnail();
    return true;
}

void MakeUpView::onTouchMoved(const engine::Touch& touch) {
    storeTouch(touch);
    Eye_Rotate(touchLocation);
}

void MakeUpView::onTouchEnded(const engine::Touch& touch) {
    PraisingScreen::onTouchEnded(touch);  // stores and logs the lift point
    EyeRotaionMethod();
}

void MakeUpView::Eye_Rotate(engine::Vec2 touch) { eyes.follow(touch); }
void MakeUpView::EyeRotaionMethod() { eyes.glideHome(); }
