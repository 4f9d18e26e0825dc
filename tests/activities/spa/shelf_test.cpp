// SPDX-License-Identifier: GPL-3.0-or-later
// The spa as it opens, the eight-page shelf, and the pick, drag and return of every tool.
#include "spa_fixture.h"

namespace {
using engine::Vec2;

// Drives the open spa by touches and checks its shelf: what the first page shows, how pages turn
// and lock input, and what a tool does from pick to release. The fixture has already opened the
// spa and waited until 2.1 s when a test body starts. A table holds the sprites and values
// expected of each listed tool, and one test walks it in page order. Several later tests fit a
// second action into the 0.5 s flight home, or leave in the middle of a drag, to check that the
// earlier action's ending does no harm.
struct ToolCase {
    int id;
    int page;
    const char* shelf;   // touched
    const char* inHand;  // follows the finger
    const char* leaves;  // leaves the shelf at the pick; nullptr: nothing does
    float scaleInHand;   // 0: keeps its shelf scale
    float lift;          // above the touch at the pick
    bool shutsEyes;      // while in the hand; a brush starting a new mask reopens them
    const char* loopAtPick;
    Vec2 home;  // of the sprite in the hand
};
// Rows stand in page order, so the walk only turns forward. There is no row with id 2: page 1's
// shower is dimmed until the face is lathered and cannot be picked from a fresh start. The steamer
// is its own sprite in the hand, so nothing leaves the shelf and its scale of 0 means that the
// shelf scale stays.
const ToolCase kToolCases[] = {
    {1, 1, "soapBar", "soapInHand", "soapBar", 1.5f, 0, true, nullptr, {224, 111}},
    {3, 2, "orangeBrush", "orangeBrushInHand", "orangeBrush", 1, 0, false, nullptr, {232, 110}},
    {4, 2, "showerIcons[2]", "showerHeads[2]", "showerIcons[2]", 1, 50, true, "Shower Effect.mp3", {475, -22}},
    {5, 3, "pimpleRemover", "pimpleRemoverInHand", "pimpleRemover", 1, 0, false, nullptr, {247, 73}},
    {6, 3, "tweezer", "tweezerInHand", "tweezer", 1, 0, true, nullptr, {532, 86}},
    {7, 4, "greenBrush", "greenBrushInHand", "greenBrush", 1, 0, false, nullptr, {232, 110}},
    {8, 4, "showerIcons[3]", "showerHeads[3]", "showerIcons[3]", 1, 50, true, "Shower Effect.mp3", {475, -22}},
    {9, 5, "leftLemon", "leftLemonInHand", "leftLemon", 1.3f, 50, true, nullptr, {190, 86}},
    {10, 5, "rightLemon", "rightLemonInHand", "rightLemon", 1.3f, 50, true, nullptr, {268, 83}},
    {11, 5, "showerIcons[4]", "showerHeads[4]", "showerIcons[4]", 1, 50, true, "Shower Effect.mp3", {475, -22}},
    {12, 6, "leftPouch", "leftPouchInHand", "leftPouch", 1, 50, true, nullptr, {241, 89}},
    {13, 6, "rightPouch", "rightPouchInHand", "rightPouch", 1, 50, true, nullptr, {316, 71}},
    {14, 6, "noseStrip", "noseStripInHand", "noseStrip", 1, 50, false, nullptr, {511, 74}},
    {15, 7, "purpleBrush", "purpleBrushInHand", "purpleBrush", 1, 0, false, nullptr, {232, 110}},
    {16, 7, "showerIcons[5]", "showerHeads[5]", "showerIcons[5]", 1, 50, true, "Shower Effect.mp3", {475, -22}},
    {17, 8, "steamer", "steamer", nullptr, 0, 0, true, "steam machine.mp3", {248, 121}},
    {18, 8, "powderBox", "puffInHand", "puff", 1, 50, true, "Powder Sound.mp3", {534, 86}},
};
}  // namespace

class ShelfTest : public SpaTest {};

