// SPDX-License-Identifier: GPL-3.0-or-later
// What the focus ring goes over on the game's screens, and what keys and a pad do there.
#include "app/focus_targets.h"

#include "support.h"

// Walks the focus ring by key presses and reads the name of the ringed node back from the dumped
// state. The order of names in a round depends on where the ring stood before, so the tests look
// at the ring first or start from none.
class FocusTargetsTest : public GameTest {
protected:
    void key(engine::KeyCode k) {
        game->key(k);
        game->wait(0.1);  // the tap it gave, down and up
    }
    std::string ringed() {
        const auto focus = game->state()["focus"];
        return focus.is_null() ? "none" : focus["name"].get<std::string>();
    }
    // The ringed names, Tab after Tab, once round.
    std::vector<std::string> roundOfTabs() {
        // Stops when the first name comes round again, without adding it, which leaves the ring on
        // that first target. Six buttons thus take seven Tabs. The limit of 40 ends a round that
        // never returns to its start.
        std::vector<std::string> names;
        for (int i = 0; i < 40; ++i) {
            key(engine::KeyCode::Tab);
            if (!names.empty() && ringed() == names.front()) break;
            names.push_back(ringed());
        }
        return names;
    }
};

TEST_F(FocusTargetsTest, TheTitleOffersItsButtonsInReadingOrderAndAPadsStartPlays) {
    start();
    game->wait(2.2);
    EXPECT_EQ(ringed(), "none");
    EXPECT_EQ(roundOfTabs(), (std::vector<std::string>{"parentalButton", "moreAppsButton", "playButton", "soundButton",
                                                       "shareButton", "rateButton"}));
    key(engine::KeyCode::Start);
    game->wait(1.5);
    EXPECT_EQ(scene(), "Level_Screen");
    EXPECT_EQ(ringed(), "menuButton") << "a new screen rings its first target";
    // The ring already stands on menuButton, so the first Tab moves on to levelIcons[1] and
    // menuButton comes last.
    EXPECT_EQ(roundOfTabs(), (std::vector<std::string>{"levelIcons[1]", "levelIcons[2]", "levelIcons[3]",
                                                       "levelIcons[4]", "levelIcons[5]", "menuButton"}));
}

TEST_F(FocusTargetsTest, AnOpenQuestionOffersOnlyItsButtonsAndEnterWithoutTheRingStillAnswersYes) {
    start();
    game->wait(2.2);
    game->back();
    ASSERT_EQ(game->state()["dialog"]["kind"], "question");
    EXPECT_TRUE(game->state()["focus"].is_null()) << "the back key shows no ring";
    key(engine::KeyCode::Enter);
    EXPECT_TRUE(game->engine().stage().endRequested()) << "Enter answers yes, as before";

    // The first session has been asked to end, so answering no needs a new one.
    game.reset();
    start();
    game->wait(2.2);
    game->back();
    EXPECT_EQ(roundOfTabs(), (std::vector<std::string>{"dialogYes", "dialogNo"}));
    // The round took three Tabs, Yes, No and Yes again, so Right moves from Yes to No.
    key(engine::KeyCode::Right);  // No
    key(engine::KeyCode::Enter);
    EXPECT_TRUE(game->state()["dialog"].is_null());
    EXPECT_FALSE(game->engine().stage().endRequested());
    EXPECT_EQ(scene(), "Main_Screen");
}
