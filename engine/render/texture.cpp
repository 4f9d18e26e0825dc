// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/texture.h"

#include <SDL.h>

#include <atomic>

#include "engine/engine.h"

namespace engine {

// Builds textures and moves their pixels from a decoder's pending result, through an SDL surface,
// to a renderer's picture. The surface is made only when pixels() first asks: it calls
// receivePixels(), which waits for the decoder and falls back to the placeholder on failure.
// setRendered() then frees the surface, so pixels() returns null from there on. A surface may
// point straight into the decoder's buffer, so shown_ has to be held until that surface is freed.
// Content ids come from one atomic counter shared by all textures, starting at 1.
std::uint64_t Texture::nextContentId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string name) {
    std::shared_ptr<Texture> t(new Texture);
    // RGBA32 means the bytes lie as R, G, B, A in memory on any machine, which averageOf relies
    // on. Either way the caller's surface is used up: adopted here, or freed once converted.
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        t->pixels_ = surface;
    } else {
        t->pixels_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
    }
    // A failed conversion leaves a texture of size 0 by 0 with null pixels.
    t->width_ = t->pixels_ ? t->pixels_->w : 0;
    t->height_ = t->pixels_ ? t->pixels_->h : 0;
    t->name_ = std::move(name);
    return t;
}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height, std::shared_ptr<RendererPicture> picture) {
    return rendered("render target", width, height, std::move(picture));
}

std::shared_ptr<Texture> Texture::rendered(std::string name, int width, int height,
                                           std::shared_ptr<RendererPicture> picture) {
    std::shared_ptr<Texture> t(new Texture(std::move(name), width, height));
    t->rendered_ = std::move(picture);
    return t;
}

std::shared_ptr<Texture> Texture::placeholder(std::string name) { return fromSurface(placeholderPixels(), name); }

// Magenta and white checks with a dark frame: impossible to mistake for finished art.
SDL_Surface* Texture::placeholderPixels() {
    constexpr int kSize = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    const Uint32 magenta = SDL_MapRGBA(s->format, 230, 0, 160, 255);
    const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    const Uint32 frame = SDL_MapRGBA(s->format, 60, 0, 40, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool edge = x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2;
            // The pitch is in bytes, so a quarter of it steps one row of 32-bit pixels. Inside the
            // frame, (8, 2) gives 1 + 0, odd, so magenta; (8, 8) gives 1 + 1, even, so white.
            px[y * (s->pitch / 4) + x] = edge ? frame : (((x / 8) + (y / 8)) % 2 ? magenta : white);
        }
    return s;
}

std::shared_ptr<Texture> Texture::decoding(std::string name, int width, int height,
                                           std::shared_ptr<PendingPicture> pixels) {
    std::shared_ptr<Texture> t(new Texture(std::move(name), width, height));
    t->pending_ = std::move(pixels);
    return t;
}

void Texture::receivePixels() {
    if (!pending_) return;
    const DecodedPicture& decoded = pending_->wait();
    if (!decoded.rgba.empty()) {
        // Read in place, not copied: renderers only read a picture's pixels, and a copy of a
        // background costs a tenth of the first frame.
        pixels_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(decoded.rgba.data()), decoded.width,
                                                     decoded.height, 32, decoded.width * 4, SDL_PIXELFORMAT_RGBA32);
        // SDL doesn't own a buffer passed in this way, so the decoded result must be kept alive
        // beside the surface.
        if (pixels_) shown_ = pending_;
    }
    // Also reached when SDL can't make the surface. The texture keeps its given size, though the
    // placeholder's surface is 64 by 64.
    if (!pixels_) {
        if (Engine* e = Engine::current()) e->assets().reportOnce(name_, "unreadable picture (" + decoded.error + ")");
        pixels_ = placeholderPixels();
    }
    pending_.reset();
}

Texture::~Texture() {
    if (pending_) pending_->abandon();  // a worker still on it writes into the shared result
    // Members are destroyed after this body, so shown_ still holds the rows here.
    if (pixels_) SDL_FreeSurface(pixels_);
}

SDL_Surface* Texture::pixels() {
    receivePixels();
    return pixels_;
}

namespace {
// A sparse grid of the pixels is enough for a colour on the whole, and costs next to nothing.
std::optional<Colour> averageOf(const SDL_Surface* s) {
    constexpr int kStep = 8;
    std::uint64_t sum[3] = {0, 0, 0}, weight = 0;
    // Sampling starts at 4, so a picture 4 pixels or less on a side yields no sample and no
    // average.
    for (int y = kStep / 2; y < s->h; y += kStep) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
        for (int x = kStep / 2; x < s->w; x += kStep) {
            const std::uint8_t* p = row + x * 4;
            // Weighing by alpha keeps clear pixels from tinting the result: opaque red and clear
            // white sum to 255 × 255 over a weight of 255, still 255 red.
            for (int c = 0; c < 3; ++c) sum[c] += std::uint64_t(p[c]) * p[3];
            weight += p[3];
        }
    }
    if (weight == 0) return std::nullopt;
    return Colour{std::uint8_t(sum[0] / weight), std::uint8_t(sum[1] / weight), std::uint8_t(sum[2] / weight)};
}
}  // namespace

void Texture::setRendered(std::shared_ptr<RendererPicture> picture) {
    // Must come before the surface is freed below. With no surface held, the picture keeps
    // whatever average it already had.
    if (picture && pixels_ && pixels_->format->format == SDL_PIXELFORMAT_RGBA32) picture->average = averageOf(pixels_);
    rendered_ = std::move(picture);
    if (pixels_) SDL_FreeSurface(pixels_);
    pixels_ = nullptr;
    shown_.reset();
}

}  // namespace engine
