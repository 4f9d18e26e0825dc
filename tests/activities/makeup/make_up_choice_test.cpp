// SPDX-License-Identifier: GPL-3.0-or-later
// Wearing makeup: every thumbnail of every category, and the choices that must change nothing.
#include "game/look_state.h"
#include "make_up_test.h"

namespace {
using Column = std::array<engine::Vec2, 8>;
// Entry k - 1 is where thumbnail k stands. The last three entries belong to thumbnails 6 to 8 on
// the second page, so their points overlap the first page's: thumbnail 2 stands at (62, 717) and
// thumbnail 7 at (61, 747).
const Column kHairColumn = {{{51, 850}, {62, 717}, {63, 620}, {61, 490}, {59, 360}, {59, 877}, {61, 747}, {64, 613}}};
// Thumbnails 1 and 6 share (56, 881), so only the page showing decides which of them a touch there
// reaches.
const Column kMakeupColumn = {{{56, 881}, {56, 757}, {56, 632}, {56, 506}, {57, 378}, {56, 881}, {56, 757}, {58, 639}}};
// Differs from the makeup column in its eighth entry alone.
const Column kJewelleryColumn = {
    {{56, 881}, {56, 757}, {56, 632}, {56, 506}, {57, 378}, {56, 881}, {56, 757}, {63, 648}}};

constexpr engine::Vec2 kEyes{411, 616}, kCheek{413, 508};

// What one category must show before, during and after a touch. The first test walks these rows;
// others borrow single rows for their tool number and thumbnail points.
struct CategoryCase {
    const char* name;
    int tool;
    const char* array;
    const char* defaultLayer;  // nullptr: none
    // Read only where defaultLayer is set, so rows without one leave it empty.
    engine::Vec2 defaultAt;
    engine::Vec2 wornAt;
    // The scale at rest, compared exactly both before the touch and after the pop.
    float thumbnailScale;
    // A reference, so the columns must be defined above the table and outlive it.
    const Column& column;
    engine::Vec2 burstAt;
    // Seven entries for eight thumbnails: the eighth is the plain look and must not be looked up
    // here.
    std::array<const char*, 7> voices;  // items 1–7; nullptr: sparkles only
};
// Row i holds tool i + 1, and tests below pick rows 0, 1 and 5 by index, so a reordering would
// silently change what they touch.
const CategoryCase kCategories[] = {
    {"Hair",
     1,
     "Hair_Array",
     "defaultHair",
     {404, 635},
     {404, 635},
     1.0f,
     kHairColumn,
     {413, 889},
     {"Nice.mp3", "Perfect.mp3", "Wow.mp3", "Suitsperfect.mp3", nullptr, "That'sAwesome.mp3", nullptr}},
    {"EyeBall",
     2,
     "EyeBall_Array",
     "defaultEyeBall",
     {411, 616},
     {411, 616},
     0.9f,
     kMakeupColumn,
     kEyes,
     {"That'sGreat.mp3", "That'sPretty.mp3", nullptr, "Adorable.mp3", nullptr, "Awesome.mp3", nullptr}},
    {"EyeLash",
     3,
     "EyeLash_Array",
     "defaultEyeLash",
     {408, 627},
     {408, 627},
     0.9f,
     kMakeupColumn,
     kEyes,
     {"Cool.mp3", nullptr, "Beautiful.mp3", nullptr, "Youlookamazing.mp3", "Nice.mp3", nullptr}},
    {"EyeShadow",
     4,
     "EyeShadow_Array",
     nullptr,
     {},
     {416, 621},
     0.9f,
     kMakeupColumn,
     kEyes,
     {"Perfect.mp3", nullptr, "Wow.mp3", nullptr, "Suitsperfect.mp3", nullptr, "That'sAwesome.mp3"}},
    {"Blush",
     5,
     "Blush_Array",
     nullptr,
     {},
     {409, 508},
     0.9f,
     kMakeupColumn,
     kCheek,
     {"That'sGreat.mp3", nullptr, "That'sPretty.mp3", nullptr, "Adorable.mp3", "Awesome.mp3", nullptr}},
    {"Lips",
     6,
     "Lips_Array",
     "defaultLips",
     {411, 443},
     {411, 443},
     0.9f,
     kMakeupColumn,
     {411, 443},
     {"Cool.mp3", nullptr, "Beautiful.mp3", "Youlookamazing.mp3", nullptr, "Nice.mp3", nullptr}},
    {"Necklace",
     7,
     "Necklace_Array",
     nullptr,
     {},
     {404, 169},
     1.0f,
     kJewelleryColumn,
     {404, 169},
     {"Wow.mp3", nullptr, "Suitsperfect.mp3", nullptr, "That'sAwesome.mp3", nullptr, "That'sGreat.mp3"}},
    {"EarRing",
     8,
     "EarRing_Array",
     nullptr,
     {},
     {409, 455},
     1.0f,
     kJewelleryColumn,
     kCheek,
     {"That'sPretty.mp3", "Adorable.mp3", nullptr, "Awesome.mp3", nullptr, "Cool.mp3", "Beautiful.mp3"}},
};
// The look arrays checked after each touch, so that a choice leaking into another category's array
// shows up.
const char* const kArrays[] = {"Hair_Array",  "EyeBall_Array", "EyeLash_Array",  "EyeShadow_Array",
                               "Blush_Array", "Lips_Array",    "Necklace_Array", "EarRing_Array"};

// Builds the name a node is found by: "useLayers", "Hair" and 4 give "useLayers.Hair[4]".
std::string numbered(const char* member, const char* category, int k) {
    return std::string(member) + "." + category + "[" + std::to_string(k) + "]";
}

struct Sound {
    std::string file;
    double time;
};
}  // namespace

