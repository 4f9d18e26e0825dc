// SPDX-License-Identifier: GPL-3.0-or-later
// The spot treatments: each one's ending, its reward and what may be done again.
#include <functional>

#include "spa_fixture.h"

namespace {
using engine::Vec2;
// Plays the spot treatments of pages 3, 5, 6 and 8 by touches and checks when each one ends, when
// its chime comes and whether it can be repeated. Helpers pick a tool, carry it to an eye and
// release it, while the shared fixture turns pages and reads the eyes. Endings differ: some come
// within the drag event itself, while rewards and clean-up may follow up to 1.6 s later, so many
// checks stand just before and just after such a moment.
constexpr Vec2 kEyes[2] = {{266, 650}, {505, 651}}, kUnderEyes[2] = {{262, 600}, {513, 600}};
// The shower works this far from the finger, so tests subtract it: to wet the eye at (266, 650)
// the finger goes to (336, 530).
constexpr Vec2 kShowerReach{-70, 120};
}  // namespace

class TreatmentTest : public SpaTest {
protected:
    int chimes() { return plays("Particle_Sound.mp3"); }
    // A slice is held 50 points above the finger, so the finger stops 50 below the eye: (266, 600)
    // for the eye at (266, 650).
    void putSlice(const char* slice, Vec2 eye) {
        pick(slice);
        move(eye - Vec2{0, 50});
        up();
    }
    // The finger stops 30 points below the target, for example at (262, 570) for the spot at (262,
    // 600).
    void putPouch(const char* pouch, Vec2 underEye) {
        pick(pouch);
        move(underEye - Vec2{0, 30});
        up();
    }
};

TEST_F(TreatmentTest, PimplesGoOneByOneAndTheSparkleFollowsTheNinthOnce) {
    turnTo(3);
    pick("pimpleRemover");
    EXPECT_TRUE(eyesBlinking());
    const auto& pimples = spa().pimples;
    for (size_t k = 0; k < pimples.size(); ++k) {
        // The finger is placed 30 left of and 130 below the pimple, the offset at which the
        // remover reaches it; each such move must remove exactly one.
        move(pimples[k]->position() - Vec2{30, 130});
        EXPECT_EQ(pimples[k]->scaleX(), 0) << k;
        EXPECT_EQ(plays("Pimple Remove.mp3"), int(k + 1));
        ASSERT_NE(spa().pimplePop, nullptr);
        EXPECT_EQ(spa().pimplePop->position(), pimples[k]->position());
        EXPECT_EQ(spa().pimplePop->zOrder(), 2000);
    }
    EXPECT_EQ(spa().collider->scaleX(), 0.5f);
    const double last = game->engine().time();
    // A second pass over the empty places must neither play the removal sound again nor put off
    // the chime, which is still timed from the ninth pimple.
    for (size_t k = 0; k < pimples.size(); ++k) move(pimples[k]->position() - Vec2{30, 130});
    EXPECT_EQ(plays("Pimple Remove.mp3"), 9);
    waitUntil(last + 0.95);
    EXPECT_EQ(chimes(), 0);
    waitUntil(last + 1.05);
    EXPECT_EQ(chimes(), 1);
    up();
    EXPECT_TRUE(eyesBlinking());
    // Leaves time for a second chime to show itself, had the extra pass or the release caused one.
    game->wait(2);
    EXPECT_EQ(chimes(), 1);
}

