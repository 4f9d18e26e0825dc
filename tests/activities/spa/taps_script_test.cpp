// SPDX-License-Identifier: GPL-3.0-or-later
// The whole spa played by taps alone, through the real program.
#include "activities/taps_script.h"

#include <string>

TEST(SpaTapsScript, EveryStepIsFinishedByTapsAloneToThePowdersSparkle) {
    TempFolder temp;
    playTapsScript(temp, __FILE__, "spa_by_taps.script", "Spa_View");
    const TapsRun washed = readDump(temp, "spa_by_taps_washed.json");
    for (int k = 1; k <= 33; ++k) EXPECT_EQ(washed.nodes.at("foams[" + std::to_string(k) + "]")["opacity"], 0) << k;
    EXPECT_EQ(washed.nodes.at("soapDirt")["scale_x"], 0.0);
    EXPECT_EQ(washed.nodes.at("soapBar")["opacity"], 255);
    EXPECT_EQ(washed.nodes.at("showerIcons[1]")["opacity"], 150);
    EXPECT_EQ(washed.played("Particle_Sound.mp3"), 2);

    const TapsRun run = readDump(temp, "spa_by_taps.json");
    EXPECT_EQ(run.state["scene"], "Spa_View");
    for (const char* mask : {"orangeMask", "greenMask", "purpleMask"}) {
        EXPECT_EQ(run.nodes.at(mask)["opacity"], 0) << mask;
        EXPECT_FALSE(run.nodes.at(mask)["visible"]) << mask;
    }
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(run.nodes.at("pimples[" + std::to_string(k) + "]")["scale_x"], 0.0) << k;
    for (int k = 1; k <= 4; ++k)
        for (const char* side : {"leftBrowHairs[", "rightBrowHairs["})
            EXPECT_EQ(run.nodes.at(side + std::to_string(k) + "]")["opacity"], 250) << side << k;
    for (const char* gone : {"dirtySpot", "leftEyeDirt", "rightEyeDirt", "noseDirt", "leftEyeLemon", "rightEyeLemon"})
        EXPECT_EQ(run.nodes.at(gone)["scale_x"], 0.0) << gone;
    // Two for the wash, two for each mask, one each for the pimples, the brows, the slices, the
    // pouches, the nose strip, the steam and the powder.
    EXPECT_EQ(run.played("Particle_Sound.mp3"), 15);
    int looped = 0, stopped = 0;
    for (const auto& e : run.state["sounds"]) {
        looped += e["event"] == "looped";
        stopped += e["event"] == "stopped";
    }
    EXPECT_EQ(looped, stopped) << "every stroke's loop ends with it";
}
