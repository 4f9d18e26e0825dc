// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/makeup/make_up_categories.h"

namespace {
using P = Praise;
// Holds the fixed data of the make-up categories and runs no logic of its own. Each row joins the
// pictures that are worn, the thumbnails that offer them and the praise that goes with them. The
// rows point to shared thumbnail columns and to members of MakeUpView, so the table needs no view
// to exist when it is built.
constexpr P kNone = P::none;

// Thumbnail columns: page 1 holds thumbnails 1–5, page 2 holds 6–8 in the same column.
constexpr std::array<engine::Vec2, 8> kHairColumn = {
    {{51, 850}, {62, 717}, {63, 620}, {61, 490}, {59, 360}, {59, 877}, {61, 747}, {64, 613}}};
// Shared by five categories, from EyeBall to Lips; moving a place here moves it in all of them.
constexpr std::array<engine::Vec2, 8> kMakeupColumn = {
    {{56, 881}, {56, 757}, {56, 632}, {56, 506}, {57, 378}, {56, 881}, {56, 757}, {58, 639}}};
// Differs from kMakeupColumn only in the eighth place.
constexpr std::array<engine::Vec2, 8> kJewelleryColumn = {
    {{56, 881}, {56, 757}, {56, 632}, {56, 506}, {57, 378}, {56, 881}, {56, 757}, {63, 648}}};
}  // namespace

// Values are matched by position, so kNone must hold the place of a missing praise. EyeShadow,
// Blush, Necklace and EarRing have no default sprite; their null member pointer has to be checked
// before use.
const std::array<MakeupCategory, MakeUpView::kTools> kMakeupCategories = {{
    {"Hair",
     {"MV_Use_Hair_", &Hair_Array, &MakeUpView::defaultHair, {404, 635}, "Hair_Particle"},
     {"MV_Thumb_Hair_", {244, 165}, 1.0f, &kHairColumn},
     {P::nice, P::perfect, P::wow, P::suitsperfect, kNone, P::thatsawesome, kNone}},
    {"EyeBall",
     {"MV_Use_Eyeball_", &EyeBall_Array, &MakeUpView::defaultEyeBall, {411, 616}, "EyeBall_Particle"},
     {"MV_Thumb_EyeBall_", {510, 158}, 0.9f, &kMakeupColumn},
     {P::thatsgreat, P::thatspretty, kNone, P::adorable, kNone, P::awesome, kNone}},
    {"EyeLash",
     {"MV_Use_EyeLash_", &EyeLash_Array, &MakeUpView::defaultEyeLash, {408, 627}, "EyeBall_Particle"},
     {"MV_Thumb_EyeLash_", {234, 172}, 0.9f, &kMakeupColumn},
     {P::cool, kNone, P::beautiful, kNone, P::youlookamazing, P::nice, kNone}},
    {"EyeShadow",
     {"MV_Use_EyeShadow_", &EyeShadow_Array, nullptr, {416, 621}, "EyeBall_Particle"},
     {"MV_Thumb_EyeShadow_", {503, 162}, 0.9f, &kMakeupColumn},
     {P::perfect, kNone, P::wow, kNone, P::suitsperfect, kNone, P::thatsawesome}},
    {"Blush",
     {"MV_Use_Blush_", &Blush_Array, nullptr, {409, 508}, "Blush_Particle"},
     {"MV_Thumb_Blush_", {266, 163}, 0.9f, &kMakeupColumn},
     {P::thatsgreat, kNone, P::thatspretty, kNone, P::adorable, P::awesome, kNone}},
    {"Lips",
     {"MV_Use_Lips_", &Lips_Array, &MakeUpView::defaultLips, {411, 443}, "Lips_Particle"},
     {"MV_Thumb_Lips_", {520, 169}, 0.9f, &kMakeupColumn},
     {P::cool, kNone, P::beautiful, P::youlookamazing, kNone, P::nice, kNone}},
    {"Necklace",
     {"MV_Use_Necklace_", &Necklace_Array, nullptr, {404, 169}, "Necklace_Particle"},
     {"MV_Thumb_Necklace_", {248, 176}, 1.0f, &kJewelleryColumn},
     {P::wow, kNone, P::suitsperfect, kNone, P::thatsawesome, kNone, P::thatsgreat}},
    // Earrings sparkle at the cheek: they share the blush burst.
    {"EarRing",
     {"MV_Use_EarRing_", &EarRing_Array, nullptr, {409, 455}, "Blush_Particle"},
     {"MV_Thumb_EarRing_", {506, 167}, 1.0f, &kJewelleryColumn},
     {P::thatspretty, P::adorable, kNone, P::awesome, kNone, P::cool, P::beautiful}},
}};
