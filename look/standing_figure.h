// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "game/look_state.h"

// One layer of a figure, bottom to top: a picture of its own, kept in a member of `Owner`, or
// the item layers of a look category. The standing girl and makeup's bust are tables of these.
template <class Owner>
struct FigureLayer {
    engine::Sprite* Owner::*own;  // nullptr: the item layers of `category`
    const char* name;             // own: the member's node name
    const char* picture;          // own: its picture; items: the stem of "DV_Use_<stem>_<k>.png"
    engine::Vec2 point;           // own: its design point
    size_t category;              // items: the look row
    int z;
};

// "Hair", "Top": a look category's name as its nodes use it (the array's name without "_Array").
std::string lookName(size_t category);

// The standing girl of dress-up and the photo shoot: body, default clothes and face, and every
// item of every look category waiting as a hidden layer. Each scene stacks the same layers in
// its own order.
class StandingFigure {
public:
    // The layers, by name; a scene's order lists them bottom to top.
    enum Layer : size_t {
        Body,
        DefaultBottom,
        DefaultTop,
        EyeWhite,
        DefaultEyeBall,
        Eyeballs,
        Face,
        Blushes,
        EyeShadows,
        EyeLine,
        DefaultEyeLash,
        EyeLashes,
        EyeClose,
        EyeBrow,
        DefaultLips,
        Lips,
        DefaultHair,
        Hairs,
        EarRings,
        Necklaces,
        Dresses,
        Lengis,
        Bottoms,
        Tops,
        Gloves,
        Bracelets,
        Shoes,
        HeadWear,
        Masks,
        kLayers
    };
    using Items = std::array<engine::Sprite*, 8>;  // entry k − 1 holds item k
    using Place = engine::Vec2 (*)(engine::Vec2 design);
    static constexpr float kEyeFactor = 0.007f;  // how far the pupils follow the finger

    // Adds every layer to `parent` in `order`; `place` puts a design point on the screen.
    void build(engine::Node& parent, std::span<const Layer, kLayers> order, Place place);
    // Shows what the look state decided, by its reading rule; undecided categories stay as built.
    void wear(const std::array<LookCategory, look_row::kCount>& look);
    // Where item k of a category sits once worn.
    engine::Vec2 wornPoint(size_t category, int k) const;
    // The plain layers a category's items hide and its plain choice shows.
    std::vector<engine::Sprite*> plainLayers(size_t category) const;
    // What an item of a category takes off besides its siblings: the plain layers, and the
    // items of the categories it cannot be worn with.
    std::vector<engine::Sprite*> takenOffBy(size_t category) const;
    // The eyeball layers, the default first, for an EyeTracker.
    std::vector<engine::Node*> eyeballs() const;

    engine::Sprite* girlBody = nullptr;
    engine::Sprite* defaultBottom = nullptr;
    engine::Sprite* defaultTop = nullptr;
    engine::Sprite* eyeWhite = nullptr;
    engine::Sprite* defaultEyeBall = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* eyeLine = nullptr;
    engine::Sprite* defaultEyeLash = nullptr;
    engine::Sprite* eyeClose = nullptr;
    engine::Sprite* eyeBrow = nullptr;
    engine::Sprite* defaultLips = nullptr;
    engine::Sprite* defaultHair = nullptr;
    // One row per look category, in the look state's order.
    std::array<Items, look_row::kCount> useLayers{};

private:
    void wearLook(size_t category, const LookSlots& slots);
    Place place_ = nullptr;
};
