#include "engine/window.h"

#include <SDL.h>

#include <csignal>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sdl_renderer.h"
#include "engine/software_renderer.h"

namespace engine {

bool WindowFrontend::displayAvailable() {
    // SDL can also start on drivers that show nothing (off-screen, dummy): only a desktop counts,
    // unless the user picked a driver by hand.
    const bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!chosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

WindowFrontend::WindowFrontend(Engine& engine, bool fullscreen) : engine_(engine), fullscreen_(fullscreen) {
    std::signal(SIGCHLD, SIG_IGN);  // pages open in child processes nobody waits for
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        log(LogLevel::Error, "cannot start the display: %s", SDL_GetError());
    engine.stage().setViewFactory([this](const std::string& title) { openWindow(title.c_str()); });
}

WindowFrontend::~WindowFrontend() {
    engine_.closeView();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();  // also closes the desktop-bus connection the video system opened
}

void WindowFrontend::openWindow(const char* title) {
    if (window_) return;
    const Size size = engine_.stage().frameSize();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.width), int(size.height),
                               flags);
    if (!window_) {
        log(LogLevel::Error, "cannot open the window: %s", SDL_GetError());
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    engine_.stage().setFrameSize({float(w), float(h)});
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE)) {
        engine_.setRenderer(std::make_unique<SdlRenderer>(renderer));
        return;
    }
    // No GPU: our own compositor is several times faster than SDL's software renderer, and
    // its frames go onto the window's surface.
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        log(LogLevel::Error, "cannot draw into the window: %s", SDL_GetError());
        return;
    }
    auto software = std::make_unique<SoftwareRenderer>(Size{float(surface->w), float(surface->h)});
    software->setPresenter([this](const SoftwareRenderer& frame) { showSoftwareFrame(frame); });
    engine_.setRenderer(std::move(software));
}

void WindowFrontend::showSoftwareFrame(const SoftwareRenderer& frame) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const Size size = frame.outputSize();
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.outputPixels()), int(size.width),
                                           int(size.height), 32, frame.outputStride(), SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) return;
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(pixels, nullptr, surface, nullptr);
    SDL_FreeSurface(pixels);
    SDL_UpdateWindowSurface(window_);
}

bool WindowFrontend::handleEvents(Application& app) {
    using Phase = InputDispatcher::TouchPhase;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const Size frame = engine_.stage().frameSize();
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                touchDown_ = true;
                engine_.queueTouch(Phase::Began, {float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !touchDown_) break;
                engine_.queueTouch(Phase::Moved, {float(e.motion.x), float(e.motion.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !touchDown_) break;
                touchDown_ = false;
                engine_.queueTouch(Phase::Ended, {float(e.button.x), float(e.button.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vec2 at{e.tfinger.x * frame.width, e.tfinger.y * frame.height};
                const Phase phase = e.type == SDL_FINGERDOWN ? Phase::Began
                                    : e.type == SDL_FINGERUP ? Phase::Ended
                                                             : Phase::Moved;
                engine_.queueTouch(phase, at);
                break;
            }
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                    e.key.keysym.sym == SDLK_AC_BACK)
                    engine_.queueKeyReleased(KeyCode::Back);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        engine_.stage().setFrameSize({float(e.window.data1), float(e.window.data2)});
                        if (auto* software = dynamic_cast<SoftwareRenderer*>(engine_.renderer()))
                            if (SDL_Surface* surface = SDL_GetWindowSurface(window_))
                                software->resizeOutput({float(surface->w), float(surface->h)});
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (!inBackground_) app.enteredBackground();
                        inBackground_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (inBackground_) app.willEnterForeground();
                        inBackground_ = false;
                        break;
                }
                break;
        }
    }
    return !engine_.stage().endRequested();
}

void WindowFrontend::run(Application& app, long long maxFrames) {
    const ContextAttributes a = app.contextAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    if (!launched_ && !(launched_ = app.launch())) return;
    Uint64 last = SDL_GetPerformanceCounter();
    double pending = 0;
    const long long startFrame = engine_.frames();
    while (handleEvents(app)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = double(now - last) / double(SDL_GetPerformanceFrequency());
        last = now;
        const double interval = engine_.stage().frameInterval();
        if (engine_.stage().animating()) {
            // A long stall (a dialog, a slow disk) costs a few frames, never a burst of them.
            pending = std::min(pending + elapsed, interval * 4);
            bool stepped = pending >= interval;
            while (pending >= interval) {
                engine_.frame();
                pending -= interval;
            }
            if (stepped && engine_.renderer()) {
                engine_.draw();
                engine_.renderer()->present();
            }
        }
        if (maxFrames > 0 && engine_.frames() - startFrame >= maxFrames) break;
        const double wait = interval - pending;
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000 * 0.8));
    }
}

}  // namespace engine
