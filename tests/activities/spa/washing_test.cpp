// SPDX-License-Identifier: GPL-3.0-or-later
// Washing the face: the soap lathers the foam, the shower rinses it, as often as the player likes.
#include "spa_fixture.h"

namespace {
using engine::Vec2;
// The soap's working area is 50 points above the finger; the shower's 70 left and 120 above.
constexpr Vec2 kSoapReach{0, 50}, kShowerReach{-70, 120};
}  // namespace

// Both helpers leave the finger down, so a test can check what the drag alone has finished before
// it calls up(). Each picks its tool first, since wiggle only moves what is already in hand.
class WashingTest : public SpaTest {
protected:
    void latherAll() {
        // Subtracting the reach puts the working area, not the finger, on the foam: for a foam at
        // (300, 400) the finger goes to (300, 350).
        pick("soapBar");
        for (engine::Sprite* foam : spa().foams) wiggle(foam->position() - kSoapReach, 51);
    }
    void rinseAll() {
        pick("showerIcons[1]");
        // The shower's reach is negative in x, so the finger ends up right of the foam and below
        // it: a foam at (300, 400) needs the finger at (370, 280).
        for (engine::Sprite* foam : spa().foams) wiggle(foam->position() - kShowerReach, 42);
    }
    int foamsAt(int opacity) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (engine::Sprite* foam : spa().foams) n += foam->opacity() == opacity;
        return n;
    }
};

// Each soap event adds 5 to the opacity, capped at 255, so 50 events give 250 and the 51st fills
// the foam.
TEST_F(WashingTest, AFoamNeeds51EventsToFillAnd42ToClear) {
    engine::Sprite* foam = spa().foams[16];
    pick("soapBar");
    wiggle(foam->position() - kSoapReach, 50);
    EXPECT_EQ(foam->opacity(), 250);
    wiggle(foam->position() - kSoapReach, 1);
    EXPECT_EQ(foam->opacity(), 255);
    EXPECT_EQ(loops("Soap Rub.mp3"), 1);  // started by the first drag event, once
    // The shower stays dimmed until every foam is full, so the others are lathered too before it
    // can be picked.
    for (engine::Sprite* other : spa().foams) wiggle(other->position() - kSoapReach, 51);
    up();
    game->wait(0.6);

    pick("showerIcons[1]");
    wiggle(foam->position() - kShowerReach, 41);
    // 41 events take off 5 each, 255 - 205 = 50, and the next one drops the foam straight from 50
    // to 0.
    EXPECT_EQ(foam->opacity(), 50);
    wiggle(foam->position() - kShowerReach, 1);
    EXPECT_EQ(foam->opacity(), 0);
}

TEST_F(WashingTest, SoapThenShowerAgainAndAgainEachEndingInsideTheDrag) {
    pick("showerIcons[1]");  // dimmed until the face is lathered
    EXPECT_EQ(spa().state.toolInHand, 0);
    EXPECT_EQ(plays("Pick button.mp3"), 0);
    up();

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        latherAll();
        EXPECT_EQ(foamsAt(255), 33);
        EXPECT_EQ(spa().state.toolInHand, 0);  // finished in the drag
        EXPECT_EQ(spa().soapDirt->scaleX(), 0);
        EXPECT_EQ(spa().soapBar->opacity(), 150);
        EXPECT_EQ(spa().soapDish->opacity(), 150);
        EXPECT_EQ(spa().showerIcons[0]->opacity(), 255);
        EXPECT_EQ(sparkles(), 2 * round - 1);
        EXPECT_TRUE(eyesBlinking());
        const int stopsBefore = stops();
        up();  // only parks the effects and stops the sound
        EXPECT_EQ(sparkles(), 2 * round - 1);
        EXPECT_EQ(stops(), stopsBefore + 1);
        game->wait(0.55);
        EXPECT_EQ(spa().soapInHand->scaleX(), 0);
        EXPECT_EQ(spa().soapInHand->position(), sprite("soapBar")->position());
        EXPECT_EQ(spa().soapBar->scaleX(), 1.0f);

        pick("soapBar");  // dimmed until the face is rinsed
        EXPECT_EQ(spa().state.toolInHand, 0);
        up();

        rinseAll();
        EXPECT_EQ(foamsAt(0), 33);
        EXPECT_EQ(spa().state.toolInHand, 0);
        EXPECT_EQ(spa().soapBar->opacity(), 255);
        EXPECT_EQ(spa().showerIcons[0]->opacity(), 150);
        EXPECT_EQ(spa().showerSpray->position(), (Vec2{100000, 100000}));
        EXPECT_EQ(sparkles(), 2 * round);
        EXPECT_EQ(spa().soapDirt->scaleX(), 0);  // the dirt stays gone
        up();
        game->wait(0.55);
        EXPECT_EQ(spa().showerHeads[0]->scaleX(), 0);
        EXPECT_EQ(spa().showerIcons[0]->scaleX(), 1.0f);
    }
}

TEST_F(WashingTest, ReleasingEarlyKeepsTheFoamAndAPageTurnClearsIt) {
    engine::Sprite* foam = spa().foams[0];
    pick("soapBar");
    wiggle(foam->position() - kSoapReach, 20);
    up();
    game->wait(0.6);
    // 20 events of 5 each, kept through the release; two more after the second pick carry on from
    // there to 110.
    EXPECT_EQ(foam->opacity(), 100);
    pick("soapBar");
    wiggle(foam->position() - kSoapReach, 2);
    EXPECT_EQ(foam->opacity(), 110);
    up();

    latherAll();
    up();
    turnTo(2);
    EXPECT_EQ(foamsAt(0), 33);
    EXPECT_EQ(spa().soapBar->opacity(), 255);
    EXPECT_EQ(spa().soapDish->opacity(), 255);
    EXPECT_EQ(spa().showerIcons[0]->opacity(), 150);
}
