// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "engine/geometry.h"
#include "engine/render/composited_picture.h"
#include "engine/render/coverage_quads.h"

struct pixman_region32;
typedef struct pixman_region32 pixman_region32_t;

namespace engine {

// A turned picture drawn filtered onto a premultiplied a8r8g8b8 target, described as the
// compositor would be asked for it: the picture tinted, sampled bilinearly through `back`
// (target pixel centres, counted from `srcX`, `srcY` at the box's corner, to picture pixels,
// 16.16 fixed point, row-major 2 × 3), times the opacity, then blended.
struct TurnedDraw {
    pixman_image_t* picture;  // premultiplied, a8r8g8b8, or x8r8g8b8 read as opaque
    ContentBox content;       // outside it every pixel of the picture is clear
    Colour tint;
    std::uint8_t opacity;
    bool additive;            // added, else laid over
    std::int32_t back[2][3];
    int srcX, srcY;
    PixelBox box;             // the target pixels asked for
    // The picture's alphas, when it is grey: drawn from them, the same bytes come out faster.
    const CoverageQuads* coverage = nullptr;
};

// Draws it in one pass, with exactly the bytes that tinting a copy of the picture and
// compositing that copy with pixman writes, inside `clip` (none: the whole target). Returns
// false having drawn nothing where those bytes are not certain to match: a transform pixman
// treats as a plain scale or as nearest sampling, numbers near its fixed-point limits, other
// pixel formats.
bool drawTurnedPicture(const TurnedDraw& draw, pixman_image_t* target, const pixman_region32_t* clip);

}  // namespace engine
