// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/software_renderer.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <utility>

#include "engine/render/composited_picture.h"
#include "engine/render/coverage_cache.h"
#include "engine/render/scaled_rows.h"
#include "engine/render/texture.h"
#include "engine/render/turned_picture.h"

namespace engine {
namespace {

// A still top is kept when its box is at least this share of the output (1/8), and an opaque
// box is left out of what lies beneath it when it is at least 1/64 of it.
constexpr long kStillTopShare = 8;
constexpr long kSmallestCoverShare = 64;
// A quad is left out of new still layers within 1/32 of the output's width of one that moves.
constexpr int kStillMarginShare = 32;
// A still quad after one that moves joins new still layers once it has stayed still for two
// seconds at 60 frames a second: one that only rests between its moves (a twinkle every second)
// would spoil them, and making them again costs a whole frame.
constexpr unsigned kSettledFrames = 120;

CompositedPicture* pictureOf(Texture& texture) { return dynamic_cast<CompositedPicture*>(texture.rendered()); }

pixman_image_t* imageOf(Texture& texture) {
    CompositedPicture* picture = pictureOf(texture);
    return picture ? picture->image() : nullptr;
}

// Straight RGBA bytes to premultiplied 0xAARRGGBB, and where they are not clear. A picture
// without any transparency is marked opaque, so that pixman copies it instead of blending it.
pixman_image_t* premultiplied(SDL_Surface* s, ContentBox& content) {
    auto row = [s](int y) { return static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch; };
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y)
        for (int x = 0; x < s->w && opaque; ++x) opaque = row(y)[x * 4 + 3] == 255;
    // Every pixel is written below, so the room is not zeroed first (pixman's own would be).
    auto* out = static_cast<std::uint32_t*>(std::malloc(std::size_t(s->w) * std::size_t(s->h) * 4));
    pixman_image_t* image =
        out ? pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, s->w, s->h, out, s->w * 4) : nullptr;
    if (!image) {
        std::free(out);
        return nullptr;
    }
    pixman_image_set_destroy_function(image, [](pixman_image_t*, void* bits) { std::free(bits); }, out);
    const int stride = s->w;
    content = {s->w, s->h, 0, 0};
    for (int y = 0; y < s->h; ++y) {
        const std::uint8_t* p = row(y);
        std::uint32_t* o = out + std::ptrdiff_t(y) * stride;
        int first = s->w, last = -1;
        for (int x = 0; x < s->w; ++x, p += 4) {
            const std::uint32_t a = p[3];
            if (a == 0) {
                o[x] = 0;
                continue;
            }
            // Opaque pixels, most of every picture, need no multiplying.
            o[x] = a == 255 ? 0xff000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]
                            : a << 24 | scaledBy(p[0], a) << 16 | scaledBy(p[1], a) << 8 | scaledBy(p[2], a);
            first = std::min(first, x), last = x;
        }
        if (last < 0) continue;
        content.x0 = std::min(content.x0, first), content.x1 = std::max(content.x1, last + 1);
        content.y0 = std::min(content.y0, y), content.y1 = y + 1;
    }
    return image;
}

pixman_color_t premultipliedColour(Colour4 c) {
    auto channel = [&](std::uint8_t v) { return static_cast<std::uint16_t>(scaledBy(v, c.a) * 257); };
    return {channel(c.r), channel(c.g), channel(c.b), static_cast<std::uint16_t>(c.a * 257)};
}

pixman_op_t operatorFor(Blend blend) {
    switch (blend) {
        case Blend::Additive: return PIXMAN_OP_ADD;
        case Blend::Replace: return PIXMAN_OP_SRC;
        case Blend::Normal: break;
    }
    return PIXMAN_OP_OVER;
}

struct ImageRef {
    explicit ImageRef(pixman_image_t* i) : image(i) {}
    ~ImageRef() {
        if (image) pixman_image_unref(image);
    }
    ImageRef(const ImageRef&) = delete;
    ImageRef& operator=(const ImageRef&) = delete;
    pixman_image_t* image;
};

bool near(double value, double wanted, double tolerance) { return std::fabs(value - wanted) < tolerance; }

// pixman's transforms are 16.16 fixed point.
bool fitsFixed(double value) { return std::isfinite(value) && std::fabs(value) < 32000; }
// A pixel edge as an int, clamped while still floating point: a huge particle's edge lies far
// beyond any int, and converting it first is undefined. Not-a-number counts as the low end.
int pixelEdge(double value) { return value > -1e9 ? int(std::min(value, 1e9)) : int(-1e9); }

void fill(pixman_image_t* image, Colour4 colour) {
    const pixman_color_t premultiplied = premultipliedColour(colour);
    const pixman_rectangle16_t all{0, 0, static_cast<std::uint16_t>(pixman_image_get_width(image)),
                                   static_cast<std::uint16_t>(pixman_image_get_height(image))};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, image, &premultiplied, 1, &all);
}

template <typename T>
bool sameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Quads of recent frames composited once, at the output's size, for the mapping and clip it was
// made with: kept while frames draw the same quads at the same places.
struct KeptComposite {
    pixman_image_t* image = nullptr;
    std::vector<DrawnQuad> quads;
    std::vector<size_t> places;  // each quad's place in its frame, counted from where it is held
    Affine designToPixels;
    Rect clip;

