// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/scaled_rows.h"

#include <pixman.h>

#include <algorithm>
#include <cstring>

// Where the loader picks among copies of a function, one is also made for the vector unit most
// machines of the last ten years have. (Clang makes no such copies.)
#if defined(__x86_64__) && defined(__linux__) && !defined(__clang__)
#define MOONPETAL_WIDER_VECTORS [[gnu::target_clones("avx2", "default")]]
#else
#define MOONPETAL_WIDER_VECTORS
#endif

namespace engine {
namespace {

// Far enough inside pixman's 16.16 limits (±32768 pixels) that it surely draws.
constexpr std::int64_t kSafeReach = std::int64_t(30000) << 16;
constexpr std::uint64_t kBothOpaque = 0xff000000ff000000u;
int roundedToFour(int count) { return (count + 3) & ~3; }

// An opaque run shorter than this goes through the blending, which copies opaque groups too:
// a call to copy it costs more than it spares.
constexpr int kLongRun = 64;

// Where pixman's nearest sampling lands along one axis for the pixel `at` (counted as its
// source offsets are): the pixel's centre through the scale and shift, rounded as it rounds a
// transformed point, less its smallest step so that a half rounds down.
std::int64_t nearestPosition(std::int32_t scale, std::int32_t shift, std::int64_t at) {
    return scale * at + shift + ((std::int64_t(scale) * 0x8000 + 0x8000) >> 16) - 1;
}

int pixelOf(std::int64_t position) { return int(position >> 16); }

// Four pixels' channels in sixteen 16-bit lanes, for the runs that are neither clear nor opaque
// (soft edges, shadows, lettering): twice what a pair of pixels gives on a wide vector unit.
using FourLanes = std::uint16_t __attribute__((vector_size(32)));
using FourBytes = std::uint8_t __attribute__((vector_size(16)));

// Four source pixels times the opacity, then laid over or added to the target's four. Laid
// over, an opaque pixel keeps nothing of the target's: 0 × d rounds to 0; a clear one leaves
// the target's as it was.
[[gnu::always_inline]] inline void blendFour(std::uint32_t* out, const std::uint32_t* in, std::uint16_t opacity,
                                             bool additive) {
    FourBytes sourceBytes, destBytes;
    std::memcpy(&sourceBytes, in, sizeof sourceBytes);
    std::memcpy(&destBytes, out, sizeof destBytes);
    FourLanes s = __builtin_convertvector(sourceBytes, FourLanes);
    const FourLanes d = __builtin_convertvector(destBytes, FourLanes);
    // Each product of bytes divided by 255 and rounded as the compositor rounds it:
    // (t + (t >> 8)) >> 8 of t = v × factor + 128. Written out here: a function taking these
    // wide vectors would be called differently with and without the wide vector unit.
    if (opacity != 255) {
        const FourLanes t = s * opacity + 128;
        s = (t + (t >> 8)) >> 8;
    }
    FourLanes sum = s;
    if (additive) {
        sum += d;
    } else {
        const FourLanes alpha = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        const FourLanes t = d * (255 - alpha) + 128;
        sum += (t + (t >> 8)) >> 8;
    }
    sum |= (FourLanes)(sum > 255);  // held at 255: the low byte of a lane that overflows is all ones
    const FourBytes result = __builtin_convertvector(sum, FourBytes);
    std::memcpy(out, &result, sizeof result);
}

// `count` pixels of a row laid over (or added to) the target's, times the opacity: eight or
// four at a time where all are clear (the target stays) or, laid over at full opacity, all
// opaque (they replace it), else blended four at a time, the last few too.
[[gnu::always_inline]] inline void blendRun(std::uint32_t* out, const std::uint32_t* in, int count,
                                            std::uint8_t opacity, bool additive) {
    const bool replacing = !additive && opacity == 255;
    // Four pixels, `first` and `second` two of them each, as eight are.
    auto fourAt = [&](int at, std::uint64_t first, std::uint64_t second) {
        if ((first | second) == 0) return;
        if (replacing && (first & second & kBothOpaque) == kBothOpaque)
            std::memcpy(out + at, in + at, 4 * sizeof *out);
        else
            blendFour(out + at, in + at, opacity, additive);
    };
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        std::uint64_t group[4];
        std::memcpy(group, in + k, sizeof group);
        if ((group[0] | group[1] | group[2] | group[3]) == 0) continue;
        if (replacing && (group[0] & group[1] & group[2] & group[3] & kBothOpaque) == kBothOpaque) {
            std::memcpy(out + k, group, sizeof group);
            continue;
        }
        fourAt(k, group[0], group[1]);
        fourAt(k + 4, group[2], group[3]);
    }
    for (; k + 4 <= count; k += 4) {
        std::uint64_t group[2];
        std::memcpy(group, in + k, sizeof group);
        fourAt(k, group[0], group[1]);
    }
    if (k == count) return;
    // The last few through four of which the rest are clear: a clear pixel leaves the target's
    // as it was.
    const int rest = count - k;
    std::uint32_t source[4] = {in[k], rest > 1 ? in[k + 1] : 0, rest > 2 ? in[k + 2] : 0, 0};
    std::uint32_t target[4] = {out[k], rest > 1 ? out[k + 1] : 0, rest > 2 ? out[k + 2] : 0, 0};
    blendFour(target, source, opacity, additive);
    for (int i = 0; i < rest; ++i) out[k + i] = target[i];
}

// What the rows of one draw need, in one place for the loop that draws them.
struct RowsOnTarget {
    const pixman_box32_t* boxes;  // y-banded, as pixman keeps a region
    int count;
    std::uint32_t* target;
    int targetStride;                // in pixels
    const std::uint32_t* scaled;     // the rows scaled across, the first at target column x0
    int scaledStride, x0, rows;
    const RowSpan* spans;            // in the scaled rows' columns
    std::int32_t scale, shift;       // the rows' sampling, target row y at `y + offset`
    int offset;
    std::uint8_t opacity;
    bool additive;
};

// A band of the region at a time, a row at a time: each row's place in the picture is found
// once for all the band's boxes. Its opaque run is copied as it is where it is laid over at
// full opacity; the rest is blended.
MOONPETAL_WIDER_VECTORS void drawRowsOnTarget(const RowsOnTarget& r) {
    const bool replacing = !r.additive && r.opacity == 255;
    for (int band = 0; band < r.count;) {
        int bandEnd = band + 1;
        while (bandEnd < r.count && r.boxes[bandEnd].y1 == r.boxes[band].y1) ++bandEnd;
        for (int y = r.boxes[band].y1; y < r.boxes[band].y2; ++y) {
            const int row = pixelOf(nearestPosition(r.scale, r.shift, std::int64_t(y) + r.offset));
            if (row < 0 || row >= r.rows) continue;  // clear there
            const RowSpan& span = r.spans[row];
            if (span.first >= span.last) continue;
            const std::uint32_t* in = r.scaled + std::ptrdiff_t(row) * r.scaledStride;
            std::uint32_t* out = r.target + std::ptrdiff_t(y) * r.targetStride + r.x0;
            for (int b = band; b < bandEnd; ++b) {
                const int first = std::max(span.first, r.boxes[b].x1 - r.x0);
                int last = std::min(span.last, r.boxes[b].x2 - r.x0);
                if (first >= last) continue;
                // Blended four at a time without a remainder where it can be: past the row's
                // content the scaled row is clear, and blending a clear pixel changes nothing;
                // blending an opaque one laid over copies it.
                if (last == span.last) last = std::min(first + roundedToFour(last - first), r.scaledStride);
                int opaqueFirst = last, opaqueLast = last;  // what is copied as it is
                if (replacing && span.opaqueLast - span.opaqueFirst >= kLongRun) {
                    opaqueFirst = std::clamp(span.opaqueFirst, first, last);
                    opaqueLast = std::clamp(span.opaqueLast, opaqueFirst, last);
                    opaqueFirst = std::min(opaqueLast, first + roundedToFour(opaqueFirst - first));
                    opaqueLast = std::max(opaqueFirst, last - roundedToFour(last - opaqueLast));
                }
                blendRun(out + first, in + first, opaqueFirst - first, r.opacity, r.additive);
                std::memcpy(out + opaqueFirst, in + opaqueFirst, size_t(opaqueLast - opaqueFirst) * sizeof *out);
                blendRun(out + opaqueLast, in + opaqueLast, last - opaqueLast, r.opacity, r.additive);
            }
        }
        band = bandEnd;
    }
}

bool takes(const UprightDraw& d, pixman_image_t* target) {
    const pixman_format_code_t format = pixman_image_get_format(d.picture);
    if (pixman_image_get_format(target) != PIXMAN_a8r8g8b8 || d.picture == target ||
        (format != PIXMAN_a8r8g8b8 && format != PIXMAN_x8r8g8b8) || !d.spans ||
        int(d.spans->size()) != pixman_image_get_height(d.picture))
        return false;
    const auto& m = d.back;
    return m[0][1] == 0 && m[1][0] == 0 && m[0][0] != 0 && m[1][1] != 0;
}

// Whether every position the box's pixels and offsets reach lies well inside fixed point.
bool withinReach(const UprightDraw& d, const PixelBox& box) {
    for (const int axis : {0, 1}) {
        const std::int64_t first = axis == 0 ? d.srcX : d.srcY;
        const std::int64_t last = first + (axis == 0 ? box.x1 - box.x0 : box.y1 - box.y0);
        for (const std::int64_t at : {first, last}) {
            if (at > kSafeReach >> 16 || at < -(kSafeReach >> 16)) return false;
            const std::int64_t p = nearestPosition(d.back[axis][axis], d.back[axis][2], at);
            if (p > kSafeReach || p < -kSafeReach) return false;
        }
    }
    return true;
}

}  // namespace

