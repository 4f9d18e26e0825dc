// Putting garments on: the touch handler, the per-category rules and the praise for each item.
#include "activities/dressup/dress_up_view.h"
#include "engine/action.h"
#include "look/look_state.h"

using namespace engine::act;

namespace {
constexpr float kChoiceLock = 0.5f;  // equals the flight, so nothing else starts mid-air
constexpr float kFlight = 0.5f;
constexpr float kVoiceDelay = 0.7f;
constexpr int kSelected = 254;
constexpr int kPlain = DressUpView::kItems + 1;
constexpr int kTop = 0, kBottom = 1, kDress = 2;  // by tool

// Layers a garment takes off the girl, or the plain choice brings back.
enum Cover : unsigned {
    DefaultTop = 1,
    DefaultBottom = 2,
    Tops = 4,
    Bottoms = 8,
    Dresses = 16,
};

struct Garment {
    engine::Vec2 worn;       // items 2–8, and item 1 unless `firstWorn` says otherwise; y before the tall-layout drop
    engine::Vec2 firstWorn;  // item 1
    unsigned covers;         // hidden while an item is worn, besides the category's other items
    unsigned plainShows;     // shown again by the plain choice
    const char* burstName;
    void (DressUpView::*burst)();
};
constexpr unsigned kDefaults = DefaultTop | DefaultBottom;
using V = DressUpView;
// By tool. Tops and bottoms take a dress off, a dress takes off the top and the bottom; the
// look state of the other categories is left alone.
constexpr Garment kGarments[DressUpView::kCategories] = {
    {{323, 641}, {323, 641}, DefaultTop | Dresses, DefaultTop, "Dress_Particle", &V::Dress_Particle},
    {{333, 458}, {329, 456}, DefaultBottom | Dresses, DefaultBottom, "Bottom_Particle", &V::Bottom_Particle},
    {{310, 569}, {310, 569}, kDefaults | Tops | Bottoms, kDefaults, "Dress_Particle", &V::Dress_Particle},
    {{574, 704}, {574, 704}, 0, 0, "Bracelet_Particle", &V::Bracelet_Particle},
    {{412, 836}, {412, 836}, 0, 0, "Dress_Particle", &V::Dress_Particle},
    {{358, 352}, {358, 352}, 0, 0, "Lengis_Particle", &V::Lengis_Particle},
    {{372, 214}, {372, 214}, 0, 0, "Shoes_Particle", &V::Shoes_Particle},
    {{311, 898}, {311, 898}, 0, 0, "HeadWear_Particle", &V::HeadWear_Particle},
    {{321, 893}, {321, 893}, 0, 0, "HeadWear_Particle", &V::HeadWear_Particle},
};

// The praise for items 1–8 of each category, by tool; none: sparkles only.
using enum Praise;
constexpr Praise kPraise[DressUpView::kCategories][DressUpView::kItems] = {
    {beautiful, none, none, cool, none, awesome, adorable, none},                  // Top
    {thatspretty, none, thatsgreat, none, thatsawesome, none, suitsperfect, wow},  // Bottom
    {perfect, none, nice, none, thatsawesome, none, thatsgreat, thatspretty},      // Dress
    {none, adorable, none, awesome, none, cool, none, beautiful},                  // Bracelet
    {wow, none, suitsperfect, none, thatsawesome, none, thatsgreat, none},         // Gloves
    {nice, none, none, perfect, none, wow, none, suitsperfect},                    // Lengis
    {thatsawesome, none, thatsgreat, none, thatspretty, none, adorable, none},     // Shoes
    {awesome, none, cool, none, beautiful, none, youlookamazing, nice},            // HeadWear
    {none, perfect, none, wow, none, suitsperfect, none, thatsgreat},              // Mask
};

bool atFullSize(const engine::Node* layer) { return layer->scaleX() == 1.0f && layer->scaleY() == 1.0f; }
bool gone(const engine::Node* layer) { return layer->scaleX() == 0.0f && layer->scaleY() == 0.0f; }
void vanishOnArrival(engine::Node* layer) { layer->runAction(sequence(delay(kFlight), scaleTo(0, 0))); }
void returnOnArrival(engine::Node* layer) { layer->runAction(sequence(delay(kFlight), scaleTo(0, 1.0f))); }
LookSlots& slotsOf(int category) { return *lookCategories[size_t(DressUpView::kFirstGarmentRow + category)].slots; }
}  // namespace

