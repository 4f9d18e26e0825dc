// SPDX-License-Identifier: GPL-3.0-or-later
// Tops, bottoms and dresses: the layers decide what she wears, the look state keeps every
// category's own choice, and a garment the layers took off can always be put back on.
#include "dress_up_fixture.h"

namespace {
// Puts garments of three categories over one another and checks two things side by side: which
// nodes she shows, and which slot each category's array holds at 2. Every test opens the view,
// builds a look with wear, then usually makes one last pick with choose, whose returned time t0
// anchors the waits and the chime and voice queries after it. The two results may differ on
// purpose: a garment can be hidden while its slot still holds 2, and picking it again must then
// work as a real change.
constexpr int Top = 0, Bottom = 1, Dress = 2;
constexpr double kFrame = 1.0 / 60;
}  // namespace

TEST_F(DressUpTest, ADressOverATopAndABottomTakesThemOffButLeavesTheirChoicesRecorded) {
    open();
    wear(Top, 2);
    wear(Bottom, 4);
    ASSERT_TRUE(shown(item(Top, 2)));
    ASSERT_TRUE(shown(item(Bottom, 4)));

    const double t0 = choose(Dress, 1);
    // The swap falls at 0.5 s after the pick: two frames earlier the old clothes must still be on,
    // one frame later they must be gone, so she is not seen undressed while the dress arrives.
    waitUntil(t0 + 0.5 - 2 * kFrame);
    EXPECT_TRUE(shown(item(Top, 2)));
    EXPECT_TRUE(shown(item(Bottom, 4)));
    waitUntil(t0 + 0.5 + kFrame);
    // The defaults count as layers too: the dress must leave them hidden, or they would show
    // through once the top and bottom are off.
    for (const engine::Node* off : {item(Top, 2), item(Bottom, 4), node("defaultTop"), node("defaultBottom")})
        EXPECT_TRUE(hidden(off)) << off->name();
    EXPECT_TRUE(shown(item(Dress, 1)));
    EXPECT_EQ(item(Dress, 1)->position(), (engine::Vec2{310, 499}));
    EXPECT_TRUE(voicesSince(t0).empty());
    waitUntil(t0 + 0.7 + kFrame);
    EXPECT_EQ(voicesSince(t0), std::vector<std::string>{"Perfect.mp3"});
    EXPECT_EQ(slots("Top_Array")[2], 2);
    EXPECT_EQ(slots("Bottom_Array")[4], 2);
    EXPECT_EQ(slots("Dress_Array")[1], 2);
}

TEST_F(DressUpTest, ATopOverADressBringsBackNoBottomAndTheDressCanBeWornAgain) {
    open();
    wear(Dress, 3);
    wear(Top, 4);
    EXPECT_TRUE(shown(item(Top, 4)));
    EXPECT_TRUE(hidden(item(Dress, 3)));
    EXPECT_TRUE(hidden(node("defaultBottom")));
    // Number 9 is the plain choice, which shows as defaultBottom, so only 1 to 8 have a garment to
    // check here.
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(hidden(item(Bottom, k))) << k;
    EXPECT_EQ(slots("Dress_Array")[3], 2);

    // The dress still holds its 2, yet the child sees it gone: choosing it puts it back on.
    const double t0 = choose(Dress, 3);
    waitUntil(t0 + 0.25);
    // A thumbnail below full size means the pick was taken as a change; a garment that is really
    // worn gets no pop.
    EXPECT_LT(thumbnail(Dress, 3)->scaleX(), 1.0f);
    EXPECT_GT(item(Dress, 3)->scaleX(), 0.0f);
    waitUntil(t0 + 0.8);
    EXPECT_TRUE(shown(item(Dress, 3)));
    EXPECT_EQ(item(Dress, 3)->position(), (engine::Vec2{310, 499}));
    EXPECT_TRUE(hidden(item(Top, 4)));
    EXPECT_EQ(chimesSince(t0), 1);
    EXPECT_EQ(voicesSince(t0), std::vector<std::string>{"Nice.mp3"});
    const std::vector<int> dresses = slots("Dress_Array");
    // Slots are numbered from 1. Picking dress 3 again must leave it the only 2, with the other
    // eight at 1.
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(dresses[size_t(k)], k == 3 ? 2 : 1) << k;
}