std::vector<RowSpan> ScaledRows::spansOf(pixman_image_t* picture) {
    const int w = pixman_image_get_width(picture), h = pixman_image_get_height(picture);
    std::vector<RowSpan> spans(size_t(std::max(h, 0)));
    if (pixman_image_get_format(picture) == PIXMAN_x8r8g8b8) {
        std::fill(spans.begin(), spans.end(), RowSpan{0, w, 0, w});
        return spans;
    }
    const std::uint32_t* bits = pixman_image_get_data(picture);
    const int stride = pixman_image_get_stride(picture) / 4;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = bits + std::ptrdiff_t(y) * stride;
        RowSpan& span = spans[size_t(y)];
        int first = 0, last = w;
        while (first < last && row[first] == 0) ++first;
        while (last > first && row[last - 1] == 0) --last;
        span = {first, last, first, first};
        for (int x = first; x < last;) {
            if (row[x] >> 24 != 255) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < last && row[x] >> 24 == 255) ++x;
            if (x - start > span.opaqueLast - span.opaqueFirst) span.opaqueFirst = start, span.opaqueLast = x;
        }
    }
    return spans;
}

// The target columns [x0, x1) held, with the picture's columns the draw shows there: kept where
// they already are, refilled where they differ. What is held already stays (its columns brought
// to the same sampling), so that a box that shifts a pixel settles on one copy. False, holding
// nothing new, where most columns changed since the last draw and not for the first time.
bool ScaledRows::holdColumns(const UprightDraw& d, int x0, int x1) {
    const int height = pixman_image_get_height(d.picture);
    const bool descending = d.back[0][0] < 0;
    const bool keep = !columns_.empty() && rows_ == height && descending == descending_;
    const Sampling sampling{d.back[0][0], d.back[0][2], d.srcX - d.box.x0};
    if (keep && x0 >= x0_ && x1 <= endColumn() && sampling == sampling_) return true;  // still or only moving up and down
    const int from = keep ? std::min(x0, x0_) : x0, to = keep ? std::max(x1, endColumn()) : x1;
    std::vector<std::int32_t>& wanted = wanted_;
    wanted.resize(size_t(to - from));
    for (int x = from; x < to; ++x)
        wanted[size_t(x - from)] = pixelOf(nearestPosition(d.back[0][0], d.back[0][2], x - d.box.x0 + d.srcX));
    std::vector<size_t>& differing = differing_;
    differing.clear();
    if (keep && from == x0_ && to == endColumn()) {
        for (size_t i = 0; i < wanted.size(); ++i)
            if (wanted[i] != columns_[i]) differing.push_back(i);
        if (differing.empty()) {
            sampling_ = sampling;
            return true;
        }
        // A picture changing its width on every draw (a pulse) is cheaper drawn through
        // pixman; one that settled at a new width is filled again once it is seen twice.
        if (differing.size() * 4 > wanted.size() && wanted != sighted_) {
            std::swap(sighted_, wanted);
            return false;
        }
    } else {
        differing.resize(wanted.size());
        for (size_t i = 0; i < wanted.size(); ++i) differing[i] = i;
        pixels_.assign(wanted.size() * size_t(height), 0);
    }
    x0_ = from, rows_ = height, descending_ = descending, sampling_ = sampling;
    std::swap(columns_, wanted);
    sighted_.clear();
    const int width = pixman_image_get_width(d.picture);
    // Where the held columns showing each picture column start: they only ever rise along the
    // target, or (mirrored) only fall.
    starts_.resize(size_t(width) + 1);
    for (int c = 0, i = 0, n = int(columns_.size()); c <= width; ++c) {
        const int at = descending ? width - c : c;
        while (i < n && (descending ? columns_[size_t(i)] >= at : columns_[size_t(i)] < at)) ++i;
        starts_[size_t(at)] = i;
    }

    const std::uint32_t* bits = pixman_image_get_data(d.picture);
    const int stride = pixman_image_get_stride(d.picture) / 4;
    const std::uint32_t alpha = pixman_image_get_format(d.picture) == PIXMAN_x8r8g8b8 ? 0xff000000u : 0;
    spans_.assign(size_t(height), RowSpan{});
    for (int y = 0; y < height; ++y) {
        const RowSpan& span = (*d.spans)[size_t(y)];
        if (span.first >= span.last) continue;  // never read
        const std::uint32_t* row = bits + std::ptrdiff_t(y) * stride;
        std::uint32_t* out = pixels_.data() + size_t(y) * columns_.size();
        for (const size_t i : differing) {
            const int column = columns_[i];
            out[i] = column >= 0 && column < width ? row[column] | alpha : 0;
        }
        const auto [first, last] = across(span.first, span.last);
        const auto [opaqueFirst, opaqueLast] = across(span.opaqueFirst, span.opaqueLast);
        spans_[size_t(y)] = {first, last, opaqueFirst, opaqueLast};
    }
    return true;
}

