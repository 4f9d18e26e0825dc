// SPDX-License-Identifier: GPL-3.0-or-later
// Putting garments on: the touch handler, the per-category rules and the praise for each item.
#include "activities/dressup/dress_up_view.h"
#include "engine/actions/action.h"
#include "game/look_state.h"
#include "game/mark.h"
#include "game/numbered.h"
#include "look/touch_areas.h"

using namespace engine::act;

namespace {
constexpr float kChoiceLock = 0.5f;  // equals the flight, so nothing else starts mid-air
constexpr float kFlight = 0.5f;
constexpr float kVoiceDelay = 0.7f;
constexpr int kPlain = DressUpView::kItems + 1;

// The burst a worn item earns, by tool. What an item takes off the girl is the figure's to
// know; the look state of the categories it takes off is left alone.
constexpr const char* kBursts[DressUpView::kCategories] = {
    "Dress_Particle",  "Bottom_Particle", "Dress_Particle",    "Bracelet_Particle", "Dress_Particle",
    "Lengis_Particle", "Shoes_Particle",  "HeadWear_Particle", "HeadWear_Particle",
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
size_t lookRow(int category) { return size_t(DressUpView::kFirstGarmentRow + category); }
LookSlots& slotsOf(int category) { return *lookCategories[lookRow(category)].slots; }
}  // namespace

bool DressUpView::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    Eye_Rotate(touchLocation);
    if (selectTool()) return true;
    for (int c = 0; c < kCategories; ++c) {
        if (!hasMark(*toolButtons[size_t(c)], Mark::Selected)) continue;
        const std::vector<engine::Node*> tools(toolButtons.begin(), toolButtons.end());
        if (const int hit = touchedAmong(*this, thumbnailsOf(c), touchLocation, tools); hit >= 0) choose(c, hit + 1);
        return true;
    }
    return true;
}

void DressUpView::choose(int category, int k) {
    EyeRotaionMethod();
    HoldTouchOFF(kChoiceLock);
    const bool wasChosen = chooseLook(slotsOf(category), kGarmentPlainSlot, k);
    // The look state alone cannot end the choice: a garment that another category's layers
    // took off (a top under a dress, say) still holds its 2, and the child must be able to
    // put it back on. Only what is already on show is left as it is.
    if (wasChosen && alreadyShown(category, k)) return;
    numbered(thumbnails[size_t(category)], k)->runAction(sequence(scaleTo(0.2f, 0.5f), scaleTo(0.2f, 1.0f)));
    if (k == kPlain)
        wearPlain(category);
    else
        wearItem(category, k);
}

bool DressUpView::alreadyShown(int category, int k) {
    const StandingFigure::Items& items = garmentLayers(category);
    if (k != kPlain) return atFullSize(numbered(items, k));
    for (int item = 1; item <= kItems; ++item)
        if (!gone(numbered(items, item))) return false;
    for (engine::Sprite* layer : figure.plainLayers(lookRow(category)))
        if (!atFullSize(layer)) return false;
    return true;
}

void DressUpView::wearItem(int category, int k) {
    const StandingFigure::Items& items = garmentLayers(category);
    for (int other = 1; other <= kItems; ++other)
        if (other != k) vanishOnArrival(numbered(items, other));
    for (engine::Sprite* layer : figure.takenOffBy(lookRow(category))) vanishOnArrival(layer);
    engine::Sprite* item = numbered(items, k);
    item->setPosition(numbered(thumbnails[size_t(category)], k)->position());
    item->runAction(spawn(scaleTo(kFlight, 1.0f), moveTo(kFlight, figure.wornPoint(lookRow(category), k))));
    rewardAfter(kFlight, kBursts[category]);
    schedulePraise(numbered(kPraise[category], k), kVoiceDelay);
}

void DressUpView::wearPlain(int category) {
    const StandingFigure::Items& items = garmentLayers(category);
    for (int k = 1; k <= kItems; ++k) vanishOnArrival(numbered(items, k));
    for (engine::Sprite* layer : figure.plainLayers(lookRow(category))) returnOnArrival(layer);
}
