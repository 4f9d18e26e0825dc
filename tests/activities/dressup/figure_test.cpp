// SPDX-License-Identifier: GPL-3.0-or-later
// The dressed figure: its layers, the makeup it carries over, its eyes and its blink.
#include <algorithm>

#include "dress_up_fixture.h"
#include "game/look_state.h"

namespace {
// Checks the figure the dress-up activity shows: draw order and resting places, makeup carried in
// from the look state, garments reset on return, eyes that follow a finger, and the blink. Tests
// that time things from the opening start the activity directly, while the others use open(),
// which waits past the input delay. Layers are judged by scale, except the closed lids, which are
// judged by visibility.
constexpr double kFrame = 1.0 / 60;
const engine::Vec2 kHead{318, 770};
// Where items that are not worn wait, the same point as kParked.
const engine::Vec2 kAway{100000, 100000};

struct Row {
    const char* name;  // a layer of its own, or an item row ("useLayers.Dress", with its count)
    // 0 for a single layer; otherwise items are numbered from 1, so 8 gives [1] to [8].
    int items;
    int z;
};
// In the order they are built.
const Row kRows[] = {
    {"girlBody", 0, 0},
    {"useLayers.Dress", 8, 2},
    {"useLayers.Lengis", 8, 0},
    {"defaultBottom", 0, 0},
    {"useLayers.Bottom", 8, 0},
    {"defaultTop", 0, 0},
    {"useLayers.Top", 8, 2},
    {"eyeWhite", 0, 0},
    {"defaultEyeBall", 0, 0},
    {"useLayers.EyeBall", 7, 0},
    {"face", 0, 0},
    {"useLayers.Blush", 7, 0},
    {"useLayers.EyeShadow", 7, 0},
    {"eyeLine", 0, 0},
    {"defaultEyeLash", 0, 0},
    {"useLayers.EyeLash", 7, 0},
    {"eyeClose", 0, 0},
    {"eyeBrow", 0, 0},
    {"defaultLips", 0, 0},
    {"useLayers.Lips", 7, 0},
    {"defaultHair", 0, 0},
    {"useLayers.Hair", 7, 0},
    {"useLayers.EarRing", 7, 0},
    {"useLayers.Necklace", 7, 0},
    {"useLayers.Gloves", 8, 3},
    {"useLayers.Bracelet", 8, 5},
    {"useLayers.Shoes", 8, 5},
    {"useLayers.HeadWear", 8, 3},
    {"useLayers.Mask", 8, 5},
};
}  // namespace

class FigureTest : public DressUpTest {
protected:
    engine::Node* makeup(const char* category, int k) {
        return node("useLayers." + std::string(category) + "[" + std::to_string(k) + "]");
    }
    // The makeup items of a category at scale 1.
    std::vector<int> worn(const char* category) {
        std::vector<int> numbers;
        for (int k = 1; k <= 7; ++k)
            if (shown(makeup(category, k))) numbers.push_back(k);
        return numbers;
    }
    // Both halves are needed: a default layer could be showing while a makeup item is wrongly worn
    // over it.
    void expectPlainFace() {
        for (const char* layer : {"defaultEyeBall", "defaultEyeLash", "defaultLips", "defaultHair"})
            EXPECT_TRUE(shown(node(layer))) << layer;
        for (const char* c : {"Hair", "EyeBall", "EyeLash", "EyeShadow", "Blush", "Lips", "Necklace", "EarRing"})
            EXPECT_TRUE(worn(c).empty()) << c;
    }
};

