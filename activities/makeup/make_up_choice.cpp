#include "activities/makeup/make_up_categories.h"
#include "engine/actions/action.h"
#include "game/mark.h"
#include "game/numbered.h"

using namespace engine::act;
using namespace makeup;

void MakeUpView::chooseThumbnail() {
    for (size_t c = 0; c < kMakeupCategories.size(); ++c) {
        // Only the selected category's thumbnails answer, even where boxes overlap.
        if (!hasMark(*toolButtons[c], Mark::Selected)) continue;
        for (int k = 1; k <= kThumbnails; ++k) {
            if (!numbered(thumbnails[c], k)->boundingBox().containsPoint(touchLocation)) continue;
            choose(c, k);
            return;
        }
    }
}

void MakeUpView::choose(size_t category, int k) {
    const MakeupCategory& row = kMakeupCategories[category];
    const bool plain = k == kMakeupPlainSlot;
    EyeRotaionMethod();
    HoldTouchOFF(0.5f);
    if (chooseLook(*row.look.slots, kMakeupPlainSlot, k)) return;  // already worn

    numbered(thumbnails[category], k)
        ->runAction(sequence(scaleTo(0.2f, 0.5f), scaleTo(0.2f, row.panel.thumbnailScale)));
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
    if (plain) return;  // the plain look earns no praise
    schedulePraise(numbered(row.praise, k), 0.5f);
    burst(row.look.burst);
}
