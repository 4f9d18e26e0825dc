// SPDX-License-Identifier: GPL-3.0-or-later
// The wardrobe panel: nine tools, two thumbnail pages per category, entrances and locks.
#include "dress_up_fixture.h"

namespace {
// Checks the thumbnail column and its controls: which thumbnails show for the selected tool and
// page, where they stand, how they pop in, and how long input stays locked. A tool press returns
// to page 1 and brings its category in one thumbnail after another; an arrow swaps the page within
// the same category. Tests that measure timing press by hand and take t0 from the engine clock,
// then look just before and just after each moment. The rest go through the fixture's helpers,
// which leave the panel settled.
constexpr double kFrame = 1.0 / 60;
// These values are also the row numbers of the table below, so the two must keep the same order.
constexpr int Top = 0, Gloves = 4, Lengis = 5, Mask = 8;

// Where each thumbnail waits, by category and number (the pages share the column).
const engine::Vec2 kThumbnailSpots[9][9] = {
    {{61, 858}, {66, 709}, {67, 561}, {65, 432}, {61, 310}, {65, 865}, {65, 732}, {66, 589}, {66, 467}},
    {{65, 875}, {65, 775}, {65, 675}, {65, 575}, {65, 475}, {65, 375}, {65, 275}, {62, 879}, {63, 784}},
    {{65, 875}, {65, 775}, {65, 675}, {65, 575}, {65, 475}, {65, 375}, {65, 275}, {62, 862}, {64, 750}},
    {{65, 875}, {65, 775}, {65, 675}, {65, 575}, {65, 475}, {65, 375}, {65, 275}, {62, 862}, {64, 750}},
    {{64, 856}, {64, 745}, {64, 634}, {64, 523}, {64, 412}, {64, 301}, {64, 856}, {64, 745}, {70, 623}},
    {{64, 856}, {64, 715}, {64, 574}, {64, 433}, {64, 292}, {64, 856}, {64, 715}, {64, 574}, {64, 433}},
    {{62, 875}, {62, 775}, {61, 673}, {65, 551}, {65, 430}, {63, 307}, {62, 875}, {62, 775}, {65, 670}},
    {{65, 875}, {65, 775}, {65, 675}, {65, 575}, {65, 475}, {65, 375}, {65, 275}, {62, 862}, {64, 750}},
    {{62, 875}, {62, 775}, {61, 657}, {66, 554}, {65, 463}, {64, 379}, {67, 288}, {62, 875}, {64, 765}},
};
}  // namespace

// Adds ways to read the panel as a whole. The expected lists from range compare directly with
// shownThumbnails, so a thumbnail missing, extra or still growing fails the same check.
class WardrobeTest : public DressUpTest {
protected:
    // The thumbnails of a category at scale 1, by number.
    std::vector<int> shownThumbnails(int category) {
        std::vector<int> numbers;
        for (int k = 1; k <= 9; ++k)
            if (shown(thumbnail(category, k))) numbers.push_back(k);
        return numbers;
    }
    std::vector<int> range(int from, int to) {
        std::vector<int> numbers;
        for (int k = from; k <= to; ++k) numbers.push_back(k);
        return numbers;
    }
    // Exactly one arrow is enabled on either page: on page 1 the up arrow is dimmed to 150 and the
    // down arrow is at 255, and on page 2 the reverse.
    void expectPage(int page) {
        EXPECT_EQ(view().thumbPage, page);
        EXPECT_EQ(node("upMenu")->opacity(), page == 1 ? 150 : 255);
        EXPECT_EQ(node("downMenu")->opacity(), page == 1 ? 255 : 150);
        EXPECT_EQ(node("upButton")->opacity(), node("upMenu")->opacity());  // dimmed as it is disabled
        EXPECT_EQ(node("downButton")->opacity(), node("downMenu")->opacity());
    }
};