    KeptComposite() = default;
    KeptComposite(const KeptComposite&) = delete;
    KeptComposite& operator=(const KeptComposite&) = delete;
    ~KeptComposite() {
        if (image) pixman_image_unref(image);
    }
    // Made for this output, mapping and clip.
    bool madeFor(pixman_image_t* output, const Affine& frameMapping, const Rect& frameClip) const {
        return image && pixman_image_get_width(image) == pixman_image_get_width(output) &&
               pixman_image_get_height(image) == pixman_image_get_height(output) &&
               sameBytes(designToPixels, frameMapping) && sameBytes(clip, frameClip);
    }
    // Made for this output and frame, and holding its quads at their places counted from `first`.
    bool holds(const std::vector<DrawnQuad>& frameQuads, size_t first, pixman_image_t* output,
               const Affine& frameMapping, const Rect& frameClip) const {
        if (!madeFor(output, frameMapping, frameClip) ||
            (!places.empty() && first + places.back() >= frameQuads.size()))
            return false;
        for (size_t i = 0; i < quads.size(); ++i)
            if (!quads[i].samePixels(frameQuads[first + places[i]])) return false;
        return true;
    }
    // Its image at the output's size, made afresh where it had another; nullptr: no memory.
    pixman_image_t* sizedAs(pixman_image_t* output) {
        const int width = pixman_image_get_width(output), height = pixman_image_get_height(output);
        if (image && (pixman_image_get_width(image) != width || pixman_image_get_height(image) != height)) {
            pixman_image_unref(image);
            image = nullptr;
        }
        if (!image) image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, 0);
        return image;
    }
    void madeOf(const std::vector<DrawnQuad>& frameQuads, size_t first, std::vector<size_t> at,
                const Affine& frameMapping, const Rect& frameClip) {
        quads.clear();
        for (size_t place : at) quads.push_back(frameQuads[first + place]);
        places = std::move(at);
        designToPixels = frameMapping;
        clip = frameClip;
    }
    void forget() { quads.clear(), places.clear(); }
};

}  // namespace

struct SoftwareRenderer::FrameMemory {
    FrameMemory() { pixman_region32_init(&unpresented); }
    ~FrameMemory() { pixman_region32_fini(&unpresented); }
    FrameMemory(const FrameMemory&) = delete;
    FrameMemory& operator=(const FrameMemory&) = delete;
    void addUnpresented(const PixelBox& b) {
        if (!b.empty()) pixman_region32_union_rect(&unpresented, &unpresented, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    }

    // What the main output shows, when it is all one frame's drawing.
    bool known = false;
    Colour4 clear;
    Affine designToPixels;
    Rect clip;
    std::vector<DrawnQuad> quads;
    // Changed since the presenter was last called.
    pixman_region32_t unpresented;
    // The quads the last frame would have made still layers of.
    std::vector<size_t> stillCandidates;
    // For each place, how many frames in a row have drawn the same quad there.
    std::vector<unsigned> stillFor;

    // Quads of recent frames that stayed still, composited once in their order at the output's
    // size, over the clear colour: those the frame starts with, and later ones that no quad left
    // out beneath them reaches, so that they show the same over this copy. A frame that draws
    // the same quads there redraws a changed box from this copy and draws only the others there.
    struct Still : KeptComposite {
        Colour4 clear;
    } still;

    // The last quads of recent frames from one with an opaque box on, composited once at the
    // output's size: inside that box a frame that ends with the same quads shows these pixels.
    // Its image is all of that frame, drawn over its clear colour: where a later frame draws
    // the same quads beneath as well, it shows the same pixels outside the box too.
    struct StillTop : KeptComposite {
        PixelBox box;
        Colour4 clear;
        std::vector<DrawnQuad> beneath;  // that frame's quads before the kept ones
    } top;
};

SoftwareRenderer::SoftwareRenderer(Size outputPixels)
    : memory_(std::make_unique<FrameMemory>()), coverage_(std::make_unique<CoverageCache>()) {
    resizeOutput(outputPixels);
    startTargets();
}

SoftwareRenderer::~SoftwareRenderer() {
    if (output_) pixman_image_unref(output_);
}

void SoftwareRenderer::resizeOutput(Size pixels) { drawInto(nullptr, 0, pixels); }

void SoftwareRenderer::drawInto(std::uint32_t* pixels, int stride, Size size) {
    const bool drawingIntoOutput = bound_ == output_;
    if (output_) pixman_image_unref(output_);
    output_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, std::max(1, int(size.width)), std::max(1, int(size.height)),
                                       pixels, pixels ? stride : 0);
    if (drawingIntoOutput) bound_ = output_;
    forgetLastFrame();
}

void SoftwareRenderer::forgetLastFrame() {
    memory_->known = false;
    memory_->addUnpresented({0, 0, pixman_image_get_width(output_), pixman_image_get_height(output_)});
}

void SoftwareRenderer::frameStarting() {
    held_.clear();  // a frame begun and never ended left nothing on the output
    holding_ = true;
}

void SoftwareRenderer::frameEnding() {
    if (!holding_) return;
    holding_ = false;
    drawHeldFrame();
    held_.clear();
}

PixelBox SoftwareRenderer::boxOf(const Quad& q) const {
    const Target& target = current();
    double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
    for (const Vec2& corner : q.corners) {
        const Vec2 p = target.designToPixels.apply(corner);
        // A corner that is not a number would pass every comparison below unseen.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        minX = std::min<double>(minX, p.x), maxX = std::max<double>(maxX, p.x);
        minY = std::min<double>(minY, p.y), maxY = std::max<double>(maxY, p.y);
    }
    // Held within the clip while still in double, so that every edge fits an int.
    const Rect& clip = target.clip;
    const auto inX = [&clip](double x) { return std::clamp<double>(x, clip.minX(), clip.maxX()); };
    const auto inY = [&clip](double y) { return std::clamp<double>(y, clip.minY(), clip.maxY()); };
    return {int(std::floor(inX(minX))), int(std::floor(inY(minY))), int(std::ceil(inX(maxX))),
            int(std::ceil(inY(maxY)))};
}

