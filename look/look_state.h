#pragma once

#include <array>

// What the girl wears, by category; slot k stands for item k: 0 never set, 1 not chosen, 2 chosen.
using LookSlots = int[20];

extern LookSlots Hair_Array, EyeBall_Array, EyeLash_Array, EyeShadow_Array, Blush_Array, Lips_Array, Necklace_Array,
    EarRing_Array;
extern LookSlots Top_Array, Bottom_Array, Dress_Array, Bracelet_Array, Gloves_Array, Lengis_Array, Shoes_Array,
    HeadWear_Array, Mask_Array;

struct LookCategory {
    const char* name;
    LookSlots* slots;
};
// All seventeen, makeup first, in the order state dumps list them.
extern const std::array<LookCategory, 17> lookCategories;

void resetLookState();  // every slot back to 0, as at process start
