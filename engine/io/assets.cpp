// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/io/assets.h"

#include "engine/io/log.h"

namespace engine {
namespace {
// Names are bare file names; anything that could climb out of the folders is refused.
bool bareName(const std::string& name) {
    // Without a slash only "." and ".." still name folders, so a name such as "a..b" passes.
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}
}  // namespace

void Assets::setCarriedForm(std::string asked, std::string carried) {
    askedForm_ = std::move(asked);
    carriedForm_ = std::move(carried);
}

// Folders are the outer loop: the asked form in an earlier folder wins over the carried form in a
// later one. A file system error counts as not found.
std::filesystem::path Assets::findUnder(const std::filesystem::path& relative) const {
    std::vector<std::filesystem::path> forms;
    const std::string name = relative.filename().string();
    // With ".mp3" asked and ".opus" carried, "click.mp3" (9 characters against 4) is tried as
    // "click.opus", then as itself. A name that is nothing but the ending is left as it is.
    if (!askedForm_.empty() && name.size() > askedForm_.size() &&
        name.compare(name.size() - askedForm_.size(), askedForm_.size(), askedForm_) == 0)
        forms.push_back(relative.parent_path() / (name.substr(0, name.size() - askedForm_.size()) + carriedForm_));
    forms.push_back(relative);
    for (const auto& folder : folders_) {
        for (const auto& form : forms) {
            std::error_code ec;
            auto candidate = folder / form;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return {};
}

std::filesystem::path Assets::find(const std::string& name) const {
    return bareName(name) ? findUnder(name) : std::filesystem::path();
}

Assets::Found Assets::findInLanguage(const std::string& name) const {
    // An empty language fails bareName() too, which is how "" skips the locale folder.
    if (bareName(name) && bareName(language_)) {
        const std::string own = "locale/" + language_ + "/" + name;
        if (auto path = findUnder(own); !path.empty()) return {own, path};
    }
    return {name, find(name)};
}

void Assets::reportOnce(const std::string& name, const std::string& problem) {
    // insert() tells whether the pair is new; the set is never emptied, so a problem stays silent
    // for the life of this object.
    if (reported_.insert(problem + "|" + name).second)
        log(LogLevel::Warning, "%s: \"%s\"", problem.c_str(), name.c_str());
}

}  // namespace engine
