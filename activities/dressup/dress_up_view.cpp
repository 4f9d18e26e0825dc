// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/dressup/dress_up_view.h"

#include "game/look_state.h"

namespace {
constexpr SparkleBurst kBursts[] = {
    {"Dress_Particle", kMakeupChime, {314, 697}, 2000},    {"Bottom_Particle", kMakeupChime, {324, 519}, 2000},
    {"Bracelet_Particle", kMakeupChime, {574, 704}, 2000}, {"Lengis_Particle", kMakeupChime, {351, 322}, 2000},
    {"Shoes_Particle", kMakeupChime, {371, 211}, 2000},    {"HeadWear_Particle", kMakeupChime, {311, 898}, 2000},
};
}  // namespace

const ScreenSetup DressUpView::kSetup =
    activitySetup({.className = "DressUpView", .background = "Dressup_BG_iPad.png", .buttonPosition = {586, 973}},
                  {.greeting = "It'sDressupTime.mp3", .bursts = kBursts});

// Every visit starts from the default top and bottom, before anything is built; the makeup
// of the last makeup visit stays as it was.
DressUpView::DressUpView() : PraisingScreen(kSetup) { resetGarments(); }

void DressUpView::buildContent() {
    CreateMainPanel();
    CreateCharacter_Maintain_Makeup();
}

void DressUpView::scheduleOwnCallbacks() { after(0.5f, "Start_Vocal", &DressUpView::Start_Vocal); }

void DressUpView::Eye_Rotate(engine::Vec2 touch) { eyes.follow(touch); }
void DressUpView::EyeRotaionMethod() { eyes.glideHome(); }

void DressUpView::onTouchMoved(const engine::Touch& touch) {
    storeTouch(touch);
    Eye_Rotate(touchLocation);
}

void DressUpView::onTouchEnded(const engine::Touch& touch) {
    PraisingScreen::onTouchEnded(touch);
    EyeRotaionMethod();
}