TEST_F(ShelfTest, TheSpaOpensWithTheDirtySpottyFaceAndTheFirstPage) {
    // SetUp has already played the spa to 2.1 s, so the scene is started afresh to watch its first
    // moments; the times below count from this opening.
    start("Spa_View");
    EXPECT_FALSE(inputOn());
    waitUntil(0.45);
    EXPECT_EQ(plays("LetsDotheSpa.mp3"), 0);
    // The small margin lets the step that reaches 0.5 s run before the check.
    waitUntil(0.5 + 1.0 / 120);
    EXPECT_EQ(plays("LetsDotheSpa.mp3"), 1);
    waitUntil(2.95);
    EXPECT_FALSE(spa().eyeClose->visible());  // open, blinking first at 3.0 s for 0.3 s
    waitUntil(3.05);
    EXPECT_TRUE(spa().eyeClose->visible());
    waitUntil(3.35);
    EXPECT_FALSE(spa().eyeClose->visible());
    EXPECT_TRUE(inputOn());

    EXPECT_EQ(spa().toolPage, 1);
    EXPECT_EQ(spa().prevMenu->opacity(), 150);
    EXPECT_EQ(spa().nextMenu->opacity(), 255);
    // The array counts from 0 and the sprite names from 1, so this is the sprite called
    // showerIcons[1].
    EXPECT_EQ(spa().showerIcons[0]->opacity(), 150);
    EXPECT_EQ(spa().state.toolInHand, 0);
    EXPECT_EQ(spa().loopSoundId, Spa_View::kNoSound);
    for (const char* shown : {"soapDish", "soapBar", "showerIcons[1]", "soapDirt", "dirtySpot", "noseDirt"})
        EXPECT_EQ(sprite(shown)->scaleX(), 1.0f) << shown;
    for (const char* hidden : {"orangeBrush", "showerIcons[2]", "tweezer", "steamer", "puff", "soapInHand"})
        EXPECT_EQ(sprite(hidden)->scaleX(), 0) << hidden;
    for (engine::Sprite* pimple : spa().pimples) EXPECT_EQ(pimple->scaleX(), 1.0f);
    for (engine::Sprite* foam : spa().foams) {
        EXPECT_EQ(foam->opacity(), 0);
        EXPECT_EQ(foam->numberOfRunningActions(), 1);  // pulsing although unseen
    }
    // The face rows drawn higher stand 50 points above their table point.
    EXPECT_EQ(spa().eyeClose->position(), (Vec2{383, 645}));
    EXPECT_EQ(spa().soapDirt->position(), (Vec2{384, 617}));
    EXPECT_EQ(spa().mainPanelLower->position(), (Vec2{377, 59 - 70}));
    for (engine::Sprite* mark : spa().hiddenPointMarks) EXPECT_EQ(mark->zOrder(), -2);
    EXPECT_EQ(spa().faceSnapshot->contentSize(), (engine::Size{768, 1024}));
    for (engine::Sprite* mask : {spa().orangeMask, spa().greenMask, spa().purpleMask}) {
        EXPECT_FALSE(mask->visible());
        EXPECT_EQ(mask->opacity(), 0);
    }
}

TEST_F(ShelfTest, PagesTurnBothWaysAndTheEndButtonsOnlySayNotYet) {
    tapLayer(spa().prevMenu->position());
    EXPECT_EQ(plays("Other button.mp3"), 0);
    EXPECT_EQ(plays(NotYetAnswer::kSound), 1);
    EXPECT_EQ(spa().prevButton->scaleX(), 1.0f) << "no page press";
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(spa().toolPage, 1);

    tapLayer(spa().nextMenu->position());
    EXPECT_EQ(plays("Other button.mp3"), 1);
    EXPECT_FALSE(inputOn());
    game->wait(0.5);
    EXPECT_EQ(sprite("orangeBottle")->scaleX(), 0.8f);
    EXPECT_EQ(sprite("orangeBrush")->scaleX(), 1.0f);
    EXPECT_EQ(sprite("soapBar")->scaleX(), 0);
    tapLayer(spa().nextMenu->position());  // input is still off
    game->wait(0.5);
    // Page 2 and not 3: the second tap came about 0.5 s into the turn, before input was back, and
    // it was dropped rather than kept for later.
    EXPECT_EQ(spa().toolPage, 2);
    EXPECT_TRUE(inputOn());

    turnTo(8);
    EXPECT_EQ(spa().nextMenu->opacity(), 150);
    EXPECT_EQ(spa().prevMenu->opacity(), 255);
    EXPECT_EQ(sprite("steamer")->scaleX(), 0.8f);
    // turnTo pressed the same button on its way to page 8, so the count is taken here and the tap
    // on the dimmed button must not raise it.
    const int turns = plays("Other button.mp3");
    tapLayer(spa().nextMenu->position());
    EXPECT_EQ(plays("Other button.mp3"), turns);
    EXPECT_TRUE(inputOn());
    turnTo(1);
    EXPECT_EQ(spa().prevMenu->opacity(), 150);
    EXPECT_EQ(sprite("soapBar")->scaleX(), 1.0f);
    EXPECT_EQ(sprite("puff")->scaleX(), 0);
}

