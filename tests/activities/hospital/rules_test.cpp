// SPDX-License-Identifier: GPL-3.0-or-later
// How rubbing fades the injuries, and the rules that keep the steps in their order.
#include "hospital_fixture.h"

// Plays the scene through presses, slides and lifts, then compares opacity, scale, position, sound
// counts and view().state to pin down which touches the treatment accepts. Tests of later steps
// first call treatThrough(n), which finishes n steps so that step n + 1 is due. Many waits are
// placed just before or just after a timed animation ends, so changing a duration in the scene can
// break a test whose rule still holds. In this first test each row calls enter() again, so fading
// from one row never carries into the next.
TEST_F(HospitalTest, RubbingFadesByAFixedStepPerOverlappingMoveAndDropsTheLastTraceAtOnce) {
    struct Case {
        int stepsBefore;
        Vec2 tool, finger;
        const char* target;
        int moves, opacity;
        bool stepDone = false;
    };
    // Ice and antiseptic take 3 per move and cotton takes 1, and a move that finds 50 or less
    // clears the target. For ice, 255 - 68 * 3 = 51, the next move gives 48, and the 70th gives 0
    // instead of 45. For dirt, move 205 leaves 50 and move 206 clears it.
    const Case cases[] = {
        {0, kIceTray, kIcePairs[0], "iceInjuries[1]", 68, 51},
        {0, kIceTray, kIcePairs[0], "iceInjuries[1]", 69, 48},
        {0, kIceTray, kIcePairs[0], "iceInjuries[1]", 70, 0},
        {1, kCotton, kDirt, "dirt", 1, 254},
        {1, kCotton, kDirt, "dirt", 204, 51},
        {1, kCotton, kDirt, "dirt", 205, 50},
        {1, kCotton, kDirt, "dirt", 206, 0, true},
        {2, kAntiseptic, kAntisepticPairs[0], "antisepticInjuries[1]", 69, 48},
        {2, kAntiseptic, kAntisepticPairs[0], "antisepticInjuries[1]", 70, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " after " + std::to_string(c.moves));
        enter();
        treatThrough(c.stepsBefore);
        press(c.tool);
        rubAt(c.finger, c.moves);
        EXPECT_EQ(opacity(c.target), c.opacity);
        // The first three tools are numbered like their steps, so stepsBefore + 1 is the tool
        // still held. Dirt is the only target of its step, so clearing it also empties the hand.
        EXPECT_EQ(view().state.toolInHand, c.stepDone ? 0 : c.stepsBefore + 1);  // done when all its targets are
    }
}

TEST_F(HospitalTest, TheIceAwayFromTheInjuriesFadesNothing) {
    press(kIceTray);
    rubAt({600, 600}, 30);
    for (const char* injury : {"iceInjuries[1]", "iceInjuries[2]", "iceInjuries[3]", "iceInjuries[4]"})
        EXPECT_EQ(opacity(injury), 255) << injury;
    // The ice is drawn 1 to the right of the finger and 30 above it. This shows that the drag was
    // really followed, so the unchanged opacities are not due to a missed pick.
    EXPECT_TRUE(near("iceInHand", {600 + 1, 630}));
}

TEST_F(HospitalTest, DroppingTheIceUntouchedBringsTheHintBackHalfASecondLater) {
    press(kIceTray);
    EXPECT_EQ(node("handHints[1]").scaleX(), 0);
    EXPECT_EQ(plays("Pick button.mp3"), 1);
    rubAt({600, 600}, 3);
    lift({600, 600});
    // Both later waits are measured from this moment, so they bracket the half second at 0.45 and
    // 0.55 without adding up errors from the steps between.
    const double lifted = game->engine().time();
    EXPECT_EQ(node("handHints[1]").scaleX(), 0);
    waitUntil(lifted + 0.45);
    EXPECT_EQ(node("handHints[1]").scaleX(), 0);
    waitUntil(lifted + 0.55);
    EXPECT_FLOAT_EQ(node("handHints[1]").scaleX(), 0.8f);
    EXPECT_TRUE(near("iceInHand", {146, 54}));  // home on the strip, and hidden
    EXPECT_EQ(node("iceInHand").scaleX(), 0);
    EXPECT_EQ(view().state.toolInHand, 0);
}

