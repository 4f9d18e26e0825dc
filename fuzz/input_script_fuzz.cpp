// Input scripts as the headless program reads them: a script either parses whole, with every
// command well formed, or fails with a line number inside the text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScriptError error{};
    const auto commands = parseScript(text, error);
    if (!commands) {
        if (error.line < 1 || error.problem.empty()) std::abort();
        return 0;
    }
    for (const ScriptCommand& c : *commands) {
        if (c.line < 1) std::abort();
        for (float n : c.numbers)
            if (!std::isfinite(n)) std::abort();
        if (c.kind == ScriptCommand::Kind::Wait && c.numbers.at(0) < 0) std::abort();
        if (c.kind == ScriptCommand::Kind::Drag && c.numbers.at(4) < 1) std::abort();
        if ((c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::Dump) && c.file.empty())
            std::abort();
    }
    return 0;
}
