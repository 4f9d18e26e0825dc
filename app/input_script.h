#pragma once

#include <optional>
#include <string>
#include <vector>

// One line of an input script. Coordinates are design points as the player sees the screen.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, Back, Shot, Dump };
    Kind kind;
    std::vector<float> numbers;  // seconds, x y, or x1 y1 x2 y2 steps
    std::string file;            // shot and dump
    int line;
};

struct ScriptError {
    int line;
    std::string problem;
};

// Reads a whole script; the first bad line makes it fail, so nothing of a broken script runs.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error);
