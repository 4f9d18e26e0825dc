// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {
class PartialFile;
}

namespace platform {

// Gives a written photo a name nothing has in the folder: STEM.png, STEM_2.png … STEM_999.png,
// then STEM_ and eight random letters and digits, so that a clock standing still never runs out
// of names. 0 with the name in `published`, or the errno of a folder that refuses.
int publishAsNewPhoto(engine::PartialFile& photo, const std::filesystem::path& folder, const std::string& stem,
                      std::filesystem::path& published);

// Records a call to the host in the run's journal, with what came of it.
void recordHostCall(const std::string& method, const std::string& argument, nlohmann::json result = {});

// The host activity on the desktop: asks before quitting, saves a picture from the writable
// folder into the user's pictures folder under a new name, and shares the child's last saved
// photo (else the picture it is handed) by opening it.
class DesktopHost {
public:
    DesktopHost(std::filesystem::path writableDir, std::filesystem::path picturesDir);
    // Registers the host's three methods under the given class path.
    void registerMethods(const std::string& classPath);

    void requestQuit();
    // Returns where the copy went; an earlier picture is never overwritten.
    std::optional<std::filesystem::path> savePicture(const std::string& fileName);
    void sharePicture(const std::string& fileName);
    // What Share hands on: the newest photo saved into the pictures folder, else the picture
    // of that name in the writable folder (see sourceOf).
    std::optional<std::filesystem::path> pictureToShare(const std::string& fileName);
    // The newest picture of that bare name in the writable folder; none (and a log line) when
    // the name is refused, its latest write failed or nothing is there.
    std::optional<std::filesystem::path> sourceOf(const std::string& fileName, const char* operation);

private:
    std::filesystem::path writableDir_;
    std::filesystem::path picturesDir_;
};

}  // namespace platform
