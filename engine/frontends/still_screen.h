// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

// How the window and the page pace a screen that stands still: half a second of frames showing
// nothing new makes it still, and a still screen is drawn every third frame interval (20 a
// second), under the cap of frames made up for at once.
constexpr int kStillFramesBeforeSlowing = 30;
constexpr int kStillStride = 3;

}  // namespace engine
