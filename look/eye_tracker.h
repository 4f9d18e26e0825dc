// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/scene/node.h"

// Pupils that follow the finger: the visible eyeball layer (the first of default, items 1–7
// at scale exactly 1) is offset from home by factor × (touch − centre) and glides home on release.
class EyeTracker {
public:
    EyeTracker() = default;
    // The scene's eyeball layers, default first; `home` is where they rest.
    EyeTracker(std::vector<engine::Node*> eyeballLayers, engine::Vec2 home, float factor);

    engine::Node* visibleLayer() const;  // nullptr when none is at scale 1
    // Sets the visible layer at once to home + factor × (touch − centre), unclamped.
    void follow(engine::Vec2 touch) const;
    // A 0.2 s move-to home of the visible layer.
    void glideHome() const;
    engine::Vec2 home() const { return home_; }
    // The point the eyes look straight at: the window's middle, 10 points up.
    static engine::Vec2 centre();

private:
    std::vector<engine::Node*> layers_;
    engine::Vec2 home_;
    float factor_ = 0;
};
