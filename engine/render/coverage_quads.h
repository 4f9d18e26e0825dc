// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>

#include "engine/geometry.h"

union pixman_image;
typedef union pixman_image pixman_image_t;

namespace engine {

// A grey picture (every premultiplied pixel has its three colours equal to its alpha: white
// drawn with soft edges, as the particle pictures are) kept as its alpha alone, each pixel
// holding the two-by-two square of alphas that bilinear sampling starting there reads. A
// sample is then one load instead of four, and eight samples go through the vector unit at
// once, a channel a vector, instead of two: a cloud of particles costs half as much.
//
// It writes exactly the bytes that tinting a copy of the picture and compositing that copy
// with pixman writes, as drawTurnedPicture does.
class CoverageQuads {
public:
    // Null for a picture that is not grey, is of another format, or is larger than kLargest
    // on a side (so that one copy holds at most 257 × 257 × 4 bytes).
    static std::unique_ptr<CoverageQuads> of(pixman_image_t* picture);
    static constexpr int kLargest = 256;

    // Samples `count` pixels along a row, from (u, v) in 16.16 picture pixels by (du, dv) a
    // pixel, tints them, scales them by the opacity and lays them over (or adds them to) `out`.
    // Every sample's top-left texel lies within one pixel of the picture.
    void blendSpan(std::uint32_t* out, int count, std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv,
                   Colour tint, std::uint8_t opacity, bool additive) const;

    size_t bytes() const { return size_t(stride_) * size_t(rows_) * sizeof(std::uint32_t); }

private:
    CoverageQuads(int width, int height);

    // Square (x, y) holds the alphas at (x - 1, y - 1), (x, y - 1), (x - 1, y), (x, y) from the
    // low byte up: one more square than the picture has pixels on each side, clear beyond it.
    std::unique_ptr<std::uint32_t[]> squares_;
    int stride_, rows_;
};

}  // namespace engine
