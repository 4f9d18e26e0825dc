// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/io/file_reader.h"
#include "engine/io/log.h"

namespace platform {
namespace {

// Finds the user's folders from environment variables, with the password database and
// user-dirs.dirs as further sources. A relative or missing value becomes an empty path, which
// callers take as a sign to try the next source. configHome and dataHome build on homeFolder, and
// picturesFolder on homeFolder and configHome, so an unknown home leaves their fallbacks empty
// too.
std::filesystem::path absoluteOrNone(const std::string& value) {
    const std::filesystem::path path = value;
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path fromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return absoluteOrNone(value ? value : "");
}

std::filesystem::path underHome(const char* variable, const char* fallback) {
    if (auto path = fromEnvironment(variable); !path.empty()) return path;
    const auto home = homeFolder();
    // An empty home is passed on as it is: joining the fallback to it would give a relative path
    // such as .config.
    return home.empty() ? home : home / fallback;
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs text, the last line naming it winning; empty
// when none is usable. The format allows no shell escapes but \", and "$HOME" only at the start.
std::filesystem::path picturesInUserDirs(const std::string& text, const std::filesystem::path& home) {
    std::filesystem::path found;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        const size_t start = line.find_first_not_of(" \t");
        // Only blanks may stand before the key, so a line commented out with # does not match.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        const size_t end = line.rfind('"');
        // The subtraction gives the place of the opening quote. If the line's last quote is that
        // one, the value is never closed and the line is skipped.
        if (end <= start + key.size() - 1) continue;
        std::string value;
        // A backslash yields the character after it; one right before the closing quote has none
        // and is kept.
        for (size_t i = start + key.size(); i < end; ++i) value += line[i] == '\\' && i + 1 < end ? line[++i] : line[i];
        // A NUL would cut the path where the system reads it, short of the folder meant.
        if (value.find('\0') != std::string::npos) continue;
        // $HOME must be the whole first part: with home /home/u, $HOME/Bilder gives
        // /home/u/Bilder, while $HOMES/a is dropped as relative.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            if (!home.empty()) found = home.string() + value.substr(5);
        } else if (auto path = absoluteOrNone(value); !path.empty()) {
            found = path;
        }
    }
    return found;
}

}  // namespace

std::filesystem::path homeFolder() {
    if (auto home = fromEnvironment("HOME"); !home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{}, *found = nullptr;
    // The call can return 0 and still find no entry, hence the test of found. pw_dir points into
    // buffer, so the path is built before returning.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !entry.pw_dir)
        return {};
    return absoluteOrNone(entry.pw_dir);
}

std::filesystem::path configHome() { return underHome("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path dataHome() { return underHome("XDG_DATA_HOME", ".local/share"); }

std::vector<std::filesystem::path> configDirs() {
    const char* value = std::getenv("XDG_CONFIG_DIRS");
    // A variable set to nothing counts as unset.
    std::stringstream list(value && *value ? value : "/etc/xdg");
    std::vector<std::filesystem::path> dirs;
    for (std::string dir; std::getline(list, dir, ':');)
        if (auto path = absoluteOrNone(dir); !path.empty()) dirs.push_back(path);
    return dirs;
}

std::filesystem::path picturesFolder() {
    if (auto path = fromEnvironment("XDG_PICTURES_DIR"); !path.empty()) return path;
    const auto home = homeFolder();
    const auto fallback = home.empty() ? home : home / "Pictures";
    if (const auto config = configHome(); !config.empty()) {
        const auto file = config / "user-dirs.dirs";
        const engine::FileRead read = engine::readRegularFile(file, kLargestUserDirs);
        if (read.read()) {
            if (auto found = picturesInUserDirs(read.text, home); !found.empty()) return found;
        } else if (read.status == engine::FileRead::Status::Refused) {
            engine::log(engine::LogLevel::Warning, "cannot read %s: %s; using %s", file.c_str(), read.problem.c_str(),
                        fallback.empty() ? "no pictures folder" : fallback.c_str());
        }
    }
    return fallback;
}

}  // namespace platform