// Draws the held frame where it differs from the last one, clipping the output to there.
void SoftwareRenderer::drawHeldFrame() {
    FrameMemory& last = *memory_;
    const Target& frame = current();
    const int width = pixman_image_get_width(output_), height = pixman_image_get_height(output_);
    ChangedArea area(width, height);
    auto add = [&area](const PixelBox& b) { area.add(b); };
    std::vector<DrawnQuad> quads;
    quads.reserve(held_.size());
    for (const HeldQuad& h : held_) quads.push_back(h.drawn);
    const bool whole = !last.known || !sameBytes(last.clear, heldClear_) ||
                       !sameBytes(last.designToPixels, frame.designToPixels) || !sameBytes(last.clip, frame.clip);
    if (whole)
        add({0, 0, width, height});
    else
        changedBoxes(
            last.quads, quads,
            [this](const DrawnQuad& drawn, size_t afterIndex) {
                return samplingOf(*held_[afterIndex].texture, drawn.quad, drawn.blend);
            },
            add);
    std::vector<pixman_box32_t> cover;
    for (const PixelBox& b : area.cover()) cover.push_back({b.x0, b.y0, b.x1, b.y1});
    pixman_region32_t changed;
    pixman_region32_init_rects(&changed, cover.data(), int(cover.size()));
    // The quads this frame starts with as the last one did: those that stayed still, whether
    // or not the output still shows the last frame. Still top and still layers are told apart
    // by it.
    size_t prefix = 0;
    while (prefix < quads.size() && prefix < last.quads.size() && quads[prefix].samePixels(last.quads[prefix]))
        ++prefix;
    // Where a quad sets the output to its own opaque pixels, what lies beneath it shows nowhere.
    std::vector<std::optional<PixelBox>> covers(held_.size());
    auto coverOf = [&](size_t i) -> const PixelBox& {
        if (!covers[i]) covers[i] = opaqueCover(held_[i]);
        return *covers[i];
    };
    auto cut = [](pixman_region32_t& region, const PixelBox& b) {
        if (b.empty()) return;
        pixman_region32_t box;
        pixman_region32_init_rect(&box, b.x0, b.y0, unsigned(b.x1 - b.x0), unsigned(b.y1 - b.y0));
        pixman_region32_subtract(&region, &region, &box);
        pixman_region32_fini(&box);
    };
    // The quads both frames end with alike draw the same over what they cover: changes beneath
    // them (a figure breathing behind a card) change nothing there.
    size_t suffix = quads.size();
    const bool anyChange = pixman_region32_not_empty(&changed);
    while (anyChange && suffix > 0 && quads.size() - suffix < last.quads.size() &&
           last.quads[last.quads.size() - (quads.size() - suffix) - 1].samePixels(quads[suffix - 1]))
        --suffix;
    if (!whole)
        for (size_t i = suffix; i < quads.size(); ++i) cut(changed, coverOf(i));
    // Only a whole frame needs it: in others the changes beneath it are cut away already. The
    // still layers beneath hold what the frame starts with as the last did.
    pixman_region32_t topShows;
    pixman_region32_init(&topShows);
    if (whole) stillTopFor(quads, std::max(suffix, prefix), coverOf, topShows);
    const bool anyTop = pixman_region32_not_empty(&topShows);
    if (pixman_region32_not_empty(&changed)) {
        const std::vector<size_t>& still = stillLayersFor(quads, prefix);
        std::vector<bool> drawn(held_.size(), true);
        for (size_t i : still) drawn[i] = false;
        // Each quad is drawn only where no later one covers it: visible[k] is what the quads
        // before the k-th cover, and after the one before it, may change.
        std::vector<size_t> coverAt;
        for (size_t i = 0; i < held_.size(); ++i)
            if (drawn[i] && !coverOf(i).empty()) coverAt.push_back(i);
        std::vector<pixman_region32_t> visible(coverAt.size() + 1);
        pixman_region32_init(&visible.back());
        pixman_region32_copy(&visible.back(), &changed);
        pixman_region32_subtract(&visible.back(), &visible.back(), &topShows);  // copied last
        for (size_t k = coverAt.size(); k-- > 0;) {
            pixman_region32_init(&visible[k]);
            pixman_region32_copy(&visible[k], &visible[k + 1]);
            cut(visible[k], *covers[coverAt[k]]);
        }
        auto clipTo = [&](pixman_region32_t* region) {
            if (!whole || !coverAt.empty() || anyTop)
                pixman_image_set_clip_region32(output_, region), outputClip_ = region;
        };
        size_t k = 0;
        clipTo(&visible[0]);
        if (!still.empty()) {
            pixman_image_composite32(PIXMAN_OP_SRC, last.still.image, nullptr, output_, 0, 0, 0, 0, 0, 0, width,
                                     height);
        } else {
            clearOutput(heldClear_);
        }
        for (size_t i = 0; i < held_.size(); ++i) {
            if (!drawn[i]) continue;
            if (k < coverAt.size() && coverAt[k] == i) clipTo(&visible[++k]);  // its own cover shows
            HeldQuad& h = held_[i];
            const PixelBox& b = h.drawn.box;
            const pixman_box32_t box{b.x0, b.y0, b.x1, b.y1};
            if (!b.empty() && pixman_region32_contains_rectangle(&visible[k], &box) != PIXMAN_REGION_OUT)
                drawAtOnce(*h.texture, h.drawn.quad, h.drawn.blend, h.inCloud);
        }
        clipTo(&visible.back());
        settleClear();  // while the clip still holds
        if (anyTop) {
            pixman_region32_intersect(&topShows, &topShows, &changed);
            clipTo(&topShows);
            pixman_image_composite32(PIXMAN_OP_SRC, memory_->top.image, nullptr, output_, 0, 0, 0, 0, 0, 0, width,
                                     height);
        }
        pixman_image_set_clip_region32(output_, nullptr);
        outputClip_ = nullptr;
        for (pixman_region32_t& region : visible) pixman_region32_fini(&region);
        pixman_region32_union(&last.unpresented, &last.unpresented, &changed);
    }
    pixman_region32_fini(&topShows);
    pixman_region32_fini(&changed);
    last.known = true;
    last.clear = heldClear_;
    last.designToPixels = frame.designToPixels;
    last.clip = frame.clip;
    last.quads = std::move(quads);
}

