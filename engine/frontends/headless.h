// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "engine/system/stop_signals.h"

namespace engine {

class Engine;

// Runs the game without a window: a virtual clock advanced in exact frame steps, the software
// renderer on an off-screen frame, pictures drawn only when asked for. Ctrl-C, SIGTERM and SIGHUP
// end the run before the next frame; the writes already asked for still finish.
class HeadlessFrontend {
public:
    explicit HeadlessFrontend(Engine& engine);
    ~HeadlessFrontend();
    HeadlessFrontend(const HeadlessFrontend&) = delete;
    HeadlessFrontend& operator=(const HeadlessFrontend&) = delete;

    // Stops early once a stop signal came.
    void runFrames(long long count);
    // Advances the clock by whole frames, as many as fit in the time (rounded).
    void advance(double seconds);
    // Draws the current frame and writes it as PNG; false (and a log line) on failure.
    bool shot(const std::filesystem::path& file);
    // SIGINT, SIGTERM or SIGHUP when one ended the run, else 0.
    int stopSignal() const;

private:
    Engine& engine_;
    StopSignals stopSignals_;
};

}  // namespace engine
