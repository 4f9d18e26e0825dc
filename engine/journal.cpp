/*
 * Appends entries to named channels, created on first use, each stamped with the time last set.
 */
#include "engine/journal.h"

#include <cmath>

namespace engine {

void Journal::record(const std::string& channel, nlohmann::json entry) {
    entry["time"] = std::round(time_ * 1e6) / 1e6;
    channels_[channel].push_back(std::move(entry));
}

const nlohmann::json& Journal::channel(const std::string& name) const {
    // Static, so the returned reference outlives the call.
    static const nlohmann::json empty = nlohmann::json::array();
    auto it = channels_.find(name);
    return it == channels_.end() ? empty : *it;
}

}  // namespace engine
