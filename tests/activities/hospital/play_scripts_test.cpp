// SPDX-License-Identifier: GPL-3.0-or-later
// The leg treated through all nine steps by taps alone, by keys alone and by one switch alone,
// through the real program.
#include <string>

#include "activities/play_script.h"

namespace {
void expectTheLegTreated(const DumpedState& run) {
    EXPECT_EQ(run.state["scene"], "Hospital_View");
    for (const char* treated : {"iceInjuries[1]", "iceInjuries[4]", "dirt", "antisepticInjuries[1]",
                                "antisepticInjuries[4]", "injectionInjuries[1]", "injectionInjuries[2]"})
        EXPECT_EQ(run.nodes.at(treated)["opacity"], 0) << treated;
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(run.nodes.at("xrayPieces[" + std::to_string(k) + "]")["opacity"], 254) << k;
    for (const char* layer : {"plasterLayers[1]", "plasterLayers[2]", "plasterLayers[3]", "plasterLayers[5]"})
        EXPECT_EQ(run.nodes.at(layer)["scale_x"], 1.0) << layer;
    EXPECT_EQ(run.nodes.at("plasterPanel")["opacity"], 150);
    EXPECT_EQ(run.played("Particle_Sound.mp3"), 9);  // one for each step
}

class HospitalPlayScript : public testing::TestWithParam<ScriptRun> {};

const ScriptRun kRuns[] = {
    {"treat_by_taps.script", PlayedBy::Taps, "treated_by_taps.json"},
    {"treat_by_keys.script", PlayedBy::Keys, "treated_by_keys.json"},
    {"treat_by_switch.script", PlayedBy::Switch, "treated_by_switch.json"},
};
}  // namespace

TEST_P(HospitalPlayScript, TreatsTheLegToThePlastersSparkle) {
    TempFolder temp;
    expectTheLegTreated(playToTheEnd(temp, __FILE__, "Hospital_View", GetParam()));
    // The taps script also takes a shot of the treated leg.
    if (GetParam().by == PlayedBy::Taps) {
        EXPECT_TRUE(std::filesystem::exists(temp.path() / "treated_by_taps.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Hospital, HospitalPlayScript, testing::ValuesIn(kRuns), playedByName<ScriptRun>);
