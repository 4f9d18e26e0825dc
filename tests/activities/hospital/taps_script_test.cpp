// SPDX-License-Identifier: GPL-3.0-or-later
// The leg treated through all nine steps by taps alone, through the real program.
#include "activities/taps_script.h"

// Runs the taps script in the real program from a temporary folder, then judges the treatment by
// the dump and picture it leaves there. playTapsScript must come before readDump, which reads the
// file that the run writes. The checks look only at the final state, so a step that went wrong
// shows up as a missing result at the end.
TEST(HospitalTapsScript, TreatsTheLegByTapsAloneToThePlastersSparkle) {
    TempFolder temp;
    playTapsScript(temp, __FILE__, "treat_by_taps.script", "Hospital_View");
    const TapsRun run = readDump(temp, "treated_by_taps.json");
    EXPECT_EQ(run.state["scene"], "Hospital_View");
    for (const char* treated : {"iceInjuries[1]", "iceInjuries[4]", "dirt", "antisepticInjuries[1]",
                                "antisepticInjuries[4]", "injectionInjuries[1]", "injectionInjuries[2]"})
        EXPECT_EQ(run.nodes.at(treated)["opacity"], 0) << treated;
    // 254 rather than 255 is the mark of a piece placed on its target.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(run.nodes.at("xrayPieces[" + std::to_string(k) + "]")["opacity"], 254) << k;
    for (const char* layer : {"plasterLayers[1]", "plasterLayers[2]", "plasterLayers[3]", "plasterLayers[5]"})
        EXPECT_EQ(run.nodes.at(layer)["scale_x"], 1.0) << layer;
    EXPECT_EQ(run.nodes.at("plasterPanel")["opacity"], 150);
    EXPECT_EQ(run.played("Particle_Sound.mp3"), 9);  // one for each step
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "treated_by_taps.png"));
}
