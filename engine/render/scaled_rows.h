// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/frame_damage.h"

union pixman_image;
typedef union pixman_image pixman_image_t;
struct pixman_region32;
typedef struct pixman_region32 pixman_region32_t;

namespace engine {

// Where a row of a picture is not clear, and the longest run in it that is wholly opaque, in
// the picture's columns; each one past its end, and empty where first == last.
struct RowSpan {
    int first = 0, last = 0;
    int opaqueFirst = 0, opaqueLast = 0;
};

// An upright picture drawn by nearest pixel onto a premultiplied a8r8g8b8 target, described as
// the compositor would be asked for it: sampled through `back` (target pixels, counted from
// `srcX`, `srcY` at the box's corner, to picture pixels, 16.16 fixed point, row-major 2 × 3, no
// turn), times the opacity, then laid over or added.
struct UprightDraw {
    pixman_image_t* picture;            // premultiplied, a8r8g8b8, or x8r8g8b8 read as opaque
    const std::vector<RowSpan>* spans;  // the picture's, a row each
    std::int32_t back[2][3];
    int srcX, srcY;
    PixelBox box;  // the target pixels asked for
    std::uint8_t opacity;
    bool additive;  // added, else laid over
};

// A picture's rows, each scaled across once onto a range of the target's columns. Nearest
// sampling without a turn picks a column for each target column and a row for each target
// row, independently: a picture that moves up and down (a jump, a bob) or changes only its
// height keeps its columns, and each frame copies its rows' opaque runs as they are and blends
// only their soft edges, skipping what is clear. A picture whose width changes a little (a
// breath) gets only the columns that changed refilled.
//
// It writes exactly the bytes that compositing the picture with pixman writes.
class ScaledRows {
public:
    // Where each row of `picture` is not clear and where it is opaque.
    static std::vector<RowSpan> spansOf(pixman_image_t* picture);

    // Draws it inside `clip` (none: the whole target). Returns false having drawn nothing where
    // those bytes are not certain to match: a transform with a turn or without a scale, numbers
    // near pixman's fixed-point limits, other pixel formats, the picture drawn into itself.
    bool draw(const UprightDraw& draw, pixman_image_t* target, const pixman_region32_t* clip);

    // The target columns held, first and one past the last.
    int firstColumn() const { return x0_; }
    int endColumn() const { return x0_ + int(columns_.size()); }
    size_t bytes() const { return pixels_.size() * sizeof(std::uint32_t); }

private:
    bool holdColumns(const UprightDraw& d, int x0, int x1);
    std::pair<int, int> across(int first, int last) const;

    // What decides the held columns: the scale and shift across, and where the box lies.
    struct Sampling {
        std::int32_t scale = 0, shift = 0;
        int offset = 0;
        friend bool operator==(const Sampling&, const Sampling&) = default;
    };

    int x0_ = 0;
    int rows_ = 0;
    Sampling sampling_;
    std::vector<std::int32_t> columns_;  // the picture's column shown in each target column
    std::vector<std::uint32_t> pixels_;  // a row for each of the picture's, a pixel each column
    std::vector<RowSpan> spans_;         // each row's, in the held columns counted from x0_
    std::vector<int> starts_;            // the first held column at or past each picture column
    std::vector<std::int32_t> sighted_;  // columns last asked for and not held
    std::vector<std::int32_t> wanted_;   // kept from draw to draw only for its room
    std::vector<size_t> differing_;
    bool descending_ = false;            // the picture is drawn mirrored across
};

}  // namespace engine
