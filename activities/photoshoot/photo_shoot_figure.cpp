// The girl of the photo shoot, rebuilt from the whole look state: every item of every category
// exists as a hidden layer, and one layer per decided category is shown.
#include <cstdio>
#include <string>

#include "activities/photoshoot/photo_shoot_layout.h"
#include "activities/photoshoot/photo_shoot_view.h"
#include "app/globals.h"
#include "look/look_state.h"
#include "screens/blink.h"

namespace {
using FigureLayer = engine::Sprite* PhotoShoot_View::*;

// Rows of the look state, in its order (which is also the order the garments are put on).
using namespace look_row;
constexpr size_t kLookCount = look_row::kCount;
constexpr size_t kNone = kLookCount;

struct LookRule {
    LookSlots* slots;
    const char* name;     // in node names: useLayers.Top[2]
    const char* picture;  // %d is the slot
    int items;            // item slots 1 … items; the plain slot follows
    int z;
    float wornX, wornBaseY;            // the tall layout's I5_Height comes off the y
    float firstWornX, firstWornBaseY;  // slot 1, where it sits apart
    FigureLayer defaults[2];           // hidden while an item is worn, shown by the plain choice
    size_t alsoHides[2];               // categories whose items an item of this one takes off
};

constexpr LookRule kLooks[kLookCount] = {
    {&Hair_Array,
     "Hair",
     "DV_Use_Hair_%d.png",
     7,
     0,
     318,
     840,
     318,
     840,
     {&PhotoShoot_View::defaultHair},
     {kNone, kNone}},
    {&EyeBall_Array,
     "EyeBall",
     "DV_Use_Eyeball_%d.png",
     7,
     0,
     318,
     840,
     318,
     840,
     {&PhotoShoot_View::defaultEyeBall},
     {kNone, kNone}},
    {&EyeLash_Array,
     "EyeLash",
     "DV_Use_EyeLash_%d.png",
     7,
     0,
     318,
     840,
     318,
     840,
     {&PhotoShoot_View::defaultEyeLash},
     {kNone, kNone}},
    {&EyeShadow_Array, "EyeShadow", "DV_Use_EyeShadow_%d.png", 7, 0, 318, 840, 318, 840, {}, {kNone, kNone}},
    {&Blush_Array, "Blush", "DV_Use_Blush_%d.png", 7, 0, 318, 840, 318, 840, {}, {kNone, kNone}},
    {&Lips_Array,
     "Lips",
     "DV_Use_Lips_%d.png",
     7,
     0,
     318,
     840,
     318,
     840,
     {&PhotoShoot_View::defaultLips},
     {kNone, kNone}},
    {&Necklace_Array, "Necklace", "DV_Use_Necklace_%d.png", 7, 0, 318, 840, 318, 840, {}, {kNone, kNone}},
    {&EarRing_Array, "EarRing", "DV_Use_EarRing_%d.png", 7, 0, 318, 840, 318, 840, {}, {kNone, kNone}},
    {&Top_Array, "Top", "DV_Use_Top_%d.png", 8, 2, 323, 641, 323, 641, {&PhotoShoot_View::defaultTop}, {Dress, kNone}},
    {&Bottom_Array,
     "Bottom",
     "DV_Use_Bottom_%d.png",
     8,
     0,
     333,
     458,
     329,
     456,
     {&PhotoShoot_View::defaultBottom},
     {Dress, kNone}},
    {&Dress_Array,
     "Dress",
     "DV_Use_Dress_%d.png",
     8,
     2,
     310,
     569,
     310,
     569,
     {&PhotoShoot_View::defaultTop, &PhotoShoot_View::defaultBottom},
     {Top, Bottom}},
    {&Bracelet_Array, "Bracelet", "DV_Use_Bracelet_%d.png", 8, 5, 574, 704, 574, 704, {}, {kNone, kNone}},
    {&Gloves_Array, "Gloves", "DV_Use_Gloves_%d.png", 8, 3, 412, 836, 412, 836, {}, {kNone, kNone}},
    {&Lengis_Array, "Lengis", "DV_Use_Lengis_%d.png", 8, 0, 358, 352, 358, 352, {}, {kNone, kNone}},
    {&Shoes_Array, "Shoes", "DV_Use_Shoes_%d.png", 8, 5, 372, 214, 372, 214, {}, {kNone, kNone}},
    {&HeadWear_Array, "HeadWear", "DV_Use_HeadWear_%d.png", 8, 3, 311, 898, 311, 898, {}, {kNone, kNone}},
    {&Mask_Array, "Mask", "DV_Use_Mask_%d.png", 8, 5, 321, 893, 321, 893, {}, {kNone, kNone}},
};

// The figure back to front: a plain layer (scaled to the window at its place) or the items of a
// look. The garments come after all the makeup, unlike in dress-up, so they stack over the hair.
struct StackRow {
    FigureLayer layer;  // nullptr: the items of `look`
    const char* member;
    const char* picture;
    float x, baseY;
    size_t look;
};
constexpr StackRow plain(FigureLayer layer, const char* member, const char* picture, float x, float baseY) {
    return {layer, member, picture, x, baseY, kNone};
}
constexpr StackRow items(size_t look) { return {nullptr, nullptr, nullptr, 0, 0, look}; }

using V = PhotoShoot_View;
constexpr StackRow kStack[] = {
    plain(&V::girlBody, "girlBody", "DV_Character_Body.png", 412, 559),
    plain(&V::defaultBottom, "defaultBottom", "DV_Character_Default_Bottom.png", 320, 538),
    plain(&V::defaultTop, "defaultTop", "DV_Character_Default_Top.png", 315, 697),
    plain(&V::eyeWhite, "eyeWhite", "DV_Girl_eyewhitepart.png", 318, 840),
    plain(&V::defaultEyeBall, "defaultEyeBall", "DV_Girl_EyeBall_default.png", 318, 840),
    items(EyeBall),
    plain(&V::face, "face", "DV_Character_Face.png", 318, 840),
    items(Blush),
    items(EyeShadow),
    plain(&V::eyeLine, "eyeLine", "DV_Eyeline_default.png", 318, 840),
    plain(&V::defaultEyeLash, "defaultEyeLash", "DV_Eyelash_default.png", 318, 840),
    items(EyeLash),
    plain(&V::eyeClose, "eyeClose", "DV_Girl_EyeClose.png", 318, 840),
    plain(&V::eyeBrow, "eyeBrow", "DV_Eye_Brow_Default.png", 318, 840),
    plain(&V::defaultLips, "defaultLips", "DV_Lips_Default.png", 318, 840),
    items(Lips),
    plain(&V::defaultHair, "defaultHair", "DV_Hair_Default.png", 318, 840),
    items(Hair),
    items(EarRing),
    items(Necklace),
    items(Dress),
    items(Lengis),
    items(Bottom),
    items(Top),
    items(Gloves),
    items(Bracelet),
    items(Shoes),
    items(HeadWear),
    items(Mask),
};

engine::Vec2 tall(float x, float baseY) { return {x, baseY - float(I5_Height)}; }
}  // namespace

