// SPDX-License-Identifier: GPL-3.0-or-later
// The girl made up with one item of every kind by taps alone, by keys alone and by one switch
// alone, through the real program.
#include <utility>

#include "activities/play_script.h"

namespace {
void expectOneOfEachKindWorn(const DumpedState& run) {
    EXPECT_EQ(run.state["scene"], "MakeUpView");
    for (const char* array : {"Hair_Array", "EyeBall_Array", "EyeLash_Array", "EyeShadow_Array", "Blush_Array",
                              "Lips_Array", "Necklace_Array", "EarRing_Array"}) {
        int chosen = 0;
        for (int slot = 1; slot <= 8; ++slot) chosen += run.state["globals"][array][size_t(slot)] == 2;
        EXPECT_EQ(chosen, 1) << array;
    }
    EXPECT_EQ(run.played("Makeup_Particle.mp3"), 8);  // one for each kind, the earrings' the last
}

// The items the taps script taps.
void expectTheTappedItemsWorn(const DumpedState& run) {
    const std::pair<const char*, int> worn[] = {{"Hair_Array", 4},      {"EyeBall_Array", 2}, {"EyeLash_Array", 2},
                                                {"EyeShadow_Array", 2}, {"Blush_Array", 2},   {"Lips_Array", 2},
                                                {"Necklace_Array", 2},  {"EarRing_Array", 2}};
    for (const auto& [array, k] : worn)
        for (int slot = 1; slot <= 8; ++slot)
            EXPECT_EQ(run.state["globals"][array][size_t(slot)], slot == k ? 2 : 1) << array << slot;
}

class MakeUpPlayScript : public testing::TestWithParam<ScriptRun> {};
}  // namespace

TEST_P(MakeUpPlayScript, WearsOneItemOfEachKindEachWithItsSparkle) {
    const ScriptRun& played = GetParam();
    TempFolder temp;
    playScript(temp, __FILE__, played.script, "MakeUpView", played.by);
    const DumpedState run = readDump(temp, played.dump);
    expectOneOfEachKindWorn(run);
    if (played.by == PlayedBy::Taps) expectTheTappedItemsWorn(run);
}

INSTANTIATE_TEST_SUITE_P(MakeUp, MakeUpPlayScript,
                         testing::Values(ScriptRun{"makeup_by_taps.script", PlayedBy::Taps, "makeup_by_taps.json"},
                                         ScriptRun{"makeup_by_keys.script", PlayedBy::Keys, "makeup_by_keys.json"},
                                         ScriptRun{"makeup_by_switch.script", PlayedBy::Switch,
                                                   "makeup_by_switch.json"}),
                         playedByName<ScriptRun>);
