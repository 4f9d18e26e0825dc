#include "activities/makeup/make_up_view.h"

#include "game/look_state.h"

const ScreenSetup MakeUpView::kSetup = activitySetup("MakeUpView", "Makeup_BG_iPad.png", {712, 967});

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
