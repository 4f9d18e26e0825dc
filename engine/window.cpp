/*
 * Connects a game to an SDL desktop window: opening the window, choosing a renderer, turning SDL
 * events into engine input and pacing frames against the clock. The constructor only registers a
 * view factory; the window and renderer come into being when the stage calls it. `run` then loops,
 * draining events, stepping the engine as far as elapsed time allows, and drawing once if it
 * stepped. Both renderer paths end in `engine_.setRenderer`, and event handling tells them apart
 * by a `dynamic_cast`, since just the CPU compositor needs telling about lost or resized surfaces.
 */
#include "engine/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sdl_renderer.h"
#include "engine/software_renderer.h"
#include "engine/window_surface.h"

namespace engine {
namespace {
// Mesa's rasterisers that run on the CPU: through them SDL's renderer costs several times what
// our compositor does.
bool rasterisesOnTheCpu(const char* glRenderer) {
    // glGetString returns null when it fails, and a std::string must not be built from null. A
    // driver that gives no name counts as a GPU.
    if (!glRenderer) return false;
    const std::string name = glRenderer;
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("Software Rasterizer") != std::string::npos;
}
}  // namespace


bool WindowFrontend::displayAvailable() {
    // SDL can also start on drivers that show nothing (off-screen, dummy): only a desktop counts,
    // unless the user picked a driver by hand.
    const bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!chosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return false;
    // Starting the video system is the test itself. SDL counts these starts, so the matching quit
    // leaves a video system that was already running untouched.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

WindowFrontend::WindowFrontend(Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {
    if (!options_.appId.empty()) {  // read as the display starts; one the user set wins
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options_.appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options_.appId.c_str(), 0);
    }
    // Stop signals are ours to note (SDL's own handlers would turn them into a closed window).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        log(LogLevel::Error, "cannot start the display: %s", SDL_GetError());
    // The factory holds `this`, so the frontend must stay alive for as long as the stage may open
    // a view.
    engine.stage().setViewFactory([this](const std::string& name) { openWindow(name.c_str()); });
}

WindowFrontend::~WindowFrontend() {
    // Without a window `windowed_` was never measured, so there is no size worth remembering.
    if (window_ && options_.remember) options_.remember(options_.fullscreen, windowed_);
    // The view closes while the window still exists, because the renderer draws into that window.
    engine_.closeView();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();  // also closes the desktop-bus connection the video system opened
}

void WindowFrontend::openWindow(const char* viewName) {
    // One window serves the frontend's whole life; a later request for a view keeps the one
    // already open.
    if (window_) return;
    const Size size = engine_.stage().frameSize();
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const char* title = options_.title.empty() ? viewName : options_.title.c_str();
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.width), int(size.height),
                               flags);
    if (!window_) {
        log(LogLevel::Error, "cannot open the window: %s", SDL_GetError());
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A fullscreen window measures as large as the display, so the asked-for size is kept for the
    // return to a window. With a 768x1024 frame on a 1920x1080 display, `windowed_` is 768x1024
    // while the view becomes 1920x1080.
    windowed_ = options_.fullscreen ? size : Size{float(w), float(h)};
    // Fullscreen keeps the asked-for window as the launch frame, so a wide monitor still gets
    // the portrait game, with bars; a window the desktop shrank to fit is the frame as it is.
    if (options_.fullscreen)
        engine_.stage().setViewSize({float(w), float(h)});
    else
        engine_.stage().setFrameSize({float(w), float(h)});
    setIcon();
    if (!options_.software && useGpu()) return;
    // No GPU: our own compositor is several times faster than SDL's software renderer, and its
    // frames go straight onto the window's surface (shared memory with the display), never
    // through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL does not let a window's surface be combined with a renderer on the same window, so this
    // must come after `useGpu` has failed and destroyed the renderer it tried.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        log(LogLevel::Error, "cannot draw into the window: %s", SDL_GetError());
        return;
    }
    // Sized from the surface, not from the window, because the presenter copies pixel for pixel
    // onto that surface.
    auto software = std::make_unique<SoftwareRenderer>(Size{float(surface->w), float(surface->h)});
    software->setPresenter([this](const SoftwareRenderer& frame, const std::vector<PixelBox>& changed) {
        showSoftwareFrame(frame, changed);
    });
    engine_.setRenderer(std::move(software));
}