TEST_F(ShelfTest, AToolOfAHiddenPageCannotBePickedWherePagesOverlap) {
    // This works out to (229, 226), which is 115 points above the soap bar's place at y 111, so
    // with page 1 showing there is nothing to pick here.
    const Vec2 brushOnly{229, 236 - 70 + 60};  // where page 2's brush stands, above the soap
    down(brushOnly);
    EXPECT_EQ(spa().state.toolInHand, 0);
    up();
    turnTo(2);
    down(sprite("soapBar")->position());  // the hidden soap lies under the brush
    EXPECT_EQ(spa().state.toolInHand, 3);
}

TEST_F(ShelfTest, EveryToolIsPickedDraggedAndReturned) {
    for (const ToolCase& t : kToolCases) {
        SCOPED_TRACE(t.shelf);
        turnTo(t.page);
        // A release leaves the eyes shut until the blink's first hide, about 3.3 s later; the wait
        // lets the previous tool's release play out.
        game->wait(3.5);  // past a blink
        engine::Sprite* held = sprite(t.inHand);
        // The scale and the position are read before the touch, because the pick sets the leaving
        // sprite's scale to 0 and the steamer itself starts to move.
        const float shelfScale = sprite(t.shelf)->scaleX();
        const int picks = plays("Pick button.mp3");
        const Vec2 at = sprite(t.shelf)->position();
        down(at);
        EXPECT_EQ(spa().state.toolInHand, t.id);
        EXPECT_EQ(plays("Pick button.mp3"), picks + 1);
        EXPECT_EQ(held->zOrder(), 1000);
        EXPECT_NEAR(held->position().y, at.y + t.lift, 0.01);
        // For the steamer the table holds 0, so the 0.8 it had on the shelf is expected; the
        // soap's 1.5 is compared as it stands.
        EXPECT_EQ(held->scaleX(), t.scaleInHand > 0 ? t.scaleInHand : shelfScale);
        if (t.leaves) {
            EXPECT_EQ(sprite(t.leaves)->scaleX(), 0);
        }
        EXPECT_EQ(eyesShut(), t.shutsEyes);
        EXPECT_EQ(eyesBlinking(), !t.shutsEyes);
        if (t.loopAtPick) {
            EXPECT_TRUE(spa().loopSoundPlaying);
        }
        // Five steps of 8 points end 40 to the right and 20 up: the soap's finger goes from (224,
        // 111) to (264, 131).
        for (int i = 1; i <= 5; ++i) move(at + Vec2{float(8 * i), 20});  // along the shelf, away from the face
        EXPECT_GT(held->position().x, at.x);
        // The loop, the tool in hand, the z order and the eyes change at the release itself; only
        // the position and the scales wait for the 0.5 s flight, hence the 0.55 s below.
        up();
        EXPECT_FALSE(spa().loopSoundPlaying);
        EXPECT_EQ(spa().state.toolInHand, 0);
        EXPECT_EQ(held->zOrder(), 100);
        EXPECT_TRUE(eyesBlinking());
        game->wait(0.55);
        EXPECT_EQ(held->position(), t.home);
        if (t.leaves) {
            EXPECT_EQ(sprite(t.leaves)->scaleX(), 1.0f);
            EXPECT_EQ(held->scaleX(), 0);
        }
    }
    // The four shower rows, ids 4, 8, 11 and 16, each start the loop once; the five drag events
    // after a pick must not start it again.
    EXPECT_EQ(loops("Shower Effect.mp3"), 4);
    EXPECT_EQ(loops("steam machine.mp3"), 1);
    EXPECT_EQ(loops("Powder Sound.mp3"), 1);
}

TEST_F(ShelfTest, AReleaseStopsOnlyALoopingSoundThatPlays) {
    down({700, 700});  // no tool
    up();
    pick("soapBar");
    up();  // tapped, the soap waits picked; its sound starts only with a drag
    down({20, 500});
    up();  // a tap off the face puts it back
    EXPECT_EQ(stops(), 0);
    // Lets the soap finish its way home before it is picked again.
    game->wait(0.6);
    pick("soapBar");
    // The first drag event starts the rubbing sound and the second must not start another, as the
    // count of one loop at the end shows.
    move({300, 600});
    move({310, 600});
    up();
    const auto sounds = records("sounds");
    int loopId = -1, stopped = 0;
    for (const auto& e : sounds) {
        // The records are read in order, so loopId holds the latest loop started. A stop that came
        // before a loop would be compared with -1 and fail.
        if (e["event"] == "looped") loopId = e["id"];
        if (e["event"] != "stopped") continue;
        EXPECT_EQ(e["id"], loopId);
        ++stopped;
    }
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(loops("Soap Rub.mp3"), 1);
}

