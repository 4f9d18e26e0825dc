// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/photoshoot/photo_shoot_view.h"

#include <algorithm>
#include <string>

#include "activities/photoshoot/photo_shoot_layout.h"
#include "engine/actions/action.h"
#include "engine/engine.h"
#include "game/globals.h"
#include "game/mark.h"
#include "look/touch_areas.h"

using namespace engine::act;

// Builds the photo set and handles its touches. Create_Playarea makes seven hidden backdrops, the
// chooser, the camera button and the parked frame, and the figure is built after it. A touch on
// the chooser steps to the next backdrop; moving a touch turns the girl's eyes and lifting it
// sends them home. Which backdrop shows is not kept in a field: changeBackdrop works it out from
// the chooser's mark and the backdrops' scales, so those two must agree.
const ScreenSetup PhotoShoot_View::kSetup =
    activitySetup({.className = "PhotoShoot_View", .background = "PS_BG_iPad.png", .buttonPosition = {64, 960}},
                  {.greeting = "Let'sdoaphotosession.mp3"});

namespace {
// Both sliding buttons start here, left of the window; the camera sets off 0.1 s after the
// chooser.
constexpr engine::Vec2 kSlideFrom{-200, 166};
constexpr float kBackdropStretchY = 1.25f;  // a shown backdrop fills the tall layout
}  // namespace

void PhotoShoot_View::buildContent() {
    Create_Playarea();
    CreateCharacter_Maintain_Makeup_Dressup();
}

void PhotoShoot_View::scheduleOwnCallbacks() { after(0.5f, "Start_Vocal", &RewardScreen::Start_Vocal); }

void PhotoShoot_View::Create_Playarea() {
    const engine::Size window = engine::Engine::require().stage().windowSize();
    for (size_t i = 0; i < photoBackgrounds.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        photoBackgrounds[i] = addSprite(("photoBackgrounds[" + number + "]").c_str(), "PS_BG_0" + number + ".png",
                                        {window.width * 0.5f, window.height * 0.5f});
        photoBackgrounds[i]->setScale(0);
    }

    bgChangeButton = addSprite("bgChangeButton", "PS_BG_Button.png", kSlideFrom);
    bgChangeButton->setScale(fx(), fy());
    bgChangeButton->runAction(sequence(delay(1.0f), easeBackOut(moveTo(0.8f, photoset::bgChangeButtonAtRest()))));

    std::tie(cameraButton, cameraMenu) = addMenuButton("cameraButton", "cameraMenu", "PS_Camera.png", kSlideFrom,
                                                       uniformScale(), 0, [this] { photoAction(); });
    cameraMenu->runAction(sequence(delay(1.1f), easeBackOut(moveTo(0.8f, photoset::cameraMenuAtRest()))));

    // Starts at scale 0 and so stays hidden until photoFrame() grows it once the frame has opened.
    std::tie(closeButton, closeMenu) = addMenuButton("closeButton", "closeMenu", "Setting_Close.png", {662, 941}, 0,
                                                     5100, [this] { imgCloseAction(); });

    frameBackSprite = addSprite("frameBackSprite", "Frem_Back_Part.png", kParked, 4900);
    frameBackSprite->setScale(1.5f * fx(), 1.5f * fy());
    frameSprite = addSprite("frameSprite", "PS_Frame copy.png", kParked, 5000);
    frameSprite->setScale(fx(), fy());
}

// The position in this array is the backdrop's number, with 0 for the default, and it sets the
// order of stepping.
std::array<engine::Sprite*, 8> PhotoShoot_View::backdrops() const {
    std::array<engine::Sprite*, 8> all{background};
    std::copy(photoBackgrounds.begin(), photoBackgrounds.end(), all.begin() + 1);
    return all;
}

// The chooser is the only thing a touch beginning does here: it steps default → 1 … 7 → default.
bool PhotoShoot_View::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    const std::array<engine::Node*, 1> chooser{bgChangeButton};
    if (touchedAmong(*this, chooser, touchLocation) >= 0) changeBackdrop();
    return true;
}

void PhotoShoot_View::changeBackdrop() {
    const auto all = backdrops();
    size_t current = 0;
    // A Usable chooser means the default is showing. Otherwise the shown backdrop is the one with
    // an x scale of exactly 1, as set below; y is no guide, being stretched to 1.25. If none is
    // found, nothing changes.
    if (!hasMark(*bgChangeButton, Mark::Usable)) {
        current = 1;
        while (current < all.size() && all[current]->scaleX() != 1.0f) ++current;
        if (current == all.size()) return;
    }
    if (current == 0) setMark(*bgChangeButton, Mark::Selected);
    DisableTouch();
    after(0.5f, "EnableTouch", &Screen::EnableTouch);
    pulse(bgChangeButton, 0.9f);
    playEffect("Pick button.mp3");
    // From backdrop 3 this gives 4; from 7 it gives 8 % 8 = 0, back to the default.
    const size_t next = (current + 1) % all.size();
    for (size_t i = 0; i < all.size(); ++i) {
        if (i == next)
            all[i]->setScale(1.0f, kBackdropStretchY);
        else
            all[i]->setScale(0);
    }
    // Without this the next press would search only the numbered backdrops, find all of them at
    // scale 0 and return, leaving the chooser stuck on the default.
    if (next == 0) setMark(*bgChangeButton, Mark::Usable);
}

void PhotoShoot_View::onTouchMoved(const engine::Touch& touch) {
    storeTouch(touch);
    // The eyes follow only once the touch moves, since onTouchBegan leaves them alone.
    Eye_Rotate(touchLocation);
}

void PhotoShoot_View::onTouchEnded(const engine::Touch& touch) {
    Screen::onTouchEnded(touch);  // stores the touch and logs the lift point
    EyeRotaionMethod();
}

void PhotoShoot_View::Eye_Rotate(engine::Vec2 touch) { eyes_.follow(touch); }
void PhotoShoot_View::EyeRotaionMethod() { eyes_.glideHome(); }