// The places of the quads `kept` tells that may be composited beneath all the others of the
// frame: those whose box meets no box of a quad left out before them, of one not kept widened
// by `margin` pixels. Drawn in their order under the others, they give the same pixels as the
// frame.
std::vector<size_t> SoftwareRenderer::layersBeneath(const std::vector<DrawnQuad>& quads,
                                                     const std::function<bool(size_t)>& kept, int margin) const {
    std::vector<size_t> places;
    std::vector<PixelBox> leftOut;  // a cloud's quads, drawn in one call, as one box
    for (size_t i = 0; i < quads.size(); ++i) {
        PixelBox b = quads[i].box;
        const bool reached = std::any_of(leftOut.begin(), leftOut.end(), [&b](const PixelBox& o) {
            return b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1;
        });
        const bool wanted = kept(i);
        if (!reached && wanted) {
            places.push_back(i);
            continue;
        }
        if (!wanted) b = {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
        const bool sameCloud = i > 0 && held_[i].inCloud && held_[i - 1].inCloud &&
                               held_[i].texture == held_[i - 1].texture && (places.empty() || places.back() != i - 1);
        if (sameCloud) {
            PixelBox& cloud = leftOut.back();
            cloud = {std::min(cloud.x0, b.x0), std::min(cloud.y0, b.y0), std::max(cloud.x1, b.x1),
                     std::max(cloud.y1, b.y1)};
        } else {
            leftOut.push_back(b);
        }
    }
    return places;
}

// The places of the frame's quads that the composite of still layers holds: kept while it holds
// the same quads there and nothing left out beneath them reaches them, made again when more
// quads have stayed still, the same ones for two frames in a row, than it holds. A quad near
// one that moves is left out of a new one, so that a small move does not spoil it. Empty: none,
// everything is drawn.
const std::vector<size_t>& SoftwareRenderer::stillLayersFor(const std::vector<DrawnQuad>& quads, size_t prefix) {
    FrameMemory::Still& still = memory_->still;
    const Target& frame = current();
    const std::vector<DrawnQuad>& lastQuads = memory_->quads;
    // Its quads may have moved to other places where others came or went before them.
    size_t matched = 0;
    std::vector<size_t> heldAt;
    if (sameBytes(still.clear, heldClear_) && still.madeFor(output_, frame.designToPixels, frame.clip))
        heldAt = layersBeneath(
            quads,
            [&](size_t i) {
                return matched < still.quads.size() && quads[i].samePixels(still.quads[matched]) && ++matched;
            },
            0);
    if (heldAt.size() == still.quads.size())
        still.places = std::move(heldAt);
    else
        still.forget();  // none kept until made again
    // Counted on for the quads alike from the start and from the end where others came or went.
    std::vector<unsigned>& stillFor = memory_->stillFor;
    const size_t n = quads.size(), lastN = std::min(lastQuads.size(), stillFor.size());
    size_t head = 0, tail = 0;
    while (head < std::min(n, lastN) && quads[head].samePixels(lastQuads[head])) ++head;
    while (tail < std::min(n, lastN) - head && quads[n - 1 - tail].samePixels(lastQuads[lastN - 1 - tail])) ++tail;
    std::vector<unsigned> counted(n, 0);
    for (size_t i = 0; i < head; ++i) counted[i] = std::min(stillFor[i] + 1, kSettledFrames);
    for (size_t i = 0; i < tail; ++i) counted[n - 1 - i] = std::min(stillFor[lastN - 1 - i] + 1, kSettledFrames);
    stillFor = std::move(counted);
    const int margin = pixman_image_get_width(output_) / kStillMarginShare;
    std::vector<size_t> candidates = layersBeneath(
        quads, [&](size_t i) { return i < prefix || stillFor[i] >= kSettledFrames; }, margin);
    const bool steady = candidates == memory_->stillCandidates;
    memory_->stillCandidates = candidates;
    if (candidates.empty() || !steady || candidates.size() <= still.places.size() || !still.sizedAs(output_))
        return still.places;
    // Made afresh: the clear colour, then the still quads over all of the output.
    fill(still.image, heldClear_);
    drawHeldInto(still.image, 0, candidates);
    still.madeOf(quads, 0, std::move(candidates), frame.designToPixels, frame.clip);
    still.clear = heldClear_;
    return still.places;
}

// The box inside the opaque part of a quad that the frame ends with, with the quads after it,
// as the last frame did, and their pixels there: kept while frames end with those quads, so
// that a whole frame copies them instead of drawing them (a card of text over a moving scene).
// Made from the quad with the largest such box, with all of that frame. `shows` gets where the
// frame has its pixels: the box, and where it draws the same quads beneath too, all but the
// boxes of those that changed, then and now. Empty: none.
void SoftwareRenderer::stillTopFor(const std::vector<DrawnQuad>& quads, size_t suffix,
                                   const std::function<const PixelBox&(size_t)>& coverOf, pixman_region32_t& shows) {
    FrameMemory::StillTop& top = memory_->top;
    const Target& frame = current();
    const size_t n = quads.size();
    const int width = pixman_image_get_width(output_), height = pixman_image_get_height(output_);
    // Beneath the kept quads, the quads then and now alike from the start and from the end;
    // between them, compared place by place where as many, else all of them changed.
    auto showsAround = [&](const PixelBox& box) {
        pixman_region32_t changedBeneath;
        pixman_region32_init(&changedBeneath);
        auto changed = [&changedBeneath](const PixelBox& b) {
            if (!b.empty())
                pixman_region32_union_rect(&changedBeneath, &changedBeneath, b.x0, b.y0, unsigned(b.x1 - b.x0),
                                           unsigned(b.y1 - b.y0));
        };
        if (sameBytes(top.clear, heldClear_)) {
            const std::vector<DrawnQuad>& then = top.beneath;
            const size_t nowCount = n - top.quads.size(), thenCount = then.size();
            size_t head = 0, tail = 0;
            while (head < std::min(nowCount, thenCount) && quads[head].samePixels(then[head])) ++head;
            while (tail < std::min(nowCount, thenCount) - head &&
                   quads[nowCount - 1 - tail].samePixels(then[thenCount - 1 - tail]))
                ++tail;
            const bool placeByPlace = nowCount == thenCount;
            for (size_t i = head; i < nowCount - tail; ++i)
                if (!placeByPlace || !quads[i].samePixels(then[i])) changed(quads[i].box);
            for (size_t i = head; i < thenCount - tail; ++i)
                if (!placeByPlace || !quads[i].samePixels(then[i])) changed(then[i].box);
            pixman_region32_union_rect(&shows, &shows, 0, 0, unsigned(width), unsigned(height));
            pixman_region32_subtract(&shows, &shows, &changedBeneath);
        }
        pixman_region32_union_rect(&shows, &shows, box.x0, box.y0, unsigned(box.x1 - box.x0),
                                   unsigned(box.y1 - box.y0));
        pixman_region32_fini(&changedBeneath);
    };
    size_t first = n;
    if (!top.quads.empty() && top.quads.size() <= n &&
        top.holds(quads, n - top.quads.size(), output_, frame.designToPixels, frame.clip)) {
        // Quads that came or went beneath spoil the copy around the box; it is made again from
        // this frame once as many quads were drawn two frames in a row.
        const bool cameOrWent = top.beneath.size() + top.quads.size() != n;
        if (!cameOrWent || memory_->quads.size() != n) return showsAround(top.box);
        first = n - top.quads.size();
    } else {
        top.forget();  // none kept until made again
        top.box = {};
        long largest = 0;
        for (size_t i = suffix; i < n; ++i) {
            const PixelBox& b = coverOf(i);
            const long area = long(b.x1 - b.x0) * (b.y1 - b.y0);
            if (!b.empty() && area > largest) first = i, largest = area;
        }
        // Worth its copy only where it spares drawing a good part of the output.
        if (first == n || largest * kStillTopShare < long(width) * height || !top.sizedAs(output_)) return;
    }
    std::vector<size_t> places(n);
    std::iota(places.begin(), places.end(), size_t(0));
    fill(top.image, heldClear_);
    drawHeldInto(top.image, 0, places);
    places.resize(n - first);
    top.madeOf(quads, first, std::move(places), frame.designToPixels, frame.clip);
    top.box = coverOf(first);
    top.clear = heldClear_;
    top.beneath.assign(quads.begin(), quads.begin() + std::ptrdiff_t(first));
    showsAround(top.box);
}

// Draws the held quads at `places` counted from `first` into a composite of the output's size,
// the output left as it is.
void SoftwareRenderer::drawHeldInto(pixman_image_t* image, size_t first, const std::vector<size_t>& places) {
    pixman_image_t* drawingInto = std::exchange(bound_, image);
    for (size_t place : places) {
        const HeldQuad& h = held_[first + place];
        drawAtOnce(*h.texture, h.drawn.quad, h.drawn.blend, h.inCloud);
    }
    bound_ = drawingInto;
}

Size SoftwareRenderer::outputSize() const {
    return {float(pixman_image_get_width(output_)), float(pixman_image_get_height(output_))};
}

bool SoftwareRenderer::present() {
    endFrame();
    settleClear();
    pixman_region32_t& unpresented = memory_->unpresented;
    if (!pixman_region32_not_empty(&unpresented)) return false;
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&unpresented, &count);
    std::vector<PixelBox> changed;
    for (int i = 0; i < count; ++i) changed.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    pixman_region32_clear(&unpresented);
    if (presenter_) presenter_(*this, changed);
    return true;
}

