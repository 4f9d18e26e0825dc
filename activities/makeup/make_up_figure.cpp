// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/makeup/make_up_categories.h"
#include "game/numbered.h"
#include "look/standing_figure.h"
#include "screens/blink.h"

using namespace makeup;

namespace {
using BustLayer = FigureLayer<MakeUpView>;
// Entries made here carry a member pointer, and their category of 0 is never read. Entries from
// items() leave the pointer null, which is how CreateCharacter tells the two kinds apart.
constexpr BustLayer own(engine::Sprite* MakeUpView::*member, const char* name, const char* picture, engine::Vec2 at) {
    return {member, name, picture, at, 0, 0};
}
constexpr BustLayer items(size_t category) { return {nullptr, nullptr, nullptr, {}, category, 0}; }

// The body lies over the eyes, whose openings it leaves clear, so the pupils never cover the lids.
constexpr std::array<BustLayer, 17> kFigure = {{
    own(&MakeUpView::eyeWhite, "eyeWhite", "MV_Girl_eyewhitepart.png", {411, 618}),
    own(&MakeUpView::defaultEyeBall, "defaultEyeBall", "MV_EyeBall_default.png", {411, 616}),
    items(EyeBall),
    own(&MakeUpView::girlBody, "girlBody", "MV_Girl_Body.png", {384, 492}),
    items(Blush),
    items(EyeShadow),
    own(&MakeUpView::eyeLine, "eyeLine", "MV_Eyeline_default.png", {410, 618}),
    own(&MakeUpView::defaultEyeLash, "defaultEyeLash", "MV_Eyelash_default.png", {408, 627}),
    items(EyeLash),
    own(&MakeUpView::eyeClose, "eyeClose", "MV_Girl_EyeClose.png", {412, 627}),
    own(&MakeUpView::eyeBrow, "eyeBrow", "MV_Eye_Brow_Default.png", {413, 689}),
    own(&MakeUpView::defaultLips, "defaultLips", "MV_Lips_Default.png", {411, 443}),
    items(Lips),
    own(&MakeUpView::defaultHair, "defaultHair", "MV_Hair_Default.png", {404, 635}),
    items(Hair),
    items(EarRing),
    items(Necklace),
}};
}  // namespace

// Walks kFigure from bottom to top, so the order of the table is the order in which sprites are
// added. A single-sprite entry is stored through its member pointer, while an items entry expands
// into seven sprites: items(Lips) fills useLayers[Lips] at positions 0–6.
void MakeUpView::CreateCharacter() {
    for (const BustLayer& layer : kFigure) {
        if (layer.own) {
            engine::Sprite* sprite = addSprite(layer.name, layer.picture, designPoint(layer.point));
            sprite->setScale(fx(), fy());
            this->*layer.own = sprite;
            continue;
        }
        const MakeupCategory& category = kMakeupCategories[layer.category];
        for (int k = 1; k <= kItems; ++k) {
            // Item layers wait parked at scale 0. choose() gives a layer its scale and worn
            // position only when the item is picked, so nothing here needs to place it.
            engine::Sprite* item = addSprite(memberName("useLayers", category.name, k).c_str(),
                                             numberedPicture(category.look.itemPicture, k), kParked);
            item->setScale(0);
            numbered(useLayers[layer.category], k) = item;
        }
    }
    // This has to follow the loop, because defaultEyeBall is null until its entry has been built.
    // The default eyeball and all seven item eyeballs go to one tracker with one home, so
    // whichever is showing follows the touch.
    eyeHome = defaultEyeBall->position();
    std::vector<engine::Node*> eyeballs{defaultEyeBall};
    eyeballs.insert(eyeballs.end(), useLayers[EyeBall].begin(), useLayers[EyeBall].end());
    eyes = EyeTracker(std::move(eyeballs), eyeHome, 0.02f);
    startBlinking(*eyeClose);
}
