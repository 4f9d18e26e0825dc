// SPDX-License-Identifier: GPL-3.0-or-later
// A committed script played in the test's own session a step at a time: each touch, key and
// drag, and each frame of its waits, followed by a look at the screen.
#pragma once

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "app/input_script.h"
#include "support.h"

// Plays the script beside `source`; `look` is called after every step with where the script
// has got to ("line 12").
inline void playStepping(GameSession& game, const std::string& source, const char* script,
                         const std::function<void(const std::string& where)>& look) {
    std::string problem;
    const auto text = readScriptFile(std::filesystem::path(source).parent_path() / script, problem);
    ASSERT_TRUE(text) << problem;
    ScriptError error{};
    const auto commands = parseScript(*text, error);
    ASSERT_TRUE(commands) << script << ":" << error.line << ": " << error.problem;
    const double frame = game.engine().stage().frameInterval();
    for (const ScriptCommand& c : *commands) {
        const std::string where = std::string(script) + " line " + std::to_string(c.line);
        if (c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::Dump) continue;
        if (c.kind != ScriptCommand::Kind::Wait) {
            game.run({c}, {});
            look(where);
            continue;
        }
        for (long long f = std::llround(c.numbers[0] / frame); f > 0; --f) {
            game.wait(frame);
            look(where);
        }
    }
}
