// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/turned_picture.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/vector_unit.h"

// The 512-bit form is built wherever the compiler targets x86-64; a page never has it.
#if defined(__x86_64__) && defined(__GNUC__)
#define MOONPETAL_WIDEST_TURN 1
// GCC 12 takes the placeholders its own 512-bit headers start vectors from for unset values.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

// Far enough inside pixman's 16.16 limits (±32768 pixels) that it surely draws.
constexpr double kSafeReach = 30000;
constexpr std::int32_t kHalf = 0x8000;  // half a pixel, fixed point
constexpr int kPixelsALine = 16;        // in a cache line of 64 bytes

// Eight 16-bit lanes: two pixels' channels, widened so that products of bytes fit. The
// compiler maps them onto the machine's vector unit where it has one.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(8)));

Lanes widened(std::uint64_t both) {
    Bytes bytes;
    std::memcpy(&bytes, &both, sizeof bytes);
    return __builtin_convertvector(bytes, Lanes);
}

std::uint64_t narrowed(Lanes lanes) {
    const Bytes bytes = __builtin_convertvector(lanes, Bytes);
    std::uint64_t both;
    std::memcpy(&both, &bytes, sizeof both);
    return both;
}

bool isClear(Lanes v) {
    std::uint64_t halves[2];
    std::memcpy(halves, &v, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

Lanes splat(std::uint16_t low, std::uint16_t high) { return Lanes{low, low, low, low, high, high, high, high}; }

// Each lane times its factor / 255, rounded exactly.
Lanes scaled(Lanes v, Lanes factor) {
    const Lanes t = v * factor + 128;
    return (t + (t >> 8)) >> 8;
}

// Bytes summed, held at 255: the low byte of a lane that overflows is all ones.
Lanes saturatedSum(Lanes a, Lanes b) {
    const Lanes sum = a + b;
    return sum | (Lanes)(sum > 255);
}

// The picture's pixels as its tinted copy holds them, clear outside the picture.
class TintedTexels {
public:
    TintedTexels(pixman_image_t* picture, Colour tint)
        : bits_(pixman_image_get_data(picture)),
          stride_(pixman_image_get_stride(picture) / 4),
          width_(pixman_image_get_width(picture)),
          height_(pixman_image_get_height(picture)),
          alpha_(pixman_image_get_format(picture) == PIXMAN_x8r8g8b8 ? 0xff000000u : 0),
          tint_(tint),
          white_(tint == Colour{255, 255, 255}),
          factors_{tint.b, tint.g, tint.r, 255, tint.b, tint.g, tint.r, 255} {}

    // The pixels at (x, y), (x + 1, y) and the two below them widened, a row a pair, alpha
    // filled in for an opaque picture. Inside the picture they lie side by side; at its
    // edges what lies outside is clear.
    [[gnu::always_inline]] void square(int x, int y, Lanes& top, Lanes& bottom) const {
        if (unsigned(x) < unsigned(width_ - 1) && unsigned(y) < unsigned(height_ - 1)) {
            const std::uint32_t* p = bits_ + std::ptrdiff_t(y) * stride_ + x;
            const std::uint64_t fill = std::uint64_t(alpha_) << 32 | alpha_;
            std::uint64_t upper, lower;
            std::memcpy(&upper, p, sizeof upper);
            std::memcpy(&lower, p + stride_, sizeof lower);
            top = widened(upper | fill), bottom = widened(lower | fill);
            return;
        }
        std::uint64_t upper, lower;
        pairsAt(x, y, upper, lower);
        top = widened(upper), bottom = widened(lower);
    }
    // The same pixels unwidened, a row's pair a word, wherever they lie.
    void pairsAt(int x, int y, std::uint64_t& top, std::uint64_t& bottom) const {
        top = at(x, y) | std::uint64_t(at(x + 1, y)) << 32;
        bottom = at(x, y + 1) | std::uint64_t(at(x + 1, y + 1)) << 32;
    }
    Lanes tinted(Lanes pair) const { return white_ ? pair : scaled(pair, factors_); }

    const std::uint32_t* bits() const { return bits_; }
    int stride() const { return stride_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t alpha() const { return alpha_; }
    Colour tint() const { return tint_; }
    bool white() const { return white_; }

private:
    std::uint32_t at(int x, int y) const {
        if (unsigned(x) >= unsigned(width_) || unsigned(y) >= unsigned(height_)) return 0;
        return bits_[std::ptrdiff_t(y) * stride_ + x] | alpha_;
    }

    const std::uint32_t* bits_;
    int stride_, width_, height_;
    std::uint32_t alpha_;
    Colour tint_;
    bool white_;  // scaling by 255 / 255 changes no byte
    Lanes factors_;
};

// The four texels under each of two pixels (a row's pair of texels a vector, the first
// pixel's texels first in `top`, `bottom`, the second's in `nextTop`, `nextBottom`) weighed by
// the positions' fractions kept to 7 bits, each channel's weighted sum truncated: the same as
// weighing with 8-bit weights summing to 1 << 16. Done in 16 bits, vertically first, then
// across with the sum split in two so that no lane overflows. The first pixel comes out in
// the low half.
struct Fractions {
    std::uint16_t x, y, nextX, nextY;
};

[[gnu::always_inline]] inline Lanes interpolated(Lanes top, Lanes bottom, Lanes nextTop, Lanes nextBottom,
                                                 Fractions f) {
    const Lanes down = top * std::uint16_t(128 - f.y) + bottom * f.y;  // left texel, then right
    const Lanes nextDown = nextTop * std::uint16_t(128 - f.nextY) + nextBottom * f.nextY;
    const Lanes left = __builtin_shufflevector(down, nextDown, 0, 1, 2, 3, 8, 9, 10, 11);
    const Lanes right = __builtin_shufflevector(down, nextDown, 4, 5, 6, 7, 12, 13, 14, 15);
    const Lanes toLeft = splat(std::uint16_t(128 - f.x), std::uint16_t(128 - f.nextX));
    const Lanes toRight = splat(f.x, f.nextX);
    const Lanes high = (left >> 7) * toLeft + (right >> 7) * toRight;
    const Lanes low = (left & 127) * toLeft + (right & 127) * toRight;
    return (high + (low >> 7)) >> 7;
}

// Two sampled pixels times the opacity, then laid over or added to the target's two. Laid
// over, an opaque pixel keeps nothing of the target's: 0 × d rounds to 0; a clear one leaves
// the target's as it was.
[[gnu::always_inline]] inline std::uint64_t blended(Lanes s, std::uint64_t dest, std::uint16_t opacity, bool additive) {
    if (opacity != 255) s = scaled(s, Lanes{} + opacity);
    const Lanes d = widened(dest);
    if (additive) return narrowed(saturatedSum(s, d));
    const Lanes alpha = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
    return narrowed(saturatedSum(s, scaled(d, 255 - alpha)));
}

#ifdef MOONPETAL_WIDEST_TURN

// Each word times its factor / 255, rounded as the compositor rounds it.
MOONPETAL_AVX512 inline __m512i widestScaled(__m512i words, __m512i factor) {
    return _mm512_mulhi_epu16(_mm512_add_epi16(_mm512_mullo_epi16(words, factor), _mm512_set1_epi16(128)),
                              _mm512_set1_epi16(257));
}

// Four pixels' texel pairs weighed down by their fractions, the pixels' `spread` from `fy`.
MOONPETAL_AVX512 inline __m512i widestDown(__m512i upper, __m512i lower, __m512i spread, __m512i fy) {
    const __m512i f = _mm512_permutexvar_epi16(spread, fy);
    return _mm512_add_epi16(_mm512_mullo_epi16(upper, _mm512_sub_epi16(_mm512_set1_epi16(128), f)),
                            _mm512_mullo_epi16(lower, f));
}

// And across: a channel's left and right side by side, multiplied and added at once, as dwords.
MOONPETAL_AVX512 inline __m512i widestAcross(__m512i pairs, __m512i spread, __m512i fx) {
    const __m512i f = _mm512_permutexvar_epi16(spread, fx);
    const __m512i weights = _mm512_mask_blend_epi16(0xaaaaaaaa, _mm512_sub_epi16(_mm512_set1_epi16(128), f), f);
    return _mm512_srli_epi32(_mm512_madd_epi16(pairs, weights), 14);
}

// Eight pixels at a time on the 512-bit unit, with the bytes of the pair-at-a-time form: their
// texel pairs gathered from the picture (those at its edges, which reach past it, looked up one
// by one), each texel pair's channels side by side, so that one multiply-and-add weighs a
// channel across, and the blend done in bytes.
MOONPETAL_AVX512 void blendRowWidest(const TintedTexels& texels, std::uint32_t* out, int count, std::int32_t u,
                                     std::int32_t v, std::int32_t du, std::int32_t dv, std::uint8_t opacity,
                                     bool additive) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i stepsU = _mm256_mullo_epi32(steps, _mm256_set1_epi32(du));
    const __m256i stepsV = _mm256_mullo_epi32(steps, _mm256_set1_epi32(dv));
    const int width = texels.width(), height = texels.height(), stride = texels.stride();
    const __m256i innerX = _mm256_set1_epi32(width - 1), innerY = _mm256_set1_epi32(height - 1);
    const __m256i nearX = _mm256_set1_epi32(width + 1), nearY = _mm256_set1_epi32(height + 1);
    const __m256i one = _mm256_set1_epi32(1), rows = _mm256_set1_epi32(stride);
    const __m512i fill = _mm512_set1_epi64(std::int64_t(std::uint64_t(texels.alpha()) << 32 | texels.alpha()));
    const bool filled = texels.alpha() != 0;
    // A pair's bytes b0 g0 r0 a0 b1 g1 r1 a1 as b0 b1 g0 g1 r0 r1 a0 a1.
    const __m512i sideBySide =
        _mm512_broadcast_i32x4(_mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
    const Colour tint = texels.tint();
    const __m512i factors =
        _mm512_set1_epi64(std::int64_t(std::uint64_t(tint.b) * 0x10001u | std::uint64_t(tint.g) * 0x10001u << 32));
    const __m512i factorsHigh =
        _mm512_set1_epi64(std::int64_t(std::uint64_t(tint.r) * 0x10001u | std::uint64_t(255) * 0x10001u << 32));
    const __m512i tintWords = _mm512_unpacklo_epi64(factors, factorsHigh);  // b b g g r r 255 255, twice a lane
    const __m512i full = _mm512_set1_epi16(255);
    // Each pixel's word of a vector of eight words (at every other word of eight dwords)
    // spread over its eight channels' words: the first four pixels, and the last four.
    const __m512i spreadFirst = _mm512_set_epi16(6, 6, 6, 6, 6, 6, 6, 6, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2,
                                                 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i spreadLast = _mm512_add_epi16(spreadFirst, _mm512_set1_epi16(8));
    // The low words of two vectors of sixteen dwords, in order.
    const __m512i lowWords = _mm512_set_epi16(62, 60, 58, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38, 36, 34, 32, 30, 28,
                                              26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
    const __m512i alphas =
        _mm512_broadcast_i32x4(_mm_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
    const __m512i opacityWords = _mm512_set1_epi16(opacity);
    for (int k = 0; k < count; k += 8, u += 8 * du, v += 8 * dv) {
        const __mmask8 live = __mmask8(count - k >= 8 ? 0xff : (1u << (count - k)) - 1);
        const __m256i us = _mm256_add_epi32(_mm256_set1_epi32(u), stepsU);
        const __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(v), stepsV);
        const __m256i x = _mm256_srai_epi32(us, 16), y = _mm256_srai_epi32(vs, 16);
        // Both pairs on the picture, or some of them.
        const __mmask8 inside = _mm256_mask_cmplt_epu32_mask(live, x, innerX) & _mm256_cmplt_epu32_mask(y, innerY);
        const __mmask8 edge = _mm256_mask_cmplt_epu32_mask(live, _mm256_add_epi32(x, one), nearX) &
                              _mm256_cmplt_epu32_mask(_mm256_add_epi32(y, one), nearY) & __mmask8(~inside);
        const __m256i at = _mm256_add_epi32(x, _mm256_mullo_epi32(y, rows));
        __m512i top = _mm512_mask_i32gather_epi64(_mm512_setzero_si512(), inside, at, texels.bits(), 4);
        __m512i bottom =
            _mm512_mask_i32gather_epi64(_mm512_setzero_si512(), inside, _mm256_add_epi32(at, rows), texels.bits(), 4);
        if (filled)
            top = _mm512_mask_or_epi64(top, inside, top, fill),
            bottom = _mm512_mask_or_epi64(bottom, inside, bottom, fill);
        if (edge) {
            alignas(64) std::uint64_t tops[8], bottoms[8];
            alignas(32) std::int32_t xs[8], ys[8];
            _mm512_store_si512(tops, top), _mm512_store_si512(bottoms, bottom);
            _mm256_store_si256(reinterpret_cast<__m256i*>(xs), x),
                _mm256_store_si256(reinterpret_cast<__m256i*>(ys), y);
            for (unsigned lanes = edge; lanes; lanes &= lanes - 1) {
                const int i = __builtin_ctz(lanes);
                texels.pairsAt(xs[i], ys[i], tops[i], bottoms[i]);
            }
            top = _mm512_load_si512(tops), bottom = _mm512_load_si512(bottoms);
        }
        if (!_mm512_test_epi64_mask(top, bottom) && !_mm512_test_epi64_mask(top, top) &&
            !_mm512_test_epi64_mask(bottom, bottom))
            continue;  // nothing of the picture: the target stays
        top = _mm512_shuffle_epi8(top, sideBySide), bottom = _mm512_shuffle_epi8(bottom, sideBySide);
        __m512i topFirst = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(top));
        __m512i topLast = _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(top, 1));
        __m512i bottomFirst = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(bottom));
        __m512i bottomLast = _mm512_cvtepu8_epi16(_mm512_extracti64x4_epi64(bottom, 1));
        if (!texels.white()) {
            topFirst = widestScaled(topFirst, tintWords), topLast = widestScaled(topLast, tintWords);
            bottomFirst = widestScaled(bottomFirst, tintWords), bottomLast = widestScaled(bottomLast, tintWords);
        }
        const __m512i fx = _mm512_castsi256_si512(_mm256_and_si256(_mm256_srli_epi32(us, 9), _mm256_set1_epi32(127)));
        const __m512i fy = _mm512_castsi256_si512(_mm256_and_si256(_mm256_srli_epi32(vs, 9), _mm256_set1_epi32(127)));
        const __m512i first = widestAcross(widestDown(topFirst, bottomFirst, spreadFirst, fy), spreadFirst, fx);
        const __m512i last = widestAcross(widestDown(topLast, bottomLast, spreadLast, fy), spreadLast, fx);
        __m512i sample = _mm512_permutex2var_epi16(first, lowWords, last);  // eight pixels' channels in order
        if (opacity != 255) sample = widestScaled(sample, opacityWords);
        const __m256i target = _mm256_maskz_loadu_epi32(live, out + k);
        __m256i kept = target;
        if (!additive)
            kept = _mm512_cvtepi16_epi8(widestScaled(_mm512_cvtepu8_epi16(target),
                                                     _mm512_sub_epi16(full, _mm512_shuffle_epi8(sample, alphas))));
        _mm256_mask_storeu_epi32(out + k, live, _mm256_adds_epu8(_mm512_cvtepi16_epi8(sample), kept));
    }
}
#endif

bool fraction(std::int32_t v) { return (v & 0xffff) != 0; }

// Where pixman would take another path, or might draw nothing, for the same request.
bool exactHere(const TurnedDraw& d, pixman_image_t* target) {
    const pixman_format_code_t format = pixman_image_get_format(d.picture);
    if (pixman_image_get_format(target) != PIXMAN_a8r8g8b8 || d.picture == target ||
        (format != PIXMAN_a8r8g8b8 && format != PIXMAN_x8r8g8b8))
        return false;
    if (pixman_image_get_width(d.picture) >= 0x7fff || pixman_image_get_height(d.picture) >= 0x7fff) return false;
    // A transform with no turn goes through pixman's scaling paths; one of whole numbers
    // only may be sampled by nearest pixel.
    const auto& m = d.back;
    if (m[0][1] == 0 && m[1][0] == 0) return false;
    return fraction(m[0][0]) || fraction(m[0][1]) || fraction(m[0][2]) || fraction(m[1][0]) || fraction(m[1][1]) ||
           fraction(m[1][2]);
}

// Whether every pixel centre of the source extents, a pixel beyond each side, maps well
// inside fixed point.
bool withinReach(const TurnedDraw& d, const pixman_box32_t& extents) {
    const int shiftX = d.srcX - d.box.x0, shiftY = d.srcY - d.box.y0;
    const double x0 = extents.x1 + shiftX - 0.5, x1 = extents.x2 + shiftX + 0.5;
    const double y0 = extents.y1 + shiftY - 0.5, y1 = extents.y2 + shiftY + 0.5;
    for (double v : {x0, x1, y0, y1, double(extents.x1), double(extents.x2), double(extents.y1), double(extents.y2)})
        if (std::fabs(v) > kSafeReach) return false;
    for (int row = 0; row < 2; ++row)
        for (double x : {x0, x1})
            for (double y : {y0, y1}) {
                const auto& m = d.back[row];
                if (std::fabs((m[0] * x + m[1] * y + m[2]) / 65536.0) > kSafeReach) return false;
            }
    return true;
}

std::int64_t floorDivided(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return a % b != 0 && (a < 0) != (b < 0) ? q - 1 : q;
}

std::int64_t ceilDivided(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return a % b != 0 && (a < 0) == (b < 0) ? q + 1 : q;
}

// Cuts the steps [first, last) to those where low <= start + k × step < high.
void narrow(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, int& first, int& last) {
    std::int64_t from = first, to = last;
    if (step == 0) {
        if (start < low || start >= high) to = from;
    } else if (step > 0) {
        from = std::max(from, ceilDivided(low - start, step));
        to = std::min(to, floorDivided(high - 1 - start, step) + 1);
    } else {
        from = std::max(from, ceilDivided(high - 1 - start, step));
        to = std::min(to, floorDivided(low - start, step) + 1);
    }
    first = int(from);
    last = int(std::max(from, to));
}

class TurnedRows {
public:
    TurnedRows(const TurnedDraw& d, pixman_image_t* target)
        : draw_(d),
          texels_(d.picture, d.tint),
          out_(pixman_image_get_data(target)),
          outStride_(pixman_image_get_stride(target) / 4) {
        // pixman maps a pixel's centre with its fraction rounded once, to the nearest.
        const auto& m = d.back;
        for (int row = 0; row < 2; ++row)
            centre_[row] =
                std::int32_t((std::int64_t(m[row][0]) * kHalf + std::int64_t(m[row][1]) * kHalf + kHalf) >> 16);
    }

    void draw(const pixman_box32_t& b) {
        const auto& m = draw_.back;
        const ContentBox& c = draw_.content;
        if (draw_.coverage) {
            const CoverageQuads::Sampling at{start(0, b, b.y1), start(1, b, b.y1), m[0][0], m[1][0], m[0][1], m[1][1]};
            draw_.coverage->blendBox(out_ + std::ptrdiff_t(b.y1) * outStride_ + b.x1, outStride_, b.x2 - b.x1,
                                     b.y2 - b.y1, outStride_ - b.x1, at, draw_.tint, draw_.opacity, draw_.additive);
            return;
        }
        for (int y = b.y1; y < b.y2; ++y) {
            const std::int32_t u0 = start(0, b, y), v0 = start(1, b, y);
            // Only where the four texels can reach into the content: a texel pair starts at
            // most one pixel before it.
            int first = 0, last = b.x2 - b.x1;
            narrow(u0, m[0][0], std::int64_t(c.x0 - 1) << 16, std::int64_t(c.x1) << 16, first, last);
            narrow(v0, m[1][0], std::int64_t(c.y0 - 1) << 16, std::int64_t(c.y1) << 16, first, last);
            std::uint32_t* out = out_ + std::ptrdiff_t(y) * outStride_ + b.x1;
            std::int32_t u = u0 + first * m[0][0], v = v0 + first * m[1][0];
            const std::int32_t du = m[0][0], dv = m[1][0];
            // The next row's pixels fetched while this one is drawn: a small picture turned
            // reaches into new lines of the target on every row.
            if (y + 1 < b.y2)
                for (int p = first; p < last; p += kPixelsALine) __builtin_prefetch(out + outStride_ + p, 1);
#ifdef MOONPETAL_WIDEST_TURN
            if (widest_) {
                blendRowWidest(texels_, out + first, last - first, u, v, du, dv, draw_.opacity, draw_.additive);
                continue;
            }
#endif
            int k = first;
            for (; k + 1 < last; k += 2, u += 2 * du, v += 2 * dv) blendInto<2>(out + k, u, v, u + du, v + dv);
            if (k < last) blendInto<1>(out + k, u, v, u, v);
        }
    }

private:
    // Where the sample of row y's first pixel in the box starts, in 16.16 picture pixels: u for
    // row 0 of the transform, v for row 1.
    std::int32_t start(int row, const pixman_box32_t& b, int y) const {
        const std::int64_t sx = draw_.srcX + (b.x1 - draw_.box.x0), sy = draw_.srcY + (y - draw_.box.y0);
        const auto& m = draw_.back[row];
        return std::int32_t(m[0] * sx + m[1] * sy + m[2] + centre_[row]) - kHalf;
    }

    // Blends the samples at (u, v) and (nextU, nextV) into the target's `pixels` at `out`,
    // touching them only where they can take something of the picture.
    template <int pixels>
    [[gnu::always_inline]] void blendInto(std::uint32_t* out, std::int32_t u, std::int32_t v, std::int32_t nextU,
                                          std::int32_t nextV) const {
        Lanes top, bottom, nextTop, nextBottom;
        texels_.square(u >> 16, v >> 16, top, bottom);
        texels_.square(nextU >> 16, nextV >> 16, nextTop, nextBottom);
        if (isClear(top | bottom | nextTop | nextBottom)) return;
        const Fractions f{std::uint16_t(u >> 9 & 127), std::uint16_t(v >> 9 & 127), std::uint16_t(nextU >> 9 & 127),
                          std::uint16_t(nextV >> 9 & 127)};
        const Lanes s = interpolated(texels_.tinted(top), texels_.tinted(bottom), texels_.tinted(nextTop),
                                     texels_.tinted(nextBottom), f);
        std::uint64_t dest = 0;  // the first pixel in the low word, as in memory
        std::memcpy(&dest, out, pixels * sizeof *out);
        dest = blended(s, dest, draw_.opacity, draw_.additive);
        std::memcpy(out, &dest, pixels * sizeof *out);
    }

    const TurnedDraw& draw_;
    TintedTexels texels_;
    std::uint32_t* out_;
    int outStride_;
    std::int32_t centre_[2];
    bool widest_ = vectorUnit() == VectorUnit::Avx512;
};

}  // namespace

bool drawTurnedPicture(const TurnedDraw& d, pixman_image_t* target, const pixman_region32_t* clip) {
    if (!exactHere(d, target)) return false;
    const PixelBox& box = d.box;
    const int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0);
    const int x1 = std::min(box.x1, pixman_image_get_width(target)),
              y1 = std::min(box.y1, pixman_image_get_height(target));
    if (x1 <= x0 || y1 <= y0) return true;  // nothing of it on the target
    pixman_region32_t region;
    pixman_region32_init_rect(&region, x0, y0, unsigned(x1 - x0), unsigned(y1 - y0));
    if (clip) pixman_region32_intersect(&region, &region, const_cast<pixman_region32_t*>(clip));
    bool drawn = true;
    if (pixman_region32_not_empty(&region)) {
        drawn = withinReach(d, *pixman_region32_extents(&region));
        int count = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(&region, &count);
        TurnedRows rows(d, target);
        for (int i = 0; drawn && i < count; ++i) rows.draw(boxes[i]);
    }
    pixman_region32_fini(&region);
    return drawn;
}

}  // namespace engine
