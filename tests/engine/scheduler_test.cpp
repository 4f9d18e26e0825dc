// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/actions/scheduler.h"

#include <vector>

#include "engine/actions/action.h"
#include "support.h"

using namespace engine;

// Tests timed callbacks on scenes and nodes by stepping whole frames and checking what fired and
// when. Each test starts with a fresh scene running on the stage, schedules lambdas that write to
// its own locals, then calls frames(). Sixty frames make one second here, so a 0.5 s wait is 30
// frames and 0.1 s is 6. The scene pointer is borrowed, since the stage receives ownership, and it
// is not updated when a test replaces the scene.
class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->stage().runWithScene(std::make_unique<Scene>("Test"));
        scene = engine->stage().runningScene();
    }
    Scene* scene = nullptr;
};

TEST_F(SchedulerTest, OneShotFiresOnTheFirstFrameThatReachesItsTime) {
    double firedAt = -1;
    scene->scheduleOnce(
        "go", [&] { firedAt = engine->time(); }, 2.0f);
    frames(119);
    // Still the initial -1 after 119 frames; frame 120 reaches 2.0 s.
    EXPECT_LT(firedAt, 0);
    frames(1);
    EXPECT_NEAR(firedAt, 2.0, 1e-9);
    frames(200);
    EXPECT_NEAR(firedAt, 2.0, 1e-9);  // once only
}

TEST_F(SchedulerTest, SchedulingTheSameNameAgainRestartsTheWait) {
    int fired = 0;
    scene->scheduleOnce(
        "on", [&] { ++fired; }, 0.5f);
    frames(20);
    scene->scheduleOnce(
        "on", [&] { ++fired; }, 0.5f);
    frames(20);
    // 40 frames have passed, enough for the first 30-frame wait, but the restart at frame 20 moved
    // the firing to frame 50.
    EXPECT_EQ(fired, 0);
    frames(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, OneMoreOneShotWaitsBesideThePendingOneAndUnschedulingEndsBoth) {
    std::vector<long long> firedAt;
    const auto note = [&] { firedAt.push_back(engine->frames()); };
    scene->scheduleOnceMore("reward", note, 0.5f);
    frames(20);
    scene->scheduleOnceMore("reward", note, 0.5f);
    frames(40);
    ASSERT_EQ(firedAt.size(), 2u);
    // Scheduled at frames 0 and 20, they fire about frames 30 and 50, so the second call neither
    // restarted nor replaced the first.
    EXPECT_EQ(firedAt[1] - firedAt[0], 20);
    scene->scheduleOnceMore("reward", note, 0.5f);
    scene->scheduleOnceMore("reward", note, 0.5f);
    scene->scheduleOnce("reward", note, 0.5f);  // replaces both
    frames(40);
    EXPECT_EQ(firedAt.size(), 3u);
    scene->scheduleOnceMore("reward", note, 0.5f);
    scene->scheduleOnceMore("reward", note, 0.5f);
    scene->unschedule("reward");
    frames(40);
    EXPECT_EQ(firedAt.size(), 3u);
}

TEST_F(SchedulerTest, UnschedulingOneTargetLeavesTheOthers) {
    Node* other = scene->addChild(std::make_unique<Node>());
    int mine = 0, theirs = 0;
    scene->scheduleRepeat(
        "tick", [&] { ++mine; }, 0.1f);
    other->scheduleRepeat(
        "tick", [&] { ++theirs; }, 0.1f);
    frames(6);
    scene->unscheduleAll();
    frames(60);
    EXPECT_EQ(mine, 1);
    // 66 frames at one firing per 6 gives 11, while the scene's own timer stopped after its first.
    EXPECT_EQ(theirs, 11);
}

TEST_F(SchedulerTest, CallbacksScheduledWhileFiringWaitForTheNextFrame) {
    std::vector<long long> frameOf;
    scene->scheduleOnce(
        "first",
        [&] {
            frameOf.push_back(engine->frames());
            scene->scheduleOnce(
                "second", [&] { frameOf.push_back(engine->frames()); }, 0);
        },
        0);
    frames(3);
    // Stops here if a callback is missing, because the next line indexes both entries.
    ASSERT_EQ(frameOf.size(), 2u);
    EXPECT_EQ(frameOf[1], frameOf[0] + 1);
}

TEST_F(SchedulerTest, ReplacingTheSceneEndsItsTimersAndActions) {
    int fired = 0;
    Node* child = scene->addChild(std::make_unique<Node>());
    child->scheduleOnce(
        "later", [&] { ++fired; }, 0.5f);
    // Both the timer and the action are due at frame 30, well after the scene is replaced at about
    // frame 6.
    child->runAction(act::sequence(act::delay(0.5f), act::call([&] { ++fired; })));
    scene->scheduleOnce(
        "leave", [&] { engine->stage().replaceScene(std::make_unique<Scene>("Next")); }, 0.1f);
    frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(engine->stage().runningScene()->screenClass(), "Next");
}

TEST_F(SchedulerTest, ACallbackMayCancelEverythingOfItsOwnTarget) {
    int fired = 0;
    scene->scheduleOnce(
        "a",
        [&] {
            ++fired;
            scene->unscheduleAll();
        },
        0.1f);
    scene->scheduleOnce(
        "b", [&] { ++fired; }, 0.1f);
    frames(30);
    // Both are due in the same frame, so "a" must run first and its cancelling must also stop "b",
    // already due.
    EXPECT_EQ(fired, 1);
}
