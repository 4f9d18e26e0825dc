// SPDX-License-Identifier: GPL-3.0-or-later
// The tool shelf and the thumbnail column: selection, paging and their limits.
#include "make_up_test.h"

// Checks which tools and thumbnails are on show as the arrows and tools are touched. A node is
// hidden by scale 0, so the helpers read the page back from the scales, while opacity tells an
// enabled arrow from a disabled one and the selected tool from the rest. Tests touch with tapLayer
// when they look at the first moments or expect no lock, and with press when they need the
// one-second paging lock to be over. Sound counts show whether a touch was taken as a page turn.
class MakeUpPanelTest : public MakeUpTest {
protected:
    engine::Node* tool(int t) { return node("toolButtons[" + std::to_string(t) + "]"); }
    engine::Node* thumbnail(const char* category, int k) {
        return node(std::string("thumbnails.") + category + "[" + std::to_string(k) + "]");
    }
    // Reads 255 for an arrow that can page and 150 for one at its end.
    int opacity(const char* menu) { return node(menu)->opacity(); }
    // Which of the eight tools stand on the shelf.
    std::vector<int> toolsShown() {
        std::vector<int> shown;
        for (int t = 1; t <= 8; ++t)
            if (tool(t)->scaleX() != 0) shown.push_back(t);
        return shown;
    }
    // Which thumbnails of a category show, and that they show at its scale.
    std::vector<int> thumbnailsShown(const char* category, float scale) {
        // A thumbnail caught partway through scaling in is still listed, but fails the scale
        // check.
        std::vector<int> shown;
        for (int k = 1; k <= 8; ++k) {
            const float s = thumbnail(category, k)->scaleX();
            if (s == 0) continue;
            EXPECT_EQ(s, scale) << category << " " << k;
            shown.push_back(k);
        }
        return shown;
    }
    // Selection shows as opacity 254 instead of 255 and as one running action, the wobble. All
    // eight tools are checked, so a second selected tool or a wobble left running fails too.
    void expectSelected(int selected) {
        for (int t = 1; t <= 8; ++t) {
            EXPECT_EQ(tool(t)->opacity(), t == selected ? 254 : 255) << t;
            EXPECT_EQ(tool(t)->numberOfRunningActions(), t == selected ? 1 : 0) << "the wobble, tool " << t;
        }
    }
};

