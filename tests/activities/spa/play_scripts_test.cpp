// SPDX-License-Identifier: GPL-3.0-or-later
// The whole spa played by taps alone, by keys alone and by one switch alone, through the real
// program.
#include <string>

#include "activities/play_script.h"

namespace {
void expectEveryStepFinished(const DumpedState& run) {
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

// The taps script also dumps the spa once it is washed.
void expectWashed(const DumpedState& washed) {
    for (int k = 1; k <= 33; ++k) EXPECT_EQ(washed.nodes.at("foams[" + std::to_string(k) + "]")["opacity"], 0) << k;
    EXPECT_EQ(washed.nodes.at("soapDirt")["scale_x"], 0.0);
    EXPECT_EQ(washed.nodes.at("soapBar")["opacity"], 255);
    EXPECT_EQ(washed.nodes.at("showerIcons[1]")["opacity"], 150);
    EXPECT_EQ(washed.played("Particle_Sound.mp3"), 2);
}

void expectEveryLoopStopped(const DumpedState& run) {
    int looped = 0, stopped = 0;
    for (const auto& e : run.state["sounds"]) {
        looped += e["event"] == "looped";
        stopped += e["event"] == "stopped";
    }
    EXPECT_EQ(looped, stopped) << "every stroke's loop ends with it";
}

class SpaPlayScript : public testing::TestWithParam<ScriptRun> {};

const ScriptRun kRuns[] = {
    {"spa_by_taps.script", PlayedBy::Taps, "spa_by_taps.json"},
    {"spa_by_keys.script", PlayedBy::Keys, "spa_by_keys.json"},
    {"spa_by_switch.script", PlayedBy::Switch, "spa_by_switch.json"},
};
}  // namespace

TEST_P(SpaPlayScript, FinishesEveryStepToThePowdersSparkle) {
    TempFolder temp;
    const DumpedState run = playToTheEnd(temp, __FILE__, "Spa_View", GetParam());
    expectEveryStepFinished(run);
    if (GetParam().by == PlayedBy::Taps) {
        expectWashed(readDump(temp, "spa_by_taps_washed.json"));
        expectEveryLoopStopped(run);
    }
}

INSTANTIATE_TEST_SUITE_P(Spa, SpaPlayScript, testing::ValuesIn(kRuns), playedByName<ScriptRun>);