TEST_F(ShelfTest, APageTurnRightAfterAReleaseKeepsTheOutgoingToolOffTheNewPage) {
    pick("soapBar");
    move({300, 300});
    up();
    tapLayer(spa().nextMenu->position());  // within the 0.5 s of the flight home
    // Long enough for both the flight home and the turn's input lock to end, so a late ending of
    // the flight would show in the checks below.
    game->wait(1.05);
    // A finished flight normally puts the shelf sprite back at scale 1.0; on page 2 that would
    // leave a soap bar standing among the wrong tools.
    EXPECT_EQ(spa().soapBar->scaleX(), 0);
    down(spa().soapBar->position());
    EXPECT_EQ(spa().state.toolInHand, 3);  // the brush over it, not the soap
    up();
    game->wait(0.6);
    turnTo(8);
    pick("steamer");
    move({400, 300});
    up();
    // At 0.2 s the steamer is still flying. It is the same sprite on the shelf and in the hand, so
    // the page turn has to settle its position too.
    game->wait(0.2);
    tapLayer(spa().prevMenu->position());
    game->wait(1.05);
    EXPECT_EQ(spa().steamer->position(), (Vec2{248, 191 - 70}));  // home at once
    turnTo(1);
    EXPECT_EQ(spa().soapBar->scaleX(), 1.0f);
}

TEST_F(ShelfTest, ThePowderBoxPickedAgainWhileThePuffFliesHomeKeepsThePuffInHand) {
    turnTo(8);
    pick("powderBox");
    move({534, 400});
    up();
    game->wait(0.2);
    pick("powderBox");
    EXPECT_EQ(spa().state.toolInHand, 18);
    // This is 0.7 s after the first release, past the end of its 0.5 s flight. Had that flight's
    // ending still run, it would have hidden the puff in the hand and shown the one on the shelf.
    game->wait(0.5);
    EXPECT_EQ(spa().puffInHand->scaleX(), 1.0f);
    EXPECT_EQ(spa().puff->scaleX(), 0);
    move({534, 300});
    // The puff rides 50 points above the finger: 300 + 50 = 350.
    EXPECT_EQ(spa().puffInHand->position(), (Vec2{534, 350}));
}

TEST_F(ShelfTest, AfterAReleaseTheEyesStayShutUntilTheFirstHide) {
    pick("soapBar");
    EXPECT_TRUE(eyesShut());
    move({300, 300});
    up();
    // The blink restarts at the release: it shows the eyelids at 3.0 s and hides them 0.3 s later.
    // The eyes are shut already, so the first visible change is the hide at 3.3 s, between the two
    // checks.
    const double released = game->engine().time();
    waitUntil(released + 3.25);
    EXPECT_TRUE(spa().eyeClose->visible());
    waitUntil(released + 3.35);
    EXPECT_FALSE(spa().eyeClose->visible());
}

// The back key switches input off mid-drag, so no release ever comes for that drag: leaving
// the spa, by the back key or the menu button, must end the tool's loop all the same.
TEST_F(ShelfTest, LeavingMidDragStopsTheLoopingToolSound) {
    struct Case {
        const char* how;
        int page;
        const char* tool;
        const char* loop;
        bool byBackKey;
    };
    const Case cases[] = {
        {"steamer, back key", 8, "steamer", "steam machine.mp3", true},
        {"soap, menu button", 1, "soapBar", "Soap Rub.mp3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case opens the spa anew, since the one before it ended on the level screen.
        start("Spa_View");
        waitUntil(2.1);
        turnTo(c.page);
        pick(c.tool);
        move({380, 600});
        move({390, 600});
        ASSERT_EQ(loops(c.loop), 1);
        // The id is read while the spa is still the current screen; spa() casts whatever screen is
        // showing and cannot be used after leaving.
        const int id = spa().loopSoundId;
        if (c.byBackKey)
            game->back();
        else
            spa().LevelAction();  // as the menu button does
        game->wait(1.1);
        ASSERT_EQ(scene(), "Level_Screen");
        int stopped = 0;
        // Only stops of this tool's own loop count, and exactly one is expected, so a second stop
        // of the same id on the way out fails as well.
        for (const auto& e : records("sounds")) stopped += e["event"] == "stopped" && e["id"] == id;
        EXPECT_EQ(stopped, 1);
    }
}
