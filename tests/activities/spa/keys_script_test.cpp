// SPDX-License-Identifier: GPL-3.0-or-later
// The whole spa played by keys alone and by one switch alone, through the real program.
#include "activities/keys_script.h"

#include <string>

namespace {
void expectEveryStepFinished(const char* script, PlayedBy by, const char* dump) {
    TempFolder temp;
    playKeysScript(temp, __FILE__, script, "Spa_View", by);
    const TapsRun run = readDump(temp, dump);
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
}
}  // namespace

TEST(SpaKeysScript, EveryStepIsFinishedByKeysAloneToThePowdersSparkle) {
    expectEveryStepFinished("spa_by_keys.script", PlayedBy::Keys, "spa_by_keys.json");
}

TEST(SpaKeysScript, EveryStepIsFinishedByOneSwitchAloneToThePowdersSparkle) {
    expectEveryStepFinished("spa_by_switch.script", PlayedBy::Switch, "spa_by_switch.json");
}
