// SPDX-License-Identifier: GPL-3.0-or-later
// The dress-up activity in the real program, driven by a committed input script.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "support.h"

namespace {
// Runs the built program headless on an input script, then checks the JSON state it leaves behind:
// the chosen slots, the nodes' scale and place, and the sounds in order. This helper searches the
// dumped node tree depth first, parent before children, and returns the first node with the name,
// or null if there is none. The pointer leads into the parsed document, so that must outlive it.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name) {
    if (node["name"] == name) return &node;
    for (const auto& child : node["children"])
        if (const nlohmann::json* found = findNode(child, name)) return found;
    return nullptr;
}
}  // namespace

TEST(DressUpProgram, AScriptedVisitDressesTheGirlAndRecordsTheLook) {
    TempFolder temp;
    const auto script = std::filesystem::path(__FILE__).parent_path() / "dress_up_walk.script";
    // The program runs inside the temporary folder, so its relative output folders and the dump
    // land there and vanish with it. Both display variables are unset so that the run cannot lean
    // on a desktop session.
    const std::string command = "cd '" + temp.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                MOONPETAL_PROGRAM + "' --headless --mute --scene DressUpView --script '" +
                                script.string() + "' --writable-dir w --pictures-dir p > out.txt 2>&1";
    const int status = std::system(command.c_str());
    // The exit code has meaning only after a normal exit, so that is tested first; a crash by
    // signal fails here too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    std::ifstream in(temp.path() / "dressed.json");
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "DressUpView");
    const auto& globals = state["globals"];
    // The first element spells out the pair type, which lets the others be bare braces.
    for (const auto& [array, chosen] : {std::pair{"Dress_Array", 1}, {"Top_Array", 2}, {"Shoes_Array", 7}}) {
        for (int k = 1; k <= 9; ++k) EXPECT_EQ(globals[array][size_t(k)], k == chosen ? 2 : 1) << array << k;
    }
    // The default bottom was never picked, so the plain slot stays 1 even though that bottom began
    // as part of her look.
    EXPECT_EQ(globals["Bottom_Array"][9], 1);

    struct Expected {
        const char* name;
        double scale, x, y;
    };
    for (const Expected& e : {Expected{"useLayers.Dress[1]", 1, 310, 499},
                              {"useLayers.Top[2]", 0, 323, 571},
                              {"useLayers.Shoes[7]", 1, 372, 144},
                              {"defaultTop", 0, 315, 627},
                              {"defaultBottom", 0, 320, 468}}) {
        const nlohmann::json* node = findNode(state["nodes"][0], e.name);
        ASSERT_NE(node, nullptr) << e.name;
        EXPECT_EQ((*node)["scale_x"], e.scale) << e.name;
        EXPECT_EQ((*node)["x"], e.x) << e.name;
        EXPECT_EQ((*node)["y"], e.y) << e.name;
    }
    // An arrow at 150 is the disabled one, so the visit ends on the second page, where shoes 7
    // lie.
    EXPECT_EQ((*findNode(state["nodes"][0], "downMenu"))["opacity"], 150);

    std::vector<std::string> voices;
    for (const auto& e : state["sounds"])
        if (e["event"] == "played" && e["file"] != "Makeup_Particle.mp3" && e["file"] != "Pick button.mp3" &&
            e["file"] != "Other button.mp3")
            voices.push_back(e["file"]);
    // The greeting, dress 1 twice (top 2 has sparkles only), shoes 7.
    EXPECT_EQ(voices, (std::vector<std::string>{"It'sDressupTime.mp3", "Perfect.mp3", "Perfect.mp3", "Adorable.mp3"}));
}
