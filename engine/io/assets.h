#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Finds asset files by name: folders earlier in the search path win.
class Assets {
public:
    void setSearchPath(std::vector<std::filesystem::path> folders) { folders_ = std::move(folders); }
    // Empty when no folder has the file.
    std::filesystem::path find(const std::string& name) const;
    // Logs a problem with an asset once per name and kind of problem.
    void reportOnce(const std::string& name, const std::string& problem);

private:
    std::vector<std::filesystem::path> folders_;
    std::set<std::string> reported_;
};

}  // namespace engine
