// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/geometry.h"
#include "game/globals.h"

// Where the photo set keeps its buttons and frame, shared by the set and the camera.
namespace photoset {
// The two buttons' places once they have slid in.
inline engine::Vec2 bgChangeButtonAtRest() { return {82, 166.0f - float(I5_Height)}; }
inline engine::Vec2 cameraMenuAtRest() { return {689, 166.0f - float(I5_Height)}; }
// The menu button's place: (64, 960) with the tall layout's lift of 130.
inline constexpr engine::Vec2 kMenuAtRest{64, 960 + 130};
}  // namespace photoset
