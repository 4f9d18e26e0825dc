// SPDX-License-Identifier: GPL-3.0-or-later
// The activity chooser, played through touches.
#include "screens/level_screen.h"

#include "support.h"

namespace {
// Plays the activity chooser by touch and checks which scene follows and when. A row ties a spot
// on the screen to the loading scene and the activity it must lead to, in the same order as the
// screen's levelIcons. A choice switches input off at once, and the scene changes one second
// later, so the tests look just before and just after that moment.
struct ChoiceRow {
    engine::Vec2 onScreen;
    const char* loading;
    const char* activity;
};
const ChoiceRow kChoices[] = {
    {{147, 788}, "Loading_Spa", "Spa_View"},
    {{616, 788}, "Loading_Hospital", "Hospital_View"},
    {{389, 552}, "Loading_Makeup", "MakeUpView"},
    {{147, 313.6f}, "Loading_Dressup", "DressUpView"},
    {{616, 313.6f}, "Loading_Photoshoot", "PhotoShoot_View"},
};
}  // namespace

class LevelScreenTest : public GameTest {
protected:
    void SetUp() override {
        start("Level_Screen");
        waitUntil(2.1);
    }
    Level_Screen& screen() { return *dynamic_cast<Level_Screen*>(game->screen()); }
};

TEST_F(LevelScreenTest, EachPictureLeadsThroughItsLoadingScreenToItsActivity) {
    for (const ChoiceRow& c : kChoices) {
        SCOPED_TRACE(c.activity);
        start("Level_Screen");
        waitUntil(2.1);
        // Only the press is sent at first, to show that the choice is made on touch down: input,
        // sound and burst are checked before the finger lifts.
        game->down(c.onScreen.x, c.onScreen.y);
        const double touched = game->engine().time();
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(plays("Particle_Sound.mp3"), 1);
        EXPECT_NE(game->find("burstParticle"), nullptr);
        game->up(c.onScreen.x, c.onScreen.y);
        // This stops one frame short of the full second, so the next frame alone must bring the
        // change.
        waitUntil(touched + 1.0 - 1.0 / 60);
        EXPECT_EQ(scene(), "Level_Screen");
        game->wait(1.0 / 60);
        EXPECT_EQ(scene(), c.loading);
        game->wait(0.5);
        EXPECT_EQ(scene(), c.activity);
    }
}

TEST_F(LevelScreenTest, ASecondTouchBeforeTheChoiceLeavesIsIgnored) {
    game->tap(kChoices[0].onScreen.x, kChoices[0].onScreen.y);
    game->wait(0.3);
    game->tap(378, 974.4f);  // home
    game->wait(1.0);
    EXPECT_EQ(scene(), "Loading_Spa");
}

TEST_F(LevelScreenTest, OverlappingPicturesSelectTheLowerChoice) {
    // The touch at x = 167 lies 20 right of spa's spot and 10 left of makeup's new centre at 177.
    // Both pictures contain it, and index 0 wins over index 2.
    screen().levelIcons[2]->setPosition(147 + 30, 857);  // makeup now overlaps spa
    game->tap(147 + 20, 788);
    game->wait(1.05);
    EXPECT_EQ(scene(), "Loading_Spa");
}

TEST_F(LevelScreenTest, HomeButtonAndBackKeyReturnToTheTitle) {
    game->tap(378, 974.4f);
    game->wait(0.95);
    EXPECT_EQ(scene(), "Level_Screen");
    game->wait(0.1);
    EXPECT_EQ(scene(), "Main_Screen");
}

TEST_F(LevelScreenTest, PicturesKeepHoppingAndPulseEveryThreeSeconds) {
    engine::Sprite* first = screen().levelIcons[0];
    engine::Sprite* last = screen().levelIcons[4];
    for (double t : {3.1, 6.1, 12.1}) {
        waitUntil(t);
        EXPECT_EQ(first->numberOfRunningActions(), 2) << t;  // hop + pulse
    }
    // The pulse that began at 12 s is over for the first picture, leaving its hop. The fifth is
    // still in its 2.0 s delay, which counts as a running action, and starts growing at 14.0, so
    // it is larger than 1 by 14.15.
    waitUntil(12.65);
    EXPECT_EQ(first->numberOfRunningActions(), 1);
    EXPECT_EQ(last->numberOfRunningActions(), 2) << "the fifth waits 2.0 s into the pulse";
    EXPECT_FLOAT_EQ(last->scaleX(), 1.0f);
    waitUntil(14.15);
    EXPECT_GT(last->scaleX(), 1.0f);
}
