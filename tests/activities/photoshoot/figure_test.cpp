// SPDX-License-Identifier: GPL-3.0-or-later
// The girl of the photo shoot, rebuilt from look states as makeup and dress-up leave them.
#include <map>

#include "photo_shoot_test.h"

namespace {
// Each name here is looked up in every case and must stand at scale 1 unless the case lists it in
// hiddenPlain. A plain layer left out of this list goes unchecked, even when a case names it as
// hidden.
const std::vector<std::string> kPlainLayers = {"girlBody",       "defaultBottom", "defaultTop",  "eyeWhite",
                                               "defaultEyeBall", "face",          "eyeLine",     "defaultEyeLash",
                                               "eyeClose",       "eyeBrow",       "defaultLips", "defaultHair"};

// One look and the figure it must give. An empty `look` is skipped by open(), which leaves the
// slots as a new run has them. Both expectations are exact: a layer missing from hiddenPlain must
// be showing, and an item missing from wornItems must be at scale 0.
struct LookCase {
    const char* what;
    std::function<void()> look;
    std::vector<std::string> hiddenPlain;           // plain layers at scale 0
    std::map<std::string, engine::Vec2> wornItems;  // every item layer at scale 1, where it stands
};

// Picks are applied in order, each on the state the one before it left, so {5, 8} puts on item 5
// and then goes back to the plain slot.
void choose(LookSlots& slots, int plainSlot, std::initializer_list<int> picks) {
    for (int k : picks) chooseLook(slots, plainSlot, k);
}

const LookCase kCases[] = {
    {"fresh process: nothing was ever set", {}, {}, {}},
    {"visited makeup and dress-up, chose nothing",
     [] {
         // Resetting without choosing writes the slots as a visit does, yet the figure must match
         // the fresh process above: no default hidden and no item worn.
         resetMakeup();
         resetGarments();
     },
     {},
     {}},
    {"makeup items, and the plain lips",
     [] {
         resetMakeup();
         choose(Hair_Array, kMakeupPlainSlot, {3});
         choose(EyeBall_Array, kMakeupPlainSlot, {2});
         // Lips 5 is replaced by the plain slot 8, so this category appears in neither
         // expectation: defaultLips keeps scale 1 and no Lips item may be left at scale 1.
         choose(Lips_Array, kMakeupPlainSlot, {5, 8});
         // Blush, eye shadow, earring and necklace have no default layer in kPlainLayers. They
         // only add entries to wornItems, while hair, eyeball and eyelash each hide their default
         // as well.
         choose(Blush_Array, kMakeupPlainSlot, {6});
         choose(EyeLash_Array, kMakeupPlainSlot, {7});
         choose(EyeShadow_Array, kMakeupPlainSlot, {1});
         choose(EarRing_Array, kMakeupPlainSlot, {4});
         choose(Necklace_Array, kMakeupPlainSlot, {7});
     },
     {"defaultHair", "defaultEyeBall", "defaultEyeLash"},
     {{"useLayers.Hair[3]", {318, 770}},
      {"useLayers.EyeBall[2]", {318, 770}},
      {"useLayers.Blush[6]", {318, 770}},
      {"useLayers.EyeLash[7]", {318, 770}},
      {"useLayers.EyeShadow[1]", {318, 770}},
      {"useLayers.EarRing[4]", {318, 770}},
      {"useLayers.Necklace[7]", {318, 770}}}},
    {"the plain hair chosen: the default hair shows",
     [] {
         resetMakeup();
         // Slot 8 is the plain choice, not an eighth item, so it must leave defaultHair at scale 1
         // and add nothing to the worn map.
         choose(Hair_Array, kMakeupPlainSlot, {8});
     },
     {},
     {}},
    {"top 2 with bottom 1: both show",
     [] {
         resetGarments();
         choose(Top_Array, kGarmentPlainSlot, {2});
         choose(Bottom_Array, kGarmentPlainSlot, {1});
     },
     {"defaultTop", "defaultBottom"},
     {{"useLayers.Top[2]", {323, 571}}, {"useLayers.Bottom[1]", {329, 386}}}},
    {"top 2 alone: the default bottom stays",
     [] {
         resetGarments();
         choose(Top_Array, kGarmentPlainSlot, {2});
     },
     {"defaultTop"},
     {{"useLayers.Top[2]", {323, 571}}}},
    {"bottom 5 stands apart from bottom 1",
     [] {
         resetGarments();
         // The place belongs to the item and not to the category: bottom 5 is expected at {333,
         // 388}, where bottom 1 stands at {329, 386}.
         choose(Bottom_Array, kGarmentPlainSlot, {5});
     },
     {"defaultBottom"},
     {{"useLayers.Bottom[5]", {333, 388}}}},
    {"top 2, bottom 4, then dress 3: the dress wins",
     [] {
         resetGarments();
         choose(Top_Array, kGarmentPlainSlot, {2});
         choose(Bottom_Array, kGarmentPlainSlot, {4});
         // The dress is picked last, with a top and a bottom still chosen. Because the worn map is
         // compared whole, both must be at scale 0 beside the dress, and both default garments
         // stay hidden.
         choose(Dress_Array, kGarmentPlainSlot, {3});
     },
     {"defaultTop", "defaultBottom"},
     {{"useLayers.Dress[3]", {310, 499}}}},
    {"a dress taken off again by its plain slot: the top stays",
     [] {
         resetGarments();
         // Dress 6 goes on and slot 9 takes it off before the top is chosen, so no dress layer may
         // remain in the worn map.
         choose(Dress_Array, kGarmentPlainSlot, {6, 9});
         choose(Top_Array, kGarmentPlainSlot, {4});
     },
     {},
     {{"useLayers.Top[4]", {323, 571}}}},
    {"accessories each at their place",
     [] {
         resetGarments();
         choose(Bracelet_Array, kGarmentPlainSlot, {4});
         choose(Gloves_Array, kGarmentPlainSlot, {1});
         choose(Lengis_Array, kGarmentPlainSlot, {6});
         choose(Shoes_Array, kGarmentPlainSlot, {7, 9});  // shoes off again
         choose(HeadWear_Array, kGarmentPlainSlot, {8});
         choose(Mask_Array, kGarmentPlainSlot, {2});
     },
     {},
     {{"useLayers.Bracelet[4]", {574, 634}},
      {"useLayers.Gloves[1]", {412, 766}},
      {"useLayers.Lengis[6]", {358, 282}},
      {"useLayers.HeadWear[8]", {311, 828}},
      {"useLayers.Mask[2]", {321, 823}}}},
    {"a category with two slots at 2, or a stray value, decides nothing",
     [] {
         resetMakeup();
         resetGarments();
         // These slots are written directly because chooseLook is the normal way in and the case
         // needs irregular states. Both resets come first so that every other slot is known. Hair
         // and Dress each hold a single 2, but the 3 and the 0 beside them must be enough to leave
         // the category undecided, with its default showing.
         Top_Array[2] = Top_Array[5] = 2;
         Hair_Array[4] = 2;
         Hair_Array[6] = 3;
         Dress_Array[1] = 2;
         Dress_Array[9] = 0;
     },
     {},
     {}},
};
}  // namespace