const std::uint32_t* SoftwareRenderer::outputPixels() const {
    finishFrame();
    settleClear();
    return pixman_image_get_data(output_);
}
int SoftwareRenderer::outputStride() const { return pixman_image_get_stride(output_); }

void SoftwareRenderer::bindTarget(Texture* target) { bound_ = target ? imageOf(*target) : output_; }

std::shared_ptr<Texture> SoftwareRenderer::createTarget(int width, int height) {
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, 0);  // all clear
    if (!image) return nullptr;
    return Texture::renderTarget(width, height, std::make_shared<CompositedPicture>(image));
}

pixman_image_t* SoftwareRenderer::sourceImage(Texture& texture) {
    if (pixman_image_t* image = imageOf(texture)) return image;
    SDL_Surface* pixels = texture.pixels();
    ContentBox content{};
    pixman_image_t* image = pixels ? premultiplied(pixels, content) : nullptr;
    if (image) texture.setRendered(std::make_shared<CompositedPicture>(image, content, true));
    return image;
}

void SoftwareRenderer::clear(Colour4 colour) {
    if (!bound_) return;
    if (bound_ == output_ && holding_) {
        heldClear_ = colour;
        held_.clear();
        return;
    }
    if (bound_ != output_) return fill(bound_, colour);
    forgetLastFrame();  // cleared outside any frame
    clearOutput(colour);
}

void SoftwareRenderer::clearOutput(Colour4 colour) {
    pendingClear_.reset();
    if (colour.a == 255)
        pendingClear_ = colour;
    else
        fill(output_, colour);
}

void SoftwareRenderer::settleClear() const {
    if (pendingClear_) fill(output_, *pendingClear_);
    pendingClear_.reset();
}

void SoftwareRenderer::drawQuads(Texture& texture, const std::vector<Quad>& quads, Blend blend) {
    if (!bound_) return;
    const bool held = holding_ && bound_ == output_;
    if (!held && bound_ == output_) forgetLastFrame();  // drawn outside any frame
    const bool inCloud = quads.size() > 1;
    for (const Quad& q : quads) {
        if (q.colour.a == 0 && blend != Blend::Replace) continue;
        if (held) {
            // What lies wholly outside the output (particles of a parked emitter) changes no
            // pixel; held, it would make every frame differ from the last.
            const PixelBox box = boxOf(q);
            if (!box.empty())
                held_.push_back({texture.shared_from_this(), {texture.contentId(), q, blend, box}, inCloud});
        } else
            drawAtOnce(texture, q, blend, inCloud);
    }
}

