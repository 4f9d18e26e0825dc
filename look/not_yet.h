// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

// How a screen answers a touch on something that waits for its turn (a dimmed tool, a page
// arrow at the end of its pages): the touched node wobbles, a soft "not yet" sounds and a small
// hand points at what comes first. Nothing else changes.
class NotYetAnswer {
public:
    static constexpr const char* kSound = "Not Yet.mp3";
    static constexpr const char* kAction = "notYet";  // the wobble, and the hand's stay

    // `first` may be null: nothing comes first, and no hand shows.
    void answer(engine::Node& screen, engine::Node& touched, const engine::Node* first);
    engine::Sprite* hand() const { return hand_; }

private:
    void wobble(engine::Node& touched);
    void pointAt(engine::Node& screen, const engine::Node& first);

    engine::Sprite* hand_ = nullptr;                  // made at the first answer that points
    std::map<engine::Node*, float> restingRotation_;  // of the nodes wobbling now
};
