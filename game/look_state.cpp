// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/look_state.h"

#include <algorithm>

// Records the chosen item of each category in plain arrays, which lookCategories gathers so that
// the resets can loop over them. chooseLook marks one slot and unmarks the rest of its range;
// wornSlot reads that choice back.
LookSlots Hair_Array, EyeBall_Array, EyeLash_Array, EyeShadow_Array, Blush_Array, Lips_Array, Necklace_Array,
    EarRing_Array;
LookSlots Top_Array, Bottom_Array, Dress_Array, Bracelet_Array, Gloves_Array, Lengis_Array, Shoes_Array, HeadWear_Array,
    Mask_Array;

// The rows must stay in the order of look_row, whose values are places in this table.
const std::array<LookCategory, 17> lookCategories = {{
    {"Hair_Array", &Hair_Array, kMakeupPlainSlot},
    {"EyeBall_Array", &EyeBall_Array, kMakeupPlainSlot},
    {"EyeLash_Array", &EyeLash_Array, kMakeupPlainSlot},
    {"EyeShadow_Array", &EyeShadow_Array, kMakeupPlainSlot},
    {"Blush_Array", &Blush_Array, kMakeupPlainSlot},
    {"Lips_Array", &Lips_Array, kMakeupPlainSlot},
    {"Necklace_Array", &Necklace_Array, kMakeupPlainSlot},
    {"EarRing_Array", &EarRing_Array, kMakeupPlainSlot},
    {"Top_Array", &Top_Array, kGarmentPlainSlot},
    {"Bottom_Array", &Bottom_Array, kGarmentPlainSlot},
    {"Dress_Array", &Dress_Array, kGarmentPlainSlot},
    {"Bracelet_Array", &Bracelet_Array, kGarmentPlainSlot},
    {"Gloves_Array", &Gloves_Array, kGarmentPlainSlot},
    {"Lengis_Array", &Lengis_Array, kGarmentPlainSlot},
    {"Shoes_Array", &Shoes_Array, kGarmentPlainSlot},
    {"HeadWear_Array", &HeadWear_Array, kGarmentPlainSlot},
    {"Mask_Array", &Mask_Array, kGarmentPlainSlot},
}};

void resetLookState() {
    for (const LookCategory& c : lookCategories) std::fill(std::begin(*c.slots), std::end(*c.slots), 0);
}

namespace {
void resetRanges(int plainSlot) {
    // The plain slot also tells the two groups apart, so their constants must differ. The end is
    // one past it: 8 fills slots 1 to 8.
    for (const LookCategory& c : lookCategories)
        if (c.plainSlot == plainSlot) std::fill(*c.slots + 1, *c.slots + plainSlot + 1, 1);
}
}  // namespace

void resetMakeup() { resetRanges(kMakeupPlainSlot); }
void resetGarments() { resetRanges(kGarmentPlainSlot); }

bool chooseLook(LookSlots& slots, int plainSlot, int k) {
    for (int slot = 1; slot <= plainSlot; ++slot)
        if (slot != k) slots[slot] = 1;
    // Read before the write below; the loop skipped k, so its old value is still there. k must lie
    // from 1 to plainSlot.
    const bool alreadyChosen = slots[k] == 2;
    slots[k] = 2;
    return alreadyChosen;
}

int wornSlot(const LookSlots& slots, int plainSlot) {
    for (int k = 1; k <= plainSlot; ++k) {
        if (slots[k] != 2) continue;
        bool restNotChosen = true;
        // A slot still at 0 also blocks the answer: in a range of three, 1, 2, 1 gives 2, but 0,
        // 2, 1 gives 0.
        for (int other = 1; other <= plainSlot; ++other)
            if (other != k && slots[other] != 1) restNotChosen = false;
        if (restNotChosen) return k;
    }
    return 0;
}
