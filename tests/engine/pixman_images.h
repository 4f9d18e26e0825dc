// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures the compositor's tests draw into and compare, byte for byte, with pixman's own.

#include <pixman.h>

#include <cstdint>
#include <memory>

struct ImageFree {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageFree>;

inline std::uint32_t* pixelsOf(pixman_image_t* image) { return pixman_image_get_data(image); }
inline int wordsOf(pixman_image_t* image) {
    return pixman_image_get_height(image) * pixman_image_get_stride(image) / 4;
}
