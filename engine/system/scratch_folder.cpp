// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/system/scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace engine {

// Makes a uniquely named folder with mkdtemp, which writes the final name over the X's in name,
// and deletes the whole tree on destruction.
ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string name = (base / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(name.data()))
        throw std::filesystem::filesystem_error("cannot make a temporary folder", base,
                                                std::error_code(errno, std::generic_category()));
    path_ = name;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // Passing ec drops a failed removal, since an exception leaving a destructor would end the
    // process.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace engine
