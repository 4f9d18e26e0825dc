// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geometry.h"
#include "game/globals.h"

// Where the spa puts things: design points scaled to the window; offsets added after the
// scaling stay unscaled.
namespace spa {

inline engine::Vec2 at(float x, float y) { return {x * fx(), y * fy()}; }
// The face rows drawn 50 points higher than their table point.
inline engine::Vec2 lifted(float x, float y) { return at(x, y) + engine::Vec2{0, 50}; }
// The shelf sits lower on the tall layout.
inline engine::Vec2 onShelf(float x, float y) { return at(x, y) - engine::Vec2{0, float(I5_Height)}; }
// The pouch plate stands 50 unscaled points right of the lemon plate's place.
inline engine::Vec2 besidePlate(float x, float y) { return onShelf(x, y) + engine::Vec2{50, 0}; }
// Where things not in use wait, far off screen.
inline engine::Vec2 parked() { return at(100000, 100000); }
inline engine::Vec2 scaled(float dx, float dy) { return {dx * fx(), dy * fy()}; }

}  // namespace spa
