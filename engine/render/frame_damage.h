// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// Pixels x0 to x1 - 1 and rows y0 to y1 - 1 of an output, rows counted from the top.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// How an upright picture, sampled by nearest pixel, lands on the output: output pixel centre
// (x + 0.5, y + 0.5) shows picture pixel ((x + 0.5 - left) / across, (y + 0.5 - top) / down),
// rows counted from the picture's top.
struct UprightSampling {
    bool upright = false;
    double left = 0, top = 0, across = 1, down = 1;
    int width = 0, height = 0;  // the picture's pixels
};

// A quad as a frame drew it onto the main output: everything that decides its pixels, and
// the box of pixels it can change.
struct DrawnQuad {
    std::uint64_t content;  // the picture's contents (Texture::contentId)
    Renderer::Quad quad;
    Blend blend;
    PixelBox box;
    bool samePixels(const DrawnQuad& other) const;
};

// Where a frame changed, kept cheap to clip to: a few boxes stay as they are, and beyond that
// the boxes are widened to a grid of tiles, so that a cloud of changes (particles) clips the
// output to a handful of rectangles instead of thousands.
class ChangedArea {
public:
    ChangedArea(int width, int height) : width_(width), height_(height) {}
    void add(const PixelBox& box);
    // Boxes covering every added one, row bands from the top.
    std::vector<PixelBox> cover() const;

private:
    int width_, height_;
    std::vector<PixelBox> boxes_;
};

// Two frames drawn over the same clear colour can differ only where a quad that one of them
// draws is not matched, in order, by the same quad in the other: the boxes of those quads are
// handed to `changed`. The quads the frames share in order are matched by the shortest edit
// between the lists; when that edit is long (a screen change, a cloud of particles), every
// quad between the frames' common start and common end counts as changed. An upright
// picture drawn again at a slightly other scale or place (a breathing figure) changes only
// the rows and columns that now show other picture pixels, and only those are handed on.
//
// `samplingOf` tells how a quad of either frame samples its picture, given where in `after`
// the quad drawn again lies (the two draw the same contents); it is asked only for such pairs.
using SamplingOf = std::function<UprightSampling(const DrawnQuad& drawn, size_t afterIndex)>;
void changedBoxes(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& after,
                  const SamplingOf& samplingOf, const std::function<void(const PixelBox&)>& changed);

}  // namespace engine
