// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frontends/window_surface.h"

#include <SDL.h>

#include "engine/frontends/shared_image_presenter.h"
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

Size windowSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {float(w), float(h)};
}
}  // namespace

WindowSurface::WindowSurface(SDL_Window* window) : window_(window) {}
WindowSurface::~WindowSurface() = default;

std::unique_ptr<SoftwareRenderer> WindowSurface::makeCompositor(const char* where) {
    shared_ = SharedImagePresenter::open(window_, windowSize(window_));
    std::unique_ptr<SoftwareRenderer> software;
    if (shared_) {
        software = std::make_unique<SoftwareRenderer>(shared_->size());
    } else {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) {
            log(LogLevel::Error, "cannot draw into the %s: %s", where, SDL_GetError());
            return nullptr;
        }
        software = std::make_unique<SoftwareRenderer>(Size{float(surface->w), float(surface->h)});
    }
    frame_ = software.get();
    followWindowSize();
    software->setPresenter([this](const SoftwareRenderer&, const std::vector<PixelBox>& changed) { show(changed); });
    return software;
}

void WindowSurface::followWindowSize() {
    if (!frame_) return;
    if (shared_ && shared_->resize(windowSize(window_))) {
        frame_->drawInto(shared_->pixels(), shared_->stride(), shared_->size());
        return;
    }
    if (shared_) leaveSharedImage();
    followSdlSurface();
}

void WindowSurface::waitUntilShown() {
    if (shared_) shared_->waitUntilTaken();
}

void WindowSurface::show(const std::vector<PixelBox>& changed) {
    if (!shared_) return showThroughSdl(changed);
    if (shared_->show(changed)) return;
    // What this frame drew went into the image given up: the next is drawn whole on SDL's.
    leaveSharedImage();
    followSdlSurface();
}

void WindowSurface::leaveSharedImage() {
    // The frame must not draw into the image once it is gone.
    frame_->resizeOutput(shared_->size());
    shared_.reset();
}

void WindowSurface::followSdlSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        // Never the pixels of a surface SDL has freed: frames of the window's size, kept until
        // one can be shown.
        noteSdlFailure();
        frame_->resizeOutput(windowSize(window_));
        return;
    }
    const Size size{float(surface->w), float(surface->h)};
    if (sharesTheFramesLayout(surface))
        frame_->drawInto(static_cast<std::uint32_t*>(surface->pixels), surface->pitch, size);
    else
        frame_->resizeOutput(size);
}

// A frame drawn elsewhere than SDL's surface is first copied onto it. A frame that could not be
// shown leaves the next one to be drawn and shown whole: what it changed would otherwise stay
// off the screen until drawn again, which on a still screen may be never.
void WindowSurface::showThroughSdl(const std::vector<PixelBox>& changed) {
    const void* drawnInto = frame_->outputPixels();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return followSdlSurface();
    const Size size = frame_->outputSize();
    const bool sameSize = surface->w == int(size.width) && surface->h == int(size.height);
    if (sharesTheFramesLayout(surface)) {
        // SDL made the surface afresh (the window changed size, and the frame has not followed
        // yet): what was drawn went into the old one. A new one may be mapped where the old one
        // was, so its address alone does not tell. The next frame is drawn whole.
        if (surface->pixels != drawnInto || !sameSize || surface->pitch != frame_->outputStride())
            return followSdlSurface();
    } else if (!sameSize) {
        return followSdlSurface();
    }
    std::vector<SDL_Rect> rects;
    for (const PixelBox& b : changed) rects.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    if (surface->pixels != drawnInto) {
        SDL_Surface* pixels =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame_->outputPixels()), int(size.width),
                                               int(size.height), 32, frame_->outputStride(), SDL_PIXELFORMAT_ARGB8888);
        if (!pixels) return noteSdlFailure(), frame_->forgetLastFrame();
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        for (SDL_Rect r : rects) {
            SDL_Rect onto = r;
            SDL_BlitSurface(pixels, &r, surface, &onto);
        }
        SDL_FreeSurface(pixels);
    }
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size())) != 0)
        noteSdlFailure(), frame_->forgetLastFrame();
}

void WindowSurface::noteSdlFailure() {
    if (!sdlFailureLogged_)
        log(LogLevel::Warning, "window: a frame could not be shown (%s); tried again whole", SDL_GetError());
    sdlFailureLogged_ = true;
}

}  // namespace engine
