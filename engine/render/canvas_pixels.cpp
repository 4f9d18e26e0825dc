// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/canvas_pixels.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "a word's low byte is its first in memory");

// Premultiplied 0xAARRGGBB to the word whose bytes in memory are R, G, B, A (straight). An
// opaque pixel only swaps its red and blue, which the compiler does for several pixels at once;
// the others are divided by their alpha, truncating, as the page always has.
inline std::uint32_t canvasWord(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
    const std::uint32_t r = (p >> 16 & 255) * 255 / a, g = (p >> 8 & 255) * 255 / a, b = (p & 255) * 255 / a;
    return a << 24 | b << 16 | g << 8 | r;
}

void convertRow(const std::uint32_t* in, std::uint32_t* out, int count) {
    // Blocks of opaque pixels, most of every frame, as plain swaps the compiler does side by side.
    constexpr int kBlock = 8;
    int x = 0;
    for (; x + kBlock <= count; x += kBlock) {
        std::uint32_t all = 0xffffffffu;
        for (int i = 0; i < kBlock; ++i) all &= in[x + i];
        if (all >> 24 == 255) {
            for (int i = 0; i < kBlock; ++i) {
                const std::uint32_t p = in[x + i];
                out[x + i] = (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
            }
        } else {
            for (int i = 0; i < kBlock; ++i) out[x + i] = canvasWord(in[x + i]);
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