// Adds a time-filtered view of the sound record and a touch by thumbnail number to the scene
// fixture, which starts with hair selected and input open.
class MakeUpChoiceTest : public MakeUpTest {
protected:
    // Keeps the record's order and includes a sound stamped exactly t, so a time read just before
    // a touch catches what the touch itself plays.
    std::vector<Sound> soundsSince(double t) {
        std::vector<Sound> out;
        for (const auto& e : records("sounds"))
            if (e["time"].get<double>() >= t) out.push_back({e["file"], e["time"]});
        return out;
    }
    // Counts k from 1. It touches a point and does not turn the page, so thumbnails 6 to 8 need
    // the second page brought in first.
    void touchThumbnail(const CategoryCase& c, int k) { tapLayer(c.column[size_t(k - 1)]); }
};

TEST_F(MakeUpChoiceTest, EveryThumbnailWearsItsLayerWritesItsSlotAndRewardsAsTheTableSays) {
    for (const CategoryCase& c : kCategories) {
        // A new start for each row, because the slot check below allows no 2 left over from the
        // category before.
        startMakeUp();
        openTool(c.tool);
        for (int k = 1; k <= 8; ++k) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(k));
            // Thumbnails 6 to 8 are on the second page; press also waits out the paging lock, or
            // the touch would be ignored.
            if (k == 6) press(kDown);
            engine::Node* thumbnail = node(numbered("thumbnails", c.name, k));
            // Stops the test on a mismatch, since a touch at the wrong point would make the checks
            // after it meaningless.
            ASSERT_EQ(thumbnail->position(), c.column[size_t(k - 1)]);
            ASSERT_EQ(thumbnail->scaleX(), c.thumbnailScale) << "shown before the touch";
            const int sparklesBefore = sparkles();
            const double touched = game->engine().time();
            touchThumbnail(c, k);
            EXPECT_FALSE(inputOn());
            game->wait(0.2 - kFrame);  // the tap's lift took a frame
            EXPECT_NEAR(thumbnail->scaleX(), 0.5f, 1e-3) << "the pop's low point";
            // Now 0.6 s after the touch: the pop has ended and a voice due at 0.5 s is already in
            // the record.
            game->wait(0.4);
            EXPECT_EQ(thumbnail->scaleX(), c.thumbnailScale) << "where the pop ends";

            // For k = 8 no item matches, so all seven layers must be hidden.
            for (int item = 1; item <= 7; ++item) {
                engine::Node* layer = node(numbered("useLayers", c.name, item));
                EXPECT_EQ(layer->scaleX(), item == k ? 1.0f : 0.0f) << item;
                if (item == k) {
                    EXPECT_EQ(layer->position(), c.wornAt);
                }
            }
            if (c.defaultLayer) {
                engine::Node* plain = node(c.defaultLayer);
                EXPECT_EQ(plain->scaleX(), k == 8 ? 1.0f : 0.0f);
                // Holds while the layer is hidden too. For the eyeballs it also means the pupils,
                // turned by the touch, are home again.
                EXPECT_EQ(plain->position(), c.defaultAt);
            }

            for (const char* array : kArrays) {
                const std::vector<int> s = slots(array);
                for (int slot = 0; slot < 20; ++slot) {
                    // Slots 1 to 8 stand for the thumbnails; slot 0 and slots 9 to 19 must stay 0.
                    const bool inRange = slot >= 1 && slot <= 8;
                    const int expected = !inRange ? 0 : (array == c.array && slot == k) ? 2 : 1;
                    EXPECT_EQ(s[size_t(slot)], expected) << array << "[" << slot << "]";
                }
            }

            const std::vector<Sound> heard = soundsSince(touched);
            if (k == 8) {
                EXPECT_TRUE(heard.empty()) << "the plain look: no chime, no voice";
                EXPECT_EQ(sparkles(), sparklesBefore);
                // Also keeps the lookup below within the seven voices.
                continue;
            }
            const char* voice = c.voices[size_t(k - 1)];
            // Guards the indexing of heard: the chime comes first, then a voice if the table names
            // one.
            ASSERT_EQ(heard.size(), voice ? 2u : 1u);
            EXPECT_EQ(heard[0].file, "Makeup_Particle.mp3");
            if (voice) {
                EXPECT_EQ(heard[1].file, voice);
                // Half a frame of tolerance, so a voice one frame early or late fails.
                EXPECT_NEAR(heard[1].time - heard[0].time, 0.5, kFrame / 2);
            }
            EXPECT_EQ(sparkles(), sparklesBefore + 1) << "bursts stay";
            ASSERT_NE(view().sparkle, nullptr);
            EXPECT_EQ(view().sparkle->position(), c.burstAt);
            EXPECT_EQ(view().sparkle->zOrder(), 1000);
            EXPECT_EQ(view().sparkle->definition(), "eventPartical1.plist");
        }
    }
}

