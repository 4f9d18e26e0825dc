// SPDX-License-Identifier: GPL-3.0-or-later
// Every garment and plain choice, chosen by touch: its flight, what it takes off, its
// sparkles, its praise and what it writes to the look state.
#include <map>
#include <set>

#include "dress_up_fixture.h"

namespace {
// Plays every choice of every wardrobe category by touch, with the category as the test's
// parameter. The nine choices of a category share one run, so each after the first starts from the
// look the previous one left. Checks follow a timeline from the touch: flight until 0.5 s, then
// the landing with its sparkles, then the praise at 0.7 s. The table holds the expected results,
// and snapshots taken before each choice show what must stay unchanged.
constexpr double kFrame = 1.0 / 60;

struct Expected {
    engine::Vec2 worn;                    // in the screen layer's space: the tall layout puts the figure 70 lower
    // Items 2 to 8 land at the point above; for Bottom, item 1 lands at (329, 386) instead of
    // (333, 388).
    engine::Vec2 firstWorn;               // item 1
    std::vector<std::string> alsoHidden;  // a category name stands for its eight items
    std::vector<std::string> plainShows;
    engine::Vec2 burst;
    // Indexed by k - 1, as items count from 1.
    const char* voices[8];  // "" for sparkles only
};

// Rows follow the order of kNames, because the category number indexes both.
const Expected kExpected[9] = {
    {{323, 571},
     {323, 571},
     {"defaultTop", "Dress"},
     {"defaultTop"},
     {314, 697},
     {"Beautiful.mp3", "", "", "Cool.mp3", "", "Awesome.mp3", "Adorable.mp3", ""}},
    {{333, 388},
     {329, 386},
     {"defaultBottom", "Dress"},
     {"defaultBottom"},
     {324, 519},
     {"That'sPretty.mp3", "", "That'sGreat.mp3", "", "That'sAwesome.mp3", "", "Suitsperfect.mp3", "Wow.mp3"}},
    {{310, 499},
     {310, 499},
     {"defaultTop", "defaultBottom", "Top", "Bottom"},
     {"defaultTop", "defaultBottom"},
     {314, 697},
     {"Perfect.mp3", "", "Nice.mp3", "", "That'sAwesome.mp3", "", "That'sGreat.mp3", "That'sPretty.mp3"}},
    {{574, 634},
     {574, 634},
     {},
     {},
     {574, 704},
     {"", "Adorable.mp3", "", "Awesome.mp3", "", "Cool.mp3", "", "Beautiful.mp3"}},
    {{412, 766},
     {412, 766},
     {},
     {},
     {314, 697},
     {"Wow.mp3", "", "Suitsperfect.mp3", "", "That'sAwesome.mp3", "", "That'sGreat.mp3", ""}},
    {{358, 282},
     {358, 282},
     {},
     {},
     {351, 322},
     {"Nice.mp3", "", "", "Perfect.mp3", "", "Wow.mp3", "", "Suitsperfect.mp3"}},
    {{372, 144},
     {372, 144},
     {},
     {},
     {371, 211},
     {"That'sAwesome.mp3", "", "That'sGreat.mp3", "", "That'sPretty.mp3", "", "Adorable.mp3", ""}},
    {{311, 828},
     {311, 828},
     {},
     {},
     {311, 898},
     {"Awesome.mp3", "", "Cool.mp3", "", "Beautiful.mp3", "", "Youlookamazing.mp3", "Nice.mp3"}},
    {{321, 823},
     {321, 823},
     {},
     {},
     {311, 898},
     {"", "Perfect.mp3", "", "Wow.mp3", "", "Suitsperfect.mp3", "", "That'sGreat.mp3"}},
};

// Garment entries must be spelled as a kNames entry plus _Array, since the test finds the
// category's own array by that name.
const char* const kArrays[17] = {"Hair_Array",     "EyeBall_Array",  "EyeLash_Array", "EyeShadow_Array", "Blush_Array",
                                 "Lips_Array",     "Necklace_Array", "EarRing_Array", "Top_Array",       "Bottom_Array",
                                 "Dress_Array",    "Bracelet_Array", "Gloves_Array",  "Lengis_Array",    "Shoes_Array",
                                 "HeadWear_Array", "Mask_Array"};

engine::Vec2 wornPosition(const Expected& e, int k) { return k == 1 ? e.firstWorn : e.worn; }
// Takes the ends in either order, since a garment may fly left or right, up or down.
bool between(float v, float a, float b) { return std::min(a, b) <= v && v <= std::max(a, b); }
}  // namespace

class EveryGarment : public DressUpTest, public ::testing::WithParamInterface<int> {
protected:
    // Every layer a garment choice may touch: the garments and the default top and bottom.
    std::map<std::string, engine::Node*> watched() {
        std::map<std::string, engine::Node*> layers = {{"defaultTop", node("defaultTop")},
                                                       {"defaultBottom", node("defaultBottom")}};
        // Nine categories of eight items plus the two defaults make 74 layers.
        for (int c = 0; c < 9; ++c)
            for (int k = 1; k <= 8; ++k) layers[item(c, k)->name()] = item(c, k);
        return layers;
    }
    // A list of defaultTop and Dress becomes nine names: the default itself and Dress's items 1 to
    // 8.
    std::set<std::string> expand(const std::vector<std::string>& names) {
        std::set<std::string> layers;
        for (const std::string& n : names) {
            if (n.starts_with("default")) {
                layers.insert(n);
                continue;
            }
            for (int k = 1; k <= 8; ++k) layers.insert("useLayers." + n + "[" + std::to_string(k) + "]");
        }
        return layers;
    }
};