// Where the held columns showing picture columns [first, last) lie.
std::pair<int, int> ScaledRows::across(int first, int last) const {
    return descending_ ? std::pair{starts_[size_t(last)], starts_[size_t(first)]}
                       : std::pair{starts_[size_t(first)], starts_[size_t(last)]};
}

bool ScaledRows::draw(const UprightDraw& d, pixman_image_t* target, const pixman_region32_t* clip) {
    if (!takes(d, target)) return false;
    const int x0 = std::max(d.box.x0, 0), y0 = std::max(d.box.y0, 0);
    const int x1 = std::min(d.box.x1, pixman_image_get_width(target));
    const int y1 = std::min(d.box.y1, pixman_image_get_height(target));
    if (x1 <= x0 || y1 <= y0) return true;  // nothing of it on the target
    if (!withinReach(d, d.box)) return false;
    pixman_region32_t region;
    pixman_region32_init_rect(&region, x0, y0, unsigned(x1 - x0), unsigned(y1 - y0));
    if (clip) pixman_region32_intersect(&region, &region, const_cast<pixman_region32_t*>(clip));
    if (!pixman_region32_not_empty(&region)) {
        pixman_region32_fini(&region);
        return true;
    }
    // The columns of the whole box, however it is clipped: redrawing changed boxes of it
    // frame after frame keeps one copy.
    if (!holdColumns(d, x0, x1)) {
        pixman_region32_fini(&region);
        return false;
    }
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&region, &count);
    drawRowsOnTarget({boxes, count, pixman_image_get_data(target), pixman_image_get_stride(target) / 4, pixels_.data(),
                      int(columns_.size()), x0_, rows_, spans_.data(), d.back[1][1], d.back[1][2], d.srcY - d.box.y0,
                      d.opacity, d.additive});
    pixman_region32_fini(&region);
    return true;
}

}  // namespace engine
