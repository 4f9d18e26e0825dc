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
// sample is then one load instead of four, and eight samples (sixteen where the machine has
// the wider vector unit) go through the vector unit at once, a channel a vector: a cloud of
// particles costs a fraction of what it would.
//
// It writes exactly the bytes that tinting a copy of the picture and compositing that copy
// with pixman writes, as drawTurnedPicture does.
class CoverageQuads {
public:
    // Null for a picture that is not grey, is of another format, or is larger than kLargest
    // on a side (so that one copy holds at most 257 × 257 squares of 4 bytes, and one more).
    static std::unique_ptr<CoverageQuads> of(pixman_image_t* picture);
    static constexpr int kLargest = 256;

    // Where the pixels of a box of the target sample the picture, in 16.16 picture pixels: the
    // top-left texel of the box's first pixel's sample at (u, v), moving by (du, dv) a pixel
    // along a row and by (rowDu, rowDv) a row.
    struct Sampling {
        std::int32_t u, v, du, dv, rowDu, rowDv;
    };

    // Samples the `columns` × `rows` pixels from `first` (rows `stride` words apart), tints
    // them, scales them by the opacity and lays them over (or adds them to) the target, where
    // a sample reads anything of the picture. `room` is how many words of the target's memory
    // a row has from its first pixel on (at least `columns`): those past a row's end may be
    // read and written back unchanged. Every sample must map inside 16.16.
    void blendBox(std::uint32_t* first, int stride, int columns, int rows, int room, const Sampling& at, Colour tint,
                  std::uint8_t opacity, bool additive) const;

    size_t bytes() const { return (size_t(stride_) * size_t(rows_) + 1) * sizeof(std::uint32_t); }

private:
    CoverageQuads(int width, int height);

    // Square (x, y) holds the alphas at (x - 1, y - 1), (x, y - 1), (x - 1, y), (x, y) from the
    // low byte up: one more square than the picture has pixels on each side, clear beyond it;
    // then one clear square, read by samples that fall outside the picture.
    std::unique_ptr<std::uint32_t[]> squares_;
    int stride_, rows_;
    // The squares that are not clear: columns x0 to x1 - 1 of rows y0 to y1 - 1, and on them
    // x + y from sum0 to sum1 - 1 and x - y from difference0 to difference1 - 1 (an octagon
    // about a round picture, which leaves out its clear corners).
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    int sum0_ = 0, sum1_ = 0, difference0_ = 0, difference1_ = 0;
};

}  // namespace engine
