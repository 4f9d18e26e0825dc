// SPDX-License-Identifier: GPL-3.0-or-later
// The girl's bust: its layers, the blink, the greeting and the eyes that follow the finger.
#include "make_up_test.h"

namespace {
// Checks the face as a stack of layers, then its behaviour over time. Two tables give the expected
// draw order and the resting place of the plain layers, and the first test compares the live nodes
// with them. The other tests step the clock to just before and after a moment, or hold a finger
// down and read the pupils between touches. The fixture starts the scene at time zero, so a test
// that touches must first wait until input opens at 2 s.
constexpr engine::Vec2 kEyeHome{411, 616};
// Where item layers are parked until worn, far outside the picture.
constexpr engine::Vec2 kAway{100000, 100000};

// Bottom to top: a single layer, or the seven item layers of a category with their pictures.
struct StackRow {
    const char* name;
    const char* itemPicture;  // nullptr: a single layer
};
// The order is the check itself. Ten single layers and eight categories of seven items expand to
// 66 names, with the eyeballs lying between the eye white and the body.
const StackRow kStack[] = {
    {"background", nullptr},
    {"eyeWhite", nullptr},
    {"defaultEyeBall", nullptr},
    {"EyeBall", "MV_Use_Eyeball_"},
    {"girlBody", nullptr},
    {"Blush", "MV_Use_Blush_"},
    {"EyeShadow", "MV_Use_EyeShadow_"},
    {"eyeLine", nullptr},
    {"defaultEyeLash", nullptr},
    {"EyeLash", "MV_Use_EyeLash_"},
    {"eyeClose", nullptr},
    {"eyeBrow", nullptr},
    {"defaultLips", nullptr},
    {"Lips", "MV_Use_Lips_"},
    {"defaultHair", nullptr},
    {"Hair", "MV_Use_Hair_"},
    {"EarRing", "MV_Use_EarRing_"},
    {"Necklace", "MV_Use_Necklace_"},
};

struct DefaultLayer {
    const char* name;
    const char* picture;
    engine::Vec2 at;
};
// The layers that are there before a choice is made. eyeClose is listed at full scale like the
// rest, because the blink works through its visibility and not its scale.
const DefaultLayer kDefaults[] = {
    {"eyeWhite", "MV_Girl_eyewhitepart.png", {411, 618}},
    {"defaultEyeBall", "MV_EyeBall_default.png", {411, 616}},
    {"girlBody", "MV_Girl_Body.png", {384, 492}},
    {"eyeLine", "MV_Eyeline_default.png", {410, 618}},
    {"defaultEyeLash", "MV_Eyelash_default.png", {408, 627}},
    {"eyeClose", "MV_Girl_EyeClose.png", {412, 627}},
    {"eyeBrow", "MV_Eye_Brow_Default.png", {413, 689}},
    {"defaultLips", "MV_Lips_Default.png", {411, 443}},
    {"defaultHair", "MV_Hair_Default.png", {404, 635}},
};
}  // namespace

class MakeUpFigureTest : public MakeUpTest {
protected:
    // Replaces the base set-up, which would run on to 2.1 s and so miss the greeting and the
    // opening lock.
    void SetUp() override { start("MakeUpView"); }
    // Leaves the finger down, so the pupils can be read before touchUp sends them home.
    void touchDown(engine::Vec2 layerPoint) {
        const engine::Vec2 p = onScreen(layerPoint);
        game->down(p.x, p.y);
    }
    void touchUp(engine::Vec2 layerPoint) {
        const engine::Vec2 p = onScreen(layerPoint);
        game->up(p.x, p.y);
    }
    // Allows a small error, since the pupil positions come from float arithmetic.
    static void expectNear(engine::Vec2 actual, engine::Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
    }
};

