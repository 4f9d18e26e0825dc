// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/composited_picture.h"

#include <pixman.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Holds one pixman image and the copies derived from it: tinted, resampled through a transform,
// and scaled across by rows. Each list is bounded, and a counter shared by all three decides which
// entry was used least recently and gives way. A resampled copy in a colour other than white is
// drawn from the tinted copy, so one request can touch two lists. Returned pointers are borrowed:
// a later request may redraw, replace or release what they point to, and a purge drops it.
constexpr std::size_t kKeptTints = 16;
// Sightings of a sampling; a picture drawn in a few places at once keeps a copy for each.
constexpr std::size_t kKeptSamplings = 4;
constexpr std::size_t kKeptScaledRows = 4;

bool inside(const PixelBox& inner, const PixelBox& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// The bounding box of both, so it can take in pixels of neither: {0,0,10,10} and {5,5,15,12} give
// {0,0,15,12}.
PixelBox joined(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

void release(pixman_image_t* image) {
    if (image) pixman_image_unref(image);
}

void releaseOwner(pixman_image_t*, void* owner) { pixman_image_unref(static_cast<pixman_image_t*>(owner)); }

// The same pixels marked opaque when every one is, so that pixman copies them instead of
// blending them, as it does with an opaque picture drawn directly.
pixman_image_t* markedOpaqueIfSo(pixman_image_t* image) {
    const int w = pixman_image_get_width(image), h = pixman_image_get_height(image);
    // The stride is in bytes; dividing by four steps in whole pixels.
    const int stride = pixman_image_get_stride(image);
    std::uint32_t* bits = pixman_image_get_data(image);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = bits + std::ptrdiff_t(y) * (stride / 4);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24 != 255) return image;
    }
    pixman_image_t* opaque = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, bits, stride);
    if (!opaque) return image;
    // The new image shares the old one's pixel memory, so it takes over the reference to it and
    // gives that up only when it is destroyed itself.
    pixman_image_set_destroy_function(opaque, releaseOwner, image);
    return opaque;
}

// The largest box made of rows' opaque runs, each row's run cut to what its neighbours share,
// looked for from every row down; rows that cannot beat the best found are not tried.
ContentBox largestOpaqueBox(const std::vector<RowSpan>& rows) {
    ContentBox best{0, 0, 0, 0};
    long bestArea = 0;
    const int height = int(rows.size());
    for (int top = 0; top < height; ++top) {
        int x0 = rows[size_t(top)].opaqueFirst, x1 = rows[size_t(top)].opaqueLast;
        for (int bottom = top; bottom < height && x1 > x0; ++bottom) {
            // The run can only narrow, so its width times the rows left is the most this top can
            // reach. With a best of 40, a run 5 wide with 8 rows left is given up.
            if (long(x1 - x0) * (height - top) <= bestArea) break;
            x0 = std::max(x0, rows[size_t(bottom)].opaqueFirst), x1 = std::min(x1, rows[size_t(bottom)].opaqueLast);
            const long area = long(x1 - x0) * (bottom + 1 - top);
            // Rows with runs [0,10), [2,8), [2,8) give areas 10, 12 and 18 from the first row
            // down, so the box ends as {0 to 8 cut to 2 to 8}, three rows high.
            if (x1 > x0 && area > bestArea) bestArea = area, best = {x0, top, x1, bottom + 1};
        }
    }
    return best;
}

}  // namespace

CompositedPicture::CompositedPicture(pixman_image_t* image, ContentBox content, bool fixed)
    : image_(image), content_(content), fixed_(fixed) {}

CompositedPicture::CompositedPicture(pixman_image_t* image)
    : CompositedPicture(image, {0, 0, pixman_image_get_width(image), pixman_image_get_height(image)}, false) {}

CompositedPicture::~CompositedPicture() {
    dropCopies();
    release(image_);
}

void CompositedPicture::dropCopies() {
    // These two lists hold raw references that must be given back by hand; the scaled rows free
    // themselves.
    for (Tinted& t : tinted_) release(t.image);
    for (Sampled& s : sampled_) release(s.image);
    tinted_.clear();
    sampled_.clear();
    scaled_.clear();
}

bool CompositedPicture::keepAfterPurge() {
    dropCopies();
    return fixed_;
}

pixman_image_t* CompositedPicture::tinted(Colour tint) {
    ++uses_;
    auto kept = std::find_if(tinted_.begin(), tinted_.end(), [&](const Tinted& t) { return t.tint == tint; });
    // Only a fixed picture's tint can be reused as it is. A render target may have changed, so its
    // copy is drawn again below, into the same image.
    if (kept != tinted_.end() && fixed_) {
        kept->lastUse = uses_;
        return kept->image;
    }
    const int w = pixman_image_get_width(image_), h = pixman_image_get_height(image_);
    if (kept == tinted_.end() && tinted_.size() >= kKeptTints)
        kept = std::min_element(tinted_.begin(), tinted_.end(),
                                [](const Tinted& a, const Tinted& b) { return a.lastUse < b.lastUse; });
    if (kept == tinted_.end()) {
        pixman_image_t* copy = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
        if (!copy) return nullptr;
        tinted_.push_back({tint, copy, 0});
        kept = tinted_.end() - 1;
    }
    // Multiplying by 257 spreads a byte over 16 bits exactly: 255 becomes 65535 and 128 becomes
    // 32896.
    const pixman_color_t factors{std::uint16_t(tint.r * 257), std::uint16_t(tint.g * 257), std::uint16_t(tint.b * 257),
                                 0xffff};
    pixman_image_t* channels = pixman_image_create_solid_fill(&factors);
    if (!channels) return nullptr;
    // Makes the mask multiply each channel by its own factor; otherwise its full alpha alone would
    // count and the tint would be lost.
    pixman_image_set_component_alpha(channels, 1);
    // sampled() leaves its transform set on the picture; without this reset the tint would be made
    // from a moved or scaled view.
    pixman_image_set_transform(image_, nullptr);
    pixman_image_composite32(PIXMAN_OP_SRC, image_, channels, kept->image, 0, 0, 0, 0, 0, 0, w, h);
    pixman_image_unref(channels);
    kept->tint = tint;
    kept->lastUse = uses_;
    return kept->image;
}