// Creates an accelerated renderer, then looks for reasons to refuse it: SDL's own software flag,
// or a GL driver that rasterises on the CPU. On success the renderer is handed to SdlRenderer;
// otherwise it is destroyed here, which leaves the window free for the surface path.
bool WindowFrontend::useGpu() {
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    bool gpu = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
    if (gpu && SDL_GL_GetCurrentContext()) {  // a GL renderer: which driver draws for it
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        // Looked up at run time, so the engine need not link against a GL library. If the lookup
        // fails, the renderer is kept.
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            gpu = !rasterisesOnTheCpu(reinterpret_cast<const char*>(getString(kGlRenderer)));
    }
    if (gpu) {
        engine_.setRenderer(std::make_unique<SdlRenderer>(renderer));
        return true;
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    return false;
}

void WindowFrontend::showSoftwareFrame(const SoftwareRenderer& frame, const std::vector<PixelBox>& changed) {
    showOnWindowSurface(window_, frame, changed);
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
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(icon);
}

void WindowFrontend::setFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == options_.fullscreen || options_.fullscreenLocked) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log(LogLevel::Warning, "cannot change to %s: %s", fullscreen ? "fullscreen" : "a window", SDL_GetError());
        return;
    }
    // Changed after SDL has agreed, so a refused switch leaves the state matching the window and
    // nothing is remembered.
    options_.fullscreen = fullscreen;
    if (options_.remember) options_.remember(fullscreen, windowed_);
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
            // SDL also reports fingers as mouse events under this id. The finger events are
            // handled themselves, so taking both would count one touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            phase = e.type == SDL_MOUSEBUTTONDOWN ? Phase::Began : Phase::Ended;
            at = {float(e.button.x), float(e.button.y)};
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            at = {float(e.motion.x), float(e.motion.y)};
            break;
        default:  // fingers, in parts of the window
            from = Pointer::Finger;
            phase = e.type == SDL_FINGERDOWN ? Phase::Began : e.type == SDL_FINGERUP ? Phase::Ended : Phase::Moved;
            // SDL gives finger positions from 0 to 1: x = 0.5 in a view 800 wide becomes 400, the
            // same units as the mouse.
            at = {e.tfinger.x * view.width, e.tfinger.y * view.height};
            break;
    }
    // `pointer_` records who owns the touch. A press claims it if it is free; moves and releases
    // pass if they come from the owner. Mouse motion with no button held is dropped here, since
    // `pointer_` is then None.
    if (phase == Phase::Began) {
        if (pointer_ != Pointer::None || !engine_.stage().inPicture(at)) return;
        pointer_ = from;
        if (from == Pointer::Finger) finger_ = e.tfinger.fingerId;
    } else if (pointer_ != from || (from == Pointer::Finger && e.tfinger.fingerId != finger_)) {
        return;
    }
    // Released wherever it happens, even outside the picture, so a drag that leaves the picture
    // still ends and the next press can begin.
    if (phase == Phase::Ended) pointer_ = Pointer::None;
    engine_.queueTouch(phase, at);
}

// Drains SDL's queue and returns whether the run should go on. A quit event returns at once,
// leaving later events in the queue.
bool WindowFrontend::handleEvents(Application& app) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: handlePointer(e); break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = e.key.keysym.sym;
                const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
                // Key repeats are skipped, or holding the key down would flip the window back and
                // forth.
                if (!e.key.repeat && (key == SDLK_F11 || altEnter)) setFullscreen(!options_.fullscreen);
                break;
            }
            case SDL_KEYUP: {
                const SDL_Keycode key = e.key.keysym.sym;
                if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
                    engine_.queueKeyReleased(KeyCode::Back);
                else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !(e.key.keysym.mod & KMOD_ALT))
                    engine_.queueKeyReleased(KeyCode::Enter);
                else if (key == SDLK_m && !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT)))
                    engine_.queueKeyReleased(KeyCode::M);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:  // the display lost what the window showed
                        // The presenter copies just the boxes that changed, so areas the display
                        // lost would stay lost if the next frame were still compared with the last
                        // one.
                        if (auto* software = dynamic_cast<SoftwareRenderer*>(engine_.renderer()))
                            software->forgetLastFrame();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        engine_.stage().setViewSize({float(e.window.data1), float(e.window.data2)});
                        // The desktop-fullscreen flag includes this bit, so both kinds of
                        // fullscreen leave the remembered windowed size alone.
                        if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN))
                            windowed_ = {float(e.window.data1), float(e.window.data2)};
                        // A resize invalidates the old window surface; asking again gets one of
                        // the new size, which the compositor's output must match.
                        if (auto* software = dynamic_cast<SoftwareRenderer*>(engine_.renderer()))
                            if (SDL_Surface* surface = SDL_GetWindowSurface(window_))
                                software->resizeOutput({float(surface->w), float(surface->h)});
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Minimising can bring both a minimise and a focus-lost event; the flag
                        // makes the app hear of one departure and one return.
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
    return !engine_.stage().endRequested() && !StopSignals::received();
}

void WindowFrontend::run(Application& app, long long maxFrames) {
    const ContextAttributes a = app.contextAttributes();
    // SDL reads these when it creates a GL context, so they are set before the launch can open the
    // window.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    // A failed launch leaves `launched_` false, so another call to `run` tries again.
    if (!launched_ && !(launched_ = app.launch())) return;
    // The clock starts after the launch, so loading time is not played as game time.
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
            // With a 20 ms interval, 45 ms pending steps two frames and carries 5 ms over; a
            // half-second stall is capped at 80 ms. However many steps are made, one picture is
            // drawn. While the stage is not animating, `last` still advances, so the pause is not
            // caught up on.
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
        // Sleeps for 80% of the wait because a delay may overrun: 15 ms left gives about 12. Waits
        // of 2 ms or less loop without sleeping, which keeps the next frame close to its time.
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000 * 0.8));
    }
}

}  // namespace engine
