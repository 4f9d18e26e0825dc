// SPDX-License-Identifier: GPL-3.0-or-later
// What each screen costs a frame, what entering an activity costs and what the camera costs,
// all headless at 540 x 960 and reached through the game's own automation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/screen_directory.h"
#include "app/session.h"
#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "engine/render/software_renderer.h"
#include "engine/scene/scene.h"
#include "game/look_state.h"

namespace {

RunSettings benchSettings(const std::string& firstScreen) {
    engine::setLogEcho(false);
    RunSettings settings;
    settings.firstScreen = firstScreen;
    settings.assetFolders = {MOONPETAL_ASSET_DIR};
    settings.writableDir = std::filesystem::temp_directory_path() / "moonpetal-bench";
    settings.picturesDir = settings.writableDir / "pictures";
    settings.mute = true;
    return settings;
}

// One item of every category worn: the fullest figure the later activities can build.
void wearEverything() {
    for (const LookCategory& c : lookCategories) chooseLook(*c.slots, c.plainSlot, 1);
}

// Opens a screen as the game does and lets its set-up animations and input lock run out.
// The loading screens are held: their timers would move on to the activity.
void settleOn(GameSession& game, const std::string& screen) {
    game.engine().stage().replaceScene(openScreen(screen));
    game.wait(1.0 / 60);
    if (screen.rfind("Loading_", 0) == 0) {
        game.screen()->unscheduleAll();
        return;
    }
    game.wait(2.5);
}

struct Moment {
    const char* screen;
    std::function<void()> lookBefore;         // look state set before the screen opens
    std::function<void(GameSession&)> reach;  // touches that bring the heaviest moment
};

// Each screen at its heaviest moment, as far as the screens show it today.
const std::vector<Moment>& moments() {
    static const std::vector<Moment> all = {
        {"Main_Screen",
         {},
         [](GameSession& g) {
             g.tap(115, 1001);
             g.wait(0.5);
         }},  // parental guide open
        {"Level_Screen", {}, {}},
        {"Loading_Spa", {}, {}},
        {"Loading_Hospital", {}, {}},
        {"Loading_Makeup", {}, {}},
        {"Loading_Dressup", {}, {}},
        {"Loading_Photoshoot", {}, {}},
        {"Spa_View", {}, {}},
        {"Hospital_View", {}, {}},
        {"MakeUpView",
         {},
         [](GameSession& g) {
             for (float y : {676.0f, 494.4f, 396.0f}) {  // three hair styles, the last burst still sparkling
                 g.tap(62, y);
                 g.wait(0.5);
             }
         }},
        {"DressUpView", wearEverything, {}},
        {"PhotoShoot_View", wearEverything, {}},
    };
    return all;
}

// Whole frames draw everything, as if nothing were left of the last frame; otherwise only
// what changed is drawn again.
void frames(benchmark::State& state, GameSession& game, bool whole) {
    auto* software = dynamic_cast<engine::SoftwareRenderer*>(game.engine().renderer());
    for (auto _ : state) {
        if (whole && software) software->forgetLastFrame();
        game.engine().frame();
        game.engine().draw();
        if (whole && software) software->outputPixels();  // the frame ends when it is read
    }
    state.SetItemsProcessed(state.iterations());
}

// Update and draw, one frame an iteration, at the screen's heaviest moment.
void ScreenFrame(benchmark::State& state, const Moment& moment, bool whole) {
    GameSession game(benchSettings("Level_Screen"));
    if (moment.lookBefore) moment.lookBefore();
    settleOn(game, moment.screen);
    if (moment.reach) moment.reach(game);
    frames(state, game, whole);
}

// The same screen with everything but its background hidden: the yardstick of the others.
void BackgroundAlone(benchmark::State& state, const std::string& screen) {
    GameSession game(benchSettings("Level_Screen"));
    settleOn(game, screen);
    for (const auto& child : game.screen()->children())
        if (child->name() != "background") child->setVisible(false);
    frames(state, game, true);
}

// The floor under any whole frame: one copy of a 540 x 960 output.
void MemoryFloor(benchmark::State& state) {
    std::vector<std::uint32_t> from(540 * 960, 0xff336699), to(540 * 960);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemoryFloor)->Unit(benchmark::kMicrosecond);

// From the loading screen's change to the activity's first drawn frame. Re-entry runs in one
// session; a first entry gets a fresh engine each time (the process around it stays warm).
void enterThroughLoadingScreen(benchmark::State& state, GameSession& game, const std::string& loading) {
    game.engine().stage().replaceScene(openScreen(loading));
    game.engine().frame();
    game.engine().draw();
    game.wait(0.5 - 2.0 / 60);  // the frame before its timer moves on
    engine::Scene* before = game.engine().stage().runningScene();
    state.ResumeTiming();
    while (game.engine().stage().runningScene() == before) game.engine().frame();
    game.engine().draw();
    state.PauseTiming();
}

void ActivityReEntry(benchmark::State& state, const std::string& loading) {
    GameSession game(benchSettings("Level_Screen"));
    for (auto _ : state) {
        state.PauseTiming();
        enterThroughLoadingScreen(state, game, loading);
        game.engine().stage().replaceScene(openScreen("Level_Screen"));
        game.wait(1.0 / 60);
        state.ResumeTiming();
    }
}

void ActivityFirstEntry(benchmark::State& state, const std::string& loading) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            GameSession game(benchSettings("Level_Screen"));
            enterThroughLoadingScreen(state, game, loading);
        }
        state.ResumeTiming();
    }
}