TEST_F(TreatmentTest, EachEventPlucksOneHairAndOnlyAnEventAfterTheLastFinishes) {
    turnTo(3);
    pick("tweezer");
    EXPECT_TRUE(eyesShut());
    // The four left hairs come first and the four right ones after them, so hairs[7] is the last
    // one plucked.
    std::vector<engine::Sprite*> hairs(spa().leftBrowHairs.begin(), spa().leftBrowHairs.end());
    hairs.insert(hairs.end(), spa().rightBrowHairs.begin(), spa().rightBrowHairs.end());
    for (size_t k = 0; k < hairs.size(); ++k) {
        move(hairs[k]->position() + Vec2{125, -75});
        EXPECT_EQ(hairs[k]->opacity(), 250) << k;
        EXPECT_EQ(plays("tweezer.mp3"), int(k + 1));
        EXPECT_EQ(spa().tweezerInHand->picture(), "SV_Twezzer_Closed.png");
    }
    EXPECT_EQ(spa().state.toolInHand, 6);  // the event of the last pluck does not finish
    EXPECT_EQ(chimes(), 0);
    game->wait(0.1);
    EXPECT_EQ(spa().tweezerInHand->picture(), "SV_Tweezer_Opened.png");
    // This point is away from the brows and plucks nothing; with all eight hairs gone, the event
    // alone ends the treatment.
    move({600, 300});
    EXPECT_EQ(spa().state.toolInHand, 0);
    EXPECT_EQ(chimes(), 1);
    EXPECT_TRUE(eyesBlinking());
    EXPECT_TRUE(spa().state.tweezerDone);
    game->wait(1.6);
    EXPECT_EQ(hairs[7]->position().y, -200);  // fallen off the screen
    up();
    game->wait(0.6);
    pick("tweezer");
    move({600, 300});
    EXPECT_EQ(spa().state.toolInHand, 6);  // done once a visit
    EXPECT_EQ(chimes(), 1);
}

TEST_F(TreatmentTest, SlicesLieOnTheEyesUntilThePageFiveShowerWashesThemOff) {
    turnTo(5);
    // The eye decides which sprite appears, not the slice: the right lemon on the first eye shows
    // leftEyeLemon.
    putSlice("rightLemon", kEyes[0]);  // either slice on either eye
    EXPECT_EQ(spa().leftEyeLemon->scaleX(), 1.3f);
    EXPECT_EQ(spa().leftEyeLemon->position(), (Vec2{261, 627}));
    EXPECT_EQ(plays("Cucumber put.mp3"), 1);
    EXPECT_TRUE(eyesShut());  // kept shut through the release
    game->wait(0.6);
    EXPECT_EQ(spa().rightLemon->scaleX(), 0);  // no flight home
    EXPECT_EQ(spa().rightLemonInHand->scaleX(), 0);

    pick("showerIcons[4]");  // one slice on: nothing to wash off
    move(kEyes[0] - kShowerReach);
    // The shower is over the covered eye yet stays in the hand, because the step ends only with
    // both eyes covered.
    EXPECT_EQ(spa().state.toolInHand, 11);
    up();
    EXPECT_TRUE(eyesBlinking());  // restarted although the slice stays
    game->wait(0.6);

    putSlice("leftLemon", kEyes[0]);  // the eye is taken: the slice flies home
    EXPECT_EQ(spa().rightEyeLemon->scaleX(), 0);
    game->wait(0.6);
    putSlice("leftLemon", kEyes[1]);
    EXPECT_EQ(spa().rightEyeLemon->scaleX(), 1.3f);
    EXPECT_TRUE(eyesShut());

    pick("showerIcons[4]");
    // Both slices are on now, but the water must also reach an eye: here it falls on the forehead
    // and the tool stays in the hand.
    move(Vec2{394, 760} - kShowerReach);  // the forehead
    EXPECT_EQ(spa().state.toolInHand, 11);
    move(kEyes[1] - kShowerReach);
    EXPECT_EQ(spa().state.toolInHand, 0);
    EXPECT_EQ(chimes(), 1);
    EXPECT_TRUE(eyesBlinking());
    up();
    // The checks fall at 1.45, 1.55 and 1.65 s after the rinse: the plate fills again between the
    // first two, and the slices leave the face between the last two.
    game->wait(1.45);
    EXPECT_EQ(spa().leftLemon->scaleX(), 0);
    game->wait(0.1);
    EXPECT_EQ(spa().leftLemon->scaleX(), 1.0f);
    EXPECT_EQ(spa().rightLemon->scaleX(), 1.0f);
    EXPECT_EQ(spa().leftEyeLemon->scaleX(), 1.3f);
    game->wait(0.1);
    EXPECT_EQ(spa().leftEyeLemon->scaleX(), 0);
    EXPECT_EQ(spa().rightEyeLemon->position(), (Vec2{506, -370}));
}