TEST_F(HospitalTest, DroppingTheIceAfterOneRubLeavesTheHintHidden) {
    press(kIceTray);
    slide(kIcePairs[0]);
    // One overlapping move costs 3, so 252 proves the rub has begun. That is what keeps the hint
    // away, and the full second of waiting outlasts the half second after which it would return.
    EXPECT_EQ(opacity("iceInjuries[1]"), 252);
    lift(kIcePairs[0]);
    game->wait(1.0);
    EXPECT_EQ(node("handHints[1]").scaleX(), 0);
}

TEST_F(HospitalTest, TheIcePickedAgainOnItsWayHomeStaysInTheHand) {
    press(kIceTray);
    rubAt({600, 600}, 2);
    lift({600, 600});
    game->wait(0.2);
    press(kIceTray);
    rubAt({500, 500}, 40);  // longer than the way home and the hiding after it
    // The new pick has to cancel both the glide and the hiding that follows it. A leftover glide
    // would pull the ice off the finger, and a leftover hide would bring its scale to 0.
    EXPECT_TRUE(full("iceInHand"));
    EXPECT_TRUE(near("iceInHand", {500 + 1, 530}));
}

TEST_F(HospitalTest, DimmedAndHiddenPanelsRefuseTheTouch) {
    struct Case {
        const char* panel;
        Vec2 at;
    };
    const Case cases[] = {
        {"cottonBottom", kCotton},         // 150
        {"antisepticPanel", kAntiseptic},  // 150
        {"creamPanel", kCreamPanel},       // scale 0
        {"xrayPanel", kXrayPanel},         // scale 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        press(c.at);
        EXPECT_EQ(view().state.toolInHand, 0);
        lift(c.at);
    }
    // A successful pick plays this sound, so a count of zero shows that none of the four presses
    // was taken, not even briefly.
    EXPECT_EQ(plays("Pick button.mp3"), 0);
}

TEST_F(HospitalTest, CreamGoesOnTheSpotsInOrderEachAfterTheLastHasGrownAndEachWithAFreshPick) {
    treatThrough(4);
    const int picks = plays("Pick button.mp3");
    tapLayer(kInjectionPanel);  // back on the strip at 150 after the shot
    EXPECT_EQ(plays("Pick button.mp3"), picks);

    press(kCreamPanel);
    slide(kCreamSpots[1]);  // spot 2 before spot 1
    EXPECT_EQ(node("appliedCreams[2]").scaleX(), 0);
    // A spot touched out of turn is ignored without costing the pick: the cream, tool 7, stays in
    // hand and the same drag can still serve spot 1.
    EXPECT_EQ(view().state.toolInHand, 7);
    slide(kCreamSpots[0]);
    EXPECT_EQ(plays("Cream Pour.mp3"), 1);
    EXPECT_EQ(view().state.toolInHand, 0);
    // This outlasts the 1.5 s growth of the first cream, so the refusal that follows can only come
    // from the missing fresh pick.
    game->wait(1.6);
    slide(kCreamSpots[1]);  // the same finger, no fresh pick
    EXPECT_EQ(node("appliedCreams[2]").scaleX(), 0);
    lift(kCreamSpots[1]);
    EXPECT_TRUE(full("appliedCreams[1]"));

    enter();
    treatThrough(4);
    carry(kCreamPanel, kCreamSpots[0]);
    const double dabbed = game->engine().time();
    game->wait(0.6);  // the panel is back
    press(kCreamPanel);
    slide(kCreamSpots[1]);
    // Guards the test's own premise: the slide must have come while cream 1 was still growing, or
    // the refusal below would prove nothing.
    EXPECT_LT(game->engine().time() - dabbed, 1.5);
    EXPECT_EQ(node("appliedCreams[2]").scaleX(), 0);
    game->wait(1.0);
    EXPECT_TRUE(full("creamInHand"));  // still at the finger
    EXPECT_TRUE(near("creamInHand", {kCreamSpots[1].x, kCreamSpots[1].y + 30}));
    lift(kCreamSpots[1]);
    game->wait(0.6);
    carry(kCreamPanel, kCreamSpots[1]);
    // One pour for each spot since the second enter(); the slide made too early adds none.
    EXPECT_EQ(plays("Cream Pour.mp3"), 2);
}