void SoftwareRenderer::drawAtOnce(Texture& texture, const Quad& q, Blend blend, bool inCloud) {
    pixman_image_t* plain = sourceImage(texture);
    if (!plain) return;
    const CoverageQuads* coverage = inCloud ? coverage_->find(texture.contentId(), plain) : nullptr;
    drawQuad(*pictureOf(texture), plain, q, blend, coverage);
}

// Where a quad lands on the bound target, in pixels: its corners, the box it may change, and
// the mapping from picture pixels to target pixels.
struct SoftwareRenderer::Placement {
    Vec2 corners[4];
    double minX, maxX, minY, maxY;
    // Picture pixel (u, v), v counted down from the top row, lands at topLeft + u·across + v·down.
    Vec2 topLeft;
    double ax, ay, dx, dy, det;
    bool upright;
    int boxX, boxY;      // the whole box's corner: the origin of the mapping back
    int x0, y0, x1, y1;  // what is drawn: the box, cut to where the picture is not clear
};

std::optional<SoftwareRenderer::Placement> SoftwareRenderer::place(const CompositedPicture& picture, Size size,
                                                                   const Quad& q, Blend blend) const {
    const Target& target = current();
    Placement at{};
    at.minX = at.minY = 1e30;
    at.maxX = at.maxY = -1e30;
    for (int i = 0; i < 4; ++i) {
        const Vec2 c = at.corners[i] = target.designToPixels.apply(q.corners[i]);
        at.minX = std::min<double>(at.minX, c.x), at.maxX = std::max<double>(at.maxX, c.x);
        at.minY = std::min<double>(at.minY, c.y), at.maxY = std::max<double>(at.maxY, c.y);
    }
    if (!std::isfinite(at.minX + at.maxX + at.minY + at.maxY)) return std::nullopt;
    const Rect& clip = target.clip;
    if (at.maxX <= clip.minX() || at.maxY <= clip.minY() || at.minX >= clip.maxX() || at.minY >= clip.maxY())
        return std::nullopt;  // off it

    const Vec2* p = at.corners;
    at.topLeft = p[3];
    at.ax = (p[2].x - p[3].x) / size.width, at.ay = (p[2].y - p[3].y) / size.width;
    at.dx = (p[0].x - p[3].x) / size.height, at.dy = (p[0].y - p[3].y) / size.height;
    at.det = at.ax * at.dy - at.dx * at.ay;
    if (std::fabs(at.det) < 1e-9) return std::nullopt;
    at.upright = near(at.ay, 0, 1e-5) && near(at.dx, 0, 1e-5);
    at.x0 = at.boxX = int(std::floor(std::max<double>(clip.minX(), at.minX)));
    at.y0 = at.boxY = int(std::floor(std::max<double>(clip.minY(), at.minY)));
    at.x1 = int(std::ceil(std::min<double>(clip.maxX(), at.maxX)));
    at.y1 = int(std::ceil(std::min<double>(clip.maxY(), at.maxY)));
    // Only where the picture is not clear can it change the target (a replacing draw writes
    // its clear pixels too); a pixel of margin keeps every sampled edge. The mapping back keeps
    // the whole box's corner as its origin, so that every pixel samples exactly what it would
    // without the cut.
    if (at.upright && blend != Blend::Replace) {
        const ContentBox& content = picture.content();
        const double cx0 = at.topLeft.x + content.x0 * at.ax, cx1 = at.topLeft.x + content.x1 * at.ax;
        const double cy0 = at.topLeft.y + content.y0 * at.dy, cy1 = at.topLeft.y + content.y1 * at.dy;
        at.x0 = std::max(at.x0, pixelEdge(std::floor(std::min(cx0, cx1))) - 1);
        at.x1 = std::min(at.x1, pixelEdge(std::ceil(std::max(cx0, cx1))) + 1);
        at.y0 = std::max(at.y0, pixelEdge(std::floor(std::min(cy0, cy1))) - 1);
        at.y1 = std::min(at.y1, pixelEdge(std::ceil(std::max(cy0, cy1))) + 1);
    }
    if (at.x1 <= at.x0 || at.y1 <= at.y0) return std::nullopt;
    return at;
}

// pixman maps target pixels, counted from the drawn box's corner, back to picture pixels.
bool SoftwareRenderer::mappingBack(const Placement& at, pixman_transform_t& back) {
    const Vec2 topLeft = at.topLeft;
    const double ia = at.dy / at.det, ib = -at.dx / at.det, ic = -at.ay / at.det, id = at.ax / at.det;
    const double u0 = ia * (at.boxX - topLeft.x) + ib * (at.boxY - topLeft.y);
    const double v0 = ic * (at.boxX - topLeft.x) + id * (at.boxY - topLeft.y);
    // Numbers beyond its fixed point belong to quads smaller than a pixel or far beyond any
    // picture's edge: nothing of them shows.
    for (double v : {ia, ib, ic, id, u0, v0})
        if (!fitsFixed(v)) return false;
    back = {{{pixman_double_to_fixed(ia), pixman_double_to_fixed(ib), pixman_double_to_fixed(u0)},
             {pixman_double_to_fixed(ic), pixman_double_to_fixed(id), pixman_double_to_fixed(v0)},
             {0, 0, pixman_fixed_1}}};
    return true;
}

UprightSampling SoftwareRenderer::samplingOf(Texture& texture, const Quad& q, Blend blend) {
    pixman_image_t* image = sourceImage(texture);
    if (!image) return {};
    const int w = pixman_image_get_width(image), h = pixman_image_get_height(image);
    const std::optional<Placement> at = place(*pictureOf(texture), {float(w), float(h)}, q, blend);
    if (!at || !at->upright) return {};
    return {true, at->topLeft.x, at->topLeft.y, at->ax, at->dy, w, h};
}

