// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style; always recorded in the journal's "log" channel (which the state dump shows), and
// written to stderr with its level: warnings and errors only, unless verbose.
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Lets tests and benchmarks keep stderr quiet; the journal still records.
void setLogEcho(bool echoToStderr);
// Also writes the debug and info lines to stderr.
void setLogVerbose(bool verbose);

}  // namespace engine