// The camera press: the frame that takes the picture, and the time until the file is on disk.
void CameraPress(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    GameSession game(benchSettings("Level_Screen"));
    wearEverything();
    double fileMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        settleOn(game, "PhotoShoot_View");
        if (!game.find("cameraButton")) {
            state.SkipWithError("the photo shoot has no camera button yet");
            break;
        }
        game.down(689, 512 + (96 - 512) * 0.8f);
        game.engine().queueTouch(engine::InputDispatcher::TouchPhase::Ended,
                                 game.engine().stage().designToView({689, 512 + (96 - 512) * 0.8f}));
        state.ResumeTiming();
        game.engine().frame();
        game.engine().draw();
        state.PauseTiming();
        const auto pressed = Clock::now();
        game.engine().files().waitForAll();
        fileMs += std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        state.ResumeTiming();
    }
    state.counters["file_on_disk_ms"] = benchmark::Counter(fileMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(CameraPress)->Unit(benchmark::kMillisecond)->Iterations(20);

const char* const kActivities[][2] = {
    {"Spa_View", "Loading_Spa"},        {"Hospital_View", "Loading_Hospital"},     {"MakeUpView", "Loading_Makeup"},
    {"DressUpView", "Loading_Dressup"}, {"PhotoShoot_View", "Loading_Photoshoot"},
};

const bool registered = [] {
    for (const Moment& m : moments())
        for (bool whole : {false, true})
            benchmark::RegisterBenchmark((std::string(whole ? "WholeFrame/" : "ScreenFrame/") + m.screen).c_str(),
                                         ScreenFrame, m, whole)
                ->Unit(benchmark::kMicrosecond);
    for (const auto& [activity, loading] : kActivities) {
        benchmark::RegisterBenchmark((std::string("BackgroundAlone/") + activity).c_str(), BackgroundAlone,
                                     std::string(activity))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("ActivityReEntry/") + activity).c_str(), ActivityReEntry,
                                     std::string(loading))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("ActivityFirstEntry/") + activity).c_str(), ActivityFirstEntry,
                                     std::string(loading))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    for (const char* screen : {"Main_Screen", "Level_Screen"})
        benchmark::RegisterBenchmark((std::string("BackgroundAlone/") + screen).c_str(), BackgroundAlone,
                                     std::string(screen))
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
