// SPDX-License-Identifier: GPL-3.0-or-later
// The girl made up with one item of every kind by keys alone and by one switch alone, through
// the real program.
#include "activities/keys_script.h"

namespace {
void expectOneOfEachKindWorn(const char* script, PlayedBy by, const char* dump) {
    TempFolder temp;
    playKeysScript(temp, __FILE__, script, "MakeUpView", by);
    const TapsRun run = readDump(temp, dump);
    EXPECT_EQ(run.state["scene"], "MakeUpView");
    for (const char* array : {"Hair_Array", "EyeBall_Array", "EyeLash_Array", "EyeShadow_Array", "Blush_Array",
                              "Lips_Array", "Necklace_Array", "EarRing_Array"}) {
        int chosen = 0;
        for (int slot = 1; slot <= 8; ++slot) chosen += run.state["globals"][array][size_t(slot)] == 2;
        EXPECT_EQ(chosen, 1) << array;
    }
    EXPECT_EQ(run.played("Makeup_Particle.mp3"), 8);  // one for each kind, the earrings' the last
}
}  // namespace

TEST(MakeUpKeysScript, OneItemOfEachKindIsWornByKeysAlone) {
    expectOneOfEachKindWorn("makeup_by_keys.script", PlayedBy::Keys, "makeup_by_keys.json");
}

TEST(MakeUpKeysScript, OneItemOfEachKindIsWornByOneSwitchAlone) {
    expectOneOfEachKindWorn("makeup_by_switch.script", PlayedBy::Switch, "makeup_by_switch.json");
}
