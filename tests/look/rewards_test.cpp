// SPDX-License-Identifier: GPL-3.0-or-later
// Eye tracking, praise voices and sparkle bursts, as every figure scene uses them.
#include "screens/rewards.h"

#include "engine/actions/action.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "look/eye_tracker.h"
#include "screens/blink.h"
#include "support.h"

// Runs the look pieces on an otherwise empty scene, steps time by frames, then reads back sprite
// positions, visibility, particle nodes and the sound journal. SetUp has to put the scene on the
// stage before a test calls root() or addEyes(). The scene owns what is added to it, so the raw
// pointers handed back last only as long as it keeps those nodes.
class LookPiecesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->stage().runWithScene(std::make_unique<engine::Scene>("Test"));
    }
    engine::Scene& root() { return *engine->stage().runningScene(); }
    engine::Sprite* addEyes(const char* picture) { return root().addChild(std::make_unique<engine::Sprite>(picture)); }
    int played(const std::string& file) {
        int n = 0;
        for (const auto& e : engine->journal().channel("sounds"))
            if (e["event"] == "played" && e["file"] == file) ++n;
        return n;
    }
};

TEST_F(LookPiecesTest, EyesFollowTheVisibleLayerAndGlideHome) {
    engine::Sprite* fallback = addEyes("MV_EyeBall_default.png");
    engine::Sprite* item = addEyes("MV_Use_Eyeball_1.png");
    item->setScale(0);
    // The layer whose scale is exactly 1 is the one moved. Its offset from home is the touch's
    // distance from the centre times 0.02: a touch at (0, 1024) gives -384 * 0.02 = -7.68 across
    // and 502 * 0.02 = 10.04 up.
    const EyeTracker eyes({fallback, item}, {411, 616}, 0.02f);
    EXPECT_EQ(EyeTracker::centre(), (engine::Vec2{384, 522}));

    eyes.follow({384, 522});
    EXPECT_EQ(fallback->position(), (engine::Vec2{411, 616}));
    eyes.follow({0, 1024});
    EXPECT_NEAR(fallback->position().x, 411 - 7.68f, 1e-3);
    EXPECT_NEAR(fallback->position().y, 616 + 10.04f, 1e-3);

    // Once the item is worn it is the one that moves; the hidden default stays put.
    fallback->setScale(0);
    item->setScale(1);
    item->setPosition(411, 616);
    eyes.follow({768, 0});
    EXPECT_NEAR(item->position().x, 411 + 7.68f, 1e-3);
    EXPECT_NEAR(item->position().y, 616 - 10.44f, 1e-3);
    EXPECT_NEAR(fallback->position().x, 411 - 7.68f, 1e-3);

    // The glide takes 0.2 s: after 6 frames half of the 7.68 is left, and 13 frames are past the
    // end, so the position can be compared exactly.
    eyes.glideHome();
    frames(6);  // 0.1 s: half way
    EXPECT_NEAR(item->position().x, 411 + 3.84f, 0.2);
    frames(7);
    EXPECT_EQ(item->position(), (engine::Vec2{411, 616}));

    // No layer at exactly 1: nothing moves.
    item->setScale(0.99f);
    eyes.follow({0, 0});
    eyes.glideHome();
    EXPECT_EQ(item->position(), (engine::Vec2{411, 616}));
    EXPECT_EQ(item->numberOfRunningActions(), 0);
}

TEST_F(LookPiecesTest, LidsBlinkForThreeTenthsEveryThreePointThreeSeconds) {
    engine::Sprite* lids = addEyes("MV_Girl_EyeClose.png");
    startBlinking(*lids);
    EXPECT_FALSE(lids->visible());
    for (int cycle = 0; cycle < 3; ++cycle) {
        // A cycle is 179 + 2 + 17 = 198 frames, or 3.3 s at 60 frames a second. Each pass
        // therefore starts at the same phase, and a drifting timer would show in the later ones.
        frames(179);
        EXPECT_FALSE(lids->visible()) << cycle;
        frames(2);
        EXPECT_TRUE(lids->visible()) << cycle;
        frames(17);
        EXPECT_FALSE(lids->visible()) << cycle;
    }
}

TEST_F(LookPiecesTest, BurstsChimeAndStayWhereTheirRowSays) {
    engine::ParticleSystem* first = fireSparkle(root(), {"Hair_Particle", kMakeupChime, {413, 889}, 1000});
    engine::ParticleSystem* second = fireSparkle(root(), {"Plaster_Particle", kTreatmentChime, {225, 742}, 2000});
    EXPECT_EQ(first->definition(), "eventPartical1.plist");
    EXPECT_EQ(first->position(), (engine::Vec2{413, 889}));
    EXPECT_EQ(first->zOrder(), 1000);
    EXPECT_EQ(second->position(), (engine::Vec2{225, 742}));
    EXPECT_EQ(second->zOrder(), 2000);
    EXPECT_EQ(played("Makeup_Particle.mp3"), 1);
    EXPECT_EQ(played("Particle_Sound.mp3"), 1);
    frames(600);
    EXPECT_EQ(root().children().size(), 2u) << "bursts are never removed";
}

TEST_F(LookPiecesTest, VoicesPlayTheirSounds) {
    for (const PraiseVoice& v : kPraiseVoices) playPraise(v.praise);
    for (const PraiseVoice& v : kPraiseVoices) EXPECT_EQ(played(v.sound), 1) << v.function;
    // The total catches an extra entry under some other file name, which the counts per voice
    // would miss.
    EXPECT_EQ(engine->journal().channel("sounds").size(), 12u);
}
