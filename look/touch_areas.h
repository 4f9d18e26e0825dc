// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "engine/geometry.h"
#include "engine/scene/node.h"

// Where a touch lands among the things a screen lays out, for the screens that test boxes
// themselves. A parent's larger targets widen every touch area by half its size, but only where
// the touch lies in no other touchable thing's own box.

// How much a touch area is widened: 1.5 with larger targets, else 1.
float touchWidening();
// A node's bounding box in the space of `space` (an ancestor, usually the screen's layer).
engine::Rect boxIn(const engine::Node& space, const engine::Node& node);
// The box around all of the nodes' boxes, in `space`; empty when all are.
engine::Rect boxAround(const engine::Node& space, std::span<engine::Node* const> nodes);
// The first of `nodes` whose box holds `point` (in `space`); else, with larger targets and the
// point in none of the boxes of `others`, the one whose widened box holds it nearest its centre.
// -1: none.
int touchedAmong(const engine::Node& space, std::span<engine::Node* const> nodes, engine::Vec2 point,
                 std::span<engine::Node* const> others = {});