TEST_F(PhotoShootTest, TheFigureWearsExactlyWhatTheLookStateDecides) {
    for (const LookCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Every case starts the program again, so no slot carries over from the case before.
        open(c.look);
        for (const std::string& name : kPlainLayers) {
            const bool hidden = std::find(c.hiddenPlain.begin(), c.hiddenPlain.end(), name) != c.hiddenPlain.end();
            EXPECT_EQ(node(name)->scaleX(), hidden ? 0.0f : 1.0f) << name;
        }
        std::map<std::string, engine::Vec2> worn;
        for (const auto& child : game->screen()->children()) {
            // rfind with position 0 can match only at the very start of the name, so this is a
            // prefix test that leaves out the plain layers, buttons and backdrops.
            if (child->name().rfind("useLayers.", 0) != 0) continue;
            if (child->scaleX() == 0.0f) continue;  // taken off: keeps whatever place it had
            EXPECT_EQ(child->scaleX(), 1.0f) << child->name();
            worn[child->name()] = child->position();
        }
        // Comparing whole maps catches an extra item as well as a missing or misplaced one.
        EXPECT_EQ(worn, c.wornItems);
    }
}

TEST_F(PhotoShootTest, GarmentsStackOverTheMakeupInTheirOwnOrder) {
    open();
    // Consecutive layers of one category collapse into one entry, per z-order.
    std::map<int, std::vector<std::string>> rows;
    // Children at z 0 are skipped until girlBody appears, which drops the backdrops and buttons
    // placed before the figure. Children at another z-order are kept wherever they come.
    bool figure = false;
    for (const auto& child : game->screen()->children()) {
        figure |= child->name() == "girlBody";
        if (!figure && child->zOrder() == 0) continue;
        // Cutting at the bracket turns "useLayers.Hair[3]" into "useLayers.Hair". A name without a
        // bracket stays whole, since find then gives npos.
        std::string row = child->name().substr(0, child->name().find('['));
        auto& list = rows[child->zOrder()];
        // Only neighbours collapse. If another layer came between two items of a category, that
        // category would be listed twice and the comparison would fail.
        if (list.empty() || list.back() != row) list.push_back(row);
    }
    using L = std::vector<std::string>;
    EXPECT_EQ(rows[0], (L{"girlBody",
                          "defaultBottom",
                          "defaultTop",
                          "eyeWhite",
                          "defaultEyeBall",
                          "useLayers.EyeBall",
                          "face",
                          "useLayers.Blush",
                          "useLayers.EyeShadow",
                          "eyeLine",
                          "defaultEyeLash",
                          "useLayers.EyeLash",
                          "eyeClose",
                          "eyeBrow",
                          "defaultLips",
                          "useLayers.Lips",
                          "defaultHair",
                          "useLayers.Hair",
                          "useLayers.EarRing",
                          "useLayers.Necklace",
                          "useLayers.Lengis",
                          "useLayers.Bottom"}));
    EXPECT_EQ(rows[2], (L{"useLayers.Dress", "useLayers.Top"}));
    EXPECT_EQ(rows[3], (L{"useLayers.Gloves", "useLayers.HeadWear"}));
    EXPECT_EQ(rows[5], (L{"useLayers.Bracelet", "useLayers.Shoes", "useLayers.Mask"}));
    EXPECT_EQ(node("useLayers.Lengis[8]")->zOrder(), 0);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("useLayers.EyeBall[3]"))->picture(), "DV_Use_Eyeball_3.png");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("useLayers.Lengis[8]"))->picture(), "DV_Use_Lengis_8.png");
    // Looked up with find() and not node(), because node() itself fails the test when the name is
    // absent.
    EXPECT_EQ(game->find("useLayers.Hair[8]"), nullptr) << "makeup has seven items";

    // The lids blink for 0.3 s every 3.3 s, from the scene's start.
    engine::Node* lids = node("eyeClose");
    // open() returns 2.05 s after the scene opened, before the first blink. The lids then show
    // from 3.0 s to 3.3 s, so 3.05 falls inside the blink and 3.35 just after it. Times count from
    // the opening, not from the previous wait, so they must rise.
    EXPECT_FALSE(lids->visible());
    afterOpening(3.05);
    EXPECT_TRUE(lids->visible());
    afterOpening(3.35);
    EXPECT_FALSE(lids->visible());
}
