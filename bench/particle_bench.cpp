// SPDX-License-Identifier: GPL-3.0-or-later
// What particles cost a frame, headless at 540 x 960: a screen full of live ones, and one
// burst over a still screen, averaged over the burst's life.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/engine.h"
#include "engine/frontends/headless.h"
#include "engine/io/log.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

// The reward sparkle's look (turning stars of every colour), emitting for as long as it lives.
constexpr const char* kSteadySparkle = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>texture</key><string>particle_star.png</string>
<key>maxParticles</key><integer>60</integer>
<key>duration</key><real>-1</real>
<key>emissionRate</key><real>80</real>
<key>lifespan</key><real>0.9</real>
<key>angleVariance</key><real>180</real>
<key>speed</key><real>120</real>
<key>startSize</key><real>38</real><key>startSizeVariance</key><real>14</real>
<key>endSize</key><real>10</real>
<key>startSpinVariance</key><real>45</real>
<key>endSpin</key><real>180</real><key>endSpinVariance</key><real>90</real>
<key>startColour</key><array><real>1</real><real>0.78</real><real>0.65</real><real>1</real></array>
<key>startColourVariance</key><array><real>0</real><real>0.22</real><real>0.35</real><real>0</real></array>
<key>endColour</key><array><real>1</real><real>0.85</real><real>0.8</real><real>0</real></array>
<key>endColourVariance</key><array><real>0</real><real>0.15</real><real>0.2</real><real>0</real></array>
</dict></plist>
)";

struct ParticleRig {
    ParticleRig() {
        engine::setLogEcho(false);
        const auto extra = std::filesystem::temp_directory_path() / "moonpetal-bench-particles";
        std::filesystem::create_directories(extra);
        std::ofstream(extra / "steadySparkle.plist") << kSteadySparkle;
        engine::Engine::Options o;
        o.assetFolders = {extra, MOONPETAL_ASSET_DIR};
        o.writableDir = std::filesystem::temp_directory_path() / "moonpetal-bench";
        o.mute = true;
        engine = std::make_unique<engine::Engine>(o);
        frontend = std::make_unique<engine::HeadlessFrontend>(*engine);
        engine->stage().setDesignResolutionExactFit({768, 1024});
        engine->stage().runWithScene(std::make_unique<engine::Scene>("Bench"));
        auto background = std::make_unique<engine::Sprite>("Main_BG_iPad.png");
        background->setPosition({384, 512});
        scene()->addChild(std::move(background));
        frame();
    }
    engine::Node* scene() { return engine->stage().runningScene(); }
    void frame() {
        engine->frame();
        engine->draw();
    }
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessFrontend> frontend;
};

// Steady sparkles of 60 stars each, spread over the screen, once they have filled.
void liveParticles(benchmark::State& state, int sparkles) {
    ParticleRig rig;
    std::vector<engine::ParticleSystem*> systems;
    const int columns = sparkles <= 24 ? 4 : 12, rows = (sparkles + columns - 1) / columns;
    for (int i = 0; i < sparkles; ++i) {
        auto system = std::make_unique<engine::ParticleSystem>("steadySparkle.plist");
        system->setPosition({float(100 + (i % columns) * 570 / std::max(1, columns - 1)),
                             float(120 + (i / columns) * 800 / std::max(1, rows - 1))});
        systems.push_back(system.get());
        rig.scene()->addChild(std::move(system));
    }
    for (int i = 0; i < 120; ++i) rig.frame();
    int live = 0;
    for (auto _ : state) {
        rig.frame();
        live = 0;
        for (auto* s : systems) live += s->liveParticles();
    }
    state.counters["live"] = live;
}
// 24 sparkles: 1,440 live particles a frame; 167 of them: 10,020.
void LiveParticles1440(benchmark::State& state) { liveParticles(state, 24); }
void LiveParticles10000(benchmark::State& state) { liveParticles(state, 167); }
BENCHMARK(LiveParticles1440)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveParticles10000)->Unit(benchmark::kMillisecond);

// A frame of a still screen with one reward burst going on, over the burst's life: against
// StillScreen, what one burst adds.
void frameWithBurst(benchmark::State& state, bool burst) {
    ParticleRig rig;
    constexpr int kLife = 60;  // frames: the burst's longest particle and then some
    int frame = 0;
    engine::ParticleSystem* last = nullptr;
    for (auto _ : state) {
        if (frame++ % kLife == 0 && burst) {
            state.PauseTiming();
            if (last) last->removeFromParent();
            auto system = std::make_unique<engine::ParticleSystem>("eventPartical1.plist");
            system->setPosition({384, 600});
            last = rig.scene()->addChild(std::move(system));
            state.ResumeTiming();
        }
        rig.frame();
    }
}
void StillScreen(benchmark::State& state) { frameWithBurst(state, false); }
void StillScreenWithOneBurst(benchmark::State& state) { frameWithBurst(state, true); }
BENCHMARK(StillScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(StillScreenWithOneBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
