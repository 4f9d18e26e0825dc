#include "engine/renderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/texture.h"

namespace engine {

// The bottom of the target stack is always the main output.
Renderer::Renderer(SDL_Renderer* renderer) : sdl_(renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    targets_.push_back({nullptr, {float(w), float(h)}, Affine{1, 0, 0, -1, 0, float(h)}});
}

Renderer::~Renderer() { SDL_DestroyRenderer(sdl_); }

Size Renderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {float(w), float(h)};
}

void Renderer::beginFrame(Size designSize, Rect picture, Colour4 colour) {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    const Size output = outputSize();
    const float sx = picture.size.width / designSize.width, sy = picture.size.height / designSize.height;
    targets_.clear();
    targets_.push_back({nullptr, output, Affine{sx, 0, 0, -sy, picture.minX(), picture.maxY()}});
    clear(colour);  // the bars too
    // Art reaching past the design frame stays off the bars; a picture filling the output needs
    // no clip. SDL keeps this clip for the main output while render targets are drawn.
    if (picture.size.width < output.width || picture.size.height < output.height) {
        const SDL_Rect clip{int(std::lround(picture.minX())), int(std::lround(picture.minY())),
                            int(std::lround(picture.size.width)), int(std::lround(picture.size.height))};
        SDL_RenderSetClipRect(sdl_, &clip);
    }
}

void Renderer::pushTarget(Texture& target) {
    targets_.push_back({&target, target.size(), Affine{1, 0, 0, -1, 0, float(target.height())}});
    SDL_SetRenderTarget(sdl_, target.gpuTexture());
}

void Renderer::popTarget() {
    if (targets_.size() <= 1) return;
    targets_.pop_back();
    SDL_SetRenderTarget(sdl_, targets_.back().texture ? targets_.back().texture->gpuTexture() : nullptr);
}

void Renderer::clear(Colour4 c) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
}

void Renderer::setBlend(Texture& texture, Blend blend) {
    const SDL_BlendMode mode = blend == Blend::Additive  ? SDL_BLENDMODE_ADD
                               : blend == Blend::Replace ? SDL_BLENDMODE_NONE
                                                         : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(texture.gpuTexture(), mode);
}

void Renderer::drawPicture(Texture& texture, const Affine& nodeToTarget, Size contentSize, Colour tint, int opacity,
                           Blend blend) {
    const float w = contentSize.width, h = contentSize.height;
    const Quad quad{{nodeToTarget.apply({0, 0}), nodeToTarget.apply({w, 0}), nodeToTarget.apply({w, h}),
                     nodeToTarget.apply({0, h})},
                    {tint.r, tint.g, tint.b, static_cast<std::uint8_t>(opacity)}};
    drawQuads(texture, {quad}, blend);
}

namespace {
// A clear quad under the replace blend that stands upright on the target erases a rectangle:
// a fill, far cheaper than the software renderer's modulated, scaled blit.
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

void Renderer::drawQuads(Texture& texture, const std::vector<Quad>& quads, Blend blend) {
    if (quads.empty() || !texture.upload(sdl_)) return;
    const Target& target = current();
    SDL_Texture* gpu = texture.gpuTexture();
    setBlend(texture, blend);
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

SDL_Surface* Renderer::readPixels() const {
    const Target& target = targets_.back();
    const int w = static_cast<int>(target.pixels.width), h = static_cast<int>(target.pixels.height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch);
    return surface;
}

}  // namespace engine
