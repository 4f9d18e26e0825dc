// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the real window under a virtual display, runs the title screen for a few frames and
// checks the picture it drew.
#include <SDL.h>

#include <set>
#include <string>

#include "app/game_application.h"
#include "engine/frontends/window.h"
#include "engine/io/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/software_renderer.h"
#include "game/globals.h"
#include "platform/desktop_host.h"
#include "support.h"

namespace {
// The game's engine for a real window of the given launch size, with the generated assets and a
// folder of its own.
engine::Engine::Options windowOptions(engine::Size frame, const TempFolder& temp) {
    engine::setLogEcho(false);
    resetGlobals();
    engine::Engine::Options options;
    options.frameSize = frame;
    options.assetFolders = {MOONPETAL_ASSET_DIR};
    options.writableDir = temp.path();
    options.headless = false;
    options.mute = true;
    return options;
}
}  // namespace

TEST(WindowSmoke, DrawsTheTitleScreenInARealWindow) {
    ASSERT_TRUE(engine::WindowFrontend::displayAvailable()) << "needs an X display (run under tests/window/with-xvfb)";
    TempFolder temp;
    engine::Engine engine(windowOptions({270, 480}, temp));
    engine::WindowFrontend window(engine, {});
    platform::DesktopHost host(temp.path(), temp.path() / "pictures");
    window.run(enterGame(), 30);
    EXPECT_GE(engine.frames(), 30);
    EXPECT_EQ(engine.stage().runningScene()->screenClass(), "Main_Screen");
    ASSERT_NE(engine.renderer(), nullptr);
    // Asked for SDL's software renderer, the window composites on its own instead; any other
    // driver named is used as it is, even one that rasterises on the processor.
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    if (driver && std::string(driver) == "software") {
        EXPECT_NE(dynamic_cast<engine::SoftwareRenderer*>(engine.renderer()), nullptr);
    } else if (driver) {
        EXPECT_NE(dynamic_cast<engine::SdlRenderer*>(engine.renderer()), nullptr) << driver;
    }
    engine.draw();
    SDL_Surface* pixels = engine.renderer()->readPixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, 270);
    // A drawn title screen has many colours; a blank or failed window has one.
    std::set<Uint32> colours;
    for (int y = 0; y < pixels->h; y += 7)
        for (int x = 0; x < pixels->w; x += 7)
            colours.insert(static_cast<Uint32*>(pixels->pixels)[y * (pixels->pitch / 4) + x]);
    EXPECT_GT(colours.size(), 50u);
    SDL_FreeSurface(pixels);

    // A mouse click on the play button, once input is on, leads to the chooser.
    window.run(*runningApplication(), 120);  // past the 2.0 s input lock
    const engine::Vec2 play = engine.stage().designToView({541, 492});
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event click{};
        click.type = type;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = int(play.x);
        click.button.y = int(play.y);
        SDL_PushEvent(&click);
    }
    window.run(*runningApplication(), 80);
    EXPECT_EQ(engine.stage().runningScene()->screenClass(), "Level_Screen");
}

// A landscape window shows the whole portrait game between bars, as fullscreen does on a wide
// screen: no part of the title screen is cut off.
TEST(WindowSmoke, ALandscapeWindowShowsTheWholePortraitGame) {
    ASSERT_TRUE(engine::WindowFrontend::displayAvailable()) << "needs an X display (run under tests/window/with-xvfb)";
    TempFolder temp;
    engine::Engine engine(windowOptions({960, 540}, temp));
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    engine::WindowFrontend window(engine, {});
    platform::DesktopHost host(temp.path(), temp.path() / "pictures");
    window.run(enterGame(), 150);  // the title's buttons have popped in
    EXPECT_EQ(engine.stage().frameSize(), (engine::Size{304, 540}));
    EXPECT_EQ(engine.stage().windowSize(), (engine::Size{768, 1024}));
    EXPECT_EQ(engine.stage().viewSize(), (engine::Size{960, 540}));
    engine.draw();
    SDL_Surface* pixels = engine.renderer()->readPixels();
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->w, 960);
    const auto at = [&](int x, int y) { return static_cast<Uint32*>(pixels->pixels)[y * (pixels->pitch / 4) + x]; };
    std::set<Uint32> colours;
    // The bars are a quiet colour taken from the title's backdrop, not black.
    const engine::Colour4 c = engine.renderer()->barColour();
    const Uint32 bar = 0xff000000u | Uint32(c.b) << 16 | Uint32(c.g) << 8 | c.r;
    EXPECT_NE(bar, 0xff000000u);
    for (int y = 0; y < 540; y += 5) {
        EXPECT_EQ(at(300, y) | 0xff000000u, bar) << "a bar at 300, " << y;
        EXPECT_EQ(at(660, y) | 0xff000000u, bar) << "a bar at 660, " << y;
        for (int x = 330; x < 630; x += 5) colours.insert(at(x, y));
    }
    EXPECT_GT(colours.size(), 50u);
    SDL_FreeSurface(pixels);
    // The play button, up in the picture, is where a portrait layout puts it.
    const engine::Vec2 play = engine.stage().designToView({541, 492});
    EXPECT_GT(play.x, 328);
    EXPECT_LT(play.x, 632);
}
