// SPDX-License-Identifier: GPL-3.0-or-later
// A tool waiting picked in the spa belongs to its page, and a stroke works as the drag does.
#include "spa_fixture.h"

namespace {
class SpaPickedToolTest : public SpaTest {};
}  // namespace

TEST_F(SpaPickedToolTest, APageTurnPutsTheWaitingToolBackEvenMidStroke) {
    for (bool midStroke : {false, true}) {
        SCOPED_TRACE(midStroke ? "mid-stroke" : "waiting");
        SetUp();
        pick("soapBar");
        up();
        ASSERT_EQ(spa().pickedTool(), 1);
        if (midStroke) {
            tapLayer(spa().faceCentreTarget->position());
            ASSERT_TRUE(spa().stroking());
        }
        tapLayer(spa().nextMenu->position());
        game->wait(1.05);
        EXPECT_EQ(spa().pickedTool(), 0);
        EXPECT_FALSE(spa().stroking());
        EXPECT_EQ(spa().state.toolInHand, 0);
        EXPECT_EQ(sprite("soapInHand")->scaleX(), 0) << "left on the next page";
        EXPECT_EQ(sprite("soapBar")->scaleX(), 0) << "back on a shelf page not shown";
        EXPECT_EQ(stops(), midStroke ? 1 : 0) << "the stroke's loop ends with it";
        turnTo(1);
        EXPECT_EQ(sprite("soapBar")->scaleX(), 1.0f);
    }
}

// Three taps at most lather the face, with the drag's sound, sparkle and shelf changes.
TEST_F(SpaPickedToolTest, ThreeTapsAtMostLatherTheFaceAsADragDoes) {
    pick("soapBar");
    up();
    int taps = 0;
    while (spa().pickedTool() == 1 && taps < 3) {
        tapLayer(spa().faceCentreTarget->position());
        game->wait(0.5);
        ++taps;
    }
    for (engine::Sprite* foam : spa().foams) EXPECT_EQ(foam->opacity(), 255);
    EXPECT_EQ(spa().soapDirt->scaleX(), 0);
    EXPECT_EQ(spa().soapBar->opacity(), 150);
    EXPECT_EQ(spa().showerIcons[0]->opacity(), 255);
    EXPECT_EQ(loops("Soap Rub.mp3"), taps);
    EXPECT_EQ(stops(), taps);
    EXPECT_EQ(plays("Particle_Sound.mp3"), 1);
    EXPECT_EQ(spa().pickedTool(), 0);
}
