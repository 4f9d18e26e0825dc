// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "platform/desktop_host.h"

namespace platform {

// The host activity in a browser page. The writable folder lives in the browser's storage
// (IndexedDB), and a saved picture is kept there under a new, time-stamped name as on the
// desktop, and handed to the player as a download of that name. Share passes the picture to
// the browser's share sheet where it has one for files, else downloads it. A page has no quit,
// so the quit question is never asked.
class WebHost {
public:
    WebHost(std::filesystem::path writableDir, std::filesystem::path picturesDir);
    void registerMethods(const std::string& classPath);

    void savePicture(const std::string& fileName);
    void sharePicture(const std::string& fileName);

private:
    DesktopHost files_;  // the checks and the never-overwriting copy are the same
};

// Writes what changed in the writable folder to the browser's storage.
void keepWritableFolder();

}  // namespace platform
