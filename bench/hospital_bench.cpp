// SPDX-License-Identifier: GPL-3.0-or-later
// The hospital's frame, updated and drawn by the software renderer of headless runs, and the
// game-side cost of a frame that carries one rubbing move of the ice.
#include <benchmark/benchmark.h>

#include "app/session.h"
#include "engine/engine.h"
#include "engine/io/log.h"

namespace {

std::unique_ptr<GameSession> hospital() {
    engine::setLogEcho(false);
    RunSettings settings;
    settings.firstScreen = "Hospital_View";
    settings.assetFolders = {MOONPETAL_ASSET_DIR};
    settings.writableDir = std::filesystem::temp_directory_path() / "moonpetal-bench";
    settings.picturesDir = settings.writableDir / "pictures";
    settings.mute = true;
    auto session = std::make_unique<GameSession>(settings);
    session->wait(2.1);  // input on
    return session;
}

void HospitalFrame(benchmark::State& state) {
    auto session = hospital();
    engine::Engine& e = session->engine();
    for (auto _ : state) {
        e.frame();
        e.draw();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HospitalFrame)->Unit(benchmark::kMicrosecond);

// The ice held away from the injuries, so every move does the whole work and fades nothing.
void HospitalRubbingMove(benchmark::State& state) {
    auto session = hospital();
    session->down(141, 156);  // the ice tray
    float x = 600;
    for (auto _ : state) {
        x = x == 600 ? 601 : 600;
        session->move(x, 600);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HospitalRubbingMove)->Unit(benchmark::kMicrosecond);

}  // namespace
