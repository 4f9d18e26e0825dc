// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/canvas_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace {
// Straight RGBA of one premultiplied pixel, as the page has always shown it.
std::vector<std::uint8_t> expected(std::uint32_t p) {
    const unsigned a = p >> 24;
    unsigned r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
    if (a != 255 && a != 0) r = r * 255 / a, g = g * 255 / a, b = b * 255 / a;
    return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)};
}
}  // namespace

// Rows long enough for whole blocks of opaque pixels, one block broken by a single translucent
// pixel, and a tail; a box cut to the canvas; pixels outside every box left as they were.
TEST(CanvasPixels, ConvertsOnlyTheBoxesToStraightRgbaWhateverTheMixOfOpaqueAndTranslucent) {
    constexpr int kWidth = 21, kHeight = 5, kStride = 24 * 4;  // rows padded, as pixman's may be
    std::vector<std::uint32_t> frame(size_t(kStride / 4) * kHeight, 0xdeadbeefu);
    const std::uint32_t samples[] = {0xff102030u, 0xff0000ffu, 0x80402010u, 0x00000000u, 0x01010101u, 0xfefefefeu};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            frame[size_t(y) * (kStride / 4) + x] =
                (y == 2 && x != 11) ? 0xff000000u | std::uint32_t(x * 7 + y) : samples[(x + y) % 6];
    CanvasPixels canvas;
    canvas.resize(kWidth, kHeight);
    canvas.copyBoxes(frame.data(), kStride, {{0, 2, kWidth, 3}, {3, 0, 8, 2}, {15, 3, 40, 9}, {5, 4, 5, 5}});
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inABox = y == 2 || (x >= 3 && x < 8 && y < 2) || (x >= 15 && y >= 3);
            const std::uint8_t* got = canvas.bytes() + (size_t(y) * kWidth + x) * 4;
            const std::vector<std::uint8_t> want =
                inABox ? expected(frame[size_t(y) * (kStride / 4) + x]) : std::vector<std::uint8_t>{0, 0, 0, 0};
            EXPECT_EQ(std::vector<std::uint8_t>(got, got + 4), want) << "at " << x << ", " << y;
        }
}
