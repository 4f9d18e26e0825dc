// SPDX-License-Identifier: GPL-3.0-or-later
// The photo shoot's frame and the camera's share of the game thread. Run: build/bench/moonpetal_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "activities/photoshoot/photo_shoot_view.h"
#include "app/session.h"
#include "engine/io/file_writer.h"
#include "engine/io/log.h"

namespace {

struct PhotoShoot {
    PhotoShoot() : game(settings()) {
        game.wait(2.5);
        view = dynamic_cast<PhotoShoot_View*>(game.screen());
    }
    static RunSettings settings() {
        engine::setLogEcho(false);
        RunSettings s;
        s.firstScreen = "PhotoShoot_View";
        s.assetFolders = {MOONPETAL_ASSET_DIR};
        s.writableDir = std::filesystem::temp_directory_path() / "moonpetal-bench";
        s.picturesDir = std::filesystem::temp_directory_path() / "moonpetal-bench-pictures";
        s.mute = true;
        return s;
    }
    GameSession game;
    PhotoShoot_View* view = nullptr;
};

// One frame of the set with the girl (about 170 layers, most of them parked): update and draw.
void PhotoShootFrame(benchmark::State& state) {
    PhotoShoot shoot;
    for (auto _ : state) {
        shoot.game.engine().frame();
        shoot.game.engine().draw();
    }
}
BENCHMARK(PhotoShootFrame)->Unit(benchmark::kMillisecond);

// What the camera press costs the game thread: the scene drawn into the photo and its pixels
// read back; encoding and writing the file happen on a worker and are not counted.
void CameraPressOnGameThread(benchmark::State& state) {
    PhotoShoot shoot;
    for (auto _ : state) {
        shoot.view->photoAction();
        state.PauseTiming();
        shoot.game.engine().files().waitForAll();
        state.ResumeTiming();
    }
}
BENCHMARK(CameraPressOnGameThread)->Unit(benchmark::kMillisecond);

// Encoding and writing the 768 x 1112 photo, off the game thread.
void PhotoWrite(benchmark::State& state) {
    PhotoShoot shoot;
    for (auto _ : state) {
        shoot.view->photoAction();
        shoot.game.engine().files().waitForAll();
    }
}
BENCHMARK(PhotoWrite)->Unit(benchmark::kMillisecond);

}  // namespace
