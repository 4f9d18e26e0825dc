// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace engine {

// A file the game did not ship, read the safe way: opened without blocking (a pipe nobody
// writes to would wait for ever), taken only when it is a regular file (not a device that never
// ends, nor a folder), and only up to a size that fits its kind.
struct FileRead {
    enum class Status {
        Read,     // text holds the whole file
        Absent,   // nothing of that name
        Refused,  // it is there but cannot be used: problem says why
    };
    Status status = Status::Absent;
    std::string text;
    std::string problem;  // "it is not a regular file", "it is larger than 64 kB", or the system's reason
    struct stat info {};  // the file read, when read
    bool read() const { return status == Status::Read; }
};

FileRead readRegularFile(const std::filesystem::path& file, size_t largest);

// "64 kB", "4 MB": a size limit as messages give it.
std::string sizeText(size_t bytes);

}  // namespace engine
