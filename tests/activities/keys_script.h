// A committed keys-only or one-switch script played by the real program headless, and the
// states it dumped.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "support.h"

// How a script may play: by keys (`key` lines of any key), or by one switch (`--switch`, and
// only `key space`). `wait`, `dump` and `shot` only pass time and look.
enum class PlayedBy { Keys, Switch };

struct ScriptCount {
    int presses = 0;     // the script's key lines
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
        if (command == "key" && (by == PlayedBy::Keys || word == "space"))
            ++count.presses;
        else if (command == "wait")
            count.seconds += std::stod(word);
        else if (command != "dump" && command != "shot")
            others.push_back(line);
    }
    return others;
}

// Plays the script beside `source` on `scene` in the folder; what it needed.
inline ScriptCount playKeysScript(const TempFolder& temp, const std::string& source, const char* script,
                                  const char* scene, PlayedBy by) {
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

struct KeysRun {
    nlohmann::json state;
    std::map<std::string, nlohmann::json> nodes;  // by name (the last of a name wins)
    int played(const std::string& file) const {
        int n = 0;
        for (const auto& e : state["sounds"]) n += e["event"] == "played" && e["file"] == file;
        return n;
    }
};

// A state the script dumped.
inline KeysRun readKeysDump(const TempFolder& temp, const char* dump) {
    KeysRun run;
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
