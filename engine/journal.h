#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Everything observable that the game did, each entry stamped with the game time:
// sounds, music, host and plug-in calls, opened pages, written files, log lines.
// Tests and QA scripts read it back through the state dump.
class Journal {
public:
    void record(const std::string& channel, nlohmann::json entry);
    const nlohmann::json& channel(const std::string& name) const;
    void setTime(double seconds) { time_ = seconds; }

private:
    nlohmann::json channels_ = nlohmann::json::object();
    double time_ = 0;
};

}  // namespace engine
