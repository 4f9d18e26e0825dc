// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures the compositor's tests draw into and compare, byte for byte, with pixman's own.

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <random>

struct ImageFree {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageFree>;

inline std::uint32_t* pixelsOf(pixman_image_t* image) { return pixman_image_get_data(image); }
inline int wordsOf(pixman_image_t* image) {
    return pixman_image_get_height(image) * pixman_image_get_stride(image) / 4;
}

// A w x h target of random premultiplied pixels, a third of them opaque.
inline Image randomTarget(int w, int h, std::mt19937& random) {
    Image image(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0));
    for (int i = 0; i < wordsOf(image.get()); ++i) {
        const std::uint32_t a = random() % 3 == 0 ? 255 : random() % 256;
        auto channel = [&] { return std::uint32_t(random() % (a + 1)); };
        pixelsOf(image.get())[i] = a << 24 | channel() << 16 | channel() << 8 | channel();
    }
    return image;
}
