#include "app/input_script.h"

#include <array>
#include <cmath>
#include <sstream>

namespace {
struct Grammar {
    const char* word;
    ScriptCommand::Kind kind;
    int numbers;
    bool takesFile;
    const char* usage;
};
constexpr std::array<Grammar, 9> kGrammar = {{
    {"wait", ScriptCommand::Kind::Wait, 1, false, "wait SECONDS"},
    {"tap", ScriptCommand::Kind::Tap, 2, false, "tap X Y"},
    {"down", ScriptCommand::Kind::Down, 2, false, "down X Y"},
    {"move", ScriptCommand::Kind::Move, 2, false, "move X Y"},
    {"up", ScriptCommand::Kind::Up, 2, false, "up X Y"},
    {"drag", ScriptCommand::Kind::Drag, 5, false, "drag X1 Y1 X2 Y2 N"},
    {"back", ScriptCommand::Kind::Back, 0, false, "back"},
    {"shot", ScriptCommand::Kind::Shot, 0, true, "shot FILE"},
    {"dump", ScriptCommand::Kind::Dump, 0, true, "dump FILE"},
}};

bool readNumber(const std::string& word, float& value) {
    std::istringstream in(word);
    in >> value;
    return in && in.eof() && std::isfinite(value);
}
}  // namespace

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        if (parts.empty()) continue;
        const Grammar* g = nullptr;
        for (const Grammar& candidate : kGrammar)
            if (parts[0] == candidate.word) g = &candidate;
        if (!g) {
            error = {number, "unknown command \"" + parts[0] + "\""};
            return std::nullopt;
        }
        const size_t expected = 1 + size_t(g->numbers) + (g->takesFile ? 1 : 0);
        if (parts.size() != expected) {
            error = {number, std::string("expected \"") + g->usage + "\""};
            return std::nullopt;
        }
        ScriptCommand command{g->kind, {}, {}, number};
        for (int i = 0; i < g->numbers; ++i) {
            float v = 0;
            if (!readNumber(parts[size_t(i) + 1], v)) {
                error = {number, "\"" + parts[size_t(i) + 1] + "\" is not a number (" + g->usage + ")"};
                return std::nullopt;
            }
            command.numbers.push_back(v);
        }
        if (g->takesFile) command.file = parts.back();
        if (g->kind == ScriptCommand::Kind::Wait && command.numbers[0] < 0) {
            error = {number, "wait needs a time of 0 or more seconds"};
            return std::nullopt;
        }
        if (g->kind == ScriptCommand::Kind::Drag &&
            (command.numbers[4] < 1 || command.numbers[4] != std::floor(command.numbers[4]))) {
            error = {number, "drag needs a whole number of moves, 1 or more"};
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}