bool DressUpView::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    Eye_Rotate(touchLocation);
    if (selectTool()) return true;
    for (int c = 0; c < kCategories; ++c) {
        if (toolButtons[size_t(c)]->opacity() != kSelected) continue;
        for (int k = 1; k <= kPlain; ++k) {
            if (!thumbnails[size_t(c)][size_t(k - 1)]->boundingBox().containsPoint(touchLocation)) continue;
            choose(c, k);
            return true;
        }
    }
    return true;
}

std::vector<engine::Sprite*> DressUpView::layersOf(unsigned covers) {
    std::vector<engine::Sprite*> layers;
    if (covers & DefaultTop) layers.push_back(defaultTop);
    if (covers & DefaultBottom) layers.push_back(defaultBottom);
    const std::pair<Cover, int> rows[] = {{Tops, kTop}, {Bottoms, kBottom}, {Dresses, kDress}};
    for (const auto& [cover, category] : rows)
        if (covers & cover)
            layers.insert(layers.end(), garmentLayers(category).begin(), garmentLayers(category).begin() + kItems);
    return layers;
}

void DressUpView::choose(int category, int k) {
    EyeRotaionMethod();
    HoldTouchOFF(kChoiceLock);
    const bool wasChosen = chooseLook(slotsOf(category), kGarmentPlainSlot, k);
    // The look state alone cannot end the choice: a garment that another category's layers
    // took off (a top under a dress, say) still holds its 2, and the child must be able to
    // put it back on. Only what is already on show is left as it is.
    if (wasChosen && alreadyShown(category, k)) return;
    thumbnails[size_t(category)][size_t(k - 1)]->runAction(sequence(scaleTo(0.2f, 0.5f), scaleTo(0.2f, 1.0f)));
    if (k == kPlain)
        wearPlain(category);
    else
        wearItem(category, k);
}

bool DressUpView::alreadyShown(int category, int k) {
    const LayerRow& items = garmentLayers(category);
    if (k != kPlain) return atFullSize(items[size_t(k - 1)]);
    for (int item = 1; item <= kItems; ++item)
        if (!gone(items[size_t(item - 1)])) return false;
    for (engine::Sprite* layer : layersOf(kGarments[category].plainShows))
        if (!atFullSize(layer)) return false;
    return true;
}

void DressUpView::wearItem(int category, int k) {
    const Garment& garment = kGarments[category];
    const LayerRow& items = garmentLayers(category);
    for (int other = 1; other <= kItems; ++other)
        if (other != k) vanishOnArrival(items[size_t(other - 1)]);
    for (engine::Sprite* layer : layersOf(garment.covers)) vanishOnArrival(layer);
    engine::Sprite* item = items[size_t(k - 1)];
    item->setPosition(thumbnails[size_t(category)][size_t(k - 1)]->position());
    item->runAction(
        spawn(scaleTo(kFlight, 1.0f), moveTo(kFlight, figurePoint(k == 1 ? garment.firstWorn : garment.worn))));
    rewardAfter(kFlight, garment.burstName, garment.burst);
    schedulePraise(kPraise[category][k - 1], kVoiceDelay);
}

void DressUpView::wearPlain(int category) {
    const LayerRow& items = garmentLayers(category);
    for (int k = 1; k <= kItems; ++k) vanishOnArrival(items[size_t(k - 1)]);
    for (engine::Sprite* layer : layersOf(kGarments[category].plainShows)) returnOnArrival(layer);
}
