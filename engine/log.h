#pragma once

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style; goes to stderr with its level and into the journal's "log" channel.
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Lets tests and benchmarks keep stderr quiet; the journal still records.
void setLogEcho(bool echoToStderr);

}  // namespace engine
