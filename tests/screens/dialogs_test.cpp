// SPDX-License-Identifier: GPL-3.0-or-later
// The quit question and notices, drawn inside the game and answered by touch and keys.
#include "engine/frontends/dialog.h"
#include "game/globals.h"
#include "screens/in_game_dialogs.h"
#include "screens/modal_card.h"
#include "support.h"

// Opens the title screen, raises a question or a notice over it, answers by touch or key, and
// checks what the game does next. open() starts a fresh game and can be called again within a
// test, so game and the card's state are looked up anew at each use. The "dialog" entry of the
// state is null while no card is up, which is how the tests see that one has closed.
class DialogsTest : public GameTest {
protected:
    void SetUp() override { open(); }
    void open(engine::Size window = {540, 960}) {
        // The window size and the parent gate setting go in before start(), so the game is built
        // with them. With the gate off, no second card stands between an answer and its effect.
        frameSize = window;
        gameSettings.parentGate = false;
        start("Main_Screen");
        waitUntil(2.1);
    }
    nlohmann::json dialog() { return game->state()["dialog"]; }
    bool ended() { return game->engine().stage().endRequested(); }
    void key(engine::KeyCode code) {
        // The key is only queued here. Waiting one frame, 1/60 s, lets the game handle it before
        // the caller checks the result.
        game->engine().queueKeyReleased(code);
        game->wait(1.0 / 60);
    }
};

TEST_F(DialogsTest, TheQuitQuestionQuitsOnYesOrEnterAndStaysOnNoOrEscape) {
    struct Case {
        const char* how;
        std::function<void()> answer;
        bool quits;
    };
    // The answers are stored as functions because the card and its button positions do not exist
    // yet; they are read when the answer is given. Each case gets its own game, since a "yes" ends
    // it.
    const Case cases[] = {
        {"Yes", [&] { tapDumped(*game, dialog()["buttons"]["Yes"]); }, true},
        {"Enter", [&] { key(engine::KeyCode::Enter); }, true},
        {"No", [&] { tapDumped(*game, dialog()["buttons"]["No"]); }, false},
        {"Escape", [&] { game->back(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        open();
        game->back();
        ASSERT_EQ(dialog()["kind"], "question");
        EXPECT_EQ(dialog()["text"], "Do you want to leave the game?");
        // Frames go on under it: the title's ripple runs and its timers fire.
        const double before = game->engine().time();
        game->wait(1.0);
        EXPECT_GT(game->engine().time(), before + 0.9);
        EXPECT_GT(game->find("playButton")->numberOfRunningActions(), 0);
        // The card must swallow this touch: had it reached the play button, playParticle would
        // exist.
        game->tap(541, 492);  // play, under the card
        EXPECT_EQ(game->find("playParticle"), nullptr);
        c.answer();
        EXPECT_TRUE(dialog().is_null());
        EXPECT_EQ(ended(), c.quits);
        EXPECT_EQ(scene(), "Main_Screen");
    }
}

// One game serves all three closers, so each notice also shows that the one before left nothing
// open.
TEST_F(DialogsTest, ANoticeClosesOnOkEnterOrEscapeAndTheTitleAnswersAgain) {
    const std::function<void()> closers[] = {
        [&] { tapDumped(*game, dialog()["buttons"]["OK"]); },
        [&] { key(engine::KeyCode::Enter); },
        [&] { game->back(); },
    };
    for (const auto& close : closers) {
        engine::tell("The photo is in your pictures folder.");
        ASSERT_EQ(dialog()["kind"], "notice");
        close();
        EXPECT_TRUE(dialog().is_null());
        EXPECT_FALSE(ended());
    }
    game->back();
    EXPECT_EQ(dialog()["kind"], "question") << "the back key reaches the title again";
}

TEST_F(DialogsTest, ACardFitsTheWindowAtItsOwnShape) {
    for (engine::Size window :
         {engine::Size{540, 960}, engine::Size{960, 540}, engine::Size{200, 360}, engine::Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(int(window.width)) + "x" + std::to_string(int(window.height)));
        open(window);
        game->back();
        auto* card = ModalCard::findOpen("dialog")->findChild("card");
        ASSERT_NE(card, nullptr);
        const engine::Stage& stage = game->engine().stage();
        const engine::Rect box = card->boundingBox();  // the card's parent lies over the frame as it is
        const engine::Vec2 low = stage.designToView(box.origin);
        const engine::Vec2 high = stage.designToView({box.maxX(), box.maxY()});
        // The two corners are converted separately because the view may scale width and height
        // differently. abs is needed as the vertical direction may flip, which would make the
        // difference negative.
        const float w = std::abs(high.x - low.x), h = std::abs(high.y - low.y);
        EXPECT_NEAR(w / h, card->contentSize().width / card->contentSize().height, 0.01) << "not stretched";
        EXPECT_LE(w, stage.frameSize().width);
        EXPECT_LE(h, stage.frameSize().height);
        EXPECT_GE(box.origin.x, 0);
        EXPECT_GE(box.origin.y, 0);
    }
}

TEST_F(DialogsTest, WithAParentsQuitOffTheBackKeyOnTheTitleDoesNothing) {
    gameSettings.quit = false;
    start("Main_Screen");
    waitUntil(2.1);
    // Starting the title may itself record plugin calls, so the count is taken after it and
    // compared, while host_calls has to be empty outright.
    const size_t pluginCalls = records("plugin_calls").size();
    game->back();
    EXPECT_TRUE(dialog().is_null());
    EXPECT_TRUE(records("host_calls").empty());
    EXPECT_EQ(records("plugin_calls").size(), pluginCalls) << "no banner either";
}
