// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/eye_tracker.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "game/globals.h"

using namespace engine::act;

EyeTracker::EyeTracker(std::vector<engine::Node*> eyeballLayers, engine::Vec2 home, float factor)
    : layers_(std::move(eyeballLayers)), home_(home), factor_(factor) {}

engine::Node* EyeTracker::visibleLayer() const {
    // Only a scale of exactly 1 counts as visible, so a layer in mid-scaling is passed over, as
    // are null entries.
    for (engine::Node* layer : layers_)
        if (layer && layer->scaleX() == 1.0f && layer->scaleY() == 1.0f) return layer;
    return nullptr;
}

engine::Vec2 EyeTracker::centre() {
    const engine::Size window = engine::Engine::require().stage().windowSize();
    return {0.5f * window.width, 0.5f * window.height + 10 * fy()};
}

void EyeTracker::follow(engine::Vec2 touch) const {
    // The offset starts from home, not from the layer's present position, so repeated calls don't
    // add up: with factor 0.007, a touch 100 points right of the centre puts the eyes 0.7 points
    // right of home.
    if (engine::Node* eyes = visibleLayer()) eyes->setPosition(home_ + (touch - centre()) * factor_);
}

void EyeTracker::glideHome() const {
    if (engine::Node* eyes = visibleLayer()) eyes->runAction(moveTo(0.2f, home_));
}