TEST_F(WardrobeTest, OpensWithTheTopToolSelectedAndTheTopsPoppingInOneAfterAnother) {
    // Started directly rather than through open, because the entrance is timed from the very start
    // of the view.
    start("DressUpView");
    for (int c = 0; c < 9; ++c) {
        const engine::Node* t = tool(c);
        EXPECT_EQ(t->position(), (engine::Vec2{711, 956 - 100.0f * float(c)})) << c;
        EXPECT_FLOAT_EQ(t->scaleX(), 0.9f);
        EXPECT_EQ(t->zOrder(), 5000);
        // The selected tool is told apart by opacity 254 and its one running action; the others
        // stay at 255 and still.
        EXPECT_EQ(t->opacity(), c == Top ? 254 : 255);
        EXPECT_EQ(t->numberOfRunningActions(), c == Top ? 1 : 0);
    }
    EXPECT_EQ(node("subPanel")->position(), (engine::Vec2{68, 582}));
    EXPECT_EQ(node("subPanel")->zOrder(), 11);
    EXPECT_EQ(node("upMenu")->position(), (engine::Vec2{66, 973}));
    EXPECT_EQ(node("downMenu")->position(), (engine::Vec2{66, 184}));
    EXPECT_FLOAT_EQ(node("upButton")->scaleX(), 0.7f);
    expectPage(1);

    // Delays 0, 0.1, 0.2, 0.3 and 0.3 s.
    waitUntil(0.05);
    EXPECT_GT(thumbnail(Top, 1)->scaleX(), 0);
    EXPECT_EQ(thumbnail(Top, 2)->scaleX(), 0);
    // At 0.28 s the third thumbnail, due at 0.2, has begun to grow, while the fourth and fifth,
    // due at 0.3, have not.
    waitUntil(0.28);
    EXPECT_GT(thumbnail(Top, 3)->scaleX(), 0);
    EXPECT_EQ(thumbnail(Top, 4)->scaleX(), 0);
    EXPECT_EQ(thumbnail(Top, 5)->scaleX(), 0);
    waitUntil(0.35);
    EXPECT_GT(thumbnail(Top, 5)->scaleX(), 0);
    // Both share the last delay, so they must grow in step.
    EXPECT_EQ(thumbnail(Top, 5)->scaleX(), thumbnail(Top, 4)->scaleX());
    waitUntil(2.0 + kFrame);
    EXPECT_EQ(shownThumbnails(Top), range(1, 5));
    for (int c = 1; c < 9; ++c) EXPECT_TRUE(shownThumbnails(c).empty()) << c;
}

TEST_F(WardrobeTest, EveryCategoryPagesItsThumbnailsWhereTheyBelong) {
    open();
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(kNames[c]);
        // The top tool is already selected on opening, and a selected tool takes no press.
        if (c != Top) selectTool(c);
        EXPECT_EQ(shownThumbnails(c), range(1, kFirstPageSize[c]));
        pageDown();
        // The second page holds the rest up to 9: gloves have 6 on the first page, so 7 to 9
        // follow.
        EXPECT_EQ(shownThumbnails(c), range(kFirstPageSize[c] + 1, 9));
        expectPage(2);
        // All nine are checked, not just the page showing: a hidden thumbnail keeps its place in
        // the column.
        for (int k = 1; k <= 9; ++k) {
            EXPECT_EQ(thumbnail(c, k)->position(), kThumbnailSpots[c][k - 1]) << k;
            EXPECT_EQ(thumbnail(c, k)->zOrder(), 5000);
        }
        for (int other = 0; other < 9; ++other) {
            if (other == c) continue;
            EXPECT_TRUE(shownThumbnails(other).empty()) << other;
        }
    }
}

