// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one brush event in the spa: the stroke segment erased from the face snapshot,
// with the coverage count, in the headless renderer. Run: build/bench/moonpetal_bench --benchmark_filter=Spa
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "app/session.h"
#include "engine/io/log.h"

namespace {

float onScreenY(float layerY) { return 512 + (layerY - 512) * 0.8f; }

// The orange brush in the hand, a fresh mask on the face.
struct PaintingSpa {
    PaintingSpa() {
        RunSettings settings;
        settings.firstScreen = "Spa_View";
        settings.assetFolders = {MOONPETAL_ASSET_DIR};
        settings.writableDir = std::filesystem::temp_directory_path() / "moonpetal-bench";
        settings.mute = true;
        engine::setLogEcho(false);
        game = std::make_unique<GameSession>(settings);
        game->wait(2.1);
        game->tap(717, onScreenY(156 - 70));  // next page: the orange mask
        game->wait(1.1);
        game->down(229, onScreenY(236 - 70));  // the brush
    }
    std::unique_ptr<GameSession> game;
};

// Back and forth across the cheeks, `length` layer points a move at `degrees` from the
// horizontal: never the whole face, so the mask never finishes.
void SpaBrushEvent(benchmark::State& state) {
    PaintingSpa spa;
    const float length = float(state.range(0)), angle = float(state.range(1)) * 3.14159265f / 180;
    const float x0 = 300, y0 = 480, x1 = x0 + length * std::cos(angle), y1 = y0 + length * std::sin(angle);
    spa.game->move(x0, onScreenY(y0));
    bool there = false;
    for (auto _ : state) {
        there = !there;
        spa.game->move(there ? x1 : x0, onScreenY(there ? y1 : y0));
    }
    state.SetItemsProcessed(state.iterations());
}
// A 60-point stroke along, up and across the face; and one of a point, which erases nothing.
BENCHMARK(SpaBrushEvent)
    ->ArgNames({"points", "degrees"})
    ->Args({60, 0})
    ->Args({60, 90})
    ->Args({60, 45})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