TEST_F(FigureTest, StandsInHerDefaultClothesWithEveryGarmentWaitingHidden) {
    // open() would wait past 2.0 s and miss both the greeting and the moment input comes on.
    start("DressUpView");
    // Layers in build order; in the state dump, equal z keeps that order.
    std::vector<std::pair<std::string, int>> expected;
    for (const Row& r : kRows) {
        if (r.items == 0) expected.emplace_back(r.name, r.z);
        for (int k = 1; k <= r.items; ++k)
            expected.emplace_back(std::string(r.name) + "[" + std::to_string(k) + "]", r.z);
    }
    // The sort must be stable: Dress is built second but has z 2, so its eight items go after
    // every z 0 layer, yet stay ahead of Top's eight, which share z 2 and are built later.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::pair<std::string, int>> drawn;
    const nlohmann::json state = game->state();
    // Only direct children are walked, so a figure layer nested inside another would be missing
    // from the result.
    for (const auto& n : state["nodes"][0]["children"][0]["children"]) {
        const std::string name = n["name"];
        // The bracket ends the prefix, so a row matches only its own numbered items; the screen's
        // other nodes are skipped.
        for (const Row& r : kRows)
            if (name == r.name || name.starts_with(std::string(r.name) + "[")) drawn.emplace_back(name, n["z"]);
    }
    EXPECT_EQ(drawn, expected);

    EXPECT_EQ(node("girlBody")->position(), (engine::Vec2{412, 489}));
    EXPECT_EQ(node("defaultBottom")->position(), (engine::Vec2{320, 468}));
    EXPECT_EQ(node("defaultTop")->position(), (engine::Vec2{315, 627}));
    for (const char* layer : {"eyeWhite", "defaultEyeBall", "face", "eyeLine", "defaultEyeLash", "eyeClose", "eyeBrow",
                              "defaultLips", "defaultHair"})
        EXPECT_EQ(node(layer)->position(), kHead) << layer;
    for (const Row& r : kRows) {
        for (int k = 1; k <= r.items; ++k) {
            const engine::Node* layer = node(std::string(r.name) + "[" + std::to_string(k) + "]");
            EXPECT_EQ(layer->position(), kAway) << layer->name();
            EXPECT_TRUE(hidden(layer)) << layer->name();
        }
    }
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("useLayers.EyeBall[3]"))->picture(), "DV_Use_Eyeball_3.png");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("useLayers.Lengis[8]"))->picture(), "DV_Use_Lengis_8.png");
    EXPECT_EQ(node("menuButtonMenu")->position(), (engine::Vec2{586, 1103}));
    EXPECT_EQ(view().eyeHome, kHead);

    // The greeting at 0.5 s, touch from 2.0 s.
    EXPECT_FALSE(inputOn());
    // One frame either side brackets the moment: silent at about 0.483 s, played once by about
    // 0.517 s.
    waitUntil(0.5 - kFrame);
    EXPECT_EQ(plays("It'sDressupTime.mp3"), 0);
    waitUntil(0.5 + kFrame);
    EXPECT_EQ(plays("It'sDressupTime.mp3"), 1);
    waitUntil(2.0 - kFrame);
    EXPECT_FALSE(inputOn());
    waitUntil(2.0 + kFrame);
    EXPECT_TRUE(inputOn());
}

TEST_F(FigureTest, WearsTheMakeupOfTheLastMakeupVisit) {
    open([] {
        resetMakeup();
        chooseLook(Hair_Array, kMakeupPlainSlot, 4);
        chooseLook(Lips_Array, kMakeupPlainSlot, 3);
        // Choosing the plain slot after item 3 brings the default lips back, with no lips item
        // worn.
        chooseLook(Lips_Array, kMakeupPlainSlot, kMakeupPlainSlot);
        chooseLook(EyeBall_Array, kMakeupPlainSlot, 3);
        chooseLook(Blush_Array, kMakeupPlainSlot, 7);
        Necklace_Array[2] = 2;  // two 2s decide nothing
        Necklace_Array[5] = 2;
    });

    EXPECT_TRUE(hidden(node("defaultHair")));
    EXPECT_EQ(worn("Hair"), std::vector<int>{4});
    EXPECT_EQ(makeup("Hair", 4)->position(), kHead);
    EXPECT_TRUE(shown(node("defaultLips")));
    EXPECT_TRUE(worn("Lips").empty());
    EXPECT_TRUE(hidden(node("defaultEyeBall")));
    EXPECT_EQ(worn("EyeBall"), std::vector<int>{3});
    EXPECT_EQ(worn("Blush"), std::vector<int>{7});
    EXPECT_TRUE(worn("Necklace").empty());
    EXPECT_TRUE(shown(node("defaultEyeLash")));  // chosen nothing
    EXPECT_TRUE(worn("EyeLash").empty());

    // The worn eyeballs are the ones that follow the finger.
    game->down(768, 1024);
    // The hidden default pair stays at home, which shows that only the worn pair is moved.
    EXPECT_NE(makeup("EyeBall", 3)->position(), kHead);
    EXPECT_EQ(node("defaultEyeBall")->position(), kHead);
    game->up(768, 1024);
}

