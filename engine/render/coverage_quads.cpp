// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/coverage_quads.h"

#include <pixman.h>

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Where the loader picks among copies of a function, one is also made for the vector unit most
// machines of the last ten years have: an eighth less time on them. (Clang does not make the
// copies of a member function.)
#if defined(__x86_64__) && defined(__linux__) && !defined(__clang__)
#define MOONPETAL_WIDER_VECTORS [[gnu::target_clones("avx2", "default")]]
#else
#define MOONPETAL_WIDER_VECTORS
#endif

namespace engine {
namespace {

// Eight pixels at a time, a channel a vector of 16-bit lanes; the compiler maps them onto the
// machine's vector unit where it has one.
constexpr int kGroup = 8;
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Words = std::uint32_t __attribute__((vector_size(16)));

// Eight words, four in each of `first` and `second`, split into their low and high halves.
Lanes lowHalves(Words first, Words second) {
    return __builtin_shufflevector((Lanes)first, (Lanes)second, 0, 2, 4, 6, 8, 10, 12, 14);
}
Lanes highHalves(Words first, Words second) {
    return __builtin_shufflevector((Lanes)first, (Lanes)second, 1, 3, 5, 7, 9, 11, 13, 15);
}
// The first four words from halves, then the last four.
Words firstWords(Lanes low, Lanes high) { return (Words)__builtin_shufflevector(low, high, 0, 8, 1, 9, 2, 10, 3, 11); }
Words lastWords(Lanes low, Lanes high) { return (Words)__builtin_shufflevector(low, high, 4, 12, 5, 13, 6, 14, 7, 15); }

// The high half of each lane's product with 257.
[[gnu::always_inline]] inline Lanes times257High(Lanes v) {
#ifdef __SSE2__
    return (Lanes)_mm_mulhi_epu16((__m128i)v, _mm_set1_epi16(257));
#else
    return (v + (v >> 8)) >> 8;  // the same: v × 257 is v × 256 + v
#endif
}

// Each lane times its factor / 255, rounded exactly as the compositor rounds it:
// (t + (t >> 8)) >> 8 of t = v × factor + 128, in one multiply.
[[gnu::always_inline]] inline Lanes scaled(Lanes v, Lanes factor) { return times257High(v * factor + 128); }

Lanes saturatedSum(Lanes a, Lanes b) {
    const Lanes sum = a + b;
    return (sum | (Lanes)(sum > 255)) & 255;
}

// The four pixels under each of eight samples, a vector for each corner, and the samples'
// fractions kept to 7 bits: the compositor's bilinear sum, truncated once. Done vertically
// first, then across, where the sum outgrows 16 bits: in 32 (the vector unit multiplies and
// adds pairs of lanes in one step), else split in two.
struct Corners {
    Lanes topLeft, topRight, bottomLeft, bottomRight;
};

[[gnu::always_inline]] inline Lanes interpolated(const Corners& c, Lanes fx, Lanes fy) {
    const Lanes left = c.topLeft * (128 - fy) + c.bottomLeft * fy;
    const Lanes right = c.topRight * (128 - fy) + c.bottomRight * fy;
#ifdef __SSE2__
    const __m128i toLeft = (__m128i)(128 - fx), toRight = (__m128i)fx, l = (__m128i)left, r = (__m128i)right;
    const __m128i first = _mm_madd_epi16(_mm_unpacklo_epi16(l, r), _mm_unpacklo_epi16(toLeft, toRight));
    const __m128i second = _mm_madd_epi16(_mm_unpackhi_epi16(l, r), _mm_unpackhi_epi16(toLeft, toRight));
    return (Lanes)_mm_packs_epi32(_mm_srli_epi32(first, 14), _mm_srli_epi32(second, 14));
#else
    const Lanes high = (left >> 7) * (128 - fx) + (right >> 7) * fx;
    const Lanes low = (left & 127) * (128 - fx) + (right & 127) * fx;
    return (high + (low >> 7)) >> 7;
#endif
}

// A colour of the sample, tinted pixel by pixel before sampling as the compositor tints its
// copy of the picture. A full tint changes nothing.
[[gnu::always_inline]] inline Lanes tintedChannel(const Corners& alphas, Lanes alpha, Lanes fx, Lanes fy,
                                                  std::uint8_t tint) {
    if (tint == 255) return alpha;
    const Lanes t = Lanes{} + tint;
    const Corners tinted{scaled(alphas.topLeft, t), scaled(alphas.topRight, t), scaled(alphas.bottomLeft, t),
                         scaled(alphas.bottomRight, t)};
    return interpolated(tinted, fx, fy);
}

}  // namespace

CoverageQuads::CoverageQuads(int width, int height)
    : squares_(new std::uint32_t[size_t(width + 1) * size_t(height + 1)]), stride_(width + 1), rows_(height + 1) {}

std::unique_ptr<CoverageQuads> CoverageQuads::of(pixman_image_t* picture) {
    if (pixman_image_get_format(picture) != PIXMAN_a8r8g8b8) return nullptr;
    const int w = pixman_image_get_width(picture), h = pixman_image_get_height(picture);
    if (w > kLargest || h > kLargest) return nullptr;
    const std::uint32_t* bits = pixman_image_get_data(picture);
    const int stride = pixman_image_get_stride(picture) / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = bits[std::ptrdiff_t(y) * stride + x];
            if (p != (p >> 24) * 0x01010101u) return nullptr;
        }
    auto alpha = [&](int x, int y) -> std::uint32_t {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : bits[std::ptrdiff_t(y) * stride + x] >> 24;
    };
    std::unique_ptr<CoverageQuads> quads(new CoverageQuads(w, h));
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x)
            quads->squares_[size_t(y) * size_t(w + 1) + size_t(x)] =
                alpha(x - 1, y - 1) | alpha(x, y - 1) << 8 | alpha(x - 1, y) << 16 | alpha(x, y) << 24;
    return quads;
}

