// SPDX-License-Identifier: GPL-3.0-or-later
// The three face masks: painted by erasing a snapshot of the bare face that lies over the
// mask, counted by 94 hidden points, and rinsed off with the page's shower.
#include <algorithm>
#include <cmath>
#include <vector>

#include "activities/spa/spa_layout.h"
#include "activities/spa/spa_view.h"
#include "game/mark.h"

using spa::parked;
using spa::scaled;

namespace {
// A mask being painted and a finished one show their marks; a hidden point the brush
// has passed is dimmed.
constexpr Mark kPainting = Mark::Usable, kFinished = Mark::Selected, kCovered = Mark::Dimmed;
constexpr int kRinseStep = 5, kRinseEnd = 50;
}  // namespace

struct Spa_View::MaskRow {
    int brush;
    int shower;
    engine::Sprite* Spa_View::*mask;
    const char* picture;
    bool cleansSpot;  // finishing it takes the dirty spot away for good
};

const std::array<Spa_View::MaskRow, 3> Spa_View::kMasks = {{
    {3, 4, &Spa_View::orangeMask, "SV_Girl_Orange_Mask.png", false},
    {7, 8, &Spa_View::greenMask, "SV_Girl_Green_Mask.png", true},
    {15, 16, &Spa_View::purpleMask, "SV_Girl_Purple_Mask.png", false},
}};

const Spa_View::MaskRow& Spa_View::maskOf(int tool) const {
    for (const MaskRow& row : kMasks)
        if (row.brush == tool || row.shower == tool) return row;
    return kMasks[0];  // not reached: only the mask tools ask
}

engine::Sprite* Spa_View::maskSprite(const MaskRow& mask) const { return this->*mask.mask; }

Spa_View::MaskStage& Spa_View::stageOf(const MaskRow& mask) { return state.masks[size_t(&mask - kMasks.data())]; }

// Painting and painted show their marks; rinsing fades from there, and bare is unseen.
void Spa_View::setMaskStage(const MaskRow& mask, MaskStage stage) {
    stageOf(mask) = stage;
    engine::Sprite* sprite = maskSprite(mask);
    switch (stage) {
        case MaskStage::Bare:
            sprite->setOpacity(0);
            sprite->setVisible(false);
            break;
        case MaskStage::Painting:
            sprite->setPicture(mask.picture);
            sprite->setVisible(true);
            setMark(*sprite, kPainting);
            break;
        case MaskStage::Painted: setMark(*sprite, kFinished); break;
        case MaskStage::Rinsing: break;
    }
}

void Spa_View::clearMasks() {
    for (const MaskRow& mask : kMasks) setMaskStage(mask, MaskStage::Bare);
}

int Spa_View::coveredPoints() const {
    return int(std::count(state.pointsCovered.begin(), state.pointsCovered.end(), true));
}

void Spa_View::pickBrush(int tool) {
    collider->setPosition(inHand(tool)->position() + scaled(-30, 80));
    const MaskRow& mask = maskOf(tool);
    const MaskStage stage = stageOf(mask);
    if (stage == MaskStage::Painting || stage == MaskStage::Painted) return;  // the painting goes on
    ResetAll();
    setMaskStage(mask, MaskStage::Painting);
    // The bare face, drawn over the mask: the brush erases it where the mask is to show.
    characterLayer->setScaleY(1.0f);
    faceSnapshot->begin();
    faceSnapshot->drawNode(*characterLayer, engine::Affine{});
    faceSnapshot->end();
    characterLayer->setVisible(false);
    after(0.000001f, "Layer_Scale", &Spa_View::Layer_Scale);
}

