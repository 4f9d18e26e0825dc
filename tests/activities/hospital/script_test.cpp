// SPDX-License-Identifier: GPL-3.0-or-later
// The committed QA script treats the leg through the real program, as a tester runs it.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "support.h"

namespace {
// Every node of the dumped tree, in draw order.
void eachNode(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& fn) {
    // Visiting the parent before its children, and the children in array order, is what lets the
    // caller take the last match as the one drawn last.
    fn(node);
    for (const auto& child : node["children"]) eachNode(child, fn);
}
}  // namespace

TEST(HospitalScript, TreatsTheLegThroughAllNineSteps) {
    TempFolder temp;
    const auto script = std::filesystem::path(__FILE__).parent_path() / "treat_the_leg.script";
    // Changing into the temporary folder first makes the relative output paths land there,
    // including out.txt and the dump read below. Unsetting both display variables keeps the run
    // from relying on a desktop session.
    const std::string command = "cd '" + temp.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                MOONPETAL_PROGRAM + "' --headless --mute --scene Hospital_View --script '" +
                                script.string() + "' --writable-dir w --pictures-dir p > out.txt 2>&1";
    const int status = std::system(command.c_str());
    // This must be an ASSERT: after a failed run there may be no dump to parse. WIFEXITED comes
    // first because WEXITSTATUS means something only for a process that exited normally.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    std::ifstream in(temp.path() / "treated.json");
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "Hospital_View");
    std::map<std::string, nlohmann::json> byName;
    nlohmann::json lastBurst;
    // Nodes sharing a name overwrite each other in the map, so the entry left is the last one
    // drawn. The bursts all carry one name, and lastBurst keeps the final one, for the plaster.
    eachNode(state["nodes"][0], [&](const nlohmann::json& n) {
        byName[n["name"]] = n;
        if (n["name"] == "sparkle") lastBurst = n;
    });
    for (const char* layer : {"plasterLayers[1]", "plasterLayers[2]", "plasterLayers[3]", "plasterLayers[5]"}) {
        EXPECT_EQ(byName[layer]["scale_x"], 1.0) << layer;
        EXPECT_EQ(byName[layer]["scale_y"], 1.0) << layer;
    }
    // The fourth layer is back at scale 0 because the fifth is shown in its place.
    EXPECT_EQ(byName["plasterLayers[4]"]["scale_x"], 0.0);
    EXPECT_EQ(byName["plasterPanel"]["opacity"], 150);
    EXPECT_EQ(byName["plasterPanel"]["scale_x"], 1.0);
    for (const char* treated : {"iceInjuries[1]", "dirt", "antisepticInjuries[4]", "injectionInjuries[2]"})
        EXPECT_EQ(byName[treated]["opacity"], 0) << treated;
    ASSERT_FALSE(lastBurst.is_null());
    EXPECT_EQ(lastBurst["x"], 225.0);
    EXPECT_EQ(lastBurst["y"], 742.0);
    EXPECT_EQ(lastBurst["z"], 2000);
    int chimes = 0;
    for (const auto& e : state["sounds"]) chimes += e["event"] == "played" && e["file"] == "Particle_Sound.mp3";
    EXPECT_EQ(chimes, 9);
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "treated.png"));
}
