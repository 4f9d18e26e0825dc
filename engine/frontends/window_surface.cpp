// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frontends/window_surface.h"

#include <SDL.h>

#include "engine/io/log.h"
#include "engine/render/frame_damage.h"
#include "engine/render/software_renderer.h"

namespace engine {
namespace {
// A surface laid out as the compositor's frame (0x??RRGGBB words) is drawn into directly: no
// copy of the frame onto it before it is shown.
bool sharesTheFramesLayout(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xff0000 && f->Gmask == 0xff00 && f->Bmask == 0xff && s->pitch % 4 == 0;
}
}  // namespace

std::unique_ptr<SoftwareRenderer> compositorOnWindowSurface(SDL_Window* window, const char* where) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        log(LogLevel::Error, "cannot draw into the %s: %s", where, SDL_GetError());
        return nullptr;
    }
    auto software = std::make_unique<SoftwareRenderer>(Size{float(surface->w), float(surface->h)});
    followWindowSurface(window, *software);
    SoftwareRenderer* drawn = software.get();
    software->setPresenter([window, drawn](const SoftwareRenderer&, const std::vector<PixelBox>& changed) {
        showOnWindowSurface(window, *drawn, changed);
    });
    return software;
}

void followWindowSurface(SDL_Window* window, SoftwareRenderer& frame) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    const Size size{float(surface->w), float(surface->h)};
    if (sharesTheFramesLayout(surface))
        frame.drawInto(static_cast<std::uint32_t*>(surface->pixels), surface->pitch, size);
    else
        frame.resizeOutput(size);
}

// Only what changed is shown; a frame drawn elsewhere is first copied onto the surface.
void showOnWindowSurface(SDL_Window* window, SoftwareRenderer& frame, const std::vector<PixelBox>& changed) {
    const void* drawnInto = frame.outputPixels();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    std::vector<SDL_Rect> rects;
    for (const PixelBox& b : changed) rects.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    const Size size = frame.outputSize();
    if (surface->pixels != drawnInto) {
        // SDL made the surface afresh (the window changed size, and the frame has not followed
        // yet): the pixels drawn were the old surface's, gone now. The next frame is drawn whole.
        if (sharesTheFramesLayout(surface)) return followWindowSurface(window, frame);
        SDL_Surface* pixels =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.outputPixels()), int(size.width),
                                               int(size.height), 32, frame.outputStride(), SDL_PIXELFORMAT_ARGB8888);
        if (!pixels) return;
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        for (SDL_Rect r : rects) {
            SDL_Rect onto = r;
            SDL_BlitSurface(pixels, &r, surface, &onto);
        }
        SDL_FreeSurface(pixels);
    }
    SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
}

}  // namespace engine