TEST_F(MakeUpPanelTest, TheSceneOpensOnTheFirstToolPageWithHairSelected) {
    EXPECT_EQ(toolsShown(), (std::vector<int>{1, 2}));
    expectSelected(1);
    EXPECT_EQ(thumbnailsShown("Hair", 1.0f), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(opacity("prevMenu"), 150);
    EXPECT_EQ(opacity("nextMenu"), 255);
    EXPECT_EQ(opacity("upMenu"), 150);
    EXPECT_EQ(opacity("downMenu"), 255);
    EXPECT_EQ(node("prevButton")->opacity(), 150) << "a disabled button looks dimmed";
    // Tools off the shelf keep their places as well, since they are hidden by scale alone.
    for (int t = 1; t <= 8; ++t) EXPECT_EQ(tool(t)->position(), toolAt(t)) << t;
    EXPECT_EQ(node("prevMenu")->position(), kPrev);
    EXPECT_EQ(node("downMenu")->position(), kDown);
    EXPECT_FLOAT_EQ(node("upButton")->scaleX(), 0.7f);
    EXPECT_EQ(node("mainPanelLower")->position(), (engine::Vec2{377, -11}));
    EXPECT_EQ(node("mainPanelUpper")->zOrder(), 50);
    EXPECT_EQ(node("subPanel")->zOrder(), 11);
    EXPECT_EQ(tool(1)->zOrder(), 5000);
}

TEST_F(MakeUpPanelTest, NextAndPreviousWalkTheFourPagesAndStopAtTheEnds) {
    // Later counts are taken relative to this one, so sounds played earlier do not matter.
    const int sounds = plays("Other button.mp3");
    for (int page = 2; page <= 4; ++page) {
        tapLayer(kNext);
        EXPECT_FALSE(inputOn());
        // Page p holds tools 2p - 1 and 2p, so turning to page 2 must hide tool 2 and bring in
        // tools 3 and 4.
        EXPECT_EQ(tool(2 * page - 2)->scaleX(), 0.0f) << "the old pair leaves at once";
        game->wait(0.3);
        EXPECT_EQ(toolsShown(), (std::vector<int>{2 * page - 1, 2 * page})) << "the new one has arrived";
        EXPECT_EQ(tool(2 * page)->scaleX(), 1.0f) << page;
        // Completes the second for which a page turn locks input; without it the next tap would be
        // ignored.
        game->wait(0.7);
        EXPECT_TRUE(inputOn());
    }
    EXPECT_EQ(view().toolPage, 4);
    EXPECT_EQ(opacity("nextMenu"), 150);
    EXPECT_EQ(opacity("prevMenu"), 255);
    EXPECT_EQ(plays("Other button.mp3"), sounds + 3);

    tapLayer(kNext);  // at the end: only "not yet", no page press, no lock
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(plays("Other button.mp3"), sounds + 3);
    EXPECT_EQ(plays(NotYetAnswer::kSound), 1);
    // The button just tapped is compared with the one left alone: a press would have changed its
    // scale.
    EXPECT_EQ(node("nextButton")->scaleX(), node("prevButton")->scaleX()) << "no page press";
    EXPECT_EQ(toolsShown(), (std::vector<int>{7, 8}));

    for (int page = 3; page >= 1; --page) press(kPrev);
    EXPECT_EQ(toolsShown(), (std::vector<int>{1, 2}));
    EXPECT_EQ(opacity("prevMenu"), 150);
    EXPECT_EQ(opacity("nextMenu"), 255);
    tapLayer(kPrev);
    EXPECT_TRUE(inputOn());
    // Three turns forward and three back; the taps at both ends add nothing.
    EXPECT_EQ(plays("Other button.mp3"), sounds + 6);
    expectSelected(1);  // paging never changes the selection
}

TEST_F(MakeUpPanelTest, DownAndUpFlipTheThumbnailsOnceEach) {
    tapLayer(kDown);
    EXPECT_EQ(thumbnailsShown("Hair", 1.0f), (std::vector<int>{})) << "page 2 scales in";
    game->wait(0.3);
    EXPECT_EQ(thumbnailsShown("Hair", 1.0f), (std::vector<int>{6, 7, 8}));
    // The rest of the paging lock, so the second tap is refused for being at the end and not for
    // coming too early.
    game->wait(0.7);
    EXPECT_EQ(opacity("upMenu"), 255);
    EXPECT_EQ(opacity("downMenu"), 150);
    const int sounds = plays("Other button.mp3");
    tapLayer(kDown);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(plays("Other button.mp3"), sounds);
    // There are two thumbnail pages, so the page number must not have moved on.
    EXPECT_EQ(view().thumbPage, 2);

    press(kUp);
    EXPECT_EQ(thumbnailsShown("Hair", 1.0f), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(opacity("upMenu"), 150);
    EXPECT_EQ(opacity("downMenu"), 255);
    tapLayer(kUp);
    EXPECT_TRUE(inputOn());
}

TEST_F(MakeUpPanelTest, ATouchedToolTakesTheSelectionAndBringsItsFirstPage) {
    press(kDown);  // hair on page 2
    tapLayer(toolAt(2));
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(plays("Pick button.mp3"), 1);
    expectSelected(2);
    // The wobble must leave the old tool upright, not stopped at a tilt.
    EXPECT_EQ(tool(1)->rotation(), 0.0f);
    EXPECT_EQ(thumbnailsShown("Hair", 1.0f), (std::vector<int>{}));
    // Shown without scaling in, unlike a page turned by the arrows, and at the eyeballs' own scale
    // of 0.9.
    EXPECT_EQ(thumbnailsShown("EyeBall", 0.9f), (std::vector<int>{1, 2, 3, 4, 5})) << "at once";
    EXPECT_EQ(view().thumbPage, 1);
    EXPECT_EQ(opacity("upMenu"), 150);
    EXPECT_EQ(opacity("downMenu"), 255);
    game->wait(0.5);
    EXPECT_TRUE(inputOn());

    tapLayer(toolAt(2));  // the selected tool: nothing to do
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(plays("Pick button.mp3"), 1);
}

TEST_F(MakeUpPanelTest, TheSelectedToolKeepsItsCategoryWhilePagedOut) {
    game->wait(0.5);
    // Kept to compare with a later reading: a changed tilt shows that the action really runs on
    // while the tool is hidden.
    const float tilt = tool(1)->rotation();
    EXPECT_NE(tilt, 0.0f) << "wobbling";
    press(kNext);
    press(kNext);
    EXPECT_EQ(tool(1)->scaleX(), 0.0f);
    expectSelected(1);
    EXPECT_NE(tool(1)->rotation(), tilt) << "still wobbling off the shelf";
    // The arrows page the hair though its tool is out of sight.
    press(kDown);
    EXPECT_EQ(thumbnailsShown("Hair", 1.0f), (std::vector<int>{6, 7, 8}));
    // The point of hair thumbnail 7, so the choice must land in hair slot 7 although tools 5 and 6
    // are on the shelf.
    tapLayer({61, 747});
    game->wait(0.6);
    EXPECT_EQ(slots("Hair_Array")[7], 2);
}
