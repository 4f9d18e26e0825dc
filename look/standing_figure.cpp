// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/standing_figure.h"

#include "game/globals.h"
#include "game/numbered.h"
#include "screens/screen.h"

using namespace look_row;

namespace {
using F = StandingFigure;
using Row = FigureLayer<StandingFigure>;

constexpr engine::Vec2 kHead{318, 840};  // the face and every makeup overlay share it

constexpr Row own(engine::Sprite* F::*member, const char* name, const char* picture, engine::Vec2 at) {
    return {member, name, picture, at, 0, 0};
}
constexpr Row items(size_t category, const char* stem, int z = 0) { return {nullptr, nullptr, stem, {}, category, z}; }

// By layer. Tops and dresses (2), gloves and headwear (3), bracelets, shoes and masks (5) stay
// over the makeup whatever is chosen.
constexpr std::array<Row, F::kLayers> kLayerRows = {{
    own(&F::girlBody, "girlBody", "DV_Character_Body.png", {412, 559}),
    own(&F::defaultBottom, "defaultBottom", "DV_Character_Default_Bottom.png", {320, 538}),
    own(&F::defaultTop, "defaultTop", "DV_Character_Default_Top.png", {315, 697}),
    own(&F::eyeWhite, "eyeWhite", "DV_Girl_eyewhitepart.png", kHead),
    own(&F::defaultEyeBall, "defaultEyeBall", "DV_Girl_EyeBall_default.png", kHead),
    items(EyeBall, "Eyeball"),
    own(&F::face, "face", "DV_Character_Face.png", kHead),
    items(Blush, "Blush"),
    items(EyeShadow, "EyeShadow"),
    own(&F::eyeLine, "eyeLine", "DV_Eyeline_default.png", kHead),
    own(&F::defaultEyeLash, "defaultEyeLash", "DV_Eyelash_default.png", kHead),
    items(EyeLash, "EyeLash"),
    own(&F::eyeClose, "eyeClose", "DV_Girl_EyeClose.png", kHead),
    own(&F::eyeBrow, "eyeBrow", "DV_Eye_Brow_Default.png", kHead),
    own(&F::defaultLips, "defaultLips", "DV_Lips_Default.png", kHead),
    items(Lips, "Lips"),
    own(&F::defaultHair, "defaultHair", "DV_Hair_Default.png", kHead),
    items(Hair, "Hair"),
    items(EarRing, "EarRing"),
    items(Necklace, "Necklace"),
    items(Dress, "Dress", 2),
    items(Lengis, "Lengis"),
    items(Bottom, "Bottom"),
    items(Top, "Top", 2),
    items(Gloves, "Gloves", 3),
    items(Bracelet, "Bracelet", 5),
    items(Shoes, "Shoes", 5),
    items(HeadWear, "HeadWear", 3),
    items(Mask, "Mask", 5),
}};

constexpr size_t kNone = kCount;
// What wearing an item of a category does besides showing it, by look row.
struct Wearing {
    engine::Vec2 worn;                // items 2 … and item 1 unless `firstWorn` says otherwise
    engine::Vec2 firstWorn;           // item 1
    engine::Sprite* F::*defaults[2];  // hidden while an item is worn, shown by the plain choice
    size_t alsoTakesOff[2];           // categories whose items an item of this one takes off
};
constexpr Wearing makeup(engine::Sprite* F::*plain = nullptr) { return {kHead, kHead, {plain}, {kNone, kNone}}; }
constexpr Wearing garment(engine::Vec2 worn) { return {worn, worn, {}, {kNone, kNone}}; }
// Tops and bottoms take a dress off, a dress takes off the top and the bottom.
constexpr std::array<Wearing, kCount> kWearing = {{
    makeup(&F::defaultHair),
    makeup(&F::defaultEyeBall),
    makeup(&F::defaultEyeLash),
    makeup(),
    makeup(),
    makeup(&F::defaultLips),
    makeup(),
    makeup(),
    {{323, 641}, {323, 641}, {&F::defaultTop}, {Dress, kNone}},
    {{333, 458}, {329, 456}, {&F::defaultBottom}, {Dress, kNone}},
    {{310, 569}, {310, 569}, {&F::defaultTop, &F::defaultBottom}, {Top, Bottom}},
    garment({574, 704}),
    garment({412, 836}),
    garment({358, 352}),
    garment({372, 214}),
    garment({311, 898}),
    garment({321, 893}),
}};

int itemCount(size_t category) { return lookCategories[category].plainSlot - 1; }
}  // namespace