// The output pixels that the quad surely sets to its own pixels, whatever lies beneath: where
// an upright picture laid over at full opacity (or replacing) shows its wholly opaque box, a
// pixel in from its edges so that sampling's rounding cannot reach past them. Empty where there
// is none, for a small box, for particles (each too small, and many), and for render targets,
// whose pixels change.
PixelBox SoftwareRenderer::opaqueCover(HeldQuad& h) {
    const DrawnQuad& d = h.drawn;
    // A small one spares little, and cutting it out of what is drawn splits every later draw
    // into more boxes: told by the quad's box before anything else.
    const long outputArea = long(pixman_image_get_width(output_)) * pixman_image_get_height(output_);
    auto small = [outputArea](const PixelBox& b) {
        return long(b.x1 - b.x0) * (b.y1 - b.y0) * kSmallestCoverShare < outputArea;
    };
    if (h.inCloud || d.quad.colour.a != 255 || d.blend == Blend::Additive || small(d.box)) return {};
    pixman_image_t* image = sourceImage(*h.texture);
    CompositedPicture* picture = image ? pictureOf(*h.texture) : nullptr;
    if (!picture || !picture->fixed()) return {};
    const ContentBox& opaque = picture->opaqueBox();
    if (opaque.x1 <= opaque.x0 || opaque.y1 <= opaque.y0) return {};
    const Size size{float(pixman_image_get_width(image)), float(pixman_image_get_height(image))};
    const std::optional<Placement> at = place(*picture, size, d.quad, d.blend);
    if (!at || !at->upright) return {};
    const double x0 = at->topLeft.x + opaque.x0 * at->ax, x1 = at->topLeft.x + opaque.x1 * at->ax;
    const double y0 = at->topLeft.y + opaque.y0 * at->dy, y1 = at->topLeft.y + opaque.y1 * at->dy;
    const PixelBox cover{std::max(at->x0, pixelEdge(std::ceil(std::min(x0, x1))) + 1),
                         std::max(at->y0, pixelEdge(std::ceil(std::min(y0, y1))) + 1),
                         std::min(at->x1, pixelEdge(std::floor(std::max(x0, x1))) - 1),
                         std::min(at->y1, pixelEdge(std::floor(std::max(y0, y1))) - 1)};
    return cover.empty() || small(cover) ? PixelBox{} : cover;
}

SoftwareRenderer::Sampling SoftwareRenderer::chooseSampling(CompositedPicture& picture, Colour tint,
                                                            const Placement& at, pixman_image_t*& source, int& srcX,
                                                            int& srcY, pixman_transform_t& back) {
    // One point a pixel on whole pixels (render-texture captures, unscaled art) is a plain
    // copy: exact pixels, and pixman's fastest path.
    const Vec2 topLeft = at.topLeft;
    if (at.upright && near(at.ax, 1, 1e-5) && near(at.dy, 1, 1e-5) && fitsFixed(topLeft.x) && fitsFixed(topLeft.y) &&
        near(topLeft.x, std::round(topLeft.x), 1e-3) && near(topLeft.y, std::round(topLeft.y), 1e-3)) {
        pixman_image_set_transform(source, nullptr);
        pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
        srcX = at.x0 - int(std::round(topLeft.x));
        srcY = at.y0 - int(std::round(topLeft.y));
        return Sampling::Copied;
    }
    if (!mappingBack(at, back)) return Sampling::None;
    srcX = at.x0 - at.boxX;
    srcY = at.y0 - at.boxY;
    // A picture drawn upright the same way again is copied from its pre-scaled pixels.
    PixelBox made;
    const int w = at.x1 - at.x0, h = at.y1 - at.y0;
    pixman_image_t* scaled = at.upright ? picture.sampled(tint, back, {srcX, srcY, srcX + w, srcY + h}, made) : nullptr;
    if (scaled) {
        source = scaled;
        pixman_image_set_transform(source, nullptr);
        pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
        srcX -= made.x0;
        srcY -= made.y0;
        return Sampling::Copied;
    }
    pixman_image_set_transform(source, &back);
    // Upright pictures are scaled by nearest pixel, as SDL's renderers do by default and at a
    // third of the cost of filtering; turned ones are filtered, so that their edges do not
    // stair-step.
    pixman_image_set_filter(source, at.upright ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    return Sampling::Transformed;
}

// An upright picture at a place or scale not drawn just before (a jumping icon, a breathing
// figure) is drawn from its rows scaled across once, kept from draw to draw, instead of through
// pixman's scaling: most of it is copied as it is.
bool SoftwareRenderer::drawScaledRows(CompositedPicture& picture, Colour tint, pixman_image_t* source,
                                      const pixman_transform_t& back, const Placement& at, const Quad& q, Blend blend,
                                      int srcX, int srcY) {
    if (blend == Blend::Replace) return false;
    ScaledRows* rows = picture.scaledRows(tint, at.x0, at.x1);
    if (!rows) return false;
    const auto& m = back.matrix;
    const UprightDraw upright{source,
                              &picture.rowSpans(),
                              {{m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}},
                              srcX,
                              srcY,
                              {at.x0, at.y0, at.x1, at.y1},
                              q.colour.a,
                              blend == Blend::Additive};
    return rows->draw(upright, bound_, bound_ == output_ ? outputClip_ : nullptr);
}

void SoftwareRenderer::settleClearUnder(const Placement& at, pixman_image_t* source, const Quad& q, Blend blend) {
    if (bound_ != output_ || !pendingClear_) return;
    // An opaque picture over the whole output makes the waiting clear unneeded.
    const Target& target = current();
    const bool coversAll = at.upright && blend != Blend::Additive && q.colour.a == 255 &&
                           pixman_image_get_format(source) == PIXMAN_x8r8g8b8 && at.minX <= 0 && at.minY <= 0 &&
                           at.maxX >= target.pixels.width && at.maxY >= target.pixels.height &&
                           target.clip.size == target.pixels;  // no bars to clear
    if (coversAll)
        pendingClear_.reset();
    else
        settleClear();
}

void SoftwareRenderer::replaceTurned(const Placement& at, pixman_image_t* source, pixman_image_t* opacity, int srcX,
                                     int srcY) {
    // A turned picture replaces only what it covers, not its whole bounding box: clear what it
    // covers, then add the picture there.
    const int x0 = at.x0, y0 = at.y0, w = at.x1 - at.x0, h = at.y1 - at.y0;
    ImageRef scratch(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0));
    ImageRef cover(pixman_image_create_bits(PIXMAN_a8, w, h, nullptr, 0));
    if (!scratch.image || !cover.image) return;
    pixman_image_composite32(PIXMAN_OP_SRC, source, opacity, scratch.image, srcX, srcY, 0, 0, 0, 0, w, h);
    for (const Vec2& corner : at.corners)
        if (!fitsFixed(corner.x - x0) || !fitsFixed(corner.y - y0)) return;
    auto point = [&](int i) {
        return pixman_point_fixed_t{pixman_double_to_fixed(at.corners[i].x - x0),
                                    pixman_double_to_fixed(at.corners[i].y - y0)};
    };
    const pixman_triangle_t halves[2] = {{point(0), point(1), point(2)}, {point(0), point(2), point(3)}};
    pixman_add_triangles(cover.image, 0, 0, 2, halves);
    const pixman_color_t opaque{0, 0, 0, 0xffff};
    ImageRef eraser(pixman_image_create_solid_fill(&opaque));
    pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, eraser.image, cover.image, bound_, 0, 0, 0, 0, x0, y0, w, h);
    pixman_image_composite32(PIXMAN_OP_ADD, scratch.image, cover.image, bound_, 0, 0, 0, 0, x0, y0, w, h);
}

