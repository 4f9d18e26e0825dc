// SPDX-License-Identifier: GPL-3.0-or-later
// The girl dressed in one item of every kind by taps alone, by keys alone and by one switch
// alone, through the real program.
#include "activities/worn_kinds.h"

namespace {
class DressUpPlayScript : public testing::TestWithParam<ScriptRun> {};

const ScriptRun kRuns[] = {
    {"dress_by_taps.script", PlayedBy::Taps, "dressed_by_taps.json"},
    {"dress_by_keys.script", PlayedBy::Keys, "dressed_by_keys.json"},
    {"dress_by_switch.script", PlayedBy::Switch, "dressed_by_switch.json"},
};
}  // namespace

TEST_P(DressUpPlayScript, WearsOneItemOfEachKindEachWithItsSparkle) {
    TempFolder temp;
    const DumpedState run = playToTheEnd(temp, __FILE__, "DressUpView", GetParam());
    EXPECT_EQ(run.state["scene"], "DressUpView");
    expectOneOfEachKindWorn(run, GetParam().by, 9,
                            {{"Dress_Array", 1},
                             {"Top_Array", 2},
                             {"Bottom_Array", 3},
                             {"Bracelet_Array", 3},
                             {"Gloves_Array", 2},
                             {"Lengis_Array", 2},
                             {"Shoes_Array", 3},
                             {"HeadWear_Array", 3},
                             {"Mask_Array", 2}});
    EXPECT_EQ(run.played("Makeup_Particle.mp3"), 9);  // one for each kind, the mask's the last
}

INSTANTIATE_TEST_SUITE_P(DressUp, DressUpPlayScript, testing::ValuesIn(kRuns), playedByName<ScriptRun>);
