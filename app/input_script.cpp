// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/input_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <sstream>

#include "engine/io/file_reader.h"

namespace {
using engine::KeyCode;

struct Name {
    const char* word;
    KeyCode key;
};
// What `key NAME` presses and `pad BUTTON` pushes, as the window gets them.
constexpr std::array<Name, 8> kKeys = {{{"space", KeyCode::Space},
                                        {"enter", KeyCode::Enter},
                                        {"tab", KeyCode::Tab},
                                        {"left", KeyCode::Left},
                                        {"right", KeyCode::Right},
                                        {"up", KeyCode::Up},
                                        {"down", KeyCode::Down},
                                        {"escape", KeyCode::Back}}};
// Buttons share key codes with kKeys, so `pad a` gives what `key space` gives and `pad b` what
// `key escape` gives. Only start has a code that no key word reaches.
constexpr std::array<Name, 7> kPadButtons = {{{"a", KeyCode::Space},
                                              {"b", KeyCode::Back},
                                              {"start", KeyCode::Start},
                                              {"left", KeyCode::Left},
                                              {"right", KeyCode::Right},
                                              {"up", KeyCode::Up},
                                              {"down", KeyCode::Down}}};

// One row describes one command, and parseScript works out the number of words on the line from
// it. The usage text must begin with the command word and one space, because an error message
// skips exactly that much to list the allowed names.
struct Grammar {
    const char* word;
    ScriptCommand::Kind kind;
    int numbers;
    bool takesFile;
    const char* usage;
    std::span<const Name> names = {};  // the one word it takes, if any
};
const std::array<Grammar, 11> kGrammar = {{
    {"wait", ScriptCommand::Kind::Wait, 1, false, "wait SECONDS"},
    {"tap", ScriptCommand::Kind::Tap, 2, false, "tap X Y"},
    {"down", ScriptCommand::Kind::Down, 2, false, "down X Y"},
    {"move", ScriptCommand::Kind::Move, 2, false, "move X Y"},
    {"up", ScriptCommand::Kind::Up, 2, false, "up X Y"},
    {"drag", ScriptCommand::Kind::Drag, 5, false, "drag X1 Y1 X2 Y2 N"},
    {"back", ScriptCommand::Kind::Back, 0, false, "back"},
    {"key", ScriptCommand::Kind::Key, 0, false, "key space|enter|tab|left|right|up|down|escape", kKeys},
    {"pad", ScriptCommand::Kind::Pad, 0, false, "pad a|b|start|left|right|up|down", kPadButtons},
    {"shot", ScriptCommand::Kind::Shot, 0, true, "shot FILE"},
    {"dump", ScriptCommand::Kind::Dump, 0, true, "dump FILE"},
}};

// Counted in bytes of the word before escaping. A word of 80 unprintable bytes therefore shows as
// 320 characters between its quotes.
constexpr size_t kLongestQuote = 80;

// The whole word has to be the number: "12x" stops before the end and fails, while "1e3" is read
// as 1000. Values too large for a float fail as well.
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
    // Counts blank and comment lines too, so an error names the line as an editor shows it.
    for (int number = 1; std::getline(lines, line); ++number) {
        // A # starts a comment even in the middle of a word, so `shot a#b.png` writes to "a". File
        // names in a script can hold neither # nor spaces.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string w; words >> w;) parts.push_back(w);
        if (parts.empty()) continue;
        const Grammar* g = nullptr;
        for (const Grammar& candidate : kGrammar)
            if (parts[0] == candidate.word) g = &candidate;
        if (!g) {
            error = {number, "unknown command " + quoteWord(parts[0])};
            return std::nullopt;
        }
        // The command word, its numbers, and one more word for a file or a name: 6 for drag, 2 for
        // key, 1 for back. Past this check every index into parts below is in range.
        const size_t expected = 1 + size_t(g->numbers) + (g->takesFile || !g->names.empty() ? 1 : 0);
        if (parts.size() != expected) {
            error = {number, std::string("expected \"") + g->usage + "\""};
            return std::nullopt;
        }
        // Filled by position, so the order of ScriptCommand's fields matters here. The key stays
        // Other unless the command takes a name.
        ScriptCommand command{g->kind, {}, {}, number};
        for (int i = 0; i < g->numbers; ++i) {
            float v = 0;
            if (!readNumber(parts[size_t(i) + 1], v)) {
                error = {number, quoteWord(parts[size_t(i) + 1]) + " is not a number (" + g->usage + ")"};
                return std::nullopt;
            }
            command.numbers.push_back(v);
        }
        if (g->takesFile) command.file = parts.back();
        if (!g->names.empty()) {
            const auto named =
                std::find_if(g->names.begin(), g->names.end(), [&](const Name& n) { return parts[1] == n.word; });
            if (named == g->names.end()) {
                // Moves past the command word and the space after it, so "pad a|b|start" is shown
                // as "a|b|start".
                error = {number, quoteWord(parts[1]) + " is not one of " + (g->usage + std::strlen(g->word) + 1)};
                return std::nullopt;
            }
            command.key = named->key;
        }
        // Both ends are allowed: a wait of 0 passes and so does one of exactly 86400.
        if (g->kind == ScriptCommand::Kind::Wait &&
            !(command.numbers[0] >= 0 && command.numbers[0] <= kLongestScriptWait)) {
            error = {number, "wait needs a time from 0 to 86400 seconds (a day)"};
            return std::nullopt;
        }
        // The fifth number is the count of moves, after the two points. A value such as 2.5 is
        // refused; whole numbers up to the limit are exact in a float, so comparing with floor is
        // reliable.
        if (g->kind == ScriptCommand::Kind::Drag && (command.numbers[4] < 1 || command.numbers[4] > kMostDragMoves ||
                                                     command.numbers[4] != std::floor(command.numbers[4]))) {
            error = {number, "drag needs a whole number of moves from 1 to 1000000"};
            return std::nullopt;
        }
        commands.push_back(std::move(command));
    }
    // A text with no commands gives an empty list, which is a success and differs from the nullopt
    // of a bad line.
    return commands;
}

std::string quoteWord(const std::string& word) {
    std::string quoted = "\"";
    for (size_t i = 0; i < std::min(word.size(), kLongestQuote); ++i) {
        // Without the unsigned type, bytes from 0x80 up could be negative and print as more than
        // two hex digits. As it is, a UTF-8 "ä" becomes \xC3\xA4.
        const auto byte = static_cast<unsigned char>(word[i]);
        // The quote and the backslash are escaped too, so the closing quote and the \xHH forms
        // cannot be mistaken for parts of the word.
        if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
            quoted += char(byte);
        } else {
            // Four characters for \xHH and the terminating zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        }
    }
    // An ellipsis after the closing quote tells that the word was cut.
    return quoted + (word.size() > kLongestQuote ? "\"…" : "\"");
}

std::optional<std::string> readScriptFile(const std::filesystem::path& file, std::string& problem) {
    engine::FileRead read = engine::readRegularFile(file, size_t(kLargestScript));
    if (!read.read()) {
        problem = read.problem;
        return std::nullopt;
    }
    // The text is a member of read, which a plain return would copy; the move avoids that for a
    // large script.
    return std::move(read.text);
}
