// SPDX-License-Identifier: GPL-3.0-or-later
// The girl dressed in one item of every kind by taps alone, through the real program.
#include "activities/taps_script.h"

TEST(DressUpTapsScript, OneItemOfEachKindIsWornByTapsAloneEachWithItsSparkle) {
    TempFolder temp;
    playTapsScript(temp, __FILE__, "dress_by_taps.script", "DressUpView");
    const TapsRun run = readDump(temp, "dressed_by_taps.json");
    EXPECT_EQ(run.state["scene"], "DressUpView");
    const std::pair<const char*, int> chosen[] = {
        {"Dress_Array", 1},  {"Top_Array", 2},   {"Bottom_Array", 3},   {"Bracelet_Array", 3}, {"Gloves_Array", 2},
        {"Lengis_Array", 2}, {"Shoes_Array", 3}, {"HeadWear_Array", 3}, {"Mask_Array", 2},
    };
    for (const auto& [array, k] : chosen)
        for (int slot = 1; slot <= 9; ++slot)
            EXPECT_EQ(run.state["globals"][array][size_t(slot)], slot == k ? 2 : 1) << array << slot;
    EXPECT_EQ(run.played("Makeup_Particle.mp3"), 9);  // one for each kind, the mask's the last
}
