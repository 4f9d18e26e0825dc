// SPDX-License-Identifier: GPL-3.0-or-later
// The makeup scene's frame cost with its 150 layers, thumbnails and tools, most of them parked.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/session.h"
#include "engine/io/log.h"

namespace {

std::unique_ptr<GameSession> makeUpSession() {
    engine::setLogEcho(false);
    RunSettings settings;
    settings.firstScreen = "MakeUpView";
    settings.assetFolders = {MOONPETAL_ASSET_DIR};
    settings.writableDir = std::filesystem::temp_directory_path() / "moonpetal-bench";
    settings.mute = true;
    auto game = std::make_unique<GameSession>(settings);
    game->wait(2.1);
    return game;
}

// One iteration is one frame of the scene with a few items worn and their bursts still
// sparkling: the update alone (argument 0), or update and draw (1).
void MakeUpFrame(benchmark::State& state) {
    auto game = makeUpSession();
    for (float y : {676.0f, 494.4f, 396.0f}) {  // hair 2, 4 and 5, each with its burst
        game->tap(62, y);
        game->wait(0.5);
    }
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        game->engine().frame();
        if (draw) game->engine().draw();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MakeUpFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
