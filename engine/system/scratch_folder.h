// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// A folder of the run's own under the temporary folder ($TMPDIR, else /tmp), made under a name
// nobody can guess or plant beforehand, readable by this user only, and removed with all it
// holds when the object ends (so also after a stop signal, which ends runs in order).
class ScratchFolder {
public:
    // Throws std::filesystem::filesystem_error when no such folder can be made.
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine
