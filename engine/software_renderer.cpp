#include "engine/software_renderer.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/texture.h"

namespace engine {
namespace {

struct CompositedPicture : RendererPicture {
    CompositedPicture(pixman_image_t* i, ContentBox c) : image(i), content(c) {}
    explicit CompositedPicture(pixman_image_t* i)
        : CompositedPicture(i, {0, 0, pixman_image_get_width(i), pixman_image_get_height(i)}) {}
    ~CompositedPicture() override {
        pixman_image_unref(image);
        if (tinted) pixman_image_unref(tinted);
    }
    pixman_image_t* image;
    // Drawing stays inside it: the figures' full-size layers are mostly clear around the
    // part they show. Render targets change, so theirs is the whole picture.
    ContentBox content;
    // The picture times one colour, kept while that colour is asked for: labels are drawn
    // tinted every frame, and a tinted copy draws in one pass like any other picture.
    pixman_image_t* tinted = nullptr;
    Colour tint;
};

CompositedPicture* pictureOf(Texture& texture) { return dynamic_cast<CompositedPicture*>(texture.rendered()); }

pixman_image_t* imageOf(Texture& texture) {
    CompositedPicture* picture = pictureOf(texture);
    return picture ? picture->image : nullptr;
}

// c × a / 255, rounded exactly.
std::uint32_t times(std::uint32_t c, std::uint32_t a) {
    const std::uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

// Straight RGBA bytes to premultiplied 0xAARRGGBB, and where they are not clear. A picture
// without any transparency is marked opaque, so that pixman copies it instead of blending it.
pixman_image_t* premultiplied(SDL_Surface* s, ContentBox& content) {
    auto row = [s](int y) { return static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch; };
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y)
        for (int x = 0; x < s->w && opaque; ++x) opaque = row(y)[x * 4 + 3] == 255;
    pixman_image_t* image =
        pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, s->w, s->h, nullptr, 0);
    if (!image) return nullptr;
    std::uint32_t* out = pixman_image_get_data(image);
    const int stride = pixman_image_get_stride(image) / 4;
    content = {s->w, s->h, 0, 0};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const std::uint8_t* p = row(y) + x * 4;
            const std::uint32_t a = p[3];
            out[y * stride + x] = a << 24 | times(p[0], a) << 16 | times(p[1], a) << 8 | times(p[2], a);
            if (a == 0) continue;
            content.x0 = std::min(content.x0, x), content.x1 = std::max(content.x1, x + 1);
            content.y0 = std::min(content.y0, y), content.y1 = std::max(content.y1, y + 1);
        }
    return image;
}

pixman_color_t premultipliedColour(Colour4 c) {
    auto channel = [&](std::uint8_t v) { return static_cast<std::uint16_t>(times(v, c.a) * 257); };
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

// Each channel times the tint's; alpha stays.
pixman_image_t* tintedCopy(CompositedPicture& picture, Colour tint) {
    if (picture.tinted && picture.tint == tint) return picture.tinted;
    pixman_image_t* source = picture.image;
    const int w = pixman_image_get_width(source), h = pixman_image_get_height(source);
    if (!picture.tinted) picture.tinted = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
    const pixman_color_t factors{std::uint16_t(tint.r * 257), std::uint16_t(tint.g * 257), std::uint16_t(tint.b * 257),
                                 0xffff};
    ImageRef channels(pixman_image_create_solid_fill(&factors));
    if (!picture.tinted || !channels.image) return nullptr;
    pixman_image_set_component_alpha(channels.image, 1);
    pixman_image_set_transform(source, nullptr);
    pixman_image_composite32(PIXMAN_OP_SRC, source, channels.image, picture.tinted, 0, 0, 0, 0, 0, 0, w, h);
    picture.tint = tint;
    return picture.tinted;
}

bool near(double value, double wanted, double tolerance) { return std::fabs(value - wanted) < tolerance; }

// pixman's transforms are 16.16 fixed point.
bool fitsFixed(double value) { return std::isfinite(value) && std::fabs(value) < 32000; }
// A pixel edge as an int, clamped while still floating point: a huge particle's edge lies far
// beyond any int, and converting it first is undefined. Not-a-number counts as the low end.
int pixelEdge(double value) { return value > -1e9 ? int(std::min(value, 1e9)) : int(-1e9); }

template <typename T>
bool sameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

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
};

