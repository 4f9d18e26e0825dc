// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/io/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/engine.h"

namespace engine {
namespace {
// Formats each message once into a fixed buffer, then sends it to stderr if two process-wide
// switches and the level allow it, and to the current engine's journal regardless of them.
bool echo = true;
bool verboseEcho = false;
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void setLogEcho(bool echoToStderr) { echo = echoToStderr; }
void setLogVerbose(bool verbose) { verboseEcho = verbose; }

void log(LogLevel level, const char* format, ...) {
    // Longer messages are cut to 2047 characters plus the terminator, in both outputs.
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Relies on LogLevel being declared in rising order of severity.
    if (echo && (verboseEcho || level >= LogLevel::Warning))
        std::fprintf(stderr, "[moonpetal %s] %s\n", levelName(level), buffer);
    if (Engine* e = Engine::current()) e->journal().record("log", {{"level", levelName(level)}, {"text", buffer}});
}

}  // namespace engine
