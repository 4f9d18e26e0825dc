// Opens the real window under a virtual display, runs the title screen for a few frames and
// checks the picture it drew.
#include <SDL.h>

#include <set>
#include <string>

#include "app/game_application.h"
#include "engine/log.h"
#include "engine/software_renderer.h"
#include "engine/window.h"
#include "game/globals.h"
#include "platform/desktop_host.h"
#include "support.h"

TEST(WindowSmoke, DrawsTheTitleScreenInARealWindow) {
    ASSERT_TRUE(engine::WindowFrontend::displayAvailable()) << "needs an X display (run under xvfb-run)";
    TempFolder temp;
    engine::setLogEcho(false);
    resetGlobals();
    engine::Engine::Options options;
    options.frameSize = {270, 480};
    options.assetFolders = {MOONPETAL_ASSET_DIR};
    options.writableDir = temp.path();
    options.headless = false;
    options.mute = true;
    engine::Engine engine(options);
    engine::WindowFrontend window(engine, {});
    platform::DesktopHost host(temp.path(), temp.path() / "pictures");
    window.run(enterGame(), 30);
    EXPECT_GE(engine.frames(), 30);
    EXPECT_EQ(engine.stage().runningScene()->screenClass(), "Main_Screen");
    ASSERT_NE(engine.renderer(), nullptr);
    // Asked for SDL's software renderer, the window composites on its own instead.
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    if (driver && std::string(driver) == "software") {
        EXPECT_NE(dynamic_cast<engine::SoftwareRenderer*>(engine.renderer()), nullptr);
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
