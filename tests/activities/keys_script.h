// SPDX-License-Identifier: GPL-3.0-or-later
// A committed keys-only or one-switch script played by the real program headless; its dumps
// read as a taps-only script's are.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "activities/taps_script.h"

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