std::string lookName(size_t category) {
    const std::string name = lookCategories[category].name;
    return name.substr(0, name.size() - std::string("_Array").size());
}

void StandingFigure::build(engine::Node& parent, std::span<const Layer, kLayers> order, Place place) {
    place_ = place;
    for (Layer layer : order) {
        const Row& row = kLayerRows[layer];
        if (row.own) {
            engine::Sprite* sprite = addNamedSprite(parent, row.name, row.picture, place(row.point));
            sprite->setScale(fx(), fy());
            this->*row.own = sprite;
            continue;
        }
        const std::string member = "useLayers." + lookName(row.category);
        for (int k = 1; k <= itemCount(row.category); ++k) {
            const std::string number = std::to_string(k);
            engine::Sprite* item =
                addNamedSprite(parent, (member + "[" + number + "]").c_str(),
                               "DV_Use_" + std::string(row.picture) + "_" + number + ".png", kParked, row.z);
            item->setScale(0);
            numbered(useLayers[row.category], k) = item;
        }
    }
}

void StandingFigure::wear(const std::array<LookCategory, kCount>& look) {
    for (size_t category = 0; category < kCount; ++category) wearLook(category, *look[category].slots);
}

// A decided item is worn (scale 1 at its place) with its siblings, its category's plain layers
// and whatever it cannot be worn with taken off; a decided plain slot brings the plain layers
// back. An undecided category stays as built.
void StandingFigure::wearLook(size_t category, const LookSlots& slots) {
    const int items = itemCount(category);
    const int worn = wornSlot(slots, items + 1);
    if (worn == 0) return;
    const bool item = worn != items + 1;
    for (engine::Sprite* plain : plainLayers(category)) plain->setScale(item ? 0.0f : 1.0f);
    for (int k = 1; k <= items; ++k) {
        engine::Sprite* layer = numbered(useLayers[category], k);
        if (k != worn) {
            layer->setScale(0);
            continue;
        }
        layer->setScale(1.0f);
        layer->setPosition(wornPoint(category, k));
    }
    if (!item) return;
    for (engine::Sprite* layer : takenOffBy(category)) layer->setScale(0);
}

std::vector<engine::Sprite*> StandingFigure::plainLayers(size_t category) const {
    std::vector<engine::Sprite*> layers;
    for (engine::Sprite* F::*plain : kWearing[category].defaults)
        if (plain) layers.push_back(this->*plain);
    return layers;
}

std::vector<engine::Sprite*> StandingFigure::takenOffBy(size_t category) const {
    std::vector<engine::Sprite*> layers = plainLayers(category);
    for (size_t other : kWearing[category].alsoTakesOff)
        if (other != kNone)
            layers.insert(layers.end(), useLayers[other].begin(), useLayers[other].begin() + itemCount(other));
    return layers;
}

engine::Vec2 StandingFigure::wornPoint(size_t category, int k) const {
    const Wearing& wearing = kWearing[category];
    return place_(k == 1 ? wearing.firstWorn : wearing.worn);
}

std::vector<engine::Node*> StandingFigure::eyeballs() const {
    std::vector<engine::Node*> layers{defaultEyeBall};
    layers.insert(layers.end(), useLayers[EyeBall].begin(), useLayers[EyeBall].begin() + itemCount(EyeBall));
    return layers;
}