TEST_F(MakeUpChoiceTest, TheWornItemChosenAgainOnlyLooksHomeAndLocksInput) {
    const CategoryCase& lips = kCategories[5];
    openTool(lips.tool);
    touchThumbnail(lips, 3);
    // Lets the first choice finish, so its chime and voice fall before the time taken below.
    game->wait(0.6);
    engine::Node* thumbnail = node("thumbnails.Lips[3]");
    const auto before = slots("Lips_Array");
    const int sparklesBefore = sparkles();
    const double touched = game->engine().time();

    const engine::Vec2 at = onScreen(lips.column[2]);
    // Finger down and up are sent apart so the state in between can be read.
    game->down(at.x, at.y);
    engine::Node* eyes = node("defaultEyeBall");
    EXPECT_NE(eyes->position(), (engine::Vec2{411, 616})) << "the touch turned the eyes";
    EXPECT_EQ(eyes->numberOfRunningActions(), 1) << "and they glide home";
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(thumbnail->numberOfRunningActions(), 0) << "no pop";
    game->up(at.x, at.y);
    // With the frame the lift took, this looks one frame before the half-second lock ends, and the
    // next wait lands one frame after it.
    game->wait(0.5 - 2 * kFrame);
    EXPECT_FALSE(inputOn());
    game->wait(2 * kFrame);
    EXPECT_TRUE(inputOn());
    // Runs past the half second at which a voice would follow a choice, so the silence checked
    // below means something.
    game->wait(0.5);
    EXPECT_EQ(eyes->position(), (engine::Vec2{411, 616}));
    EXPECT_TRUE(soundsSince(touched).empty());
    EXPECT_EQ(sparkles(), sparklesBefore);
    EXPECT_EQ(slots("Lips_Array"), before);
    EXPECT_EQ(node("useLayers.Lips[3]")->scaleX(), 1.0f);
}

TEST_F(MakeUpChoiceTest, OnlyTheSelectedCategorysThumbnailsAnswer) {
    // A hair thumbnail shown over eyeball 2 by mistake yields to the selected eyeballs,
    // though hair comes first in the search.
    openTool(2);
    // Opening tool 2 hid the hair thumbnails, so this one is brought back by hand onto the point
    // of eyeball thumbnail 2.
    engine::Node* stray = node("thumbnails.Hair[1]");
    stray->setScale(1.0f);
    stray->setPosition({56, 757});
    tapLayer({56, 757});
    game->wait(0.6);
    EXPECT_EQ(slots("EyeBall_Array")[2], 2);
    EXPECT_EQ(slots("Hair_Array")[1], 1);
}

TEST_F(MakeUpChoiceTest, AVoiceStillPendingWhenTheSceneIsLeftIsDropped) {
    touchThumbnail(kCategories[0], 1);  // Nice.mp3 half a second later
    view().gotoLevel();
    // Twice the voice's delay, so a voice that survived the change of scene would have played by
    // now.
    game->wait(1.0);
    EXPECT_EQ(scene(), "Level_Screen");
    EXPECT_EQ(plays("Nice.mp3"), 0);
}

TEST_F(MakeUpChoiceTest, ASecondVisitStartsFromThePlainFaceAndKeepsTheGarments) {
    touchThumbnail(kCategories[0], 4);
    game->wait(0.6);
    openTool(2);
    touchThumbnail(kCategories[1], 2);
    game->wait(0.6);
    // Set directly in the game's global array, with two different values so that a reset to either
    // would be noticed.
    Top_Array[3] = 2;  // as dress-up leaves it
    Top_Array[1] = 1;
    const auto garments = slots("Top_Array");

    // Out by the menu button, back in through the chooser.
    const engine::Vec2 menu = onScreen(node("menuButtonMenu")->position());
    game->tap(menu.x, menu.y);
    game->wait(1.1);
    ASSERT_EQ(scene(), "Level_Screen");
    game->wait(2.1);
    // A point of the window, not of the layer, so it goes to tap without onScreen.
    game->tap(389, 552);
    game->wait(1.6);
    ASSERT_EQ(scene(), "MakeUpView");

    for (const char* array : kArrays) {
        const auto s = slots(array);
        // A 2 left in hair slot 4 or eyeball slot 2 from the first visit would fail here.
        for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(s[size_t(slot)], 1) << array << "[" << slot << "]";
    }
    EXPECT_EQ(slots("Top_Array"), garments);
    EXPECT_EQ(node("defaultHair")->scaleX(), 1.0f);
    EXPECT_EQ(node("useLayers.Hair[4]")->scaleX(), 0.0f);
    EXPECT_EQ(node("defaultEyeBall")->scaleX(), 1.0f);
}
