// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frontends/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/frontends/still_screen.h"
#include "engine/frontends/window_input.h"
#include "engine/frontends/window_manager.h"
#include "engine/frontends/window_surface.h"
#include "engine/io/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/software_renderer.h"

namespace engine {
namespace {
// The event that asks the window to the front, pushed from another thread.
Uint32 raiseEvent() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}
double seconds() { return double(SDL_GetTicks64()) / 1000; }

// Read as the program loads, before main: what the first frame's time on screen counts from.
const auto programLoaded = std::chrono::steady_clock::now();

// Mesa's rasterisers that run on the CPU: through them SDL's renderer costs several times what
// our compositor does.
bool rasterisesOnTheCpu(const char* glRenderer) {
    if (!glRenderer) return false;
    const std::string name = glRenderer;
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("Software Rasterizer") != std::string::npos;
}

// The launch frame is the 9 : 16 portrait the game is laid out for, the largest that fits the
// window whole: any other shape shows it between bars instead of stretching the art.
Size portrait(Size window) {
    const float width = std::round(window.height * 9 / 16);
    return width <= window.width ? Size{width, window.height} : Size{window.width, std::round(window.width * 16 / 9)};
}

// At most 90 % of what the display leaves free for windows, the shape kept.
Size fitted(Size window) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return window;
    const float scale = std::min({1.0f, 0.9f * float(usable.h) / window.height, 0.9f * float(usable.w) / window.width});
    return {std::round(window.width * scale), std::round(window.height * scale)};
}

// Without a graphics device any GL driver rasterises on the CPU; finding that out through GL
// loads the driver and builds SDL's renderer, which costs more than the whole first frame.
bool graphicsDeviceVisible() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// What SDL reads as its video starts: the window's class, which the desktop matches to the menu
// entry (one the user set wins), and that stop signals are ours to note (SDL's own handlers
// would turn them into a closed window).
void prepareDisplayStart(const std::string& appId) {
    if (!appId.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 0);
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}
}  // namespace

std::string WindowFrontend::displayProblem(const std::string& appId) {
    prepareDisplayStart(appId);
    // A driver the user picked by hand is taken as it is, even one that shows nothing.
    if (const char* chosen = SDL_getenv("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::string problem =
                std::string("the video driver \"") + chosen + "\" does not start (" + SDL_GetError() + ")";
            SDL_Quit();  // a failed start may leave the desktop-bus connection open
            return problem;
        }
        return {};
    }
    // Only a desktop counts: left to itself, SDL falls back on drivers that show nothing.
    struct Desktop {
        const char* driver;
        const char* variable;
    };
    std::string problems;
    for (const Desktop d : {Desktop{"x11", "DISPLAY"}, Desktop{"wayland", "WAYLAND_DISPLAY"}}) {
        const char* name = SDL_getenv(d.variable);
        if (!name || !*name) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, d.driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return {};  // the hint stays, so the window opens there too
        problems += std::string(problems.empty() ? "" : "; ") + "the display \"" + name + "\" (" + d.variable +
                    ") cannot be reached: " + SDL_GetError();
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    SDL_Quit();  // a failed start may leave the desktop-bus connection open
    return problems.empty() ? "no display is set (neither DISPLAY nor WAYLAND_DISPLAY)" : problems;
}

WindowFrontend::WindowFrontend(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)), screensaver_(options_.atRest) {
    prepareDisplayStart(options_.appId);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        log(LogLevel::Error, "cannot start the display: %s", SDL_GetError());
    raiseEvent();  // registered before any thread may push it
    engine.stage().setViewFactory([this](const std::string& name) { openWindow(name.c_str()); });
    pads_ = std::make_unique<GameControllers>();
}

WindowFrontend::~WindowFrontend() {
    pads_.reset();
    if (window_ && options_.remember) options_.remember(options_.fullscreen, windowed_);
    engine_.closeView();
    surface_.reset();  // done with the window before it goes, and before SDL lets go of the display
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();  // also closes the desktop-bus connection the video system opened
}

