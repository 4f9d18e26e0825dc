// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "activities/makeup/make_up_view.h"
#include "game/globals.h"
#include "game/look_state.h"
#include "screens/rewards.h"

namespace makeup {
// The rows of the category table, by name.
enum : size_t { Hair, EyeBall, EyeLash, EyeShadow, Blush, Lips, Necklace, EarRing };

// A design point scaled to the window; the shelf along the bottom also sits lower in the tall layout.
inline engine::Vec2 designPoint(engine::Vec2 p, bool onTheShelf = false) {
    return {p.x * fx(), p.y * fy() - (onTheShelf ? float(I5_Height) : 0.0f)};
}

// A numbered picture, e.g. numberedPicture("MV_Use_Hair_", 3) is "MV_Use_Hair_3.png".
inline std::string numberedPicture(const char* prefix, int k) { return prefix + std::to_string(k) + ".png"; }
// A numbered member's node name, e.g. "thumbnails.Hair[3]".
inline std::string memberName(const char* member, const char* category, int k) {
    return std::string(member) + "." + category + "[" + std::to_string(k) + "]";
}
}  // namespace makeup

// Everything the makeup scene knows about one category, in tool order (tool k is row k − 1).
struct MakeupCategory {
    const char* name;  // names its nodes: thumbnails.Hair[3], useLayers.Hair[3]
    // What wearing an item changes.
    struct Look {
        const char* itemPicture;  // prefix of "…_%d.png"
        LookSlots* slots;
        engine::Sprite* MakeUpView::*defaultLayer;  // nullptr: the plain look has no layer of its own
        engine::Vec2 wornAt;
        const char* burst;  // the sparkle burst an item earns
    } look;
    // Where the category sits on the panels.
    struct Panel {
        const char* thumbnailPicture;  // prefix of "…_%d.png"
        engine::Vec2 toolAt;           // y before the tall layout's correction
        float thumbnailScale;          // when shown, and where a pop ends
        const std::array<engine::Vec2, MakeUpView::kThumbnails>* thumbnailAt;
    } panel;
    std::array<Praise, MakeUpView::kItems> praise;  // items 1–7; Praise::none sparkles only
};
extern const std::array<MakeupCategory, MakeUpView::kTools> kMakeupCategories;
