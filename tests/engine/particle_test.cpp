// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>

#include "engine/render/software_renderer.h"
#include "engine/scene/particle_definitions.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support.h"

using namespace engine;

// Exercises particle systems from the property list that defines them to the particles they keep
// alive. Some tests parse text directly; others write a definition to a temporary folder, point
// the engine's search path at it and build systems by file name. Systems put in a scene move on
// with the engine's frames, while free-standing ones can be stepped by calling advance. Within a
// test the engine is shared state: its definition store keeps parsed files by name and its journal
// holds the warnings, so the file and the search path must be ready before a system is built.
class ParticleTest : public EngineTest {};

TEST_F(ParticleTest, ReadsAPropertyListAndRejectsBrokenOnes) {
    const std::string good = R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>texture</key><string>dot.png</string>
        <key>maxParticles</key><integer>30</integer>
        <key>duration</key><real>0.2</real>
        <key>startColour</key><array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>
        <key>additive</key><true/>
    </dict></plist>)";
    std::string error;
    auto config = ParticleConfig::parse(good, error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->maxParticles, 30);
    EXPECT_FLOAT_EQ(config->duration, 0.2f);
    EXPECT_FLOAT_EQ(config->startColour[1], 0.5f);
    EXPECT_TRUE(config->additive);

    // Each text breaks one rule: malformed XML, an array in place of the top dictionary, no
    // texture, a word where a number belongs, and a colour with one component in place of four.
    // The last two do name a texture, so its absence can't be what fails them.
    const char* broken[] = {
        "not xml at all <",
        R"(<plist><array/></plist>)",
        R"(<plist><dict><key>maxParticles</key><integer>5</integer></dict></plist>)",  // no texture
        R"(<plist><dict><key>texture</key><string>a.png</string><key>speed</key><string>fast</string></dict></plist>)",
        R"(<plist><dict><key>texture</key><string>a.png</string><key>endColour</key><array><real>1</real></array></dict></plist>)",
    };
    for (const char* text : broken) EXPECT_FALSE(ParticleConfig::parse(text, error)) << text;
}

TEST_F(ParticleTest, TheSparkleBurstEndsByItselfAndTheSteamKeepsGoing) {
    engine->stage().runWithScene(std::make_unique<Scene>("Test"));
    Scene* scene = engine->stage().runningScene();
    auto* burst = scene->addChild(std::make_unique<ParticleSystem>("eventPartical1.plist"));
    auto* steam = scene->addChild(std::make_unique<ParticleSystem>("steamParticle.plist"));
    // At 60 frames a second, 12 frames are a fifth of a second, early enough to catch the burst
    // alive; the 180 that follow give its last particles time to die.
    frames(12);
    EXPECT_GT(burst->liveParticles(), 0);
    frames(60 * 3);
    EXPECT_EQ(burst->liveParticles(), 0);
    EXPECT_FALSE(burst->emitting());
    EXPECT_GT(steam->liveParticles(), 0);
    EXPECT_TRUE(steam->emitting());
}

TEST_F(ParticleTest, AMissingDefinitionShowsNothingAndIsLogged) {
    ParticleSystem none("nothing here.plist");
    frames(10);
    EXPECT_EQ(none.liveParticles(), 0);
    EXPECT_FALSE(engine->journal().channel("log").empty());
}

// A particle file given with --assets is a regular file of at most 4 MB: a huge one is refused
// before it is read.
TEST_F(ParticleTest, AHugeDefinitionIsRefusedUnread) {
    const auto mine = temp.path() / "mine";
    std::filesystem::create_directories(mine);
    // The temporary stream closes at the end of the statement, so its seven bytes are in the file
    // before the resize extends it to 1 GB, 256 times the limit.
    std::ofstream(mine / "eventPartical1.plist") << "<plist>";
    std::filesystem::resize_file(mine / "eventPartical1.plist", std::uintmax_t(1) << 30);  // sparse: no disk used
    engine->assets().setSearchPath({mine, MOONPETAL_ASSET_DIR});
    // Definitions are kept by name, so one read earlier under this name would be used and the huge
    // file not looked at.
    engine->particleDefinitions().forgetAll();
    ParticleSystem huge("eventPartical1.plist");
    frames(10);
    EXPECT_EQ(huge.liveParticles(), 0);
    const auto& log = engine->journal().channel("log");
    ASSERT_FALSE(log.empty());
    // A broken definition would show no particles either; the wording of the newest log line
    // proves that the size was the reason.
    EXPECT_NE(log.back()["text"].get<std::string>().find("it is larger than 4 MB"), std::string::npos) << log.back();
}

// A screen that stays for hours, firing burst after burst, holds what it held after a minute:
// each finished burst frees its particles, and only the newest few finished ones stay.
TEST_F(ParticleTest, FinishedBurstsFreeTheirParticlesAndOnlyTheNewestStay) {
    engine->stage().runWithScene(std::make_unique<Scene>("Test"));
    Scene* scene = engine->stage().runningScene();
    auto* steam = scene->addChild(std::make_unique<ParticleSystem>("steamParticle.plist"));
    // The scene owns the bursts and drops old finished ones, so the loop holds on to no burst but
    // the newest, which must be among those kept.
    ParticleSystem* newest = nullptr;
    for (int i = 0; i < 100; ++i) {
        // The second argument cycles through 0, 1 and 2, and the last burst, i = 99, gets 0: being
        // the newest does not go with having the highest value.
        newest = scene->addChild(std::make_unique<ParticleSystem>("eventPartical1.plist"), i % 3);
        frames(12);
    }
    // After 12 frames the last burst still holds room for its particles, which shows that the zero
    // expected later is memory given back and not memory never taken.
    EXPECT_GT(newest->particleRoom(), 0u);
    frames(60 * 3);
    ASSERT_FALSE(newest->emitting());
    EXPECT_EQ(newest->particleRoom(), 0u);
    size_t bursts = 0;
    bool newestStays = false;
    for (const auto& child : scene->children()) {
        auto* system = dynamic_cast<ParticleSystem*>(child.get());
        if (!system || system == steam) continue;
        ++bursts;
        newestStays = newestStays || system == newest;
        EXPECT_EQ(system->particleRoom(), 0u);
    }
    EXPECT_EQ(bursts, ParticleSystem::kKeptFinished);
    EXPECT_TRUE(newestStays);
    EXPECT_GT(steam->liveParticles(), 0) << "a system that goes on is no finished burst";
}

