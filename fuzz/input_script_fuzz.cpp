// SPDX-License-Identifier: GPL-3.0-or-later
// Input scripts as the headless program reads them: a script either parses whole, with every
// command well formed, or fails with a line number inside the text. One that parses is then
// played in a headless game, a few seconds of virtual time at most, so that what the numbers
// make the game do is fuzzed too.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.h"
#include "app/session.h"
#include "engine/io/log.h"
#include "engine/system/scratch_folder.h"

namespace {
constexpr double kVirtualSeconds = 5;  // for each input
constexpr float kMovesPerDrag = 30;

void check(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        if (c.line < 1) std::abort();
        for (float n : c.numbers)
            if (!std::isfinite(n)) std::abort();
        if (c.kind == ScriptCommand::Kind::Wait && !(c.numbers.at(0) >= 0 && c.numbers[0] <= kLongestScriptWait))
            std::abort();
        if (c.kind == ScriptCommand::Kind::Drag && !(c.numbers.at(4) >= 1 && c.numbers[4] <= kMostDragMoves))
            std::abort();
        if ((c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::Dump) && c.file.empty())
            std::abort();
    }
}

// Held to the fuzzing budget, and with every file written into the run's own folder.
std::vector<ScriptCommand> withinBudget(std::vector<ScriptCommand> commands) {
    double left = kVirtualSeconds;
    for (ScriptCommand& c : commands) {
        if (c.kind == ScriptCommand::Kind::Wait) left -= (c.numbers[0] = float(std::min<double>(c.numbers[0], left)));
        if (c.kind == ScriptCommand::Kind::Drag) c.numbers[4] = std::min(c.numbers[4], kMovesPerDrag);
        if (c.kind == ScriptCommand::Kind::Shot) c.file = "shot.png";
        if (c.kind == ScriptCommand::Kind::Dump) c.file = "dump.json";
    }
    return commands;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScriptError error{};
    const auto commands = parseScript(text, error);
    if (!commands) {
        if (error.line < 1 || error.problem.empty()) std::abort();
        return 0;
    }
    check(*commands);
    static engine::ScratchFolder* folder = new engine::ScratchFolder("moonpetal-fuzz-script");  // outlives any exit
    engine::setLogEcho(false);
    RunSettings settings;
    settings.assetFolders = {MOONPETAL_FUZZ_ASSETS};
    settings.writableDir = folder->path() / "writable";
    settings.picturesDir = folder->path() / "pictures";
    settings.windowSize = {54, 96};  // small: the draw path runs, the fill rate does not matter
    settings.mute = true;
    GameSession session(settings);
    session.run(withinBudget(*commands), folder->path());
    return 0;
}
