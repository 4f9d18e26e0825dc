// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/makeup/make_up_categories.h"
#include "engine/actions/action.h"
#include "game/mark.h"
#include "game/numbered.h"
#include "look/touch_areas.h"

using namespace engine::act;
using namespace makeup;

// Only the selected category's thumbnails answer, even where boxes overlap.
std::vector<engine::Node*> MakeUpView::selectedThumbnails() const {
    // The marks on the tools decide which category is open, so no separate field can drift out of
    // step; with no tool marked Selected the list is empty.
    for (size_t c = 0; c < kMakeupCategories.size(); ++c)
        if (hasMark(*toolButtons[c], Mark::Selected)) return {thumbnails[c].begin(), thumbnails[c].end()};
    return {};
}

void MakeUpView::chooseThumbnail() {
    for (size_t c = 0; c < kMakeupCategories.size(); ++c) {
        if (!hasMark(*toolButtons[c], Mark::Selected)) continue;
        const std::vector<engine::Node*> own(thumbnails[c].begin(), thumbnails[c].end());
        const std::vector<engine::Node*> tools(toolButtons.begin(), toolButtons.end());
        // A hit is a position in `own`, negative on a miss, while choose() counts from 1: position
        // 2 becomes item 3 and position 7 becomes 8, the plain look.
        if (const int hit = touchedAmong(*this, own, touchLocation, tools); hit >= 0) choose(c, hit + 1);
        return;
    }
}

void MakeUpView::choose(size_t category, int k) {
    const MakeupCategory& row = kMakeupCategories[category];
    const bool plain = k == kMakeupPlainSlot;
    EyeRotaionMethod();
    HoldTouchOFF(0.5f);
    // The eyes glide home and touch pauses before this test, so a repeated choice still gets those
    // two but no pop, praise or burst.
    if (chooseLook(*row.look.slots, kMakeupPlainSlot, k)) return;  // already worn

    numbered(thumbnails[category], k)
        ->runAction(sequence(scaleTo(0.2f, 0.5f), scaleTo(0.2f, row.panel.thumbnailScale)));
    // With k at 8 no item matches, so all seven layers go to scale 0 and the default layer, where
    // the category has one, comes back below.
    for (int item = 1; item <= kItems; ++item) {
        engine::Sprite* layer = numbered(useLayers[category], item);
        if (item != k) {
            layer->setScale(0);  // taken off where it stands
            continue;
        }
        layer->setScale(1.0f);
        layer->setPosition(designPoint(row.look.wornAt));
    }
    if (row.look.defaultLayer) (this->*row.look.defaultLayer)->setScale(plain ? 1.0f : 0.0f);
    // This return also keeps the praise lookup in range, since that array holds entries for items
    // 1–7 and none for 8.
    if (plain) return;  // the plain look earns no praise
    schedulePraise(numbered(row.praise, k), 0.5f);
    burst(row.look.burst);
}
