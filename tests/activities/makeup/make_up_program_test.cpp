// SPDX-License-Identifier: GPL-3.0-or-later
// The makeup scene played by the real program from a committed input script.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "support.h"

namespace {
// Plays a makeup session in a separate process and checks what it leaves behind. The script lies
// beside this source file; the program runs it without a display in a temporary folder and leaves
// a JSON dump there. The test reads the look arrays from the dump's globals and searches its node
// tree for the layers and buttons that must be shown or hidden.
const std::filesystem::path kScript = std::filesystem::path(__FILE__).parent_path() / "makeup_walk.script";

// Searches depth first and returns the first match, or null. The pointer leads into the JSON
// passed in, which must outlive it.
const nlohmann::json* findNode(const nlohmann::json& nodes, const std::string& name) {
    for (const auto& n : nodes) {
        if (n["name"] == name) return &n;
        if (const nlohmann::json* found = findNode(n["children"], name)) return found;
    }
    return nullptr;
}
}  // namespace

TEST(MakeUpProgram, AScriptedWalkLeavesTheLookStateAndLayersItChose) {
    TempFolder temp;
    // The program starts inside the temporary folder, so the relative folders w and p, its output
    // and the dump all land there.
    const std::string command = "cd '" + temp.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                MOONPETAL_PROGRAM + "' --headless --mute --scene MakeUpView --script '" +
                                kScript.string() + "' --writable-dir w --pictures-dir p > out.txt 2>&1";
    const int status = std::system(command.c_str());
    // Needs both a normal exit and status 0, since system returns a wait status and not the exit
    // code.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(temp.path() / "makeup_walk.json");
    ASSERT_TRUE(in) << "no dump";
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "MakeUpView");

    // The number is the slot that must hold 2. A 0 means nothing was chosen there, so slots 1 to 8
    // must all be 1; the 8 for the eyelashes is the plain look.
    const std::pair<const char*, int> worn[] = {{"Hair_Array", 4},      {"EyeBall_Array", 2}, {"EyeLash_Array", 8},
                                                {"EyeShadow_Array", 7}, {"Blush_Array", 0},   {"Lips_Array", 0},
                                                {"Necklace_Array", 0},  {"EarRing_Array", 0}};
    for (const auto& [array, k] : worn) {
        std::vector<int> expected(20, 0);
        for (int slot = 1; slot <= 8; ++slot) expected[size_t(slot)] = slot == k ? 2 : 1;
        EXPECT_EQ(state["globals"][array].get<std::vector<int>>(), expected) << array;
    }
    EXPECT_EQ(state["globals"]["Top_Array"].get<std::vector<int>>(), std::vector<int>(20, 0));

    struct Layer {
        const char* name;
        float scale;
        float x, y;  // where a shown layer stands
    };
    // Eyelash choice 8 puts the plain lashes back, so defaultEyeLash is shown and item 3 hidden,
    // the reverse of the hair and eyeball rows.
    const Layer layers[] = {
        {"useLayers.Hair[4]", 1, 404, 635},       {"defaultHair", 0, 0, 0},
        {"useLayers.EyeBall[2]", 1, 411, 616},    {"defaultEyeBall", 0, 0, 0},
        {"useLayers.EyeShadow[7]", 1, 416, 621},  {"useLayers.EyeLash[3]", 0, 0, 0},
        {"defaultEyeLash", 1, 408, 627},          {"toolButtons[3]", 1, 234, 102},
        {"thumbnails.EyeLash[8]", 0.9f, 58, 639},
    };
    for (const Layer& l : layers) {
        const nlohmann::json* n = findNode(state["nodes"], l.name);
        ASSERT_NE(n, nullptr) << l.name;
        EXPECT_FLOAT_EQ((*n)["scale_x"].get<float>(), l.scale) << l.name;
        // The position of a hidden layer is left open.
        if (l.scale == 0) continue;
        EXPECT_FLOAT_EQ((*n)["x"].get<float>(), l.x) << l.name;
        EXPECT_FLOAT_EQ((*n)["y"].get<float>(), l.y) << l.name;
    }
    // 254 marks the selected tool. The loop above has already made sure that this node exists.
    EXPECT_EQ((*findNode(state["nodes"], "toolButtons[3]"))["opacity"], 254);
}
