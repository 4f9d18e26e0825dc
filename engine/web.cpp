#include "engine/web.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sdl_renderer.h"
#include "engine/software_renderer.h"
#include "engine/window_surface.h"

namespace engine {

WebFrontend::WebFrontend(Engine& engine, Options options) : engine_(engine), options_(options) {
    // SDL's own keyboard handling stays on the canvas; the page's script hands in the keys.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        log(LogLevel::Error, "cannot start the canvas: %s", SDL_GetError());
    engine.stage().setViewFactory([this](const std::string&) { openCanvas(); });
}

WebFrontend::~WebFrontend() {
    engine_.closeView();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WebFrontend::openCanvas() {
    if (window_) return;
    // The launch frame is the page's size when the game starts, as a window's is.
    const Size size = engine_.stage().frameSize();
    window_ = SDL_CreateWindow("Moonpetal Glow Parlour", 0, 0, int(size.width), int(size.height), 0);
    if (!window_) {
        log(LogLevel::Error, "cannot open the canvas: %s", SDL_GetError());
        return;
    }
    if (!options_.software) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED)) {
            engine_.setRenderer(std::make_unique<SdlRenderer>(renderer));
            return;
        }
        log(LogLevel::Warning, "no WebGL (%s): drawing on the CPU", SDL_GetError());
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        log(LogLevel::Error, "cannot draw onto the canvas: %s", SDL_GetError());
        return;
    }
    auto software = std::make_unique<SoftwareRenderer>(Size{float(surface->w), float(surface->h)});
    software->setPresenter([this](const SoftwareRenderer& frame, const std::vector<PixelBox>& changed) {
        showOnWindowSurface(window_, frame, changed);
    });
    engine_.setRenderer(std::move(software));
}

void WebFrontend::run(Application& app) {
    app_ = &app;
    if (!app.launch()) return;
    last_ = windowStart_ = emscripten_get_now();
    emscripten_set_main_loop_arg(&WebFrontend::tickThunk, this, 0, 0);
}

void WebFrontend::tickThunk(void* self) { static_cast<WebFrontend*>(self)->tick(); }

void WebFrontend::tick() {
    const double now = emscripten_get_now();
    const double elapsed = (now - last_) / 1000.0;
    last_ = now;
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // input comes from the page's script
    if (hidden_ || !engine_.stage().animating()) return;
    const double interval = engine_.stage().frameInterval();
    // A long stall costs a few frames, never a burst of them. Within a millisecond of the
    // next frame counts as due: the browser's frames come at the display's own rate.
    pending_ = std::min(pending_ + elapsed, interval * 4);
    if (pending_ + 0.001 < interval) return;
    while (pending_ + 0.001 >= interval) {
        if (beforeFrame_) beforeFrame_();
        engine_.frame();
        pending_ = std::max(0.0, pending_ - interval);
    }
    if (engine_.renderer()) {
        engine_.draw();
        engine_.renderer()->present();
    }
    ++framesDrawn_;
    ++windowFrames_;
    const double end = emscripten_get_now();
    windowWork_ += end - now;
    if (end - windowStart_ >= 1000.0) {
        meanFrameMs_ = (end - windowStart_) / double(windowFrames_);
        meanWorkMs_ = windowWork_ / double(windowFrames_);
        windowStart_ = end;
        windowWork_ = 0;
        windowFrames_ = 0;
    }
}

// The first pointer down is the one touch; others are ignored until it lifts. A touch that
// begins on a bar beside the picture reaches nothing.
void WebFrontend::pointer(int phase, int id, float x, float y) {
    using Phase = InputDispatcher::TouchPhase;
    const Vec2 at{x, y};
    if (phase == 0) {
        if (pointerId_ >= 0 || !engine_.stage().inPicture(at)) return;
        pointerId_ = id;
        engine_.queueTouch(Phase::Began, at);
        return;
    }
    if (id != pointerId_) return;
    if (phase == 2) pointerId_ = -1;
    engine_.queueTouch(phase == 2 ? Phase::Ended : Phase::Moved, at);
}

void WebFrontend::back() { engine_.queueKeyReleased(KeyCode::Back); }

void WebFrontend::resize(int width, int height) {
    if (!window_ || width < 1 || height < 1) return;
    SDL_SetWindowSize(window_, width, height);
    engine_.stage().setViewSize({float(width), float(height)});
    if (auto* software = dynamic_cast<SoftwareRenderer*>(engine_.renderer()))
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_))
            software->resizeOutput({float(surface->w), float(surface->h)});
}

void WebFrontend::setHidden(bool hidden) {
    if (hidden == hidden_ || !app_) return;
    hidden_ = hidden;
    if (hidden) {
        app_->enteredBackground();
    } else {
        app_->willEnterForeground();
        last_ = emscripten_get_now();  // the time away is not played through
        pending_ = 0;
    }
}

}  // namespace engine