SoftwareRenderer::SoftwareRenderer(Size outputPixels) : memory_(std::make_unique<FrameMemory>()) {
    resizeOutput(outputPixels);
    startTargets();
}

SoftwareRenderer::~SoftwareRenderer() {
    if (output_) pixman_image_unref(output_);
}

void SoftwareRenderer::resizeOutput(Size pixels) {
    const bool drawingIntoOutput = bound_ == output_;
    if (output_) pixman_image_unref(output_);
    output_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, std::max(1, int(pixels.width)), std::max(1, int(pixels.height)),
                                       nullptr, 0);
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

void SoftwareRenderer::endFrame() {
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
    return {int(std::floor(inX(minX))), int(std::floor(inY(minY))), int(std::ceil(inX(maxX))), int(std::ceil(inY(maxY)))};
}

// Draws the held frame where it differs from the last one, clipping the output to there.
void SoftwareRenderer::drawHeldFrame() {
    FrameMemory& last = *memory_;
    const Target& frame = current();
    pixman_region32_t changed;
    pixman_region32_init(&changed);
    auto add = [&changed](const PixelBox& b) {
        if (!b.empty()) pixman_region32_union_rect(&changed, &changed, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    };
    std::vector<DrawnQuad> quads;
    quads.reserve(held_.size());
    for (const HeldQuad& h : held_) quads.push_back(h.drawn);
    const bool whole = !last.known || !sameBytes(last.clear, heldClear_) ||
                       !sameBytes(last.designToPixels, frame.designToPixels) || !sameBytes(last.clip, frame.clip);
    if (whole)
        add({0, 0, pixman_image_get_width(output_), pixman_image_get_height(output_)});
    else
        changedBoxes(last.quads, quads, add);
    if (pixman_region32_not_empty(&changed)) {
        if (!whole) pixman_image_set_clip_region32(output_, &changed);
        clearOutput(heldClear_);
        for (HeldQuad& h : held_) {
            const PixelBox& b = h.drawn.box;
            const pixman_box32_t box{b.x0, b.y0, b.x1, b.y1};
            if (!b.empty() && pixman_region32_contains_rectangle(&changed, &box) != PIXMAN_REGION_OUT)
                drawAtOnce(*h.texture, h.drawn.quad, h.drawn.blend);
        }
        settleClear();  // while the clip still holds
        pixman_image_set_clip_region32(output_, nullptr);
        pixman_region32_union(&last.unpresented, &last.unpresented, &changed);
    }
    pixman_region32_fini(&changed);
    last.known = true;
    last.clear = heldClear_;
    last.designToPixels = frame.designToPixels;
    last.clip = frame.clip;
    last.quads = std::move(quads);
}

Size SoftwareRenderer::outputSize() const {
    return {float(pixman_image_get_width(output_)), float(pixman_image_get_height(output_))};
}

void SoftwareRenderer::present() {
    endFrame();
    settleClear();
    pixman_region32_t& unpresented = memory_->unpresented;
    if (!pixman_region32_not_empty(&unpresented)) return;
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&unpresented, &count);
    std::vector<PixelBox> changed;
    for (int i = 0; i < count; ++i) changed.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    pixman_region32_clear(&unpresented);
    if (presenter_) presenter_(*this, changed);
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
    return Texture::renderTarget(width, height, std::make_unique<CompositedPicture>(image));
}

pixman_image_t* SoftwareRenderer::sourceImage(Texture& texture) {
    if (pixman_image_t* image = imageOf(texture)) return image;
    SDL_Surface* pixels = texture.pixels();
    ContentBox content{};
    pixman_image_t* image = pixels ? premultiplied(pixels, content) : nullptr;
    if (image) texture.setRendered(std::make_unique<CompositedPicture>(image, content));
    return image;
}

