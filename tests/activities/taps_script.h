// SPDX-License-Identifier: GPL-3.0-or-later
// A committed taps-only script played by the real program headless, and its dumped state.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "support.h"

// The script's commands besides `tap` and `wait`, which a taps-only script must not have
// (`dump` and `shot` only look).
inline std::vector<std::string> notTapsOnly(const std::filesystem::path& script) {
    std::vector<std::string> others;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command;
        if (!(words >> command)) continue;
        if (command != "tap" && command != "wait" && command != "dump" && command != "shot") others.push_back(line);
    }
    return others;
}

struct TapsRun {
    nlohmann::json state;
    std::map<std::string, nlohmann::json> nodes;  // by name (the last of a name wins)
    int played(const std::string& file) const {
        int n = 0;
        for (const auto& e : state["sounds"]) n += e["event"] == "played" && e["file"] == file;
        return n;
    }
};

// Plays the taps-only script beside `source` on `scene`, in the folder.
inline void playTapsScript(const TempFolder& temp, const std::string& source, const char* script, const char* scene) {
    const auto path = std::filesystem::path(source).parent_path() / script;
    EXPECT_EQ(notTapsOnly(path), std::vector<std::string>{}) << script;
    const std::string command = "cd '" + temp.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                MOONPETAL_PROGRAM + "' --headless --mute --scene " + scene + " --script '" +
                                path.string() + "' --writable-dir w --pictures-dir p > out.txt 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
}

// A state the script dumped.
inline TapsRun readDump(const TempFolder& temp, const char* dump) {
    TapsRun run;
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
