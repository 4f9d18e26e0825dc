/*
 * Keeps the chosen look in global arrays that last as long as the process, with a table of
 * pointers to them, so a loop can reach each category without naming it and a write through either
 * route lands in the same slots.
 */
#include "look/look_state.h"

#include <algorithm>

LookSlots Hair_Array, EyeBall_Array, EyeLash_Array, EyeShadow_Array, Blush_Array, Lips_Array, Necklace_Array,
    EarRing_Array;
LookSlots Top_Array, Bottom_Array, Dress_Array, Bracelet_Array, Gloves_Array, Lengis_Array, Shoes_Array, HeadWear_Array,
    Mask_Array;

// The size is fixed at 17: with a row too few, the last entry's slots would be null, and
// resetLookState dereferences each one.
const std::array<LookCategory, 17> lookCategories = {{
    {"Hair_Array", &Hair_Array},
    {"EyeBall_Array", &EyeBall_Array},
    {"EyeLash_Array", &EyeLash_Array},
    {"EyeShadow_Array", &EyeShadow_Array},
    {"Blush_Array", &Blush_Array},
    {"Lips_Array", &Lips_Array},
    {"Necklace_Array", &Necklace_Array},
    {"EarRing_Array", &EarRing_Array},
    {"Top_Array", &Top_Array},
    {"Bottom_Array", &Bottom_Array},
    {"Dress_Array", &Dress_Array},
    {"Bracelet_Array", &Bracelet_Array},
    {"Gloves_Array", &Gloves_Array},
    {"Lengis_Array", &Lengis_Array},
    {"Shoes_Array", &Shoes_Array},
    {"HeadWear_Array", &HeadWear_Array},
    {"Mask_Array", &Mask_Array},
}};

void resetLookState() {
    // *c.slots is the whole int[20], not a pointer to its first element, so begin and end span all
    // twenty slots.
    for (const LookCategory& c : lookCategories) std::fill(std::begin(*c.slots), std::end(*c.slots), 0);
}
