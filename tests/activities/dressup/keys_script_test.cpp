// SPDX-License-Identifier: GPL-3.0-or-later
// The girl dressed in one item of every kind by keys alone and by one switch alone, through
// the real program.
#include "activities/keys_script.h"

namespace {
void expectOneOfEachKindWorn(const char* script, PlayedBy by, const char* dump) {
    TempFolder temp;
    playKeysScript(temp, __FILE__, script, "DressUpView", by);
    const TapsRun run = readDump(temp, dump);
    EXPECT_EQ(run.state["scene"], "DressUpView");
    for (const char* array : {"Dress_Array", "Top_Array", "Bottom_Array", "Bracelet_Array", "Gloves_Array",
                              "Lengis_Array", "Shoes_Array", "HeadWear_Array", "Mask_Array"}) {
        int chosen = 0;
        for (int slot = 1; slot <= 9; ++slot) chosen += run.state["globals"][array][size_t(slot)] == 2;
        EXPECT_EQ(chosen, 1) << array;
    }
    EXPECT_EQ(run.played("Makeup_Particle.mp3"), 9);  // one for each kind, the mask's the last
}
}  // namespace

TEST(DressUpKeysScript, OneItemOfEachKindIsWornByKeysAlone) {
    expectOneOfEachKindWorn("dress_by_keys.script", PlayedBy::Keys, "dressed_by_keys.json");
}

TEST(DressUpKeysScript, OneItemOfEachKindIsWornByOneSwitchAlone) {
    expectOneOfEachKindWorn("dress_by_switch.script", PlayedBy::Switch, "dressed_by_switch.json");
}