TEST_F(HospitalTest, PadsFollowTheSameOrderAndPadOneGlidesHomeInSight) {
    treatThrough(5);
    carry(kPad, kPadSpots[2]);
    EXPECT_EQ(node("legCottonPads[3]").scaleX(), 0);
    game->wait(0.6);
    carry(kPad, kPadSpots[0]);
    EXPECT_TRUE(full("legCottonPads[1]"));
    EXPECT_EQ(plays("stone put.mp3"), 2);  // the injection, then this pad
    game->wait(0.5);
    EXPECT_TRUE(near("cottonPads[1]", {438, 82}));
    EXPECT_TRUE(full("cottonPads[1]"));
}

TEST_F(HospitalTest, AWrapCountsOnlyOnceThePreviousHasFinishedGrowing) {
    treatThrough(6);
    tapLayer(kBandagePanel);
    EXPECT_TRUE(full("bandageRoll"));
    tapLayer(kRollTaps[0]);
    EXPECT_EQ(view().state.toolInHand, 0);  // the tap's own code ends with its lift
    game->wait(0.2);
    // The roll's position is read at the moment of the tap, because it moves on while the wrap
    // grows. The tap therefore hits the roll, and only the unfinished wrap can be the reason it is
    // ignored.
    tapLayer(node("bandageRoll").position());  // while wrap 1 grows
    EXPECT_EQ(plays("Bandage_apply.mp3"), 1);
    EXPECT_EQ(node("bandageWraps[2]").scaleX(), 0);
    game->wait(0.4);
    EXPECT_TRUE(full("bandageWraps[1]"));
    EXPECT_EQ(node("bandageRoll").position(), kRollTaps[1]);  // waiting at the next start
    press(kRollTaps[1]);
    EXPECT_EQ(view().state.toolInHand, 11);
    lift(kRollTaps[1]);
    EXPECT_EQ(plays("Bandage_apply.mp3"), 2);
    EXPECT_GT(node("bandageWraps[2]").scaleX(), 0);
    EXPECT_EQ(node("bandageWraps[3]").scaleX(), 0);
}

TEST_F(HospitalTest, APieceIsPlacedOnlyOnItsOwnTargetAndSnapsToItsPlace) {
    treatThrough(7);
    openXray();
    EXPECT_TRUE(full("xrayPopup"));
    carry(kPieceTray[1], kPieceSites[0]);  // piece 2 on piece 1's target
    // A placed piece is marked by opacity 254, one below full, so 255 means it was not accepted.
    // Names count from 1 and piecesPlaced from 0, so piece 2 is index 1.
    EXPECT_EQ(opacity("xrayPieces[2]"), 255);
    EXPECT_FALSE(view().state.piecesPlaced[1]);
    game->wait(0.5);
    EXPECT_TRUE(near("xrayPieces[2]", kPieceTray[1]));

    carry(kPieceTray[0], kPieceSites[0]);
    EXPECT_EQ(node("xrayPieces[1]").position(), (Vec2{153, 749}));  // its place, not A5's centre
    EXPECT_EQ(opacity("xrayPieces[1]"), 254);
    EXPECT_TRUE(view().state.piecesPlaced[0]);
}