// Found by fuzzing: a rate beyond any float kept the system owing particles for ever.
TEST_F(ParticleTest, ARateTooLargeForAnyNumberFillsTheSystemAndNoMore) {
    const std::filesystem::path folder = temp.path() / "mine";
    std::filesystem::create_directories(folder);
    // Ninety ones make a number near 1.1e89, while a float ends near 3.4e38.
    const std::string digits(90, '1');
    for (const std::string& rate : {digits + ".0", std::string("nan"), std::string("-1e30")}) {
        // The three texts are 92, 3 and 5 characters long, giving flood92, flood3 and flood5; a
        // repeated name would bring back the previous rate's definition.
        const std::string name = "flood" + std::to_string(rate.size()) + ".plist";  // definitions are kept by name
        std::ofstream(folder / name) << R"(<plist><dict><key>texture</key><string>dot.png</string>
            <key>maxParticles</key><integer>60</integer><key>emissionRate</key><real>)"
                                     << rate << "</real></dict></plist>";
        engine->assets().setSearchPath({folder, MOONPETAL_ASSET_DIR});
        ParticleSystem flood(name);
        for (int frame = 0; frame < 3; ++frame) flood.advance(1.0f / 60);
        EXPECT_LE(flood.liveParticles(), 60) << rate;
        // Compares two truths: three steps must fill the system at the huge rate, while
        // not-a-number and a negative rate must leave it short of 60.
        EXPECT_EQ(flood.liveParticles() == 60, rate == digits + ".0") << rate;
    }
}

TEST_F(ParticleTest, ADefinitionAskingForTooMuchIsHeldToTheCapsWithOneWarning) {
    const std::filesystem::path folder = temp.path() / "mine";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "greedy.plist") << R"(<plist><dict><key>texture</key><string>dot.png</string>
        <key>maxParticles</key><integer>1000000000</integer><key>emissionRate</key><real>1e30</real>
        <key>lifespan</key><real>1e30</real><key>lifespanVariance</key><real>1e30</real></dict></plist>)";
    engine->assets().setSearchPath({folder, MOONPETAL_ASSET_DIR});
    // Two systems share one definition, so a warning given for each system instead of once for the
    // file would be counted twice.
    ParticleSystem first("greedy.plist"), second("greedy.plist");
    for (int frame = 0; frame < 60; ++frame) first.advance(1.0f / 60), second.advance(1.0f / 60);
    EXPECT_EQ(first.liveParticles(), ParticleDefinitions::kMaxParticles);
    int warnings = 0;
    for (const auto& line : engine->journal().channel("log"))
        warnings += line["text"].get<std::string>().find("greedy.plist") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(ParticleTest, AFileIsReadOnceAndItsDefinitionKeptByName) {
    const std::filesystem::path folder = temp.path() / "mine";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "burst.plist") << R"(<plist><dict><key>texture</key><string>dot.png</string>
        <key>emissionRate</key><real>600</real></dict></plist>)";
    engine->assets().setSearchPath({folder, MOONPETAL_ASSET_DIR});
    ParticleSystem first("burst.plist");
    std::ofstream(folder / "burst.plist") << "no longer a property list";
    ParticleSystem second("burst.plist");
    // At 600 a second, a step of a sixtieth makes 10 particles due, so one step is enough to tell
    // a working definition from the text that replaced it.
    second.advance(1.0f / 60);
    EXPECT_GT(second.liveParticles(), 0) << "the second burst took the definition already read";
}

// The spa parks its steam far off screen, still puffing: a still screen around it presents
// nothing, frame after frame.
TEST_F(ParticleTest, SteamParkedOffScreenLeavesAStillScreenUnpresented) {
    engine->stage().runWithScene(std::make_unique<Scene>("Test"));
    Scene* scene = engine->stage().runningScene();
    scene->addChild(std::make_unique<Sprite>("Main_BG_iPad.png"))->setPosition({384, 512});
    // Two steams with a picture between them, as the spa's panel has: more quads change a frame
    // than are worth matching one by one.
    ParticleSystem* steam = nullptr;
    for (float y : {300.0f, 700.0f}) {
        steam = scene->addChild(std::make_unique<ParticleSystem>("steamParticle.plist"));
        steam->setPosition({100000, 100000});
        scene->addChild(std::make_unique<Sprite>("MS_Play.png"))->setPosition({384, y});
    }
    frames(120);  // the steam at its fullest
    // Casting to a reference throws if the engine runs on another renderer, so the test fails here
    // instead of counting nothing.
    auto& software = dynamic_cast<SoftwareRenderer&>(*engine->renderer());
    int presented = 0;
    software.setPresenter([&presented](const SoftwareRenderer&, const std::vector<PixelBox>&) { ++presented; });
    for (int i = 0; i < 30; ++i) {
        frames(1);
        engine->draw();
        software.present();
    }
    // With no steam alive the screen would be still anyway, and the count below would prove
    // nothing.
    EXPECT_GT(steam->liveParticles(), 0);
    EXPECT_EQ(presented, 1);  // the first frame only
}
