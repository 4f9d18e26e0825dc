// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/composited_picture.h"

#include <pixman.h>

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kKeptTints = 16;
constexpr std::size_t kKeptScaledRows = 4;

void release(pixman_image_t* image) {
    if (image) pixman_image_unref(image);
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
            if (long(x1 - x0) * (height - top) <= bestArea) break;
            x0 = std::max(x0, rows[size_t(bottom)].opaqueFirst), x1 = std::min(x1, rows[size_t(bottom)].opaqueLast);
            const long area = long(x1 - x0) * (bottom + 1 - top);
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
    for (Tinted& t : tinted_) release(t.image);
    tinted_.clear();
    scaled_.clear();
}

bool CompositedPicture::keepAfterPurge() {
    dropCopies();
    return fixed_;
}

pixman_image_t* CompositedPicture::tinted(Colour tint) {
    ++uses_;
    auto kept = std::find_if(tinted_.begin(), tinted_.end(), [&](const Tinted& t) { return t.tint == tint; });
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
    const pixman_color_t factors{std::uint16_t(tint.r * 257), std::uint16_t(tint.g * 257), std::uint16_t(tint.b * 257),
                                 0xffff};
    pixman_image_t* channels = pixman_image_create_solid_fill(&factors);
    if (!channels) return nullptr;
    pixman_image_set_component_alpha(channels, 1);
    pixman_image_set_transform(image_, nullptr);
    pixman_image_composite32(PIXMAN_OP_SRC, image_, channels, kept->image, 0, 0, 0, 0, 0, 0, w, h);
    pixman_image_unref(channels);
    kept->tint = tint;
    kept->lastUse = uses_;
    return kept->image;
}

ScaledRows* CompositedPicture::scaledRows(Colour tint, int x0, int x1) {
    if (!fixed_) return nullptr;
    ++uses_;
    // The copy of this tint that overlaps the columns asked for grows to hold them; a picture
    // drawn in several places at once keeps one for each.
    auto kept = std::find_if(scaled_.begin(), scaled_.end(), [&](const Scaled& s) {
        return s.tint == tint && s.rows->firstColumn() < x1 && x0 < s.rows->endColumn();
    });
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
    if (rowSpans_.empty()) rowSpans_ = ScaledRows::spansOf(image_);
    return rowSpans_;
}

}  // namespace engine