TEST_F(TreatmentTest, APageTurnTakesTheSlicesButLeavesPouchesAndTheStrip) {
    turnTo(5);
    putSlice("leftLemon", kEyes[0]);
    // The turn takes the slice off the eye and so must also start the blinking again.
    turnTo(6);
    EXPECT_EQ(spa().leftEyeLemon->scaleX(), 0);
    EXPECT_TRUE(eyesBlinking());
    putPouch("leftPouch", kUnderEyes[0]);
    EXPECT_EQ(spa().leftEyePouch->scaleX(), 1.0f);
    EXPECT_TRUE(eyesShut());
    turnTo(5);
    EXPECT_EQ(spa().leftLemon->scaleX(), 1.0f);  // back on the plate
    EXPECT_EQ(spa().leftEyePouch->scaleX(), 1.0f);
}

TEST_F(TreatmentTest, APouchLeftUnderAnEyeOverAPageTurnStaysOffThePlateAndTheStepStillFinishes) {
    turnTo(6);
    putPouch("leftPouch", kUnderEyes[0]);
    turnTo(7);
    turnTo(6);
    // The pouch is checked after the entrance, so that an animation bringing the page's tools in
    // cannot put it back on the plate unnoticed.
    game->wait(0.4);  // the page's entrance is over
    EXPECT_EQ(spa().leftPouch->scaleX(), 0) << "it lies under the left eye";
    EXPECT_EQ(spa().rightPouch->scaleX(), 1.0f);
    putPouch("rightPouch", kUnderEyes[1]);
    EXPECT_EQ(spa().rightEyePouch->scaleX(), 1.0f);
    game->wait(0.6);
    EXPECT_EQ(chimes(), 1);
    EXPECT_EQ(spa().leftEyeDirt->scaleX(), 0);
    EXPECT_EQ(spa().leftPouch->scaleX(), 1.0f);
    EXPECT_EQ(spa().rightPouch->scaleX(), 1.0f);
}

TEST_F(TreatmentTest, BothPouchesFinishInTheSameMovementAndTheStepCanBeDoneAgain) {
    turnTo(6);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        putPouch("leftPouch", kUnderEyes[0]);
        EXPECT_EQ(spa().leftEyePouch->position(), (Vec2{273, 585}));
        EXPECT_TRUE(eyesShut());
        pick("rightPouch");
        move(kUnderEyes[1] - Vec2{0, 30});
        EXPECT_EQ(spa().rightEyePouch->scaleX(), 1.0f);
        // The second pouch ends the step within the move, before the release.
        EXPECT_EQ(spa().state.toolInHand, 0);
        EXPECT_TRUE(eyesBlinking());
        up();
        const double finished = game->engine().time();
        waitUntil(finished + 0.45);
        EXPECT_EQ(chimes(), round - 1);
        // The dirt goes only with the delayed reward, so in round 1 it is still there at 0.45 s.
        // It does not come back, so round 2 starts without it, yet the chime is earned again.
        EXPECT_EQ(spa().leftEyeDirt->scaleX(), round == 1 ? 1.0f : 0);
        waitUntil(finished + 0.55);
        EXPECT_EQ(chimes(), round);
        EXPECT_EQ(spa().leftEyeDirt->scaleX(), 0);
        EXPECT_EQ(spa().rightEyeDirt->scaleX(), 0);
        EXPECT_EQ(spa().leftEyePouch->scaleX(), 0);
        EXPECT_EQ(spa().leftPouch->scaleX(), 1.0f);
        EXPECT_EQ(spa().rightPouch->scaleX(), 1.0f);
    }
}

