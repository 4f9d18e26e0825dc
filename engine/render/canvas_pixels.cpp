// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/canvas_pixels.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "a word's low byte is its first in memory");

// Premultiplied 0xAARRGGBB to the word whose bytes in memory are R, G, B, A (straight). An
// opaque pixel only swaps its red and blue; the others are divided by their alpha, truncating,
// as the page always has.
inline std::uint32_t canvasWord(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
    const std::uint32_t r = (p >> 16 & 255) * 255 / a, g = (p >> 8 & 255) * 255 / a, b = (p & 255) * 255 / a;
    return a << 24 | b << 16 | g << 8 | r;
}

// Four pixels at once, which the compiler maps onto the machine's vector unit where it has one.
using Words = std::uint32_t __attribute__((vector_size(16)));

void convertRow(const std::uint32_t* in, std::uint32_t* out, int count) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        Words p;
        std::memcpy(&p, in + x, sizeof p);
        const Words a = p >> 24;
        if (a[0] == 255 && a[1] == 255 && a[2] == 255 && a[3] == 255) {
            // Opaque, as most of every frame: red and blue change places.
            const Words swapped = (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
            std::memcpy(out + x, &swapped, sizeof swapped);
        } else {
            for (int i = 0; i < 4; ++i) out[x + i] = canvasWord(in[x + i]);
        }
    }
    for (; x < count; ++x) out[x] = canvasWord(in[x]);
}

}  // namespace

void CanvasPixels::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    words_.assign(size_t(width_) * size_t(height_), 0);
}

void CanvasPixels::copyBoxes(const std::uint32_t* frame, int stride, const std::vector<PixelBox>& boxes) {
    const int wordsPerRow = stride / 4;
    for (const PixelBox& box : boxes) {
        const int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0);
        const int x1 = std::min(box.x1, width_), y1 = std::min(box.y1, height_);
        if (x1 <= x0 || y1 <= y0) continue;
        for (int y = y0; y < y1; ++y)
            convertRow(frame + std::ptrdiff_t(y) * wordsPerRow + x0, &words_[size_t(y) * size_t(width_) + size_t(x0)],
                       x1 - x0);
    }
}

}  // namespace engine
