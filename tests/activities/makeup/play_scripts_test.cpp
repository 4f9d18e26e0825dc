// SPDX-License-Identifier: GPL-3.0-or-later
// The girl made up with one item of every kind by taps alone, by keys alone and by one switch
// alone, through the real program.
#include "activities/worn_kinds.h"

namespace {
class MakeUpPlayScript : public testing::TestWithParam<ScriptRun> {};

const ScriptRun kRuns[] = {
    {"makeup_by_taps.script", PlayedBy::Taps, "makeup_by_taps.json"},
    {"makeup_by_keys.script", PlayedBy::Keys, "makeup_by_keys.json"},
    {"makeup_by_switch.script", PlayedBy::Switch, "makeup_by_switch.json"},
};
}  // namespace

TEST_P(MakeUpPlayScript, WearsOneItemOfEachKindEachWithItsSparkle) {
    TempFolder temp;
    const DumpedState run = playToTheEnd(temp, __FILE__, "MakeUpView", GetParam());
    EXPECT_EQ(run.state["scene"], "MakeUpView");
    expectOneOfEachKindWorn(run, GetParam().by, 8,
                            {{"Hair_Array", 4},
                             {"EyeBall_Array", 2},
                             {"EyeLash_Array", 2},
                             {"EyeShadow_Array", 2},
                             {"Blush_Array", 2},
                             {"Lips_Array", 2},
                             {"Necklace_Array", 2},
                             {"EarRing_Array", 2}});
    EXPECT_EQ(run.played("Makeup_Particle.mp3"), 8);  // one for each kind, the earrings' the last
}

INSTANTIATE_TEST_SUITE_P(MakeUp, MakeUpPlayScript, testing::ValuesIn(kRuns), playedByName<ScriptRun>);
