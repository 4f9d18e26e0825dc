// SPDX-License-Identifier: GPL-3.0-or-later
// One child's afternoon: makeup, then dress-up, then the photo shoot, all through the chooser,
// with the look carried from one activity to the next and the photo kept.
#include <filesystem>

#include "game/look_state.h"
#include "support.h"

class JourneyTest : public GameTest {
protected:
    // Taps the middle of a named node where it shows on screen.
    void tapNode(const std::string& name) {
        engine::Node* node = game->find(name);
        ASSERT_NE(node, nullptr) << name;
        const engine::Rect box = node->boundingBox();
        ASSERT_FALSE(box.empty()) << name << " is hidden";
        const engine::Vec2 middle{box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
        const engine::Vec2 onView = node->parent()->convertToWorldSpace(middle);
        game->tap(onView.x, onView.y);
    }
    float scaleOf(const std::string& name) {
        engine::Node* node = game->find(name);
        return node ? node->scaleX() : -1;
    }
    // Leaves an activity by its menu button and opens another from the chooser.
    void goTo(engine::Vec2 choice, const char* activity) {
        tapNode("menuButton");
        game->wait(1.1);
        ASSERT_EQ(scene(), "Level_Screen");
        game->wait(2.1);
        game->tap(choice.x, choice.y);
        game->wait(1.6);
        ASSERT_EQ(scene(), activity);
        game->wait(2.1);
    }
};

TEST_F(JourneyTest, TheLookChosenInMakeupAndDressUpIsPhotographedAndKept) {
    start("Level_Screen");
    game->wait(2.1);
    game->tap(389, 552);  // makeup
    game->wait(1.6);
    ASSERT_EQ(scene(), "MakeUpView");
    game->wait(2.1);
    tapNode("thumbnails.Hair[4]");
    game->wait(0.6);
    tapNode("toolButtons[2]");  // eyeballs
    game->wait(0.6);
    tapNode("thumbnails.EyeBall[2]");
    game->wait(0.6);
    EXPECT_EQ(Hair_Array[4], 2);
    EXPECT_EQ(EyeBall_Array[2], 2);

    goTo({147, 313.6f}, "DressUpView");
    EXPECT_FLOAT_EQ(scaleOf("useLayers.Hair[4]"), 1.0f) << "the makeup is carried over";
    EXPECT_FLOAT_EQ(scaleOf("defaultHair"), 0.0f);
    EXPECT_FLOAT_EQ(scaleOf("useLayers.EyeBall[2]"), 1.0f);
    tapNode("toolButtons[3]");  // dresses
    game->wait(1.1);
    tapNode("thumbnails.Dress[2]");
    game->wait(1.0);
    EXPECT_FLOAT_EQ(scaleOf("useLayers.Dress[2]"), 1.0f);
    EXPECT_EQ(Dress_Array[2], 2);

    goTo({616, 313.6f}, "PhotoShoot_View");
    EXPECT_FLOAT_EQ(scaleOf("useLayers.Hair[4]"), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf("useLayers.EyeBall[2]"), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf("useLayers.Dress[2]"), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf("defaultTop"), 0.0f) << "the dress covers the default top";
    EXPECT_FLOAT_EQ(scaleOf("defaultBottom"), 0.0f);

    tapNode("cameraButton");
    game->wait(2.0);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path() / "pictures")) {
        ++kept;
        int w = 0, h = 0;
        EXPECT_TRUE(pictureSize(entry.path(), w, h)) << entry.path();
        EXPECT_EQ(w, 768);
        EXPECT_EQ(h, 1112);
    }
    EXPECT_EQ(kept, 1) << "the photo is kept in the pictures folder";
}
