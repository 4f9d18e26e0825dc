// The standing girl: body, default clothes, the face in the makeup of the last makeup visit,
// and every garment waiting as a hidden layer.
#include <string>

#include "activities/dressup/dress_up_view.h"
#include "app/globals.h"
#include "look/look_state.h"
#include "screens/blink.h"

namespace {
constexpr float kEyeFactor = 0.007f;

// Rows of useLayers, in the look state's order.
using namespace look_row;
constexpr int None = -1;  // a layer of its own, not a row of items

struct FigureLayer {
    engine::Sprite* DressUpView::*member;  // a layer of its own; nullptr for a row of items
    const char* name;                      // the member's name, or the item pictures' stem
    const char* picture;                   // a layer of its own: its picture
    engine::Vec2 at;                       // a layer of its own: design point, y before the tall-layout drop
    int row;                               // a row of items: its useLayers row
    int z;
    engine::Sprite* DressUpView::*plain;  // a makeup row: the layer its plain look keeps
};

constexpr FigureLayer own(engine::Sprite* DressUpView::*member, const char* name, const char* picture,
                          engine::Vec2 at) {
    return {member, name, picture, at, None, 0, nullptr};
}
constexpr FigureLayer items(int row, const char* stem, int z = 0, engine::Sprite* DressUpView::*plain = nullptr) {
    return {nullptr, stem, nullptr, {}, row, z, plain};
}

constexpr engine::Vec2 kHead{318, 840};  // the face and every makeup overlay share it
using V = DressUpView;

// Bottom to top; layers of equal z draw in this order. Tops and dresses (2), gloves and
// headwear (3), bracelets, shoes and masks (5) stay over the makeup whatever is chosen.
constexpr FigureLayer kFigure[] = {
    own(&V::girlBody, "girlBody", "DV_Character_Body.png", {412, 559}),
    items(Dress, "Dress", 2),
    items(Lengis, "Lengis"),
    own(&V::defaultBottom, "defaultBottom", "DV_Character_Default_Bottom.png", {320, 538}),
    items(Bottom, "Bottom"),
    own(&V::defaultTop, "defaultTop", "DV_Character_Default_Top.png", {315, 697}),
    items(Top, "Top", 2),
    own(&V::eyeWhite, "eyeWhite", "DV_Girl_eyewhitepart.png", kHead),
    own(&V::defaultEyeBall, "defaultEyeBall", "DV_Girl_EyeBall_default.png", kHead),
    items(EyeBall, "Eyeball", 0, &V::defaultEyeBall),
    own(&V::face, "face", "DV_Character_Face.png", kHead),
    items(Blush, "Blush"),
    items(EyeShadow, "EyeShadow"),
    own(&V::eyeLine, "eyeLine", "DV_Eyeline_default.png", kHead),
    own(&V::defaultEyeLash, "defaultEyeLash", "DV_Eyelash_default.png", kHead),
    items(EyeLash, "EyeLash", 0, &V::defaultEyeLash),
    own(&V::eyeClose, "eyeClose", "DV_Girl_EyeClose.png", kHead),
    own(&V::eyeBrow, "eyeBrow", "DV_Eye_Brow_Default.png", kHead),
    own(&V::defaultLips, "defaultLips", "DV_Lips_Default.png", kHead),
    items(Lips, "Lips", 0, &V::defaultLips),
    own(&V::defaultHair, "defaultHair", "DV_Hair_Default.png", kHead),
    items(Hair, "Hair", 0, &V::defaultHair),
    items(EarRing, "EarRing"),
    items(Necklace, "Necklace"),
    items(Gloves, "Gloves", 3),
    items(Bracelet, "Bracelet", 5),
    items(Shoes, "Shoes", 5),
    items(HeadWear, "HeadWear", 3),
    items(Mask, "Mask", 5),
};
}  // namespace

engine::Vec2 DressUpView::figurePoint(engine::Vec2 design) { return {design.x * fx(), design.y * fy() - I5_Height}; }

std::string DressUpView::categoryName(int row) {
    const std::string name = lookCategories[size_t(row)].name;
    return name.substr(0, name.size() - std::string("_Array").size());
}

void DressUpView::CreateCharacter_Maintain_Makeup() {
    for (const FigureLayer& layer : kFigure) {
        if (layer.member) {
            engine::Sprite* sprite = addSprite(layer.name, layer.picture, figurePoint(layer.at), layer.z);
            sprite->setScale(fx(), fy());
            this->*layer.member = sprite;
            continue;
        }
        LayerRow& row = useLayers[size_t(layer.row)];
        const int count = lookCategories[size_t(layer.row)].plainSlot - 1;
        const std::string member = "useLayers." + categoryName(layer.row);
        for (int k = 1; k <= count; ++k) {
            const std::string number = std::to_string(k);
            row[size_t(k - 1)] =
                addSprite((member + "[" + number + "]").c_str(),
                          "DV_Use_" + std::string(layer.name) + "_" + number + ".png", kParked, layer.z);
            row[size_t(k - 1)]->setScale(0);
        }
        if (layer.row == int(EyeBall)) {
            eyeHome = defaultEyeBall->position();
            std::vector<engine::Node*> eyeballs{defaultEyeBall};
            eyeballs.insert(eyeballs.end(), row.begin(), row.begin() + count);
            eyes = EyeTracker(std::move(eyeballs), eyeHome, kEyeFactor);
        }
        if (layer.row < int(Top))  // the makeup rows come first in the look state's order
            wearMakeup(row, layer.plain ? this->*layer.plain : nullptr, layer.row);
    }
    startBlinking(*eyeClose);
}

// Shows what the makeup visit left, by the look state's reading rule; anything undecided
// keeps the plain look.
void DressUpView::wearMakeup(LayerRow& row, engine::Sprite* plainLayer, int category) {
    const int worn = wornSlot(*lookCategories[size_t(category)].slots, kMakeupPlainSlot);
    if (worn == 0) return;
    for (int k = 1; k < kMakeupPlainSlot; ++k) row[size_t(k - 1)]->setScale(0);
    if (plainLayer) plainLayer->setScale(worn == kMakeupPlainSlot ? 1.0f : 0.0f);
    if (worn == kMakeupPlainSlot) return;
    row[size_t(worn - 1)]->setScale(1.0f);
    row[size_t(worn - 1)]->setPosition(figurePoint(kHead));
}
