// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/io/journal.h"

#include <cmath>

namespace engine {

void Journal::record(const std::string& channel, nlohmann::json entry) {
    if (logOnly_ && channel != "log") return;
    entry["time"] = std::round(time_ * 1e6) / 1e6;
    nlohmann::json& entries = channels_[channel];
    // Trimmed in halves, so that keeping the newest costs nothing per entry.
    if (entries.size() >= 2 * kKept) entries.erase(entries.begin(), entries.begin() + long(kKept));
    entries.push_back(std::move(entry));
}

const nlohmann::json& Journal::channel(const std::string& name) const {
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = channels_.find(name);
    return it == channels_.end() ? empty : *it;
}

}  // namespace engine
