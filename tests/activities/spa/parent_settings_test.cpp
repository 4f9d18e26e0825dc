// SPDX-License-Identifier: GPL-3.0-or-later
// A parent's larger touch areas and reduced motion, in the activities.
#include <algorithm>
#include <cmath>

#include "activities/hospital/hospital_view.h"
#include "activities/spa/spa_view.h"
#include "game/look_state.h"
#include "support.h"

namespace {
class ParentSettingsTest : public GameTest {
protected:
    void open(const char* screen, bool larger, bool still) {
        gameSettings.largerTargets = larger;
        gameSettings.reducedMotion = still;
        start(screen);
        waitUntil(2.1);
    }
    engine::Rect box(const char* name) { return game->find(name)->boundingBox(); }
    // Touches a point of the layer and tells which tool it picked.
    template <class View>
    int picks(engine::Vec2 p) {
        const engine::Vec2 s = onScreen(p);
        game->down(s.x, s.y);
        const int tool = dynamic_cast<View*>(game->screen())->state.toolInHand;
        game->move(s.x + 30, s.y);
        game->up(s.x + 30, s.y);
        game->wait(0.6);
        return tool;
    }
};
}  // namespace

TEST_F(ParentSettingsTest, LargerTargetsWidenATouchAreaByHalfWhereNothingElseIs) {
    for (bool larger : {false, true}) {
        SCOPED_TRACE(larger ? "larger targets" : "plain targets");
        open("Hospital_View", larger, false);
        const engine::Rect tray = box("iceTray");
        // A fifth of its width beyond the right edge: within the widened area, outside the box.
        EXPECT_EQ(picks<Hospital_View>({tray.maxX() + tray.size.width / 5, tray.origin.y + 10}), larger ? 1 : 0);
        EXPECT_EQ(picks<Hospital_View>({tray.maxX() + tray.size.width / 3, tray.origin.y + 10}), 0) << "too far";

        // The right lemon's own box wins over the left lemon's widened one.
        open("Spa_View", larger, false);
        for (int page = 1; page < 5; ++page) {
            tapLayer(dynamic_cast<Spa_View*>(game->screen())->nextMenu->position());
            game->wait(1.05);
        }
        const engine::Rect left = box("leftLemon"), right = box("rightLemon");
        ASSERT_LT(right.minX(), left.maxX() + left.size.width / 4) << "the lemons lie too far apart for the case";
        EXPECT_EQ(picks<Spa_View>({right.minX() + 1, right.origin.y + right.size.height / 2}), 10);
        EXPECT_EQ(picks<Spa_View>({left.minX() - left.size.width / 5, left.origin.y + left.size.height / 2}),
                  larger ? 9 : 0);

        // A thumbnail of the makeup, a fifth of its width beside it.
        open("MakeUpView", larger, false);
        const engine::Rect hair = box("thumbnails.Hair[1]");
        tapLayer({hair.maxX() + hair.size.width / 5, hair.origin.y + hair.size.height / 2});
        game->wait(0.6);
        EXPECT_EQ(Hair_Array[1], larger ? 2 : 1);
    }
}

// The foam's ripple, the pointing hand's bob, a selected tool's wobble, the chooser's jumping
// icons and the title girl's breathing keep still; every
// action still runs its time.
TEST_F(ParentSettingsTest, ReducedMotionKeepsTheIdleMovementsStill) {
    for (bool still : {false, true}) {
        SCOPED_TRACE(still ? "reduced motion" : "motion");
        open("Spa_View", false, still);
        float lowest = 1, handLow = 1e9f, handHigh = -1e9f;
        tapLayer(game->find("showerIcons[1]")->position());  // dimmed: the hand points at the foam
        for (int frame = 0; frame < 60; ++frame) {
            game->wait(1 / 60.0);
            lowest = std::min(lowest, game->find("foams[1]")->scaleX());
            const float y = game->find("notYetHand")->position().y;
            handLow = std::min(handLow, y);
            handHigh = std::max(handHigh, y);
        }
        EXPECT_EQ(game->find("foams[1]")->numberOfRunningActions(), 1);
        EXPECT_EQ(lowest == 1.0f, still) << lowest;
        EXPECT_EQ(handHigh == handLow, still);

        // The makeup's selected tool wobbles, or keeps still.
        open("MakeUpView", false, still);
        game->tap(510, 172.8f);  // the eyeball tool
        float turned = 0;
        for (int frame = 0; frame < 60; ++frame) {
            game->wait(1 / 60.0);
            turned = std::max(turned, std::abs(game->find("toolButtons[2]")->rotation()));
        }
        EXPECT_EQ(game->find("toolButtons[2]")->opacity(), 254) << "not selected";
        EXPECT_EQ(turned == 0, still) << turned;

        // The chooser's icons jump and the title's girl breathes, or both keep still.
        open("Level_Screen", false, still);
        const float rest = game->find("levelIcons[1]")->position().y;
        float jumped = 0;
        for (int frame = 0; frame < 60; ++frame) {
            game->wait(1 / 60.0);
            jumped = std::max(jumped, std::abs(game->find("levelIcons[1]")->position().y - rest));
        }
        EXPECT_EQ(jumped == 0, still) << jumped;
        open("Main_Screen", false, still);
        float breathed = 0;
        for (int frame = 0; frame < 60; ++frame) {
            game->wait(1 / 60.0);
            breathed = std::max(breathed, std::abs(game->find("girlSprite")->scaleY() - 1));
        }
        EXPECT_EQ(breathed == 0, still) << breathed;
    }
}
