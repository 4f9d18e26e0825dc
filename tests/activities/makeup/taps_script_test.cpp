// SPDX-License-Identifier: GPL-3.0-or-later
// The makeup played to one item of every kind by taps alone, through the real program.
#include "activities/taps_script.h"

TEST(MakeUpTapsScript, OneItemOfEachKindIsChosenByTapsAloneEachWithItsSparkle) {
    TempFolder temp;
    playTapsScript(temp, __FILE__, "makeup_by_taps.script", "MakeUpView");
    const TapsRun run = readDump(temp, "makeup_by_taps.json");
    EXPECT_EQ(run.state["scene"], "MakeUpView");
    const std::pair<const char*, int> worn[] = {{"Hair_Array", 4},      {"EyeBall_Array", 2}, {"EyeLash_Array", 2},
                                                {"EyeShadow_Array", 2}, {"Blush_Array", 2},   {"Lips_Array", 2},
                                                {"Necklace_Array", 2},  {"EarRing_Array", 2}};
    for (const auto& [array, k] : worn)
        for (int slot = 1; slot <= 8; ++slot)
            EXPECT_EQ(run.state["globals"][array][size_t(slot)], slot == k ? 2 : 1) << array << slot;
    EXPECT_EQ(run.played("Makeup_Particle.mp3"), 8);  // one for each kind, the earrings' the last
}