void WindowFrontend::openWindow(const char* viewName) {
    if (window_) return;
    const Size asked = options_.fitToDisplay ? fitted(engine_.stage().frameSize()) : engine_.stage().frameSize();
    const char* title = options_.title.empty() ? viewName : options_.title.c_str();
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(asked.width),
                               int(asked.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log(LogLevel::Error, "cannot open the window: %s", SDL_GetError());
        return;
    }
    if (options_.fullscreen) {  // even a locked one: the lock is on changing it
        options_.fullscreen = false;
        applyFullscreen(true);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    windowed_ = options_.fullscreen ? asked : Size{float(w), float(h)};
    // Fullscreen keeps the asked-for window as the launch frame, so a wide monitor still gets
    // the portrait game, with bars; a window the desktop shrank to fit gives the 9 : 16 frame
    // that fits it.
    engine_.stage().setFrameSize(portrait(options_.fullscreen ? asked : Size{float(w), float(h)}));
    engine_.stage().setViewSize({float(w), float(h)});
    setIcon();
    if (!options_.software && useGpu()) return;
    // No GPU: our own compositor is several times faster than SDL's software renderer, and its
    // frames go straight onto the window's surface (shared memory with the display), never
    // through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface_ = std::make_unique<WindowSurface>(window_);
    if (auto software = surface_->makeCompositor("window")) engine_.setRenderer(std::move(software));
}

// A render driver the user names (SDL_RENDER_DRIVER) is used as it is, whatever draws for it,
// but for SDL's software one, which our compositor outruns.
bool WindowFrontend::useGpu() {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!named && !graphicsDeviceVisible()) {
        log(LogLevel::Debug, "window: no graphics device, drawing with the compositor");
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    bool gpu = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
    const char* glRenderer = nullptr;
    if (gpu && SDL_GL_GetCurrentContext()) {  // a GL renderer: which driver draws for it
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            glRenderer = reinterpret_cast<const char*>(getString(kGlRenderer));
        gpu = named || !rasterisesOnTheCpu(glRenderer);
    }
    log(LogLevel::Debug, "window: SDL's renderer \"%s\", GL's \"%s\": drawing with %s",
        renderer && info.name ? info.name : "none", glRenderer ? glRenderer : "none", gpu ? "SDL's" : "the compositor");
    if (gpu) {
        engine_.setRenderer(std::make_unique<SdlRenderer>(renderer));
        return true;
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    return false;
}

void WindowFrontend::waitUntilShown() {
    if (surface_) surface_->waitUntilShown();
}

void WindowFrontend::setIcon() {
    if (options_.iconPicture.empty()) return;
    const std::filesystem::path file = engine_.assets().find(options_.iconPicture);
    SDL_Surface* icon = file.empty() ? nullptr : IMG_Load(file.c_str());
    if (!icon) {
        engine_.assets().reportOnce(options_.iconPicture,
                                    file.empty() ? "missing window icon" : "unreadable window icon");
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void WindowFrontend::setFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == options_.fullscreen || options_.fullscreenLocked) return;
    if (applyFullscreen(fullscreen) && options_.remember) options_.remember(fullscreen, windowed_);
}

bool WindowFrontend::applyFullscreen(bool fullscreen) {
    if (!windowManaged(window_)) {
        fillDisplay(fullscreen);
    } else if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log(LogLevel::Warning, "cannot change to %s: %s", fullscreen ? "fullscreen" : "a window", SDL_GetError());
        return false;
    }
    options_.fullscreen = fullscreen;
    followWindowSize();
    return true;
}

// With nobody to ask, the window moves over the whole display itself, and back.
void WindowFrontend::fillDisplay(bool fill) {
    if (fill) {
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
        SDL_GetWindowPosition(window_, &beforeFilling_.x, &beforeFilling_.y);
        SDL_GetWindowSize(window_, &beforeFilling_.width, &beforeFilling_.height);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        SDL_RaiseWindow(window_);
    } else if (beforeFilling_.width > 0) {
        SDL_SetWindowSize(window_, beforeFilling_.width, beforeFilling_.height);
        SDL_SetWindowPosition(window_, beforeFilling_.x, beforeFilling_.y);
    }
}

// The view, and the picture drawn for it, are the window's size as it is now.
void WindowFrontend::followWindowSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    engine_.stage().setViewSize({float(w), float(h)});
    if (!options_.fullscreen) windowed_ = {float(w), float(h)};
    if (surface_) surface_->followWindowSize();
}

// The mouse's left button, or the first finger down, is the one touch; other fingers are
// ignored until it lifts. A touch that begins on a bar beside the picture reaches nothing.
void WindowFrontend::handlePointer(const SDL_Event& e) {
    using Phase = InputDispatcher::TouchPhase;
    const Size view = engine_.stage().viewSize();
    Phase phase = Phase::Moved;
    Vec2 at;
    Pointer from = Pointer::Mouse;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            phase = e.type == SDL_MOUSEBUTTONDOWN ? Phase::Began : Phase::Ended;
            at = {float(e.button.x), float(e.button.y)};
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            at = {float(e.motion.x), float(e.motion.y)};
            if (pointer_ == Pointer::None) {  // no button down: the mouse only points
                engine_.setHover(at);
                return;
            }
            break;
        default:  // fingers, in parts of the window
            from = Pointer::Finger;
            phase = e.type == SDL_FINGERDOWN ? Phase::Began : e.type == SDL_FINGERUP ? Phase::Ended : Phase::Moved;
            at = {e.tfinger.x * view.width, e.tfinger.y * view.height};
            break;
    }
    if (phase == Phase::Began) {
        if (pointer_ != Pointer::None || !engine_.stage().inPicture(at)) return;
        pointer_ = from;
        if (from == Pointer::Finger) finger_ = e.tfinger.fingerId;
        engine_.setHover(std::nullopt);  // until the mouse moves again, or for good on a touch screen
    } else if (pointer_ != from || (from == Pointer::Finger && e.tfinger.fingerId != finger_)) {
        return;
    }
    if (phase == Phase::Ended) pointer_ = Pointer::None;
    engine_.queueTouch(phase, at);
}