void Spa_View::dragBrush(int tool) {
    startLoopSound("Mask Apply.mp3");
    engine::Sprite* brush = inHand(tool);
    brush->setPosition(touchLocation + engine::Vec2{0, 30});
    collider->setPosition(brush->position() + scaled(-65, 45));
    eraseStroke(previousTouchLocation, touchLocation);
    for (size_t k = 0; k < hiddenPointMarks.size(); ++k) {
        if (state.pointsCovered[k] || !meets(hiddenPointMarks[k])) continue;
        setMark(*hiddenPointMarks[k], kCovered);
        state.pointsCovered[k] = true;
    }
    const MaskRow& mask = maskOf(tool);
    if (coveredPoints() < int(hiddenPointMarks.size()) || stageOf(mask) != MaskStage::Painting) return;
    EyeBlink();
    setMaskStage(mask, MaskStage::Painted);
    if (mask.cleansSpot) dirtySpot->setScale(0);
    burst(kTreatmentBurst);
    faceSnapshot->clear({0, 0, 0, 0});  // the whole mask shows
    state.toolInHand = 0;
    collider->setPosition(parked());
    returnTool(tool);
}

// One dot a point along the segment, under the brush's tip, replacing the snapshot's pixels
// with clear ones. The dots are drawn as the few bands their union makes, the same pixels to
// the whole point: the software renderer's fill costs per row, so 60 dots of 32 rows each would
// cost half a millisecond, while their union is rarely 100 rows high.
void Spa_View::eraseStroke(engine::Vec2 from, engine::Vec2 to) {
    if (!strokeDot_) {
        strokeDot_ = std::make_unique<engine::Sprite>("CloseNormal.png");
        strokeDot_->setBlend(engine::Blend::Replace);
        strokeDot_->setOpacity(0);
    }
    const engine::Size picture = strokeDot_->contentSize();
    const engine::Vec2 half{picture.width * 0.8f * fx() / 2, picture.height * 0.8f * fy() / 2};
    const engine::Vec2 along = from - to;
    const float distance = std::hypot(along.x, along.y);
    struct Dot {
        float left, right, bottom, top;
    };
    std::vector<Dot> dots;
    std::vector<float> edges;
    for (int i = 0; distance > 1 && float(i) < distance; ++i) {
        const engine::Vec2 c = to + along * (float(i) / distance) + scaled(-65, 65);
        dots.push_back(
            {std::floor(c.x - half.x), std::ceil(c.x + half.x), std::floor(c.y - half.y), std::ceil(c.y + half.y)});
        edges.push_back(dots.back().bottom);
        edges.push_back(dots.back().top);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Dot> bands;
    for (size_t k = 0; k + 1 < edges.size(); ++k) {
        // Consecutive dots overlap, so the dots covering a band make one run across it.
        Dot band{1e30f, -1e30f, edges[k], edges[k + 1]};
        for (const Dot& dot : dots) {
            if (dot.bottom > band.bottom || dot.top < band.top) continue;
            band.left = std::min(band.left, dot.left);
            band.right = std::max(band.right, dot.right);
        }
        if (band.left >= band.right) continue;
        if (!bands.empty() && bands.back().left == band.left && bands.back().right == band.right &&
            bands.back().top == band.bottom)
            bands.back().top = band.top;
        else
            bands.push_back(band);
    }
    faceSnapshot->begin();
    for (const Dot& band : bands) {
        strokeDot_->setScale((band.right - band.left) / picture.width, (band.top - band.bottom) / picture.height);
        strokeDot_->setPosition((band.left + band.right) / 2, (band.bottom + band.top) / 2);
        faceSnapshot->drawNode(*strokeDot_, engine::Affine{});
    }
    faceSnapshot->end();
}

void Spa_View::dragMaskShower(int tool) {
    placeShower(tool);
    const MaskRow& mask = maskOf(tool);
    engine::Sprite* sprite = maskSprite(mask);
    if (!meets(faceCentreTarget) || stageOf(mask) == MaskStage::Bare) return;
    if (sprite->opacity() > kRinseEnd) {
        setMaskStage(mask, MaskStage::Rinsing);
        sprite->setOpacity(sprite->opacity() - kRinseStep);
        return;
    }
    EyeBlink();
    setMaskStage(mask, MaskStage::Bare);
    showerSpray->setPosition(parked());
    inHand(tool)->setZOrder(100);
    burst(kTreatmentBurst);
    state.toolInHand = 0;
    returnTool(tool);
}