namespace {
void fill(pixman_image_t* image, Colour4 colour) {
    const pixman_color_t premultiplied = premultipliedColour(colour);
    const pixman_rectangle16_t all{0, 0, static_cast<std::uint16_t>(pixman_image_get_width(image)),
                                   static_cast<std::uint16_t>(pixman_image_get_height(image))};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, image, &premultiplied, 1, &all);
}
}  // namespace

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
    for (const Quad& q : quads) {
        if (q.colour.a == 0 && blend != Blend::Replace) continue;
        if (held)
            held_.push_back({texture.shared_from_this(), {texture.contentId(), q, blend, boxOf(q)}});
        else
            drawAtOnce(texture, q, blend);
    }
}

void SoftwareRenderer::drawAtOnce(Texture& texture, const Quad& q, Blend blend) {
    pixman_image_t* plain = sourceImage(texture);
    if (!plain) return;
    CompositedPicture& picture = *pictureOf(texture);
    const Size size{float(pixman_image_get_width(plain)), float(pixman_image_get_height(plain))};
    const Colour tint{q.colour.r, q.colour.g, q.colour.b};
    pixman_image_t* source = tint == Colour{255, 255, 255} ? plain : tintedCopy(picture, tint);
    if (source) drawQuad(source, size, picture.content, q, blend);
}

