// SPDX-License-Identifier: GPL-3.0-or-later
// A long, restless session in a real window: taps, drags, the back key, resizes, exposes,
// fullscreen and hide-and-show round trips, at random. Every few seconds the pixels the X server
// holds for the window are read back and compared with the game's frame drawn whole, afresh:
// whatever happened, the window must show the current frame. The virtual display runs no window
// manager; the resizes and exposes come from another client, as a desktop's would.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_application.h"
#include "app/random_events.h"
#include "engine/frontends/window.h"
#include "engine/io/log.h"
#include "engine/render/software_renderer.h"
#include "game/globals.h"
#include "platform/desktop_host.h"
#include "support.h"
// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Another client of the display: it moves, covers and uncovers the game's window.
class Desktop {
public:
    explicit Desktop(SDL_Window* game) : display_(XOpenDisplay(nullptr)) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(game, &info) && info.subsystem == SDL_SYSWM_X11) window_ = info.info.x11.window;
    }
    ~Desktop() {
        if (display_) XCloseDisplay(display_);
    }
    bool ready() const { return display_ && window_; }

    // Moved too, so that all of it stays on the screen, where its pixels can be read.
    void resize(int x, int y, int w, int h) {
        XMoveResizeWindow(display_, window_, x, y, unsigned(w), unsigned(h));
        XSync(display_, False);
    }
    // A window put over part of the game's and taken away again: without a backing store, the
    // part it covered is lost and the game is told to draw it again.
    void cover(int x, int y, int w, int h) {
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = 0x00ff00ff;
        const Window over =
            XCreateWindow(display_, DefaultRootWindow(display_), x, y, unsigned(w), unsigned(h), 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
        XMapRaised(display_, over);
        XSync(display_, False);
        XDestroyWindow(display_, over);
        XSync(display_, False);
    }
    void hide() {
        XUnmapWindow(display_, window_);
        XSync(display_, False);
    }
    void show() {
        XMapWindow(display_, window_);
        XSync(display_, False);
    }
    bool viewable(int& w, int& h) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display_, window_, &a)) return false;
        w = a.width, h = a.height;
        return a.map_state == IsViewable;
    }
    // The window's pixels as the server has them, 0x00RRGGBB; null when they cannot be read.
    XImage* pixels(int w, int h) {
        return XGetImage(display_, window_, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    }

private:
    Display* display_;
    Window window_ = 0;
};

void push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}

// How the window's pixels differ from the frame drawn afresh; empty when they do not.
std::string difference(engine::Engine& engine, Desktop& desktop) {
    int w = 0, h = 0;
    if (!desktop.viewable(w, h)) return {};  // nothing shows to be wrong
    const engine::Size output = engine.renderer()->outputSize();
    if (output != engine::Size{float(w), float(h)}) {
        std::ostringstream out;
        out << "the window is " << w << " x " << h << " but the frame " << output.width << " x " << output.height;
        return out.str();
    }
    engine::SoftwareRenderer fresh(output);
    engine.drawInto(fresh);
    SDL_Surface* wanted = fresh.readPixels();
    XImage* shown = desktop.pixels(w, h);
    if (!wanted || !shown) {
        if (wanted) SDL_FreeSurface(wanted);
        if (shown) XDestroyImage(shown);
        return "the pixels could not be read";
    }
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(wanted->pixels) + std::ptrdiff_t(y) * wanted->pitch;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t rgb =
                std::uint32_t(row[x * 4]) << 16 | std::uint32_t(row[x * 4 + 1]) << 8 | row[x * 4 + 2];
            if ((XGetPixel(shown, x, y) & 0xffffff) == rgb) continue;
            if (differing++ == 0) firstX = x, firstY = y;
        }
    }
    SDL_FreeSurface(wanted);
    XDestroyImage(shown);
    if (differing == 0) return {};
    std::ostringstream out;
    out << differing << " pixels differ, the first at " << firstX << ", " << firstY << " of " << w << " x " << h;
    return out.str();
}

}  // namespace

