// SPDX-License-Identifier: GPL-3.0-or-later
// The committed full-wash script, played by the real program headless.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "support.h"

namespace {
// Runs the game program headless on full_wash.script inside a temporary folder, then judges the
// run by its exit status and by two JSON dumps, one with the face lathered and one after the
// rinse. Each dump is parsed, its node tree is flattened into a map by name, and the sprites'
// opacities and scales are read from that map. The sounds are counted from the second dump's own
// list.
nlohmann::json readState(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}
// The nodes of a state dump by name (the last of a name wins).
std::map<std::string, nlohmann::json> nodesByName(const nlohmann::json& state) {
    std::map<std::string, nlohmann::json> nodes;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& list) {
        for (const auto& node : list) {
            nodes[node["name"]] = node;
            walk(node["children"]);
        }
    };
    walk(state["nodes"]);
    return nodes;
}
// A foam missing from the dump counts as no match: the map's [] adds a null for it, and null
// equals no number. That insertion is why the map is taken by non-const reference.
int foamsAt(std::map<std::string, nlohmann::json>& nodes, int opacity) {
    int n = 0;
    for (int k = 1; k <= 33; ++k) n += nodes["foams[" + std::to_string(k) + "]"]["opacity"] == opacity;
    return n;
}
}  // namespace

TEST(SpaScript, TheHeadlessProgramPlaysTwoFullWashes) {
    TempFolder temp;
    const auto script = std::filesystem::path(__FILE__).parent_path() / "full_wash.script";
    // The shell enters the temporary folder first, so the relative w, p and out.txt land there.
    const std::string command = "cd '" + temp.path().string() + "' && env -u DISPLAY '" + MOONPETAL_PROGRAM +
                                "' --headless --mute --scene Spa_View --script '" + script.string() +
                                "' --writable-dir w --pictures-dir p > out.txt 2>&1";
    const int status = std::system(command.c_str());
    // WEXITSTATUS means something only after a normal exit, hence the order of the two checks.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto lathered = nodesByName(readState(temp.path() / "lathered.json"));
    EXPECT_EQ(foamsAt(lathered, 255), 33);
    EXPECT_EQ(lathered["soapDirt"]["scale_x"], 0.0);
    EXPECT_EQ(lathered["soapBar"]["opacity"], 150);
    EXPECT_EQ(lathered["showerIcons[1]"]["opacity"], 255);

    const auto state = readState(temp.path() / "washed.json");
    auto washed = nodesByName(state);
    EXPECT_EQ(state["scene"], "Spa_View");
    EXPECT_EQ(foamsAt(washed, 0), 33);
    EXPECT_EQ(washed["soapDirt"]["scale_x"], 0.0);
    EXPECT_EQ(washed["soapBar"]["opacity"], 255);
    EXPECT_EQ(washed["showerIcons[1]"]["opacity"], 150);
    int chimes = 0, looped = 0, stopped = 0;
    for (const auto& e : state["sounds"]) {
        chimes += e["event"] == "played" && e["file"] == "Particle_Sound.mp3";
        looped += e["event"] == "looped";
        stopped += e["event"] == "stopped";
    }
    EXPECT_EQ(chimes, 4);  // one sparkle for each finished soap and shower
    EXPECT_EQ(looped, 4);
    EXPECT_EQ(stopped, 4);
}