// A turned picture laid over or added is drawn in one pass, tinting as it samples, instead of
// through a tinted copy of all of it: particles change colour every frame.
bool SoftwareRenderer::drawTurned(CompositedPicture& picture, pixman_image_t* plain, Colour tint, const Placement& at,
                                  const Quad& q, Blend blend, const CoverageQuads* coverage) {
    pixman_transform_t back;
    if (blend == Blend::Replace || !mappingBack(at, back)) return false;
    const auto& m = back.matrix;
    const TurnedDraw turned{
        plain,           picture.content(),        tint,
        q.colour.a,      blend == Blend::Additive, {{m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}},
        at.x0 - at.boxX, at.y0 - at.boxY,          {at.x0, at.y0, at.x1, at.y1},
        coverage};
    settleClearUnder(at, plain, q, blend);
    return drawTurnedPicture(turned, bound_, bound_ == output_ ? outputClip_ : nullptr);
}

void SoftwareRenderer::drawQuad(CompositedPicture& picture, pixman_image_t* plain, const Quad& q, Blend blend,
                                const CoverageQuads* coverage) {
    const Colour tint{q.colour.r, q.colour.g, q.colour.b};
    const Size size{float(pixman_image_get_width(plain)), float(pixman_image_get_height(plain))};
    const std::optional<Placement> at = place(picture, size, q, blend);
    if (!at || (!at->upright && drawTurned(picture, plain, tint, *at, q, blend, coverage))) return;
    pixman_image_t* source = tint == Colour{255, 255, 255} ? plain : picture.tinted(tint);
    int srcX = 0, srcY = 0;
    pixman_transform_t back;
    const Sampling sampling = source ? chooseSampling(picture, tint, *at, source, srcX, srcY, back) : Sampling::None;
    if (sampling == Sampling::None) return;
    settleClearUnder(*at, source, q, blend);
    if (sampling == Sampling::Transformed && at->upright &&
        drawScaledRows(picture, tint, source, back, *at, q, blend, srcX, srcY))
        return;
    const pixman_color_t alpha{0, 0, 0, static_cast<std::uint16_t>(q.colour.a * 257)};
    ImageRef opacity(q.colour.a < 255 ? pixman_image_create_solid_fill(&alpha) : nullptr);
    if (blend == Blend::Replace && !at->upright) return replaceTurned(*at, source, opacity.image, srcX, srcY);
    pixman_image_composite32(operatorFor(blend), source, opacity.image, bound_, srcX, srcY, 0, 0, at->x0, at->y0,
                             at->x1 - at->x0, at->y1 - at->y0);
}

SDL_Surface* SoftwareRenderer::readPixels() const {
    pixman_image_t* image = bound_;
    if (!image) return nullptr;
    if (image == output_) {
        finishFrame();
        settleClear();
    }
    const int w = pixman_image_get_width(image), h = pixman_image_get_height(image);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const std::uint32_t* in = pixman_image_get_data(image);
    const int stride = pixman_image_get_stride(image) / 4;
    const bool opaque = pixman_image_get_format(image) == PIXMAN_x8r8g8b8;
    for (int y = 0; y < h; ++y) {
        auto* out = static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
        for (int x = 0; x < w; ++x, out += 4) {
            const std::uint32_t v = in[y * stride + x];
            const std::uint32_t a = opaque ? 255 : v >> 24;
            // Opaque pixels, most of any capture, need no division.
            auto straight = [a](std::uint32_t channel) {
                return a == 255 ? channel : a == 0 ? 0u : std::min(255u, (channel * 255 + a / 2) / a);
            };
            out[0] = std::uint8_t(straight(v >> 16 & 255));
            out[1] = std::uint8_t(straight(v >> 8 & 255));
            out[2] = std::uint8_t(straight(v & 255));
            out[3] = std::uint8_t(a);
        }
    }
    return surface;
}

}  // namespace engine
