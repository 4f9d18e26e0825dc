// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/input_script.h"

namespace engine {
class Engine;
}

// Plays an input script on a clock someone else drives, as a page's frames do: step() before
// each frame of the game. Each touch and the back key take one frame, waits count frames, so
// the game sees the very frames a headless run of the same script gives it.
class PacedScript {
public:
    struct Outputs {
        std::function<void(const std::string& file)> shot;
        std::function<void(const std::string& file)> dump;
    };
    PacedScript(engine::Engine& engine, std::vector<ScriptCommand> commands, Outputs outputs);

    // Hands in what this frame gets; true once the script has ended (then it does nothing).
    bool step();
    bool finished() const { return next_ >= commands_.size(); }

private:
    bool touchThisFrame(const ScriptCommand& c);

    engine::Engine& engine_;
    std::vector<ScriptCommand> commands_;
    Outputs outputs_;
    size_t next_ = 0;
    int part_ = 0;              // how far into the current command: frames handed in so far
    long long waitUntil_ = -1;  // the frame a running wait ends at
};
