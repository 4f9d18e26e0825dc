// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/texture.h"

namespace engine {
namespace {

struct GpuPicture : RendererPicture {
    explicit GpuPicture(SDL_Texture* t) : texture(t) {}
    ~GpuPicture() override { SDL_DestroyTexture(texture); }
    SDL_Texture* texture;
};

// A clear quad under the replace blend that stands upright on the target erases a rectangle:
// a fill, far cheaper than a modulated, scaled blit.
bool eraseAsFill(SDL_Renderer* sdl, const SDL_FPoint px[4]) {
    const bool upright = px[0].y == px[1].y && px[2].y == px[3].y && px[0].x == px[3].x && px[1].x == px[2].x;
    if (!upright) return false;
    const float x0 = std::min(px[0].x, px[1].x), y0 = std::min(px[0].y, px[3].y);
    const SDL_FRect rect{x0, y0, std::fabs(px[1].x - px[0].x), std::fabs(px[3].y - px[0].y)};
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    return SDL_RenderFillRectF(sdl, &rect) == 0;
}

// A quad that is a (possibly turned or mirrored) rectangle on the target can be drawn as a
// plain copy: exact pixels, and no seam between two triangles.
bool drawAsCopy(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_FPoint px[4]) {
    const float ux = px[1].x - px[0].x, uy = px[1].y - px[0].y;  // along the bottom edge
    const float vx = px[3].x - px[0].x, vy = px[3].y - px[0].y;  // up the left edge
    const float w = std::sqrt(ux * ux + uy * uy), h = std::sqrt(vx * vx + vy * vy);
    if (w < 1e-3f || h < 1e-3f || std::fabs(ux * vx + uy * vy) > 1e-3f * w * h) return false;
    const float cx = (px[0].x + px[2].x) / 2, cy = (px[0].y + px[2].y) / 2;
    const double angle = std::atan2(uy, ux) * 180.0 / 3.14159265358979323846;
    // Upright pictures have their left edge pointing up the screen (cross product < 0).
    const SDL_RendererFlip flip = ux * vy - uy * vx > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    // Upright and unmirrored is the common case, and the cheapest copy.
    if (flip == SDL_FLIP_NONE && std::fabs(angle) < 1e-4) return SDL_RenderCopyF(sdl, texture, nullptr, &dst) == 0;
    return SDL_RenderCopyExF(sdl, texture, nullptr, &dst, angle, nullptr, flip) == 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : sdl_(renderer) { startTargets(); }

SdlRenderer::~SdlRenderer() { SDL_DestroyRenderer(sdl_); }

Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {float(w), float(h)};
}

void SdlRenderer::bindTarget(Texture* target) { SDL_SetRenderTarget(sdl_, target ? gpuTexture(*target) : nullptr); }

// SDL keeps this clip for the main output while render targets are drawn.
void SdlRenderer::clipOutput(const Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const SDL_Rect rect{int(clip->minX()), int(clip->minY()), int(clip->size.width), int(clip->size.height)};
    SDL_RenderSetClipRect(sdl_, &rect);
}

std::shared_ptr<Texture> SdlRenderer::createTarget(int width, int height) {
    SDL_Texture* gpu = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!gpu) return nullptr;
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    auto target = Texture::renderTarget(width, height, std::make_unique<GpuPicture>(gpu));
    pushTarget(*target);
    clear({0, 0, 0, 0});
    popTarget();
    return target;
}

SDL_Texture* SdlRenderer::gpuTexture(Texture& texture) {
    if (auto* picture = dynamic_cast<GpuPicture*>(texture.rendered())) return picture->texture;
    SDL_Surface* pixels = texture.pixels();
    SDL_Texture* gpu = pixels ? SDL_CreateTextureFromSurface(sdl_, pixels) : nullptr;
    if (!gpu) return nullptr;
    SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_BLEND);
    texture.setRendered(std::make_shared<GpuPicture>(gpu));
    return gpu;
}

void SdlRenderer::clear(Colour4 c) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
}

void SdlRenderer::drawQuads(Texture& texture, const std::vector<Quad>& quads, Blend blend) {
    SDL_Texture* gpu = quads.empty() ? nullptr : gpuTexture(texture);
    if (!gpu) return;
    const Target& target = current();
    SDL_SetTextureBlendMode(gpu, blend == Blend::Additive  ? SDL_BLENDMODE_ADD
                                 : blend == Blend::Replace ? SDL_BLENDMODE_NONE
                                                           : SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    static constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {1, 1, 0, 0};
    for (const Quad& q : quads) {
        // Clear quads draw nothing, except under the replace blend, where they erase.
        if (q.colour.a == 0 && blend != Blend::Replace) continue;
        SDL_FPoint px[4];
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = target.designToPixels.apply(q.corners[i]);
            px[i] = {p.x, p.y};
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        // Wholly off the target: nothing to draw.
        if (x1 < 0 || y1 < 0 || x0 > target.pixels.width || y0 > target.pixels.height) continue;
        if (blend == Blend::Replace && q.colour.a == 0 && eraseAsFill(sdl_, px)) continue;
        SDL_SetTextureColorMod(gpu, q.colour.r, q.colour.g, q.colour.b);
        SDL_SetTextureAlphaMod(gpu, q.colour.a);
        if (drawAsCopy(sdl_, gpu, px)) continue;
        SDL_SetTextureColorMod(gpu, 255, 255, 255);
        SDL_SetTextureAlphaMod(gpu, 255);
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i)
            vertices.push_back({px[i], {q.colour.r, q.colour.g, q.colour.b, q.colour.a}, {kU[i], kV[i]}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    if (!vertices.empty())
        SDL_RenderGeometry(sdl_, gpu, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
}

SDL_Surface* SdlRenderer::readPixels() const {
    const Target& target = current();
    const int w = static_cast<int>(target.pixels.width), h = static_cast<int>(target.pixels.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch);
    return surface;
}

bool SdlRenderer::present() {
    SDL_RenderPresent(sdl_);
    return true;  // a GPU frame is drawn whole
}

}  // namespace engine
