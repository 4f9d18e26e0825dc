// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// What the game did lately, each entry stamped with the game time: sounds, music, host and
// plug-in calls, opened pages, written files, log lines. Tests and QA scripts read it back
// through the state dump. Each channel keeps its most recent entries only, so that a long run
// stays the size of a short one; a window keeps nothing but the log, which nothing reads back.
class Journal {
public:
    // At least this many of a channel's newest entries are kept; at most twice as many.
    static constexpr size_t kKept = 1000;

    void record(const std::string& channel, nlohmann::json entry);
    const nlohmann::json& channel(const std::string& name) const;
    void setTime(double seconds) { time_ = seconds; }
    void keepLogOnly(bool logOnly) { logOnly_ = logOnly; }

private:
    nlohmann::json channels_ = nlohmann::json::object();
    double time_ = 0;
    bool logOnly_ = false;
};

}  // namespace engine
