// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/turned_picture.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Far enough inside pixman's 16.16 limits (±32768 pixels) that it surely draws.
constexpr double kSafeReach = 30000;
constexpr std::int32_t kHalf = 0x8000;  // half a pixel, fixed point
constexpr int kPixelsALine = 16;         // in a cache line of 64 bytes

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
        top = widened(at(x, y) | std::uint64_t(at(x + 1, y)) << 32);
        bottom = widened(at(x, y + 1) | std::uint64_t(at(x + 1, y + 1)) << 32);
    }
    Lanes tinted(Lanes pair) const { return scaled(pair, factors_); }

private:
    std::uint32_t at(int x, int y) const {
        if (unsigned(x) >= unsigned(width_) || unsigned(y) >= unsigned(height_)) return 0;
        return bits_[std::ptrdiff_t(y) * stride_ + x] | alpha_;
    }

    const std::uint32_t* bits_;
    int stride_, width_, height_;
    std::uint32_t alpha_;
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

[[gnu::always_inline]] inline Lanes interpolated(Lanes top, Lanes bottom, Lanes nextTop, Lanes nextBottom, Fractions f) {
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
            centre_[row] = std::int32_t((std::int64_t(m[row][0]) * kHalf + std::int64_t(m[row][1]) * kHalf + kHalf) >> 16);
    }

    void draw(const pixman_box32_t& b) {
        const auto& m = draw_.back;
        const ContentBox& c = draw_.content;
        for (int y = b.y1; y < b.y2; ++y) {
            const std::int64_t sx = draw_.srcX + (b.x1 - draw_.box.x0), sy = draw_.srcY + (y - draw_.box.y0);
            const std::int32_t u0 = std::int32_t(m[0][0] * sx + m[0][1] * sy + m[0][2] + centre_[0]) - kHalf;
            const std::int32_t v0 = std::int32_t(m[1][0] * sx + m[1][1] * sy + m[1][2] + centre_[1]) - kHalf;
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
            if (draw_.coverage) {
                draw_.coverage->blendSpan(out + first, last - first, u, v, du, dv, draw_.tint, draw_.opacity,
                                          draw_.additive);
                continue;
            }
            int k = first;
            for (; k + 1 < last; k += 2, u += 2 * du, v += 2 * dv) blendInto<2>(out + k, u, v, u + du, v + dv);
            if (k < last) blendInto<1>(out + k, u, v, u, v);
        }
    }

private:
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
};

}  // namespace

bool drawTurnedPicture(const TurnedDraw& d, pixman_image_t* target, const pixman_region32_t* clip) {
    if (!exactHere(d, target)) return false;
    const PixelBox& box = d.box;
    const int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0);
    const int x1 = std::min(box.x1, pixman_image_get_width(target)), y1 = std::min(box.y1, pixman_image_get_height(target));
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
