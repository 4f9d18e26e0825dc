// SPDX-License-Identifier: GPL-3.0-or-later
// A tool tapped on the strip waits picked: it rides with a pointing mouse without working, a
// tap where it works strokes it there, and a tap anywhere else, or on its own place on the
// strip, puts it back.
#include "hospital_fixture.h"

namespace {
class PickedToolTest : public HospitalTest {
protected:
    // A mouse with no button down pointing at a point of the layer.
    void point(Vec2 p) {
        const Vec2 s = onScreen(p);
        game->engine().setHover(game->engine().stage().designToView(s));
        game->wait(1 / 60.0);
    }
};
}  // namespace

TEST_F(PickedToolTest, ATappedToolRidesWithTheMouseWithoutWorkingAndATapStrokesIt) {
    tapLayer(kIceTray);
    EXPECT_EQ(view().pickedTool(), 1);
    EXPECT_TRUE(near("iceInHand", kIceTray)) << "it waits where it was taken";
    game->wait(0.5);
    EXPECT_TRUE(near("iceInHand", kIceTray));
    for (Vec2 p : {kIcePairs[0], kIcePairs[1], Vec2{400, 600}}) {
        point(p);
        EXPECT_TRUE(near("iceInHand", p)) << "it rides with the pointer";
    }
    EXPECT_EQ(opacity("iceInjuries[1]"), 255) << "riding over the bruises does not rub them";
    EXPECT_EQ(plays("Mask Apply.mp3"), 0);

    tapLayer(kIcePairs[0]);
    game->wait(0.5);
    EXPECT_LT(opacity("iceInjuries[1]"), 255) << "a tap on the bruises strokes the ice over them";
    EXPECT_GT(opacity("iceInjuries[1]"), 0) << "one stroke does a third of the work";
    EXPECT_EQ(view().pickedTool(), 1);
    int stopped = 0;
    for (const auto& e : records("sounds")) stopped += e["event"] == "stopped";
    EXPECT_EQ(stopped, 1) << "the rub's loop ends with the stroke";
    for (int tap = 2; tap <= 3; ++tap) {
        tapLayer(kIcePairs[1]);
        game->wait(0.5);
    }
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(opacity("iceInjuries[" + std::to_string(k) + "]"), 0) << k;
    EXPECT_EQ(view().pickedTool(), 0) << "finished, the ice goes home";
    EXPECT_EQ(view().state.toolInHand, 0);
}

TEST_F(PickedToolTest, ATapElsewhereOrOnItsOwnPlacePutsTheToolBack) {
    struct Case {
        const char* where;
        Vec2 tap;
    };
    for (const Case& c : {Case{"off the leg", {650, 700}}, Case{"on its tray", kIceTray}}) {
        SCOPED_TRACE(c.where);
        enter();
        tapLayer(kIceTray);
        ASSERT_EQ(view().pickedTool(), 1);
        tapLayer(c.tap);
        EXPECT_EQ(view().pickedTool(), 0);
        EXPECT_EQ(view().state.toolInHand, 0) << "the tray is not picked again";
        game->wait(1.1);
        EXPECT_EQ(node("iceInHand").scaleX(), 0) << "back home, it hides";
        EXPECT_EQ(opacity("iceInjuries[1]"), 255);
        EXPECT_EQ(plays("Pick button.mp3"), 1);
    }
}

// A drag from the strip that moves no further than a finger's wobble is a tap; one that moves
// on is the drag it always was, and lets go at the lift.
TEST_F(PickedToolTest, AFingerThatMovesLetsGoAtTheLiftAndOneThatWobblesPicks) {
    press(kIceTray);
    slide({kIceTray.x + 4, kIceTray.y + 3});
    lift({kIceTray.x + 4, kIceTray.y + 3});
    EXPECT_EQ(view().pickedTool(), 1);
    tapLayer({650, 700});
    game->wait(1.1);
    press(kIceTray);
    slide({300, 300});
    lift({300, 300});
    EXPECT_EQ(view().pickedTool(), 0);
    EXPECT_EQ(view().state.toolInHand, 0);
}