TEST_F(FigureTest, AFreshRunShowsThePlainFace) {
    open();
    expectPlainFace();
    EXPECT_EQ(slots("Hair_Array"), std::vector<int>(20, 0));  // makeup untouched by dress-up
}

TEST_F(FigureTest, ComingBackResetsTheGarmentsAndKeepsTheMakeup) {
    open([] {
        resetMakeup();
        chooseLook(Hair_Array, kMakeupPlainSlot, 4);
    });
    wear(0, 2);  // top 2
    tapLayer(node("menuButtonMenu")->position());
    // Leaving takes the 1.0 s between the button press and gotoLevel(); the rest is slack.
    waitUntil(game->engine().time() + 1.1);
    ASSERT_EQ(scene(), "Level_Screen");
    // Outlasts the default 2.0 s before a screen takes input, so that the next tap counts.
    waitUntil(game->engine().time() + 2.1);
    tapLayer({147, 264});
    waitUntil(game->engine().time() + 1.6);
    ASSERT_EQ(scene(), "DressUpView");

    const auto tops = slots("Top_Array");
    // Slots 1 to 9 all hold 1 after the reset, so the 2 that wear() left in slot 2 is gone.
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(tops[size_t(k)], 1) << k;
    EXPECT_TRUE(shown(node("defaultTop")));
    EXPECT_TRUE(hidden(item(0, 2)));
    EXPECT_EQ(worn("Hair"), std::vector<int>{4});
    // In a look array, 2 marks the chosen slot.
    EXPECT_EQ(slots("Hair_Array")[4], 2);
}

TEST_F(FigureTest, EyesFollowTheFingerGentlyAndGlideHomeOnLift) {
    open();
    engine::Node* eyes = node("defaultEyeBall");
    // A touch at the layer point (200, 900), where nothing is.
    const engine::Vec2 touch{200, 900};
    const engine::Vec2 p = onScreen(touch);
    game->down(p.x, p.y);
    // The eyes move by 0.007 of the finger's distance from (384, 522): -184 across gives 318 -
    // 1.288 = 316.712, and 378 up gives 770 + 2.646 = 772.646.
    EXPECT_NEAR(eyes->position().x, 318 + 0.007f * (200 - 384), 1e-3);
    EXPECT_NEAR(eyes->position().y, 770 + 0.007f * (900 - 522), 1e-3);
    game->move(p.x + 50, p.y);
    // Only the layer's height is squashed, so 50 across on screen is 50 in the layer: 318 - 0.938
    // = 317.062.
    EXPECT_NEAR(eyes->position().x, 318 + 0.007f * (250 - 384), 1e-3);
    game->up(p.x + 50, p.y);
    // The glide home lasts 0.2 s, and one more frame lets it finish before the position is
    // compared.
    waitUntil(game->engine().time() + 0.2 + kFrame);
    EXPECT_EQ(eyes->position(), kHead);

    // A garment choice sends them home at once, before the finger lifts.
    const engine::Vec2 t = onScreen(thumbnail(0, 1)->position());
    game->down(t.x, t.y);
    // The one running action is the glide home, already started by the press.
    EXPECT_EQ(eyes->numberOfRunningActions(), 1);
    game->up(t.x, t.y);
}

TEST_F(FigureTest, BlinksEveryThreeSeconds) {
    start("DressUpView");
    const engine::Node* lids = node("eyeClose");
    EXPECT_FALSE(lids->visible());
    waitUntil(3.0 + kFrame);
    EXPECT_TRUE(lids->visible());
    waitUntil(3.3 + kFrame);
    EXPECT_FALSE(lids->visible());
    // The next blink comes 3.0 s after the lids open, at 6.3 s rather than 6.0 s, so a full cycle
    // lasts 3.3 s.
    waitUntil(6.3 + kFrame);
    EXPECT_TRUE(lids->visible());
}
