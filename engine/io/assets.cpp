#include "engine/io/assets.h"

#include "engine/io/log.h"

namespace engine {

std::filesystem::path Assets::find(const std::string& name) const {
    // Names are bare file names; anything that could climb out of the folders is refused.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return {};
    for (const auto& folder : folders_) {
        std::error_code ec;
        auto candidate = folder / name;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

void Assets::reportOnce(const std::string& name, const std::string& problem) {
    if (reported_.insert(problem + "|" + name).second)
        log(LogLevel::Warning, "%s: \"%s\"", problem.c_str(), name.c_str());
}

}  // namespace engine