void SoftwareRenderer::drawQuad(pixman_image_t* source, Size size, const ContentBox& content, const Quad& q,
                                Blend blend) {
    const Target& target = current();
    Vec2 p[4];
    double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
    for (int i = 0; i < 4; ++i) {
        p[i] = target.designToPixels.apply(q.corners[i]);
        minX = std::min<double>(minX, p[i].x), maxX = std::max<double>(maxX, p[i].x);
        minY = std::min<double>(minY, p[i].y), maxY = std::max<double>(maxY, p[i].y);
    }
    if (!std::isfinite(minX + maxX + minY + maxY)) return;
    const Rect& clip = target.clip;
    if (maxX <= clip.minX() || maxY <= clip.minY() || minX >= clip.maxX() || minY >= clip.maxY()) return;  // off it

    // Picture pixel (u, v), v counted down from the top row, lands at topLeft + u·across + v·down.
    const Vec2 topLeft = p[3];
    const double ax = (p[2].x - p[3].x) / size.width, ay = (p[2].y - p[3].y) / size.width;
    const double dx = (p[0].x - p[3].x) / size.height, dy = (p[0].y - p[3].y) / size.height;
    const double det = ax * dy - dx * ay;
    if (std::fabs(det) < 1e-9) return;
    const bool upright = near(ay, 0, 1e-5) && near(dx, 0, 1e-5);
    int x0 = int(std::floor(std::max<double>(clip.minX(), minX)));
    int y0 = int(std::floor(std::max<double>(clip.minY(), minY)));
    int x1 = int(std::ceil(std::min<double>(clip.maxX(), maxX)));
    int y1 = int(std::ceil(std::min<double>(clip.maxY(), maxY)));
    // Only where the picture is not clear can it change the target (a replacing draw
    // writes its clear pixels too); a pixel of margin keeps every sampled edge. The mapping
    // back to the picture keeps the whole box's corner as its origin, so that every pixel
    // samples exactly what it would without the cut.
    const int boxX = x0, boxY = y0;
    if (upright && blend != Blend::Replace) {
        const double cx0 = topLeft.x + content.x0 * ax, cx1 = topLeft.x + content.x1 * ax;
        const double cy0 = topLeft.y + content.y0 * dy, cy1 = topLeft.y + content.y1 * dy;
        x0 = std::max(x0, pixelEdge(std::floor(std::min(cx0, cx1))) - 1);
        x1 = std::min(x1, pixelEdge(std::ceil(std::max(cx0, cx1))) + 1);
        y0 = std::max(y0, pixelEdge(std::floor(std::min(cy0, cy1))) - 1);
        y1 = std::min(y1, pixelEdge(std::ceil(std::max(cy0, cy1))) + 1);
    }
    if (x1 <= x0 || y1 <= y0) return;
    const int w = x1 - x0, h = y1 - y0;
    // One point a pixel on whole pixels (render-texture captures, unscaled art) is a plain
    // copy: exact pixels, and pixman's fastest path.
    int srcX = 0, srcY = 0;
    if (upright && near(ax, 1, 1e-5) && near(dy, 1, 1e-5) && fitsFixed(topLeft.x) && fitsFixed(topLeft.y) &&
        near(topLeft.x, std::round(topLeft.x), 1e-3) && near(topLeft.y, std::round(topLeft.y), 1e-3)) {
        pixman_image_set_transform(source, nullptr);
        pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
        srcX = x0 - int(std::round(topLeft.x));
        srcY = y0 - int(std::round(topLeft.y));
    } else {
        // pixman maps target pixels, counted from the drawn box's corner, back to picture pixels.
        const double ia = dy / det, ib = -dx / det, ic = -ay / det, id = ax / det;
        const double u0 = ia * (boxX - topLeft.x) + ib * (boxY - topLeft.y);
        const double v0 = ic * (boxX - topLeft.x) + id * (boxY - topLeft.y);
        // Numbers beyond its fixed point belong to quads smaller than a pixel or far beyond
        // any picture's edge: nothing of them shows.
        for (double v : {ia, ib, ic, id, u0, v0})
            if (!fitsFixed(v)) return;
        pixman_transform_t back{{{pixman_double_to_fixed(ia), pixman_double_to_fixed(ib), pixman_double_to_fixed(u0)},
                                 {pixman_double_to_fixed(ic), pixman_double_to_fixed(id), pixman_double_to_fixed(v0)},
                                 {0, 0, pixman_fixed_1}}};
        pixman_image_set_transform(source, &back);
        srcX = x0 - boxX;
        srcY = y0 - boxY;
        // Upright pictures are scaled by nearest pixel, as SDL's renderers do by default and
        // at a third of the cost of filtering; turned ones are filtered, so that their edges
        // do not stair-step.
        pixman_image_set_filter(source, upright ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }

    if (bound_ == output_ && pendingClear_) {
        const bool coversAll = upright && blend != Blend::Additive && q.colour.a == 255 &&
                               pixman_image_get_format(source) == PIXMAN_x8r8g8b8 && minX <= 0 && minY <= 0 &&
                               maxX >= target.pixels.width && maxY >= target.pixels.height &&
                               clip.size == target.pixels;  // no bars to clear
        if (coversAll)
            pendingClear_.reset();
        else
            settleClear();
    }
    const pixman_color_t alpha{0, 0, 0, static_cast<std::uint16_t>(q.colour.a * 257)};
    ImageRef opacity(q.colour.a < 255 ? pixman_image_create_solid_fill(&alpha) : nullptr);
    if (blend != Blend::Replace || upright) {
        pixman_image_composite32(operatorFor(blend), source, opacity.image, bound_, srcX, srcY, 0, 0, x0, y0, w, h);
        return;
    }
    // A turned picture replaces only what it covers, not its whole bounding box: clear what
    // it covers, then add the picture there.
    ImageRef scratch(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0));
    ImageRef cover(pixman_image_create_bits(PIXMAN_a8, w, h, nullptr, 0));
    if (!scratch.image || !cover.image) return;
    pixman_image_composite32(PIXMAN_OP_SRC, source, opacity.image, scratch.image, srcX, srcY, 0, 0, 0, 0, w, h);
    for (const Vec2& corner : p)
        if (!fitsFixed(corner.x - x0) || !fitsFixed(corner.y - y0)) return;
    auto at = [&](int i) {
        return pixman_point_fixed_t{pixman_double_to_fixed(p[i].x - x0), pixman_double_to_fixed(p[i].y - y0)};
    };
    const pixman_triangle_t halves[2] = {{at(0), at(1), at(2)}, {at(0), at(2), at(3)}};
    pixman_add_triangles(cover.image, 0, 0, 2, halves);
    const pixman_color_t opaque{0, 0, 0, 0xffff};
    ImageRef eraser(pixman_image_create_solid_fill(&opaque));
    pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, eraser.image, cover.image, bound_, 0, 0, 0, 0, x0, y0, w, h);
    pixman_image_composite32(PIXMAN_OP_ADD, scratch.image, cover.image, bound_, 0, 0, 0, 0, x0, y0, w, h);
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
