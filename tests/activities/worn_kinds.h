// SPDX-License-Identifier: GPL-3.0-or-later
// The items worn at the end of a dressing activity, as a played script dumped them.
#pragma once

#include <initializer_list>

#include "activities/play_script.h"

struct WornKind {
    const char* array;  // the kind's global: 2 at the worn item's slot, 1 at the others
    int tapped;         // the slot the taps script picks
};

// One item of each kind is worn, of `slots`; played by taps, the one the taps script picks.
inline void expectOneOfEachKindWorn(const DumpedState& run, PlayedBy by, int slots,
                                    std::initializer_list<WornKind> kinds) {
    for (const auto& [array, tapped] : kinds) {
        int chosen = 0;
        for (int slot = 1; slot <= slots; ++slot) chosen += run.state["globals"][array][size_t(slot)] == 2;
        EXPECT_EQ(chosen, 1) << array;
        if (by != PlayedBy::Taps) continue;
        for (int slot = 1; slot <= slots; ++slot)
            EXPECT_EQ(run.state["globals"][array][size_t(slot)], slot == tapped ? 2 : 1) << array << slot;
    }
}
