// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

// One line of an input script. Coordinates are design points as the player sees the screen.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, Back, Key, Pad, Shot, Dump };
    Kind kind;
    std::vector<float> numbers;  // seconds, x y, or x1 y1 x2 y2 steps
    std::string file;            // shot and dump
    int line;
    engine::KeyCode key = engine::KeyCode::Other;  // key and pad: what the key or button gives
};

struct ScriptError {
    int line;
    std::string problem;
};

// Bounds a script can reach in reasonable time: longer waits or drags are script errors.
constexpr double kLongestScriptWait = 24 * 60 * 60;  // seconds of virtual time
constexpr float kMostDragMoves = 1'000'000;
// A script file larger than this is refused before it is read whole.
constexpr long long kLargestScript = 16 * 1024 * 1024;

// Reads a whole script; the first bad line makes it fail, so nothing of a broken script runs.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error);

// The text of a script file: a regular file of at most kLargestScript bytes. None, with the
// reason, for anything else (a folder, a device, a pipe, a file too large or unreadable).
std::optional<std::string> readScriptFile(const std::filesystem::path& file, std::string& problem);

// A word of a script as an error message shows it: at most 80 characters, in quotes, with
// every byte that is not printable written as \xHH.
std::string quoteWord(const std::string& word);
