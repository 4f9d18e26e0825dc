// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>

// Two premultiplied 0xAARRGGBB pixels at a time in eight 16-bit lanes, widened so that products
// of bytes fit, with the compositor's own rounding. The compiler maps them onto the machine's
// vector unit where it has one.
namespace engine::pixel_pairs {

using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));

inline Lanes widened(std::uint64_t both) {
    Bytes bytes;
    std::memcpy(&bytes, &both, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
}

inline std::uint64_t narrowed(Lanes lanes) {
    const Bytes bytes = __builtin_convertvector(lanes, Bytes);
    std::uint64_t both;
    std::memcpy(&both, &bytes, sizeof both);
    return both;
}

// Each lane times its factor / 255, rounded exactly.
inline Lanes scaled(Lanes v, Lanes factor) {
    const Lanes t = v * factor + 128;
    return (t + (t >> 8)) >> 8;
}

// Bytes summed, held at 255: the low byte of a lane that overflows is all ones.
inline Lanes saturatedSum(Lanes a, Lanes b) {
    const Lanes sum = a + b;
    return sum | (Lanes)(sum > 255);
}

// Two source pixels times the opacity, then laid over or added to the target's two. Laid
// over, an opaque pixel keeps nothing of the target's: 0 × d rounds to 0; a clear one leaves
// the target's as it was.
[[gnu::always_inline]] inline std::uint64_t blended(Lanes s, std::uint64_t dest, std::uint16_t opacity, bool additive) {
    if (opacity != 255) s = scaled(s, Lanes{} + opacity);
    const Lanes d = widened(dest);
    if (additive) return narrowed(saturatedSum(s, d));
    const Lanes alpha = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    return narrowed(saturatedSum(s, scaled(d, 255 - alpha)));
}

}  // namespace engine::pixel_pairs