MOONPETAL_WIDER_VECTORS void CoverageQuads::blendSpan(std::uint32_t* out, int count, std::int32_t u, std::int32_t v,
                                                      std::int32_t du, std::int32_t dv, Colour tint,
                                                      std::uint8_t opacity, bool additive) const {
    // The fractions need only the low halves of the positions, which wrap as the whole does.
    const Lanes steps{0, 1, 2, 3, 4, 5, 6, 7};
    Lanes fu = steps * std::uint16_t(du) + std::uint16_t(u), fv = steps * std::uint16_t(dv) + std::uint16_t(v);
    const Lanes stepU = Lanes{} + std::uint16_t(kGroup * du), stepV = Lanes{} + std::uint16_t(kGroup * dv);
    for (int k = 0; k < count; k += kGroup, fu += stepU, fv += stepV) {
        const int n = std::min(kGroup, count - k);
        Words first{}, second{};
        auto square = [&] {
            const std::uint32_t s = squares_[std::ptrdiff_t((v >> 16) + 1) * stride_ + (u >> 16) + 1];
            u += du, v += dv;
            return s;
        };
        if (n == kGroup) {
            first = Words{square(), square(), square(), square()};
            second = Words{square(), square(), square(), square()};
        } else {
            for (int i = 0; i < n; ++i) {
                if (i < 4)
                    first[i] = square();
                else
                    second[i - 4] = square();
            }
        }
        const Words any = first | second;
        if ((any[0] | any[1] | any[2] | any[3]) == 0) continue;  // nothing of the picture: the target stays
        const Lanes upper = lowHalves(first, second), lower = highHalves(first, second);
        const Lanes fx = fu >> 9, fy = fv >> 9;  // 7 bits, as the compositor keeps them
        const Corners alphas{upper & 255, upper >> 8, lower & 255, lower >> 8};
        Lanes alpha = interpolated(alphas, fx, fy);
        Lanes b = tintedChannel(alphas, alpha, fx, fy, tint.b), g = tintedChannel(alphas, alpha, fx, fy, tint.g),
              r = tintedChannel(alphas, alpha, fx, fy, tint.r);
        if (opacity != 255) {
            const Lanes o = Lanes{} + opacity;
            b = scaled(b, o), g = scaled(g, o), r = scaled(r, o), alpha = scaled(alpha, o);
        }
        std::uint32_t pixels[kGroup] = {};
        std::uint32_t* at = n == kGroup ? out + k : pixels;  // a short group goes through a copy
        if (n < kGroup) std::memcpy(pixels, out + k, size_t(n) * sizeof *out);
        Words firstTarget, secondTarget;
        std::memcpy(&firstTarget, at, sizeof firstTarget);
        std::memcpy(&secondTarget, at + 4, sizeof secondTarget);
        const Lanes blueGreen = lowHalves(firstTarget, secondTarget), redAlpha = highHalves(firstTarget, secondTarget);
        if (additive) {
            b = saturatedSum(b, blueGreen & 255), g = saturatedSum(g, blueGreen >> 8);
            r = saturatedSum(r, redAlpha & 255), alpha = saturatedSum(alpha, redAlpha >> 8);
        } else {
            // No colour of the sample exceeds its alpha, and what is kept of a byte is at most
            // 255 - alpha: the sum never passes 255.
            const Lanes keep = 255 - alpha;
            b += scaled(blueGreen & 255, keep), g += scaled(blueGreen >> 8, keep);
            r += scaled(redAlpha & 255, keep), alpha += scaled(redAlpha >> 8, keep);
        }
        const Lanes lowWords = b | g << 8, highWords = r | alpha << 8;
        firstTarget = firstWords(lowWords, highWords), secondTarget = lastWords(lowWords, highWords);
        std::memcpy(at, &firstTarget, sizeof firstTarget);
        std::memcpy(at + 4, &secondTarget, sizeof secondTarget);
        if (n < kGroup) std::memcpy(out + k, pixels, size_t(n) * sizeof *out);
    }
}

}  // namespace engine
