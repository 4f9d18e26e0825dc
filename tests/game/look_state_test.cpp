// SPDX-License-Identifier: GPL-3.0-or-later
// The look state's resets, choice write and reading rule.
#include "game/look_state.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Checks the slot arrays that record what is worn, through their resets, the write of a choice and
// the reading back. In slots 1 up to the plain slot, 1 means not chosen and 2 chosen; slot 0 and
// the slots above stay out of it. The arrays are global, so the fixture resets them around each
// test. Cases are laid out by zeroing an array and copying values in from slot 0, so a short list
// leaves zeros behind it.
void fill(LookSlots& slots, std::initializer_list<int> values) {
    std::fill(std::begin(slots), std::end(slots), 0);
    std::copy(values.begin(), values.end(), slots);
}
}  // namespace

class LookStateTest : public ::testing::Test {
protected:
    void SetUp() override { resetLookState(); }
    void TearDown() override { resetLookState(); }
};

TEST_F(LookStateTest, ResetsTouchOnlyTheirOwnRange) {
    // Two markers the makeup reset must leave alone: a slot above the makeup range, and one inside
    // a garment's range.
    Hair_Array[9] = 7;
    Top_Array[2] = 2;
    resetMakeup();
    for (const LookCategory& c : lookCategories) {
        SCOPED_TRACE(c.name);
        const bool makeup = c.plainSlot == kMakeupPlainSlot;
        EXPECT_EQ((*c.slots)[0], 0);
        for (int k = 1; k <= c.plainSlot; ++k) {
            if (c.slots == &Top_Array && k == 2) continue;
            // Garments are still 0 here, since the fixture's reset leaves zeros and only makeup
            // has been set to 1.
            EXPECT_EQ((*c.slots)[k], makeup ? 1 : 0) << k;
        }
        for (int k = c.plainSlot + 1; k < 20; ++k) {
            if (c.slots == &Hair_Array && k == 9) continue;
            EXPECT_EQ((*c.slots)[k], 0) << k;
        }
    }
    EXPECT_EQ(Hair_Array[9], 7) << "slots above the range are never written";
    EXPECT_EQ(Top_Array[2], 2) << "garments untouched";

    resetGarments();
    EXPECT_EQ(Top_Array[2], 1);
    // The garment range includes its plain slot, 9, and ends there.
    EXPECT_EQ(Mask_Array[9], 1);
    EXPECT_EQ(Mask_Array[10], 0);
    EXPECT_EQ(Mask_Array[0], 0);
}

TEST_F(LookStateTest, ChoiceWriteLeavesOneTwoAndTellsARepeat) {
    resetGarments();
    EXPECT_FALSE(chooseLook(Top_Array, kGarmentPlainSlot, 3));
    // Moving from 3 to 9 must put slot 3 back to 1, which the loop below checks.
    EXPECT_FALSE(chooseLook(Top_Array, kGarmentPlainSlot, 9));
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(Top_Array[k], 1);
    EXPECT_EQ(Top_Array[9], 2);
    EXPECT_TRUE(chooseLook(Top_Array, kGarmentPlainSlot, 9));
    EXPECT_EQ(Top_Array[9], 2);
    EXPECT_EQ(Top_Array[10], 0);
    EXPECT_EQ(Top_Array[0], 0);

    // A stray 2 elsewhere is cleared by the write.
    fill(Lips_Array, {0, 2, 1, 2, 1, 1, 1, 1, 1});
    EXPECT_FALSE(chooseLook(Lips_Array, kMakeupPlainSlot, 5));
    // Reading gives 5 only if the 2s in slots 1 and 3 are gone, as a second 2 would read as 0.
    EXPECT_EQ(wornSlot(Lips_Array, kMakeupPlainSlot), 5);
}

TEST_F(LookStateTest, ReadingDecidesOnlyOnOneTwoWithTheRestAtOne) {
    struct Case {
        const char* what;
        std::initializer_list<int> slots;
        int plain;
        int worn;
    };
    // A worn value of 0 means undecided. In the last row slot 9 also holds 2 but lies above the
    // makeup range, so slot 3 is the answer; two 2s within the range give 0.
    const Case cases[] = {
        {"fresh process", {}, kMakeupPlainSlot, 0},
        {"after a reset", {0, 1, 1, 1, 1, 1, 1, 1, 1}, kMakeupPlainSlot, 0},
        {"item 4", {0, 1, 1, 1, 2, 1, 1, 1, 1}, kMakeupPlainSlot, 4},
        {"plain", {0, 1, 1, 1, 1, 1, 1, 1, 2}, kMakeupPlainSlot, 8},
        {"two twos", {0, 2, 1, 1, 2, 1, 1, 1, 1}, kMakeupPlainSlot, 0},
        {"a stray 0", {0, 1, 0, 1, 2, 1, 1, 1, 1}, kMakeupPlainSlot, 0},
        {"a stray 3", {0, 1, 1, 1, 2, 1, 3, 1, 1}, kMakeupPlainSlot, 0},
        {"garment plain", {0, 1, 1, 1, 1, 1, 1, 1, 1, 2}, kGarmentPlainSlot, 9},
        {"garment item 8", {0, 1, 1, 1, 1, 1, 1, 1, 2, 1}, kGarmentPlainSlot, 8},
        {"garment with makeup range", {0, 1, 1, 1, 1, 1, 1, 1, 2, 1}, kMakeupPlainSlot, 8},
        {"slot above the range ignored", {0, 1, 1, 2, 1, 1, 1, 1, 1, 2}, kMakeupPlainSlot, 3},
    };
    LookSlots slots;
    for (const Case& c : cases) {
        fill(slots, c.slots);
        EXPECT_EQ(wornSlot(slots, c.plain), c.worn) << c.what;
    }
}
