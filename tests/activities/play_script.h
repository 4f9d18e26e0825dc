// SPDX-License-Identifier: GPL-3.0-or-later
// A committed script played by the real program headless, by taps alone, keys alone or one
// switch alone, and the states it dumped.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>

#include "support.h"

// How a script may play: by taps (`tap` lines), by keys (`key` lines of any key), or by one
// switch (`--switch`, and only `key space`). `wait`, `dump` and `shot` only pass time and look.
enum class PlayedBy { Taps, Keys, Switch };

// One way through an activity: the script, how it is played, and the state it dumps at the end.
struct ScriptRun {
    const char* script;
    PlayedBy by;
    const char* dump;
};

inline void PrintTo(const ScriptRun& run, std::ostream* os) { *os << run.script; }

// Names a parameterised test's run by how it is played.
template <class Run>
std::string playedByName(const testing::TestParamInfo<Run>& info) {
    switch (info.param.by) {
        case PlayedBy::Taps: return "ByTaps";
        case PlayedBy::Keys: return "ByKeys";
        case PlayedBy::Switch: return "BySwitch";
    }
    return "";
}

struct ScriptCount {
    int presses = 0;     // the script's tap or key lines
    double seconds = 0;  // its waits
};

// The lines a script played `by` must not have; counts its presses and seconds.
inline std::vector<std::string> linesBeyond(const std::filesystem::path& script, PlayedBy by, ScriptCount& count) {
    std::vector<std::string> others;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command, word;
        if (!(words >> command)) continue;
        words >> word;
        if (by == PlayedBy::Taps ? command == "tap" : command == "key" && (by == PlayedBy::Keys || word == "space"))
            ++count.presses;
        else if (command == "wait")
            count.seconds += std::stod(word);
        else if (command != "dump" && command != "shot")
            others.push_back(line);
    }
    return others;
}

// Plays the script beside `source` on `scene` in the folder; what it needed.
inline ScriptCount playScript(const TempFolder& temp, const std::string& source, const char* script, const char* scene,
                              PlayedBy by) {
    ScriptCount count;
    const auto path = std::filesystem::path(source).parent_path() / script;
    EXPECT_EQ(linesBeyond(path, by, count), std::vector<std::string>{}) << script;
    const std::string command = "cd '" + temp.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                MOONPETAL_PROGRAM + "' --headless --mute" +
                                (by == PlayedBy::Switch ? " --switch" : "") + " --scene " + scene + " --script '" +
                                path.string() + "' --writable-dir w --pictures-dir p > out.txt 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::printf("%s: %d presses, %.1f s of waits\n", script, count.presses, count.seconds);
    return count;
}

struct DumpedState {
    nlohmann::json state;
    std::map<std::string, nlohmann::json> nodes;  // by name (the last of a name wins)
    int played(const std::string& file) const {
        int n = 0;
        for (const auto& e : state["sounds"]) n += e["event"] == "played" && e["file"] == file;
        return n;
    }
};

// A state the script dumped.
inline DumpedState readDump(const TempFolder& temp, const char* dump) {
    DumpedState run;
    std::ifstream in(temp.path() / dump);
    if (!in) {
        ADD_FAILURE() << "no " << dump;
        return run;
    }
    run.state = nlohmann::json::parse(in);
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& list) {
        for (const auto& node : list) {
            run.nodes[node["name"]] = node;
            walk(node["children"]);
        }
    };
    walk(run.state["nodes"]);
    return run;
}

// Plays the run's script beside `source` on `scene` in the folder; the state it dumped at the end.
inline DumpedState playToTheEnd(const TempFolder& temp, const std::string& source, const char* scene,
                                const ScriptRun& run) {
    playScript(temp, source, run.script, scene, run.by);
    return readDump(temp, run.dump);
}
