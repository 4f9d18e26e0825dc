// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/frame_damage.h"

namespace engine {

// A frame as a 2D canvas takes it: straight RGBA bytes, row after row, the whole canvas in one
// buffer that stays in place between frames, so that the page can keep a single picture over it
// and put only the changed boxes onto the canvas, with no copy of its own.
class CanvasPixels {
public:
    // The buffer, cleared, for a canvas of this size.
    void resize(int width, int height);
    // Converts the boxes of a frame of premultiplied 0xAARRGGBB words (`stride` bytes a row, of
    // this buffer's size) into the buffer; the rest of it stays as it was. Boxes are cut to it.
    void copyBoxes(const std::uint32_t* frame, int stride, const std::vector<PixelBox>& boxes);

    const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(words_.data()); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> words_;  // each pixel's four bytes, R first, in memory order
};

}  // namespace engine