pixman_image_t* CompositedPicture::sampled(Colour tint, const pixman_transform_t& back, const PixelBox& region,
                                           PixelBox& made) {
    if (!fixed_ || region.empty()) return nullptr;
    ++uses_;
    // Compared bit for bit, so the smallest change in scale or position counts as another
    // sampling.
    const std::int32_t key[6] = {back.matrix[0][0], back.matrix[0][1], back.matrix[0][2],
                                 back.matrix[1][0], back.matrix[1][1], back.matrix[1][2]};
    auto seen = std::find_if(sampled_.begin(), sampled_.end(), [&](const Sampled& s) {
        return s.tint == tint && std::memcmp(s.back, key, sizeof key) == 0;
    });
    if (seen == sampled_.end()) {
        if (sampled_.size() >= kKeptSamplings) {
            auto oldest = std::min_element(sampled_.begin(), sampled_.end(),
                                           [](const Sampled& a, const Sampled& b) { return a.lastUse < b.lastUse; });
            // The entry may be a mere sighting with no image yet, which release() accepts.
            release(oldest->image);
            sampled_.erase(oldest);
        }
        Sampled sighting{tint, {}, region, nullptr, uses_};
        std::memcpy(sighting.back, key, sizeof key);
        sampled_.push_back(sighting);
        return nullptr;
    }
    seen->lastUse = uses_;
    if (seen->image && inside(region, seen->region)) {
        // May be larger than the region asked for: the copy's first pixel lies at made.x0,
        // made.y0, not at the region's corner.
        made = seen->region;
        return seen->image;
    }
    // A copy that misses part of what is asked for grows to hold both, so that content
    // clipped differently from draw to draw settles on one copy.
    const PixelBox cover = seen->image ? joined(seen->region, region) : region;
    pixman_image_t* source = tint == Colour{255, 255, 255} ? image_ : tinted(tint);
    pixman_image_t* copy =
        source ? pixman_image_create_bits(PIXMAN_a8r8g8b8, cover.x1 - cover.x0, cover.y1 - cover.y0, nullptr, 0)
               : nullptr;
    // The entry still holds its earlier copy here, since that is released only once the new one is
    // drawn.
    if (!copy) return nullptr;
    pixman_image_set_transform(source, &back);
    pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
    // The source offset is the cover's corner on the output grid, which the transform then maps
    // into the picture, so the copy's pixel 0,0 shows that corner.
    pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, copy, cover.x0, cover.y0, 0, 0, 0, 0, cover.x1 - cover.x0,
                             cover.y1 - cover.y0);
    release(seen->image);
    seen->image = markedOpaqueIfSo(copy);
    seen->region = cover;
    made = cover;
    return seen->image;
}

ScaledRows* CompositedPicture::scaledRows(Colour tint, int x0, int x1) {
    if (!fixed_) return nullptr;
    ++uses_;
    // The copy of this tint that overlaps the columns asked for grows to hold them; a picture
    // drawn in several places at once keeps one for each.
    auto kept = std::find_if(scaled_.begin(), scaled_.end(), [&](const Scaled& s) {
        // Both ranges are half open: columns [0,10) and [10,20) only touch, so they do not share a
        // copy.
        return s.tint == tint && s.rows->firstColumn() < x1 && x0 < s.rows->endColumn();
    });
    // When the list is full the least recently used entry is taken over. It gets fresh rows if its
    // tint differs; with the same tint its rows object is passed on as it is.
    if (kept == scaled_.end() && scaled_.size() >= kKeptScaledRows)
        kept = std::min_element(scaled_.begin(), scaled_.end(),
                                [](const Scaled& a, const Scaled& b) { return a.lastUse < b.lastUse; });
    if (kept == scaled_.end()) {
        scaled_.push_back({tint, std::make_unique<ScaledRows>(), 0});
        kept = scaled_.end() - 1;
    } else if (kept->tint != tint) {
        *kept = {tint, std::make_unique<ScaledRows>(), 0};
    }
    kept->lastUse = uses_;
    return kept->rows.get();
}

const ContentBox& CompositedPicture::opaqueBox() {
    if (!opaqueBox_) opaqueBox_ = largestOpaqueBox(rowSpans());
    return *opaqueBox_;
}

const std::vector<RowSpan>& CompositedPicture::rowSpans() {
    // An empty list stands for not computed yet, so the pixels are scanned on the first call and
    // the result is kept.
    if (rowSpans_.empty()) rowSpans_ = ScaledRows::spansOf(image_);
    return rowSpans_;
}

}  // namespace engine
