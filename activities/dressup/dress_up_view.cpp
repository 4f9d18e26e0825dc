#include "activities/dressup/dress_up_view.h"

#include "game/look_state.h"

const ScreenSetup DressUpView::kSetup = activitySetup("DressUpView", "Dressup_BG_iPad.png", {586, 973});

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