// Sleeps until an event comes or the time is up, then takes every event there is.
bool WindowFrontend::handleEvents(Application& app, int waitMilliseconds) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, waitMilliseconds)) {
        handleEvent(e);
        while (SDL_PollEvent(&e)) handleEvent(e);
        stillFrames_ = 0;  // what comes in may change the screen at once
    }
    // Taken once all events are in, so that a window shown, hidden and shown again as it opens
    // never goes to the background.
    const bool background = hidden_ || minimised_;
    screensaver_.update(seconds(), background);
    if (background != inBackground_) {
        inBackground_ = background;
        engine_.audio().setPaused(background);
        if (background)
            app.enteredBackground();
        else
            app.willEnterForeground();
    }
    return !closed_ && !engine_.stage().endRequested() && !StopSignals::received();
}

void WindowFrontend::requestRaise() {
    SDL_Event e{};
    e.type = raiseEvent();
    SDL_PushEvent(&e);
}

void WindowFrontend::handleEvent(const SDL_Event& e) {
    if (e.type == raiseEvent() && window_) {
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
        return;
    }
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION ||
        e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION)
        screensaver_.input(seconds());
    switch (e.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handlePointer(e); break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            if (!e.key.repeat && (key == SDLK_F11 || altEnter)) setFullscreen(!options_.fullscreen);
            break;
        }
        case SDL_KEYUP:
            if (const auto key = gameKey(e)) engine_.queueKeyReleased(*key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            if (const auto key = pads_->handle(e)) engine_.queueKeyReleased(*key);
            break;
        case SDL_WINDOWEVENT: handleWindowEvent(e); break;
    }
}

// The next frame is drawn and shown whole, whatever the display still holds of the last ones.
void WindowFrontend::showWholeNextFrame() {
    if (auto* software = dynamic_cast<SoftwareRenderer*>(engine_.renderer())) software->forgetLastFrame();
}

void WindowFrontend::handleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:          // the display lost what the window showed
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // moved onto another screen
            showWholeNextFrame();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: followWindowSize(); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            showWholeNextFrame();
            break;
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
            showWholeNextFrame();
            break;
        default: break;  // losing the focus changes nothing: a visible game plays on
    }
}

void WindowFrontend::run(Application& app, long long maxFrames, double maxSeconds) {
    const ContextAttributes a = app.contextAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    if (!launched_ && !(launched_ = app.launch())) return;
    const double frequency = double(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    // The first frame is due at once, not an interval after the launch.
    double pending = engine_.frames() == 0 ? engine_.stage().frameInterval() : 0;
    const long long startFrame = engine_.frames();
    int wait = 0;  // milliseconds to sleep before the next look at the clock
    while (handleEvents(app, wait)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = double(now - last) / frequency;
        last = now;
        const double interval = engine_.stage().frameInterval();
        const bool playing = !inBackground_ && engine_.stage().animating();
        if (playing) {
            // A long stall (a dialog, a slow disk) costs a few frames, never a burst of them.
            pending = std::min(pending + elapsed, interval * 4);
            bool stepped = pending >= interval;
            while (pending >= interval && !(maxFrames > 0 && engine_.frames() - startFrame >= maxFrames)) {
                engine_.frame();
                pending -= interval;
            }
            if (stepped && engine_.renderer()) {
                // A new screen is shown whole, never as the changes from the last one's frame.
                if (engine_.stage().scenesRun() != sceneShown_) showWholeNextFrame();
                sceneShown_ = engine_.stage().scenesRun();
                if (surface_) surface_->waitUntilShown();
                engine_.draw();
                stillFrames_ = engine_.renderer()->present() ? 0 : stillFrames_ + 1;
                if (!firstFrameShown_) {
                    firstFrameShown_ = true;
                    const std::chrono::duration<double, std::milli> since =
                        std::chrono::steady_clock::now() - programLoaded;
                    log(LogLevel::Debug, "window: the first frame is on screen %.1f ms after the program loaded",
                        since.count());
                }
            }
        } else {
            pending = 0;  // time away is not made up for on return
        }
        if (maxFrames > 0 && engine_.frames() - startFrame >= maxFrames) break;
        const double left = maxSeconds > 0 ? maxSeconds - double(SDL_GetPerformanceCounter() - start) / frequency : 1e9;
        if (left <= 0) break;
        // Asleep until the next frame is due, or until something happens while nothing plays;
        // a stop signal only notes itself, so an idle loop still looks ten times a second. A
        // screen that has shown nothing new for a while is looked at every few frames: its
        // clock still steps every frame interval, so the game goes on exactly as it would,
        // and the first frame that shows a change, or any input, brings every frame back.
        const bool still = stillFrames_ >= kStillFramesBeforeSlowing;
        const double until = std::min(playing ? interval * (still ? kStillStride : 1) - pending : 0.1, left);
        wait = int(std::ceil(std::max(until, 0.0) * 1000));
    }
}

}  // namespace engine