TEST_F(MakeUpFigureTest, TheBustStacksItsLayersInOrderWithEveryItemParkedAndHidden) {
    std::vector<std::string> expected;
    for (const StackRow& row : kStack) {
        if (!row.itemPicture) {
            expected.push_back(row.name);
            continue;
        }
        for (int k = 1; k <= 7; ++k) {
            const std::string name = std::string("useLayers.") + row.name + "[" + std::to_string(k) + "]";
            expected.push_back(name);
            // The picture belongs to Sprite, so the cast also checks that the node is one.
            auto* item = dynamic_cast<engine::Sprite*>(node(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_EQ(item->picture(), row.itemPicture + std::to_string(k) + ".png");
            EXPECT_EQ(item->position(), kAway) << name;
            EXPECT_EQ(item->scaleX(), 0.0f) << name;
        }
    }
    std::vector<std::string> stack;  // the layer's children at z 0, in draw order
    // Leaves out the panels and tool buttons, which stand at higher z orders.
    for (const auto& child : view().children())
        if (child->zOrder() == 0) stack.push_back(child->name());
    // Compares whole lists, so an extra layer or a swapped pair fails as well as a missing one.
    EXPECT_EQ(stack, expected);

    for (const DefaultLayer& d : kDefaults) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node(d.name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->picture(), d.picture);
        EXPECT_EQ(sprite->position(), d.at) << d.name;
        EXPECT_EQ(sprite->scaleX(), 1.0f) << d.name;
    }
    EXPECT_EQ(view().eyeHome, kEyeHome);
}

TEST_F(MakeUpFigureTest, TheGreetingComesAtHalfASecondLongBeforeInput) {
    // One frame before the half second and then on it, which pins the greeting to a single frame.
    game->wait(0.5 - kFrame);
    EXPECT_EQ(plays("SomeMakeupTime.mp3"), 0);
    game->wait(kFrame);
    EXPECT_EQ(plays("SomeMakeupTime.mp3"), 1);
    // waitUntil counts from the scene's start, unlike wait, so the time already spent above does
    // not matter.
    waitUntil(2.0 - kFrame);
    EXPECT_FALSE(inputOn());
    waitUntil(2.0);
    EXPECT_TRUE(inputOn());
}

TEST_F(MakeUpFigureTest, TheLidsBlinkFromTheStart) {
    engine::Node* lids = node("eyeClose");
    EXPECT_FALSE(lids->visible());
    // One moment inside the blink and, 0.3 s later, one after it.
    waitUntil(3.05);
    EXPECT_TRUE(lids->visible());
    waitUntil(3.35);
    EXPECT_FALSE(lids->visible());
}

TEST_F(MakeUpFigureTest, PupilsFollowTheFingerAndGlideHomeWhenItLifts) {
    waitUntil(2.1);
    engine::Node* eyes = node("defaultEyeBall");
    touchDown({384, 522});  // straight ahead, where nothing is to touch
    EXPECT_EQ(eyes->position(), kEyeHome);
    const engine::Vec2 corner{0, 1024};
    const engine::Vec2 p = onScreen(corner);
    game->move(p.x, p.y);
    // The pupils move by 0.02 of the finger's distance from (384, 522): 0 - 384 = -384 gives
    // -7.68, and 1024 - 522 = 502 gives 10.04.
    expectNear(eyes->position(), {411 - 7.68f, 616 + 10.04f});
    touchUp(corner);
    game->wait(0.1);
    EXPECT_NE(eyes->position(), kEyeHome) << "gliding";
    // Makes 0.22 s since the lift, by when the glide must have ended exactly at home.
    game->wait(0.12);
    EXPECT_EQ(eyes->position(), kEyeHome);
    bool logged = false;
    // The touch's layer point is logged with x padded to three places, hence the two spaces before
    // the 0.
    for (const auto& line : records("log")) logged |= line["text"] == "Vec2(POSX*  0,POSY*1024)";
    EXPECT_TRUE(logged);
}

TEST_F(MakeUpFigureTest, AWornEyeballItemAppearsAtHomeAndIsTheOneThatMoves) {
    waitUntil(2.1);
    openTool(2);
    engine::Node* plain = node("defaultEyeBall");
    engine::Node* item = node("useLayers.EyeBall[3]");
    // The touch on the thumbnail first turns the plain pupils towards it.
    touchDown({56, 632});
    // The plain pupils turn before the choice is made, so the new item takes over at home and not
    // at their turned position.
    EXPECT_NE(plain->position(), kEyeHome);
    EXPECT_EQ(item->position(), kEyeHome);
    EXPECT_EQ(item->scaleX(), 1.0f);
    touchUp({56, 632});
    // Waits out the lock that a choice puts on input, so the next touch is taken.
    game->wait(0.6);

    touchDown({768, 0});
    const engine::Vec2 p = onScreen({0, 1024});
    // From one corner to the opposite one. The expected shift is the same as for a finger that
    // began in the middle, so it depends on where the finger is and not on its path.
    game->move(p.x, p.y);
    expectNear(item->position(), {411 - 7.68f, 616 + 10.04f});
    EXPECT_EQ(plain->position(), kEyeHome) << "the hidden plain pupils stay home";
    touchUp({0, 1024});
    game->wait(0.25);
    EXPECT_EQ(item->position(), kEyeHome);
}
