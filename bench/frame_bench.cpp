// SPDX-License-Identifier: GPL-3.0-or-later
// Headless frame cost and picture decoding rate. Run: build/bench/moonpetal_bench
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/screen_directory.h"
#include "app/session.h"
#include "engine/engine.h"
#include "engine/frontends/headless.h"
#include "engine/io/log.h"
#include "engine/render/picture_decoder.h"
#include "engine/scene/sprite.h"

namespace {

std::filesystem::path assetDir() { return MOONPETAL_ASSET_DIR; }

struct Rig {
    explicit Rig(engine::Size frame) {
        engine::setLogEcho(false);
        engine::Engine::Options o;
        o.frameSize = frame;
        o.assetFolders = {assetDir()};
        o.writableDir = std::filesystem::temp_directory_path() / "moonpetal-bench";
        o.mute = true;
        engine = std::make_unique<engine::Engine>(o);
        frontend = std::make_unique<engine::HeadlessFrontend>(*engine);
        engine->stage().setDesignResolutionExactFit({768, 1024});
    }
    ~Rig() {
        frontend.reset();
        engine.reset();
    }
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessFrontend> frontend;
};

// A layer of 300 sprites of which 20 are on screen; the rest wait parked far away, as the
// game parks what it does not use. One iteration is one frame: update and draw.
void FrameOf300Sprites(benchmark::State& state) {
    Rig rig({400, 500});
    rig.engine->stage().runWithScene(std::make_unique<engine::Scene>("Bench"));
    auto* layer = rig.engine->stage().runningScene()->addChild(std::make_unique<engine::Layer>());
    layer->setScaleY(0.8f);
    const char* pictures[] = {"MS_Play.png", "MS_Rate.png", "MS_Share.png", "Level_array_1.png", "Menu_Button.png"};
    for (int i = 0; i < 300; ++i) {
        auto sprite = std::make_unique<engine::Sprite>(pictures[i % 5]);
        const bool shown = i < 20;
        sprite->setPosition(shown ? engine::Vec2{float(60 + (i % 5) * 150), float(120 + (i / 5) * 220)}
                                  : engine::Vec2{100000, 100000});
        layer->addChild(std::move(sprite), i % 7);
    }
    for (auto _ : state) {
        rig.engine->frame();
        rig.engine->draw();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FrameOf300Sprites)->Unit(benchmark::kMicrosecond);

// Decoding the largest pictures the game loads, as a screen change does after its purge.
void DecodeBackgroundPng(benchmark::State& state) {
    const auto file = assetDir() / "Main_BG_iPad.png";
    const auto bytes = std::filesystem::file_size(file);
    for (auto _ : state) {
        SDL_Surface* s = IMG_Load(file.c_str());
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeBackgroundPng)->Unit(benchmark::kMillisecond);

// The same picture through the engine's own decoder, as its workers run it.
void DecodeBackgroundOnWorker(benchmark::State& state) {
    const auto file = assetDir() / "Main_BG_iPad.png";
    for (auto _ : state) benchmark::DoNotOptimize(engine::PictureDecoder::decodePng(file));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeBackgroundOnWorker)->Unit(benchmark::kMillisecond);

// A whole screen change: purge, load, build, as when the chooser opens the title screen.
void EnterTitleScreen(benchmark::State& state) {
    RunSettings settings;
    settings.assetFolders = {assetDir()};
    settings.writableDir = std::filesystem::temp_directory_path() / "moonpetal-bench";
    settings.mute = true;
    engine::setLogEcho(false);
    GameSession game(settings);
    for (auto _ : state) {
        game.engine().stage().replaceScene(openScreen("Main_Screen"));
        game.wait(1.0 / 60);
    }
}
BENCHMARK(EnterTitleScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
