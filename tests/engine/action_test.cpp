// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/actions/action.h"

#include <functional>

#include "engine/scene/node.h"
#include "support.h"

using namespace engine;
using namespace engine::act;

// Each test runs actions on bare nodes and steps the engine by whole frames, 60 to the second,
// then reads the node's values. SetUp puts an empty scene on the stage first, because node() hangs
// its new nodes there and the stage's frames are what move their actions on. Each call of node()
// makes another node, owned by the scene.
class ActionTest : public EngineTest {
protected:
    Node& node() { return *engine->stage().runningScene()->addChild(std::make_unique<Node>()); }
    void SetUp() override {
        EngineTest::SetUp();
        engine->stage().runWithScene(std::make_unique<Scene>("Test"));
    }
};

TEST_F(ActionTest, FiniteActionsReachTheirEndValuesWhenTheirTimeIsUp) {
    struct Case {
        const char* name;
        std::function<ActionPtr()> make;
        std::function<float(const Node&)> read;
        float expected;
    };
    // Each action lasts 0.5 s and is read through one value of the node. Rotating to 350 from 0
    // ends at -10 because it takes the shorter turn, while rotating by 720 makes both full turns.
    // The spawn is read by its fade, the longer of its two parts.
    const Case cases[] = {
        {"scale-to", [] { return scaleTo(0.5f, 2.0f); }, [](const Node& n) { return n.scaleY(); }, 2.0f},
        {"move-to",
         [] {
             return moveTo(0.5f, {30, 40});
         },
         [](const Node& n) { return n.position().y; }, 40},
        {"rotate-to the short way", [] { return rotateTo(0.5f, 350); }, [](const Node& n) { return n.rotation(); },
         -10},
        {"rotate-by", [] { return rotateBy(0.5f, 720); }, [](const Node& n) { return n.rotation(); }, 720},
        {"fade-to", [] { return fadeTo(0.5f, 100); }, [](const Node& n) { return float(n.opacity()); }, 100},
        {"jump-by lands",
         [] {
             return jumpBy(0.5f, {10, 0}, 50, 2);
         },
         [](const Node& n) { return n.position().y; }, 0},
        {"ease-back-out lands", [] { return easeBackOut(scaleTo(0.5f, 3.0f)); },
         [](const Node& n) { return n.scaleX(); }, 3.0f},
        {"spawn waits for its longest part",
         [] {
             return spawn(moveTo(0.1f, {5, 5}), fadeTo(0.5f, 0));
         },
         [](const Node& n) { return float(n.opacity()); }, 0},
    };
    for (const Case& c : cases) {
        Node& n = node();
        n.runAction(c.make());
        // 0.5 s is 30 frames, so after 29 the value must still differ from its end and one more
        // frame must reach it.
        frames(29);
        EXPECT_NE(c.read(n), c.expected) << c.name << " finished a frame early";
        frames(1);  // 0.5 s
        EXPECT_NEAR(c.read(n), c.expected, 1e-3) << c.name;
        // A finished action leaves the node's list by itself.
        EXPECT_EQ(n.numberOfRunningActions(), 0) << c.name;
    }
    Node& instant = node();
    // An action of no duration must take effect at once. The delay after it keeps the sequence
    // running, so the scale is read before the sequence has ended.
    instant.runAction(sequence(scaleTo(0.0f, 4.0f), delay(1.0f)));
    frames(2);
    EXPECT_FLOAT_EQ(instant.scaleX(), 4.0f);
}

TEST_F(ActionTest, JumpRisesToItsHeightHalfWayAndComposesWithOtherMoves) {
    Node& n = node();
    // Both actions change the position over the same second, so each must add its own change and
    // not overwrite the other's. After 30 of 60 frames the jump is at its peak of 10 and the move
    // is half done, at 30.
    n.runAction(jumpBy(1.0f, {0, 0}, 10, 1));
    n.runAction(moveBy(1.0f, {60, 0}));
    frames(30);
    EXPECT_NEAR(n.position().y, 10, 0.1);
    EXPECT_NEAR(n.position().x, 30, 0.1);
}

TEST_F(ActionTest, EasingCurvesOvershootAndEndExactly) {
    EXPECT_FLOAT_EQ(easeBackInCurve(0), 0);
    EXPECT_FLOAT_EQ(easeBackInCurve(1), 1);
    EXPECT_LT(easeBackInCurve(0.3f), 0);  // pulls back first
    // Compared with a tolerance because EXPECT_FLOAT_EQ against 0 leaves next to no room for
    // rounding.
    EXPECT_NEAR(easeBackOutCurve(0), 0, 1e-6);
    EXPECT_FLOAT_EQ(easeBackOutCurve(1), 1);
    EXPECT_GT(easeBackOutCurve(0.7f), 1);  // shoots past, then settles
}

TEST_F(ActionTest, SequenceShowsAndHidesOnTheFramesItsDelaysEnd) {
    Node& n = node();
    n.setVisible(false);
    n.runAction(repeatForever(sequence(delay(3.0f), show(), delay(0.3f), hide())));
    // The node is shown at frame 180 and hidden at frame 198, which is 3.3 s. The counts below
    // stop one frame before each change and then take it.
    frames(179);
    EXPECT_FALSE(n.visible());
    frames(1);  // 3.0 s
    EXPECT_TRUE(n.visible());
    frames(17);
    EXPECT_TRUE(n.visible());
    frames(1);  // 3.3 s
    EXPECT_FALSE(n.visible());
    frames(180);  // the second round starts where the first ended: shown at 6.3 s
    EXPECT_TRUE(n.visible());
}

TEST_F(ActionTest, StoppingAndDestroyingEndActions) {
    Node& a = node();
    a.runAction(scaleTo(1.0f, 2.0f));
    a.runAction(moveTo(1.0f, {5, 5}));
    a.stopAllActions();
    // Longer than the full second the actions would have needed, so one that had survived would
    // show.
    frames(70);
    EXPECT_FLOAT_EQ(a.scaleX(), 1.0f);
    Node& b = node();
    bool called = false;
    b.runAction(sequence(delay(0.1f), call([&] { called = true; })));
    // The delay would end after 6 frames; 20 are run to show that the call is dropped together
    // with its node.
    b.removeFromParent();
    frames(20);
    EXPECT_FALSE(called);
}

TEST_F(ActionTest, StoppingByNameLeavesTheNodesOtherActionsAndOtherNodesRunning) {
    Node& a = node();
    Node& b = node();
    a.runAction(moveTo(1.0f, {50, 50}), "away");
    // Shares its name with the move, so one stop must end both. Left running, it would set the
    // scale to 0 at 0.5 s.
    a.runAction(sequence(delay(0.5f), scaleTo(0, 0)), "away");
    a.runAction(fadeTo(1.0f, 100));
    b.runAction(moveTo(1.0f, {50, 50}), "away");
    frames(15);  // a quarter of the way
    a.stopActions("away");
    // Stopping a name that no action has must change nothing.
    a.stopActions("no such name");
    frames(60);
    // A quarter of the way to 50, where the move was when it was stopped. The unnamed fade still
    // reaches 100, and the other node's action of the same name still reaches 50.
    EXPECT_NEAR(a.position().x, 12.5, 1e-3);
    EXPECT_FLOAT_EQ(a.scaleX(), 1.0f);
    EXPECT_EQ(a.opacity(), 100);
    EXPECT_EQ(a.numberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(b.position().x, 50);
}