TEST_F(TreatmentTest, TheNoseStripWorksAgainAndAgainAndLeavesTheEyesAlone) {
    turnTo(6);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        pick("noseStrip");
        EXPECT_TRUE(eyesBlinking());
        move({386, 517});
        EXPECT_EQ(spa().noseStripOnFace->scaleX(), 1.0f);
        EXPECT_EQ(spa().state.toolInHand, 0);
        up();
        game->wait(0.55);
        EXPECT_EQ(spa().noseDirt->scaleX(), 0);
        EXPECT_EQ(spa().noseStripOnFace->scaleX(), 0);
        EXPECT_EQ(spa().noseStrip->scaleX(), 1.0f);
        EXPECT_EQ(chimes(), round);
    }
    // One for each round; the strip shares this sound with the slices.
    EXPECT_EQ(plays("Cucumber put.mp3"), 2);
}

TEST_F(TreatmentTest, SteamAndPowderSparkleOncePerVisit) {
    turnTo(8);
    for (const char* tool : {"steamer", "powderBox"}) {
        SCOPED_TRACE(tool);
        // Taken afresh for each tool, since the steamer's chime is already in the count when the
        // powder's turn comes.
        const int before = chimes();
        for (int visit = 0; visit < 2; ++visit) {
            pick(tool);
            const Vec2 over = std::string(tool) == "steamer" ? Vec2{394, 605} : Vec2{394, 555};
            // Each pass leaves the face and returns, so one hold reaches it twice; with two holds
            // that makes four chances for a single chime.
            for (int pass = 0; pass < 2; ++pass) {
                move({600, 300});
                move(over);
            }
            game->wait(1.05);
            up();
            game->wait(0.6);
            EXPECT_EQ(chimes(), before + 1);
            turnTo(7);  // leaving the page and coming back changes nothing
            turnTo(8);
        }
    }
    EXPECT_EQ(spa().steamCloud->position(), (Vec2{100000, 100000}));
    EXPECT_EQ(spa().steamer->position(), (Vec2{248, 121}));
}

// Each finished treatment has its own sparkle and chime, however soon after another it ends:
// the steamer's is never lost to the puff's, nor the strip's to the pouches'.
TEST_F(TreatmentTest, TreatmentsFinishedCloseTogetherEachSparkle) {
    struct Case {
        const char* pair;
        int page;
        std::function<void()> finishBoth;
        // Seconds from the end of a treatment to its chime.
        double rewardDelay;
    };
    const Case cases[] = {
        {"steam, then powder", 8,
         [this] {
             pick("steamer");
             move({394, 605});
             up();
             pick("powderBox");
             move({394, 555});
             up();
         },
         1.0},
        {"nose strip, then both pouches", 6,
         [this] {
             // One pouch finishes nothing by itself. The strip therefore ends first, and the
             // second pouch ends the other treatment while the strip's reward is still waiting.
             putPouch("leftPouch", kUnderEyes[0]);
             pick("noseStrip");
             move({386, 517});
             up();
             putPouch("rightPouch", kUnderEyes[1]);
         },
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        start("Spa_View");
        waitUntil(2.1);
        turnTo(c.page);
        const double began = game->engine().time();
        c.finishBoth();
        // Guards the test itself: 0.2 s is shorter than either reward delay, so both rewards are
        // pending together. If the touches took longer, the case would prove nothing.
        ASSERT_LT(game->engine().time() - began, 0.2);  // both within the first's wait
        game->wait(c.rewardDelay + 0.1);
        EXPECT_EQ(chimes(), 2);
        // The particle nodes are counted as well as the chimes, so one sparkle shared by both
        // treatments would fail.
        EXPECT_EQ(sparkles(), 2);
    }
}
