// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

// What the girl wears, by category; slot k stands for item k: 0 never set, 1 not chosen, 2 chosen.
// Slot 0 and the slots above a category's plain slot are never read or written.
using LookSlots = int[20];

extern LookSlots Hair_Array, EyeBall_Array, EyeLash_Array, EyeShadow_Array, Blush_Array, Lips_Array, Necklace_Array,
    EarRing_Array;
extern LookSlots Top_Array, Bottom_Array, Dress_Array, Bracelet_Array, Gloves_Array, Lengis_Array, Shoes_Array,
    HeadWear_Array, Mask_Array;

// The plain slot comes last in a category's range: items 1–7 and plain 8 for makeup,
// items 1–8 and plain 9 for garments.
inline constexpr int kMakeupPlainSlot = 8;
inline constexpr int kGarmentPlainSlot = 9;

struct LookCategory {
    const char* name;
    LookSlots* slots;
    int plainSlot;
};
// All seventeen, makeup first, in the order state dumps list them.
extern const std::array<LookCategory, 17> lookCategories;

// The categories by their place in lookCategories, for the scenes' tables of rows.
namespace look_row {
enum : size_t {
    Hair,
    EyeBall,
    EyeLash,
    EyeShadow,
    Blush,
    Lips,
    Necklace,
    EarRing,
    Top,
    Bottom,
    Dress,
    Bracelet,
    Gloves,
    Lengis,
    Shoes,
    HeadWear,
    Mask,
    kCount
};
}  // namespace look_row

void resetLookState();  // every slot back to 0, as at process start
void resetMakeup();     // slots 1–8 of the eight makeup arrays := 1
void resetGarments();   // slots 1–9 of the nine garment arrays := 1

// The choice write: every other slot of the range := 1, then slot k := 2. Returns whether
// slot k already held 2 before the call.
bool chooseLook(LookSlots& slots, int plainSlot, int k);

// The reading rule: the first slot (items ascending, then plain) that holds 2 while every
// other slot of the range holds 1; 0 when nothing is decided.
int wornSlot(const LookSlots& slots, int plainSlot);
