// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// SDL's own renderer: the GPU of a window that has one.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);  // takes ownership
    ~SdlRenderer() override;

    void drawQuads(Texture& texture, const std::vector<Quad>& quads, Blend blend) override;
    std::shared_ptr<Texture> createTarget(int width, int height) override;
    void clear(Colour4 colour) override;
    SDL_Surface* readPixels() const override;
    bool present() override;

protected:
    Size outputSize() const override;
    void bindTarget(Texture* target) override;
    void clipOutput(const Rect* clip) override;

private:
    SDL_Texture* gpuTexture(Texture& texture);
    SDL_Renderer* sdl_;
};

}  // namespace engine
