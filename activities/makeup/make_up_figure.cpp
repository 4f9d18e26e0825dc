#include "activities/makeup/make_up_categories.h"
#include "screens/blink.h"

using namespace makeup;

namespace {
// One layer of the bust, bottom to top: a default picture kept in a member, or the seven
// item layers of a category.
struct FigureLayer {
    const char* member;  // nullptr: the item layers of `category`
    engine::Sprite* MakeUpView::*slot;
    const char* picture;
    engine::Vec2 position;
    size_t category;
};
constexpr FigureLayer items(size_t category) { return {nullptr, nullptr, nullptr, {}, category}; }

// The body lies over the eyes, whose openings it leaves clear, so the pupils never cover the lids.
constexpr std::array<FigureLayer, 17> kFigure = {{
    {"eyeWhite", &MakeUpView::eyeWhite, "MV_Girl_eyewhitepart.png", {411, 618}, 0},
    {"defaultEyeBall", &MakeUpView::defaultEyeBall, "MV_EyeBall_default.png", {411, 616}, 0},
    items(EyeBall),
    {"girlBody", &MakeUpView::girlBody, "MV_Girl_Body.png", {384, 492}, 0},
    items(Blush),
    items(EyeShadow),
    {"eyeLine", &MakeUpView::eyeLine, "MV_Eyeline_default.png", {410, 618}, 0},
    {"defaultEyeLash", &MakeUpView::defaultEyeLash, "MV_Eyelash_default.png", {408, 627}, 0},
    items(EyeLash),
    {"eyeClose", &MakeUpView::eyeClose, "MV_Girl_EyeClose.png", {412, 627}, 0},
    {"eyeBrow", &MakeUpView::eyeBrow, "MV_Eye_Brow_Default.png", {413, 689}, 0},
    {"defaultLips", &MakeUpView::defaultLips, "MV_Lips_Default.png", {411, 443}, 0},
    items(Lips),
    {"defaultHair", &MakeUpView::defaultHair, "MV_Hair_Default.png", {404, 635}, 0},
    items(Hair),
    items(EarRing),
    items(Necklace),
}};
}  // namespace

void MakeUpView::CreateCharacter() {
    for (const FigureLayer& layer : kFigure) {
        if (layer.member) {
            engine::Sprite* sprite = addSprite(layer.member, layer.picture, designPoint(layer.position));
            sprite->setScale(fx(), fy());
            this->*layer.slot = sprite;
            continue;
        }
        const MakeupCategory& category = kMakeupCategories[layer.category];
        for (int k = 1; k <= kItems; ++k) {
            engine::Sprite* item = addSprite(memberName("useLayers", category.name, k).c_str(),
                                             numbered(category.look.itemPicture, k), kParked);
            item->setScale(0);
            useLayers[layer.category][size_t(k - 1)] = item;
        }
    }
    eyeHome = defaultEyeBall->position();
    std::vector<engine::Node*> eyeballs{defaultEyeBall};
    eyeballs.insert(eyeballs.end(), useLayers[EyeBall].begin(), useLayers[EyeBall].end());
    eyes = EyeTracker(std::move(eyeballs), eyeHome, 0.02f);
    startBlinking(*eyeClose);
}