TEST_F(DressUpTest, ATopTakenOffByADressCanBeWornAgain) {
    open();
    wear(Top, 2);
    wear(Dress, 5);
    ASSERT_TRUE(hidden(item(Top, 2)));
    const double t0 = choose(Top, 2);
    waitUntil(t0 + 0.8);
    EXPECT_TRUE(shown(item(Top, 2)));
    EXPECT_EQ(item(Top, 2)->position(), (engine::Vec2{323, 571}));
    EXPECT_TRUE(hidden(item(Dress, 5)));
    EXPECT_EQ(chimesSince(t0), 1);
    EXPECT_TRUE(voicesSince(t0).empty());  // top 2 has sparkles only
    EXPECT_EQ(slots("Top_Array")[2], 2);
    EXPECT_EQ(slots("Dress_Array")[5], 2);
}

TEST_F(DressUpTest, ThePlainBottomChosenAgainBringsTheDefaultBottomBack) {
    open();
    wear(Bottom, 9);
    wear(Dress, 1);
    // The top takes the dress off without restoring a bottom, so slot 9 holds 2 while its default
    // is hidden. That mismatch is what the next pick has to resolve.
    wear(Top, 1);
    ASSERT_TRUE(hidden(node("defaultBottom")));  // she has no bottom on now
    const double t0 = choose(Bottom, 9);
    waitUntil(t0 + 0.25);
    EXPECT_LT(thumbnail(Bottom, 9)->scaleX(), 1.0f);
    waitUntil(t0 + 0.8);
    EXPECT_TRUE(shown(node("defaultBottom")));
    EXPECT_TRUE(shown(item(Top, 1)));
    EXPECT_EQ(chimesSince(t0), 0);
    EXPECT_TRUE(voicesSince(t0).empty());
    EXPECT_EQ(slots("Bottom_Array")[9], 2);
}

TEST_F(DressUpTest, ThePlainDressBringsBackBothDefaultsWhateverTheTopAndBottomHold) {
    open();
    wear(Top, 6);
    wear(Bottom, 2);
    // Dress 8 goes on first so that the plain dress has something to take off, and so that top 6
    // and bottom 2 are hidden while their slots keep 2.
    wear(Dress, 8);
    wear(Dress, 9);
    EXPECT_TRUE(shown(node("defaultTop")));
    EXPECT_TRUE(shown(node("defaultBottom")));
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(hidden(item(Dress, k))) << k;
    EXPECT_TRUE(hidden(item(Top, 6)));
    EXPECT_TRUE(hidden(item(Bottom, 2)));
    EXPECT_EQ(slots("Top_Array")[6], 2);
    EXPECT_EQ(slots("Bottom_Array")[2], 2);
    EXPECT_EQ(slots("Dress_Array")[9], 2);
}

TEST_F(DressUpTest, AGarmentThatIsWornChosenAgainOnlySendsTheEyesHomeAndLocks) {
    open();
    struct Case {
        int category, k;
    };
    // A worn top, a worn dress, and the plain top and bottom while their defaults show.
    for (const Case& c : {Case{Top, 3}, Case{Dress, 7}, Case{Top, 9}, Case{Bottom, 9}}) {
        SCOPED_TRACE(std::string(kNames[c.category]) + " " + std::to_string(c.k));
        wear(c.category, c.k);
        const auto before = slots(std::string(kNames[c.category]) + "_Array");
        const engine::Vec2 p = onScreen(thumbnail(c.category, c.k)->position());
        game->down(p.x, p.y);
        // Read between press and lift, because the lock already holds before the finger goes up.
        const double t0 = game->engine().time();
        EXPECT_FALSE(inputOn());
        game->up(p.x, p.y);
        EXPECT_EQ(thumbnail(c.category, c.k)->numberOfRunningActions(), 0);  // no pop
        waitUntil(t0 + 0.5 - kFrame);
        EXPECT_FALSE(inputOn());
        waitUntil(t0 + 0.9);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(chimesSince(t0), 0);
        EXPECT_TRUE(voicesSince(t0).empty());
        EXPECT_EQ(slots(std::string(kNames[c.category]) + "_Array"), before);
    }
}

// Unlike the plain top in the test above, this one has not been chosen before, so the pick must
// pop and be recorded even though it only leaves the default top showing.
TEST_F(DressUpTest, ThePlainChoiceAtTheStartStillPopsAsAFirstChoice) {
    open();
    const double t0 = choose(Top, 9);
    waitUntil(t0 + 0.25);
    EXPECT_LT(thumbnail(Top, 9)->scaleX(), 1.0f);
    waitUntil(t0 + 0.8);
    EXPECT_TRUE(shown(node("defaultTop")));
    EXPECT_EQ(slots("Top_Array")[9], 2);
}
