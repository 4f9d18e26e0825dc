// SPDX-License-Identifier: GPL-3.0-or-later
// The girl dressed in one item of every kind by taps alone, by keys alone and by one switch
// alone, through the real program.
#include <utility>

#include "activities/play_script.h"

namespace {
void expectOneOfEachKindWorn(const DumpedState& run) {
    EXPECT_EQ(run.state["scene"], "DressUpView");
    for (const char* array : {"Dress_Array", "Top_Array", "Bottom_Array", "Bracelet_Array", "Gloves_Array",
                              "Lengis_Array", "Shoes_Array", "HeadWear_Array", "Mask_Array"}) {
        int chosen = 0;
        for (int slot = 1; slot <= 9; ++slot) chosen += run.state["globals"][array][size_t(slot)] == 2;
        EXPECT_EQ(chosen, 1) << array;
    }
    EXPECT_EQ(run.played("Makeup_Particle.mp3"), 9);  // one for each kind, the mask's the last
}

// The items the taps script taps.
void expectTheTappedItemsWorn(const DumpedState& run) {
    const std::pair<const char*, int> chosen[] = {
        {"Dress_Array", 1},  {"Top_Array", 2},   {"Bottom_Array", 3},   {"Bracelet_Array", 3}, {"Gloves_Array", 2},
        {"Lengis_Array", 2}, {"Shoes_Array", 3}, {"HeadWear_Array", 3}, {"Mask_Array", 2},
    };
    for (const auto& [array, k] : chosen)
        for (int slot = 1; slot <= 9; ++slot)
            EXPECT_EQ(run.state["globals"][array][size_t(slot)], slot == k ? 2 : 1) << array << slot;
}

class DressUpPlayScript : public testing::TestWithParam<ScriptRun> {};
}  // namespace

TEST_P(DressUpPlayScript, WearsOneItemOfEachKindEachWithItsSparkle) {
    const ScriptRun& played = GetParam();
    TempFolder temp;
    playScript(temp, __FILE__, played.script, "DressUpView", played.by);
    const DumpedState run = readDump(temp, played.dump);
    expectOneOfEachKindWorn(run);
    if (played.by == PlayedBy::Taps) expectTheTappedItemsWorn(run);
}

INSTANTIATE_TEST_SUITE_P(DressUp, DressUpPlayScript,
                         testing::Values(ScriptRun{"dress_by_taps.script", PlayedBy::Taps, "dressed_by_taps.json"},
                                         ScriptRun{"dress_by_keys.script", PlayedBy::Keys, "dressed_by_keys.json"},
                                         ScriptRun{"dress_by_switch.script", PlayedBy::Switch,
                                                   "dressed_by_switch.json"}),
                         playedByName<ScriptRun>);