void PhotoShoot_View::CreateCharacter_Maintain_Makeup_Dressup() {
    for (const StackRow& row : kStack) {
        if (row.layer) {
            engine::Sprite* layer = addSprite(row.member, row.picture, tall(row.x, row.baseY));
            layer->setScale(fx(), fy());
            this->*row.layer = layer;
            continue;
        }
        createItems(row.look);
        if (row.look == EyeBall) eyeHome = defaultEyeBall->position();
        // Makeup goes on as soon as its layers exist; garments once the whole figure stands.
        if (row.look < Top) wearLook(row.look);
    }
    for (size_t look = Top; look < kLookCount; ++look) wearLook(look);

    std::vector<engine::Node*> eyeballs{defaultEyeBall};
    for (int k = 1; k <= kLooks[EyeBall].items; ++k) eyeballs.push_back(useLayers[EyeBall][size_t(k - 1)]);
    eyes_ = EyeTracker(std::move(eyeballs), eyeHome, 0.007f);
    startBlinking(*eyeClose);
}

void PhotoShoot_View::createItems(size_t look) {
    const LookRule& rule = kLooks[look];
    for (int k = 1; k <= rule.items; ++k) {
        char picture[64];
        std::snprintf(picture, sizeof picture, rule.picture, k);
        const std::string member = std::string("useLayers.") + rule.name + "[" + std::to_string(k) + "]";
        engine::Sprite* layer = addSprite(member.c_str(), picture, kParked, rule.z);
        layer->setScale(0);
        useLayers[look][size_t(k - 1)] = layer;
    }
}

// A decided item is worn (scale 1 at its place) with its siblings, its category's plain layers
// and whatever it cannot be worn with taken off; a decided plain slot brings the plain layers
// back. An undecided category stays as built.
void PhotoShoot_View::wearLook(size_t look) {
    const LookRule& rule = kLooks[look];
    const int plainSlot = rule.items + 1;
    const int worn = wornSlot(*rule.slots, plainSlot);
    if (worn == 0) return;
    const bool item = worn != plainSlot;
    for (FigureLayer defaultLayer : rule.defaults)
        if (defaultLayer) (this->*defaultLayer)->setScale(item ? 0.0f : 1.0f);
    for (int k = 1; k <= rule.items; ++k) {
        engine::Sprite* layer = useLayers[look][size_t(k - 1)];
        if (k != worn) {
            layer->setScale(0);
            continue;
        }
        layer->setScale(1.0f);
        layer->setPosition(k == 1 ? tall(rule.firstWornX, rule.firstWornBaseY) : tall(rule.wornX, rule.wornBaseY));
    }
    if (!item) return;
    for (size_t other : rule.alsoHides) {
        if (other == kNone) continue;
        for (int k = 1; k <= kLooks[other].items; ++k) useLayers[other][size_t(k - 1)]->setScale(0);
    }
}