TEST_P(EveryGarment, GrowsOutOfItsThumbnailTakesOffWhatItReplacesAndIsPraised) {
    const int c = GetParam();
    const Expected& expected = kExpected[c];
    const std::string category = kNames[c];
    open();
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(category + " " + std::to_string(k));
        // Slot 9 is the plain choice: it has no garment to fly, only a thumbnail.
        const bool plain = k == 9;
        const auto layers = watched();
        std::map<std::string, float> before;
        // Whether an unaffected layer is shown or hidden depends on the earlier choices, so its
        // scale is compared with this snapshot, not with a fixed value.
        for (const auto& [name, layer] : layers) before[name] = layer->scaleX();
        std::map<std::string, std::vector<int>> arraysBefore;
        for (const char* a : kArrays) arraysBefore[a] = slots(a);

        const double t0 = choose(c, k);
        const engine::Vec2 from = thumbnail(c, k)->position();
        const engine::Vec2 to = wornPosition(expected, k);
        const std::string chosen = plain ? "" : item(c, k)->name();

        // Mid-flight: the garment is on its way and nothing has been taken off yet.
        waitUntil(t0 + 0.25);
        EXPECT_LT(thumbnail(c, k)->scaleX(), 1.0f);  // the pop
        if (!plain) {
            const engine::Node* flying = item(c, k);
            EXPECT_GT(flying->scaleX(), 0.0f);
            EXPECT_LT(flying->scaleX(), 1.0f);
            EXPECT_TRUE(between(flying->position().x, from.x, to.x) && between(flying->position().y, from.y, to.y));
            EXPECT_NE(flying->position(), from);
            EXPECT_NE(flying->position(), to);
        }
        // Two frames short of the landing, so that rounding to whole frames cannot let it slip in
        // early.
        waitUntil(t0 + 0.5 - 2 * kFrame);
        for (const auto& [name, layer] : layers) {
            if (name == chosen) continue;
            EXPECT_EQ(layer->scaleX(), before[name]) << name << " changed before the landing";
        }
        EXPECT_EQ(chimesSince(t0), 0);

        // Landed: exactly the listed layers are gone, and the sparkles go off.
        waitUntil(t0 + 0.5 + kFrame);
        std::set<std::string> gone = plain ? expand({category}) : expand(expected.alsoHidden);
        std::set<std::string> back = plain ? expand(expected.plainShows) : std::set<std::string>{};
        // For Top 2, the table gives defaultTop and eight dresses, and this loop adds the other
        // seven tops: 16 layers hidden in all.
        if (!plain)
            for (const std::string& n : expand({category}))
                if (n != chosen) gone.insert(n);
        for (const auto& [name, layer] : layers) {
            if (name == chosen || back.count(name)) {
                EXPECT_TRUE(shown(layer)) << name;
            } else if (gone.count(name)) {
                EXPECT_TRUE(hidden(layer)) << name;
            } else {
                // Choosing a top, for example, must leave the bottoms, the shoes and the other
                // accessories at the scale they had.
                EXPECT_EQ(layer->scaleX(), before[name]) << name << " should be left alone";
            }
        }
        if (!plain) {
            EXPECT_NEAR(item(c, k)->position().x, to.x, 1e-3);
            EXPECT_NEAR(item(c, k)->position().y, to.y, 1e-3);
            EXPECT_EQ(chimesSince(t0), 1);
            // An ASSERT, because the next lines dereference the pointer.
            ASSERT_NE(view().sparkle, nullptr);
            EXPECT_EQ(view().sparkle->position(), expected.burst);
            EXPECT_EQ(view().sparkle->zOrder(), 2000);
        }

        // The praise, 0.7 s after the choice and not before.
        waitUntil(t0 + 0.7 - 2 * kFrame);
        EXPECT_TRUE(voicesSince(t0).empty());
        // The voice is due at 0.7 s; comparing whole lists at 0.8 s also catches a second voice.
        waitUntil(t0 + 0.8);
        const std::string voice = plain ? "" : expected.voices[k - 1];
        EXPECT_EQ(voicesSince(t0), voice.empty() ? std::vector<std::string>{} : std::vector<std::string>{voice});
        if (plain) {
            EXPECT_EQ(chimesSince(t0), 0);
        }

        // Only this category's array is written: one 2, the rest of its range 1.
        for (const char* a : kArrays) {
            if (a != category + "_Array") {
                // Taking a layer off does not touch its own array: a dress hides the tops, yet
                // Top_Array stays as it was.
                EXPECT_EQ(slots(a), arraysBefore[a]) << a;
                continue;
            }
            const auto now = slots(a);
            for (int slot = 1; slot <= 9; ++slot) {
                // After Top 3, slots 1 to 9 read 1, 1, 2, 1, 1, 1, 1, 1, 1; after the plain
                // choice, the 2 is in slot 9.
                EXPECT_EQ(now[size_t(slot)], slot == k ? 2 : 1) << a << slot;
            }
        }
    }
}

// Names each case after its category, so a failure shows Top rather than 0.
std::string categoryOf(const ::testing::TestParamInfo<int>& param) { return kNames[param.param]; }
// Range leaves its end out, so categories run from 0 to 8, matching kNames and kExpected.
INSTANTIATE_TEST_SUITE_P(Wardrobe, EveryGarment, ::testing::Range(0, 9), categoryOf);
