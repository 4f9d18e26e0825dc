// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Finds asset files by name: folders earlier in the search path win. Files of one language lie
// in each folder's locale/CODE/ and stand in for the files of the same name at its top.
class Assets {
public:
    void setSearchPath(std::vector<std::filesystem::path> folders) { folders_ = std::move(folders); }
    // The language whose own files are looked for first; "" for none.
    void setLanguage(std::string code) { language_ = std::move(code); }
    const std::string& language() const { return language_; }
    // Where the files are carried in another form than the one the game names (the page's
    // sounds are Opus where the game asks for MP3): a name ending in `asked` is looked for
    // ending in `carried` first, in each folder. Callers keep the name they asked for.
    void setCarriedForm(std::string asked, std::string carried);
    // Empty when no folder has the file.
    std::filesystem::path find(const std::string& name) const;

    struct Found {
        std::string name;            // the file's path under the asset folder, as found
        std::filesystem::path path;  // empty when no folder has it
    };
    // The language's own file for a name (locale/CODE/NAME) when a folder has one, else find().
    Found findInLanguage(const std::string& name) const;
    // The file at this path under an asset folder (locale/de/moonpetal.mo), else empty.
    std::filesystem::path findUnder(const std::filesystem::path& relative) const;
    // Logs a problem with an asset once per name and kind of problem.
    void reportOnce(const std::string& name, const std::string& problem);

private:
    std::vector<std::filesystem::path> folders_;
    std::string language_;
    std::string askedForm_, carriedForm_;
    std::set<std::string> reported_;
};

}  // namespace engine