TEST_F(WardrobeTest, AToolPressSelectsItsCategoryAndLocksTouchForASecond) {
    open();
    // Starting from page 2 proves that the tool press itself goes back to page 1.
    pageDown();
    const engine::Vec2 p = onScreen(tool(Gloves)->position());
    game->down(p.x, p.y);
    // The clock is read before the lift because a tool acts on the press, unlike the arrows.
    const double t0 = game->engine().time();
    game->up(p.x, p.y);
    EXPECT_EQ(plays("Pick button.mp3"), 1);
    expectPage(1);
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(tool(c)->opacity(), c == Gloves ? 254 : 255) << c;
        EXPECT_EQ(tool(c)->numberOfRunningActions(), c == Gloves ? 1 : 0) << c;
        if (c == Gloves) continue;
        EXPECT_EQ(tool(c)->rotation(), 0) << c;
    }
    EXPECT_TRUE(shownThumbnails(Top).empty());
    // An empty list above would also fit thumbnails still shrinking; scale 0 on all nine shows
    // they went at once.
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(thumbnail(Top, k)->scaleX(), 0) << k;

    // Delays 0, 0.1, 0.2, 0.3 s, then 0.4 s for 5 and 6.
    waitUntil(t0 + 0.05);
    EXPECT_GT(thumbnail(Gloves, 1)->scaleX(), 0);
    EXPECT_EQ(thumbnail(Gloves, 2)->scaleX(), 0);
    waitUntil(t0 + 0.35);
    EXPECT_GT(thumbnail(Gloves, 4)->scaleX(), 0);
    EXPECT_EQ(thumbnail(Gloves, 5)->scaleX(), 0);
    waitUntil(t0 + 0.45);
    EXPECT_GT(thumbnail(Gloves, 5)->scaleX(), 0);
    EXPECT_EQ(thumbnail(Gloves, 6)->scaleX(), thumbnail(Gloves, 5)->scaleX());
    // Number 7 belongs to the second page and must not join the entrance.
    EXPECT_EQ(thumbnail(Gloves, 7)->scaleX(), 0);

    // One frame either side of a second pins the length of the lock.
    waitUntil(t0 + 1.0 - kFrame);
    EXPECT_FALSE(inputOn());
    waitUntil(t0 + 1.0 + kFrame);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(shownThumbnails(Gloves), range(1, 6));

    // The selected tool takes no touch: no sound, no lock.
    tapLayer(tool(Gloves)->position());
    EXPECT_EQ(plays("Pick button.mp3"), 1);
    EXPECT_TRUE(inputOn());
}

TEST_F(WardrobeTest, TheArrowsTurnPagesOnlyWhenEnabled) {
    open();
    selectTool(Gloves);
    tapLayer(node("upMenu")->position());  // disabled on page 1
    EXPECT_EQ(plays("Other button.mp3"), 0);
    EXPECT_TRUE(inputOn());

    const engine::Vec2 p = onScreen(node("downMenu")->position());
    game->down(p.x, p.y);
    game->up(p.x, p.y);
    const double t0 = game->engine().time();  // the arrow fires as the finger lifts
    EXPECT_EQ(plays("Other button.mp3"), 1);
    EXPECT_FALSE(inputOn());
    // The old page goes at once, before the arrow's squash is over, so the two pages never overlap
    // in the column.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(thumbnail(Gloves, k)->scaleX(), 0) << k;
    waitUntil(t0 + 0.2);
    EXPECT_NEAR(node("downButton")->scaleX(), 0, 0.02);  // the squash
    // The new page is at full size by 0.3 s, well before the lock ends at 1 s.
    waitUntil(t0 + 0.3 + kFrame);
    EXPECT_EQ(shownThumbnails(Gloves), range(7, 9));
    waitUntil(t0 + 0.4 + kFrame);
    EXPECT_FLOAT_EQ(node("downButton")->scaleX(), 0.7f);
    waitUntil(t0 + 1.0 - kFrame);
    EXPECT_FALSE(inputOn());
    waitUntil(t0 + 1.0 + kFrame);
    EXPECT_TRUE(inputOn());
    expectPage(2);

    tapLayer(node("downMenu")->position());  // disabled on page 2
    EXPECT_EQ(plays("Other button.mp3"), 1);
    EXPECT_TRUE(inputOn());

    pageUp();
    EXPECT_EQ(plays("Other button.mp3"), 2);
    EXPECT_EQ(shownThumbnails(Gloves), range(1, 6));
    expectPage(1);
}

TEST_F(WardrobeTest, OnlyTheSelectedCategorysShownThumbnailsTakeATouch) {
    open();
    // Lengis 6–9 lie under Lengis 1–4 in the column: hidden, they never match.
    selectTool(Lengis);
    // Lengis 1 and 6 both wait at (64, 856), so this one touch could match either; only the shown
    // one may take it.
    const double t0 = choose(Lengis, 1);
    waitUntil(t0 + 0.8);
    EXPECT_EQ(slots("Lengis_Array")[1], 2);
    EXPECT_EQ(slots("Lengis_Array")[6], 1);
    // A mask thumbnail shown while its tool is not selected (the panel never does this) still
    // takes no touch.
    thumbnail(Mask, 3)->setScale(1);
    tapLayer(kThumbnailSpots[Mask][2]);
    waitUntil(game->engine().time() + 0.8);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(slots("Mask_Array")[size_t(k)], 1) << k;
    // Counting starts 0.8 s after the Lengis pick, which leaves out any voice that pick itself
    // played.
    EXPECT_TRUE(voicesSince(t0 + 0.8).empty());
}
