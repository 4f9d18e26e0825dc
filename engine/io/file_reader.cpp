// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/io/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

// Loads a whole file into memory within a size limit, and words sizes for the messages. Once the
// file is open the result counts as refused until the checks pass, and a failure while reading
// turns it back. Only whole units are shortened: 65536 gives "64 kB", but 1536 stays "1536 bytes".
std::string sizeText(size_t bytes) {
    constexpr size_t kMB = 1024 * 1024, kKB = 1024;
    if (bytes >= kMB && bytes % kMB == 0) return std::to_string(bytes / kMB) + " MB";
    if (bytes >= kKB && bytes % kKB == 0) return std::to_string(bytes / kKB) + " kB";
    return std::to_string(bytes) + " bytes";
}

FileRead readRegularFile(const std::filesystem::path& file, size_t largest) {
    FileRead result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is no folder, so nothing of that name can exist
        // either.
        result.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Status::Absent : FileRead::Status::Refused;
        result.problem = std::strerror(errno);
        return result;
    }
    result.status = FileRead::Status::Refused;
    const std::string tooLarge = "it is larger than " + sizeText(largest);
    // Asked of the open descriptor, not the path, so the answers hold for the very file read below
    // even if the name is given to another meanwhile.
    if (::fstat(fd, &result.info) != 0)
        result.problem = std::strerror(errno);
    else if (!S_ISREG(result.info.st_mode))
        result.problem = S_ISDIR(result.info.st_mode) ? "it is a folder" : "it is not a regular file";
    else if (result.info.st_size > off_t(largest))
        result.problem = tooLarge;
    else
        result.status = FileRead::Status::Read;
    // Read to the limit and one byte beyond, for a file that grows while it is read.
    char buffer[65536];
    while (result.read()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        // Checked before appending, so text never grows past the limit; a file of exactly that
        // size is taken.
        if (n < 0 || result.text.size() + size_t(n) > largest) {
            result.status = FileRead::Status::Refused;
            result.problem = n < 0 ? std::strerror(errno) : tooLarge;
            // A refused file leaves no partial text, and the changed status ends the loop.
            result.text.clear();
        } else {
            result.text.append(buffer, size_t(n));
        }
    }
    ::close(fd);
    return result;
}

}  // namespace engine
