// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frontends/web.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/frontends/still_screen.h"
#include "engine/io/log.h"
#include "engine/render/frame_damage.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/software_renderer.h"

namespace engine {
namespace {
// Decoding a PNG on the page, before any is measured, and the fastest it is taken to be; the
// same for a sound effect, a byte of its file.
constexpr double kFirstMsPerPixel = 1e-4, kFastestMsPerPixel = 2e-6;
constexpr double kFirstMsPerSoundByte = 5e-3, kFastestMsPerSoundByte = 1e-4;
}  // namespace

// The mixer converts the text of an MP3's tags through SDL_iconv_string, which would link the C
// library's iconv with its tables of East Asian encodings. The page links this in its place
// (web/CMakeLists.txt): the page's sounds carry no tags and the game reads none, so a tag's
// text is left unread, as SDL leaves one it cannot convert.
extern "C" char* __wrap_SDL_iconv_string(const char*, const char*, const char*, size_t) { return nullptr; }

WebFrontend::WebFrontend(Engine& engine, Options options)
    : engine_(engine), options_(options), msPerPixel_(kFirstMsPerPixel), msPerSoundByte_(kFirstMsPerSoundByte) {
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
    const Size size = options_.canvas;
    engine_.stage().setViewSize(size);
    if (!options_.software) {
        window_ =
            SDL_CreateWindow("Moonpetal Glow Parlour", 0, 0, int(size.width), int(size.height), SDL_WINDOW_OPENGL);
        if (SDL_Renderer* renderer = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr) {
            engine_.setRenderer(std::make_unique<SdlRenderer>(renderer));
            return;
        }
        // A canvas that failed to give WebGL may still give a 2D context.
        log(LogLevel::Warning, "no WebGL (%s): drawing on the CPU", SDL_GetError());
    }
    // Our compositor's frames go straight onto the canvas's 2D context, only where they changed.
    auto software = std::make_unique<SoftwareRenderer>(size);
    software->setPresenter([this](const SoftwareRenderer& frame, const std::vector<PixelBox>& changed) {
        presentOnCanvas(frame, changed);
    });
    EM_ASM({ Module.moonpetalCanvasSize($0, $1); }, int(size.width), int(size.height));
    engine_.setRenderer(std::move(software));
}

// The changed boxes go into one buffer the size of the canvas, and onto the canvas in one call
// to the page, which keeps a picture over that buffer: no copy and no garbage a frame.
void WebFrontend::presentOnCanvas(const SoftwareRenderer& frame, const std::vector<PixelBox>& changed) {
    const int width = int(frame.outputSize().width), height = int(frame.outputSize().height);
    if (canvasPixels_.width() != width || canvasPixels_.height() != height) canvasPixels_.resize(width, height);
    canvasPixels_.copyBoxes(frame.outputPixels(), frame.outputStride(), changed);
    boxCorners_.clear();
    for (const PixelBox& box : changed) {
        const int x0 = std::max(box.x0, 0), y0 = std::max(box.y0, 0);
        const int x1 = std::min(box.x1, width), y1 = std::min(box.y1, height);
        if (x1 > x0 && y1 > y0) boxCorners_.insert(boxCorners_.end(), {x0, y0, x1 - x0, y1 - y0});
    }
    if (boxCorners_.empty()) return;
    EM_ASM({ Module.moonpetalPutBoxes($0, $1, $2, $3, $4); }, canvasPixels_.bytes(), width, height, boxCorners_.data(),
           int(boxCorners_.size() / 4));
}

void WebFrontend::run(Application& app) {
    app_ = &app;
    if (!app.launch()) return;
    last_ = windowStart_ = emscripten_get_now();
    emscripten_set_main_loop_arg(&WebFrontend::tickThunk, this, 0, 0);
}

void WebFrontend::tickThunk(void* self) { static_cast<WebFrontend*>(self)->tick(); }

bool WebFrontend::still() const { return stillFrames_ >= kStillFramesBeforeSlowing; }

// Anything that may change the screen at once brings every animation frame back.
void WebFrontend::wake() {
    stillFrames_ = 0;
    if (slowed_) {
        slowed_ = false;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}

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
    if (Renderer* renderer = engine_.renderer()) {
        engine_.draw();
        showMarginColour();
        stillFrames_ = renderer->present() ? 0 : stillFrames_ + 1;
    }
    decodeAhead(now, interval);
    // The page's sound runs on the page's own thread, asking for samples many times a second:
    // it rests while nothing plays, and wakes within a frame of a sound starting.
    const bool sounding = Mix_Playing(-1) > 0 || Mix_PlayingMusic() != 0;
    if (sounding != sounding_) {
        sounding_ = sounding;
        EM_ASM({ Module.moonpetalSounding($0); }, sounding ? 1 : 0);
    }
    if (still() && !slowed_) {
        slowed_ = true;
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, int(std::lround(interval * kStillStride * 1000)));
    } else if (!still() && slowed_) {
        wake();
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

// Pictures a screen asked for, then the sound effects the game may play, are decoded in what
// is left of the frame's time, rather than in the frame that first needs them: one that fits
// goes now, the rest wait for another frame or for the screen to stand still (when a longer
// decode costs no frame). How long a pixel, or a byte of sound, takes is learnt from those
// decoded so far.
void WebFrontend::decodeAhead(double tickStart, double interval) {
    const double now = emscripten_get_now();
    const double budgetMs = slowed_ ? interval * 1000 * kStillStride / 2 : interval * 1000 / 2 - (now - tickStart);
    if (budgetMs <= 0) return;
    if (const std::uint64_t pixels = engine_.pictures().decodeOneAhead(std::uint64_t(budgetMs / msPerPixel_))) {
        msPerPixel_ = std::max(kFastestMsPerPixel, (emscripten_get_now() - now) / double(pixels));
    } else if (const std::uint64_t bytes = engine_.audio().decodeOneAhead(std::uint64_t(budgetMs / msPerSoundByte_))) {
        msPerSoundByte_ = std::max(kFastestMsPerSoundByte, (emscripten_get_now() - now) / double(bytes));
    }
}

// The margins take the quiet colour the renderer found in the screen's backdrop, as the window's
// bars do; the page is told only when it changes.
void WebFrontend::showMarginColour() {
    const Colour4 c = engine_.renderer()->barColour();
    if (shownMargin_ && c.r == shownMargin_->r && c.g == shownMargin_->g && c.b == shownMargin_->b) return;
    shownMargin_ = c;
    EM_ASM({ Module.moonpetalMarginColour($0, $1, $2); }, c.r, c.g, c.b);
}

// The first pointer down is the one touch; others are ignored until it lifts. A touch that
// begins outside the picture reaches nothing.
void WebFrontend::pointer(int phase, int id, float x, float y) {
    using Phase = InputDispatcher::TouchPhase;
    const Vec2 at{x, y};
    wake();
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

void WebFrontend::back() {
    wake();
    engine_.queueKeyReleased(KeyCode::Back);
}

void WebFrontend::resize(int width, int height) {
    if (width < 1 || height < 1) return;
    options_.canvas = {float(width), float(height)};
    engine_.stage().setViewSize(options_.canvas);
    wake();
    if (window_) SDL_SetWindowSize(window_, width, height);
    if (auto* software = dynamic_cast<SoftwareRenderer*>(engine_.renderer())) {
        // A canvas given a new size is blank: the next frame is shown whole.
        EM_ASM({ Module.moonpetalCanvasSize($0, $1); }, width, height);
        software->resizeOutput(options_.canvas);
        software->forgetLastFrame();
    }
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
        wake();
    }
}

}  // namespace engine