TEST_F(HospitalTest, ThePopupStaysOpenUntilTheFingerThatPlacedTheLastPieceLifts) {
    treatThrough(7);
    openXray();
    for (size_t i = 0; i < 3; ++i) carry(kPieceTray[i], kPieceSites[i]);
    press(kPieceTray[3]);
    slide(kPieceSites[3]);
    EXPECT_TRUE(view().state.piecesPlaced[3]);
    game->wait(1.0);
    EXPECT_TRUE(full("xrayPopup"));
    // Seven chimes belong to the seven steps already done. The eighth waits for the lift, even
    // though the last piece is already placed.
    EXPECT_EQ(plays("Particle_Sound.mp3"), 7);
    lift(kPieceSites[3]);
    EXPECT_EQ(plays("Particle_Sound.mp3"), 8);  // at once
    EXPECT_EQ(opacity("plasterPanel"), 150);
    game->wait(0.45);
    EXPECT_TRUE(full("xrayPopup"));
    EXPECT_EQ(plays("pop up Window close.mp3"), 0);
    // By now 0.85 s have passed since the lift. The plaster is enabled only with the popup's
    // closing, not with the chime.
    game->wait(0.4);
    EXPECT_EQ(node("xrayPopup").scaleX(), 0);
    EXPECT_EQ(plays("pop up Window close.mp3"), 1);
    EXPECT_EQ(opacity("plasterPanel"), 255);
}

// A piece or pad picked again while it glides home is the finger's, and a piece placed from
// there stays on its place; the glide home is all the pick stops.
TEST_F(HospitalTest, AnXrayPiecePickedAgainOnItsWayHomeStaysInTheHandAndOnItsPlace) {
    treatThrough(7);
    openXray();
    for (size_t i : {0, 1}) {
        SCOPED_TRACE(i);
        const std::string piece = "xrayPieces[" + std::to_string(i + 1) + "]";
        carry(kPieceTray[i], {400, 500});  // dropped off its place
        game->wait(0.2);
        press(node(piece).position());
        rubAt({500, 400}, 3);  // still within the way home
        // A held piece is drawn 45 above the finger, so a finger at y 400 puts it at 445.
        EXPECT_TRUE(near(piece, {500, 445}));
        slide(kPieceSites[i]);
        lift(kPieceSites[i]);
        EXPECT_EQ(opacity(piece), 254);
        // Gives a glide left over from the first drop time to finish, so it would show up as a
        // wrong position in the exact comparisons after the loop.
        game->wait(0.6);
        EXPECT_TRUE(view().state.piecesPlaced[i]);
    }
    EXPECT_EQ(node("xrayPieces[1]").position(), (Vec2{153, 749}));
    EXPECT_EQ(node("xrayPieces[2]").position(), (Vec2{253, 823}));
}

TEST_F(HospitalTest, PadOnePickedAgainOnItsWayHomeStaysInTheHandAndStillDimsWithTheStep) {
    treatThrough(5);
    carry(kPad, kPadSpots[0]);
    game->wait(0.6);
    carry(kPad, kPadSpots[1]);
    game->wait(0.2);
    press(node("cottonPads[1]").position());
    rubAt({600, 400}, 3);
    EXPECT_TRUE(near("cottonPads[1]", {600, 445}));
    slide(kPadSpots[2]);
    EXPECT_TRUE(full("legCottonPads[3]"));
    lift(kPadSpots[2]);
    game->wait(0.2);
    press(node("cottonPads[1]").position());  // again after the last pad, before the pads dim
    rubAt({600, 400}, 3);
    EXPECT_TRUE(near("cottonPads[1]", {600, 445}));
    lift({600, 400});
    game->wait(0.6);
    // The dimming at the end of the step must survive the second pick, which may stop the glide
    // home but not the ending that enables the bandage.
    EXPECT_EQ(opacity("cottonPads[1]"), 150);
    EXPECT_EQ(opacity("bandagePanel"), 255);
}