TEST(CurrentFrame, ALongRestlessSessionAlwaysShowsTheCurrentFrame) {
    ASSERT_TRUE(engine::WindowFrontend::displayAvailable()) << "needs an X display (run under tests/window/with-xvfb)";
    engine::setLogEcho(false);
    resetGlobals();
    TempFolder temp;
    // Pages the game opens (a tap may find one) go nowhere: xdg-open is found first here.
    const auto opener = temp.path() / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("PATH", (temp.path().string() + ":" + std::getenv("PATH")).c_str(), 1);
    engine::Engine::Options options;
    options.frameSize = {540, 960};
    options.assetFolders = {MOONPETAL_ASSET_DIR};
    options.writableDir = temp.path();
    options.headless = false;
    options.mute = true;
    engine::Engine engine(options);
    engine::WindowFrontend::Options windowOptions;
    windowOptions.software = true;
    engine::WindowFrontend window(engine, windowOptions);
    platform::DesktopHost host(temp.path(), temp.path() / "pictures");
    window.run(enterGame(), 150);  // past the title's input lock
    ASSERT_NE(dynamic_cast<engine::SoftwareRenderer*>(engine.renderer()), nullptr);
    Desktop desktop(window.sdl());
    ASSERT_TRUE(desktop.ready());

    const char* seedText = std::getenv("MOONPETAL_SEED");
    const std::uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : 20270103;
    Dice dice(seed);
    constexpr long long kEvents = 2000;
    constexpr int kFramesBetweenLooks = 180;  // three seconds of the game's clock
    long long sinceLook = 0;
    bool hidden = false;
    for (long long event = 1; event <= kEvents; ++event) {
        GameApplication& app = *runningApplication();
        const engine::Size view = engine.stage().viewSize();
        auto anywhere = [&] { return std::pair{dice.below(int(view.width)), dice.below(int(view.height))}; };
        std::string happening;
        const int kind = dice.below(100);
        if (hidden) {
            desktop.show(), hidden = false, happening = "shown again";
        } else if (kind < 40) {
            const auto [x, y] = anywhere();
            push(SDL_MOUSEBUTTONDOWN, x, y), push(SDL_MOUSEBUTTONUP, x, y);
            happening = "a tap";
        } else if (kind < 60) {
            auto [x, y] = anywhere();
            push(SDL_MOUSEBUTTONDOWN, x, y);
            for (int moves = dice.between(2, 6); moves > 0; --moves) {
                x = std::clamp(x + dice.between(-60, 60), 0, int(view.width) - 1);
                y = std::clamp(y + dice.between(-60, 60), 0, int(view.height) - 1);
                push(SDL_MOUSEMOTION, x, y);
                window.run(app, 1, 0.5);
            }
            push(SDL_MOUSEBUTTONUP, x, y);
            happening = "a drag";
        } else if (kind < 64) {
            // The way back, but never off the title: leaving the game would end the session.
            if (engine.stage().runningScene()->screenClass() != "Main_Screen") key(SDL_KEYUP, SDLK_ESCAPE);
            happening = "the back key";
        } else if (kind < 72) {
            const int w = dice.between(200, 800), h = dice.between(240, 1000);
            desktop.resize(dice.between(0, 800 - w), dice.between(0, 1000 - h), w, h);
            happening = "a resize";
        } else if (kind < 84) {
            desktop.cover(dice.between(-100, 700), dice.between(-100, 900), dice.between(20, 500),
                          dice.between(20, 500));
            happening = "an expose";
        } else if (kind < 88) {
            key(SDL_KEYDOWN, SDLK_F11);
            happening = "fullscreen switched";
        } else if (kind < 90) {
            desktop.hide(), hidden = true;
            happening = "hidden";
        } else if (kind < 94) {
            happening = "a pause";
            sinceLook += 20;
            window.run(app, 20);
        }
        // A hidden window steps no frames: the time limit brings the run back.
        const int frames = dice.between(1, 2);
        window.run(*runningApplication(), frames, 0.5);
        if ((sinceLook += frames) < kFramesBetweenLooks) continue;
        sinceLook = 0;
        window.run(*runningApplication(), 3, 0.5);  // the display's answers to the last event come in
        window.waitUntilShown();
        const std::string wrong = difference(engine, desktop);
        ASSERT_TRUE(wrong.empty()) << "after event " << event << " (" << happening << ", seed " << seed << ", on "
                                   << engine.stage().runningScene()->screenClass() << "): " << wrong;
    }
}
