// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <vector>

// The folders of the desktop as the XDG rules name them. A relative path in any of the
// variables is ignored, as those rules say; every path returned is absolute, or empty when
// none can be found (nothing is then put under the working folder instead).
namespace platform {

// $HOME, else the password database's home of this user.
std::filesystem::path homeFolder();
// $XDG_CONFIG_HOME, else ~/.config; $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path configHome();
std::filesystem::path dataHome();
// $XDG_CONFIG_DIRS in order, else /etc/xdg.
std::vector<std::filesystem::path> configDirs();
// As xdg-user-dir PICTURES finds it: $XDG_PICTURES_DIR, else the user's user-dirs.dirs, whose
// lines read XDG_PICTURES_DIR="$HOME/Bilder" or an absolute path, else ~/Pictures.
std::filesystem::path picturesFolder();

// The largest user-dirs.dirs read; the desktop writes a few hundred bytes.
inline constexpr size_t kLargestUserDirs = 64 * 1024;

}  // namespace platform
