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
#include <functional>
#include <memory>
#include <string>

#include "app/game_application.h"
#include "app/random_events.h"
#include "desktop.h"
#include "engine/frontends/window.h"
#include "engine/io/log.h"
#include "engine/render/software_renderer.h"
#include "game/globals.h"
#include "platform/desktop_host.h"
#include "support.h"

namespace {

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

}  // namespace

// The game in a real window drawn by our compositor, past the title's input lock, and another
// client of the display beside it.
class CurrentFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::WindowFrontend::displayAvailable())
            << "needs an X display (run under tests/window/with-xvfb)";
        engine::setLogEcho(false);
        resetGlobals();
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
        engine = std::make_unique<engine::Engine>(options);
        engine::WindowFrontend::Options windowOptions;
        windowOptions.software = true;
        window = std::make_unique<engine::WindowFrontend>(*engine, windowOptions);
        host = std::make_unique<platform::DesktopHost>(temp.path(), temp.path() / "pictures");
        window->run(enterGame(), 150);
        ASSERT_NE(dynamic_cast<engine::SoftwareRenderer*>(engine->renderer()), nullptr);
        desktop = std::make_unique<Desktop>(window->sdl());
        ASSERT_TRUE(desktop->ready());
    }
    void TearDown() override {
        desktop.reset();
        host.reset();
        window.reset();
        engine.reset();
    }

    // A few frames for the display's answers to come in, then what the window shows.
    std::string settledDifference() {
        window->run(*runningApplication(), 3, 0.5);
        window->waitUntilShown();
        return desktop->difference(*engine);
    }

    TempFolder temp;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::WindowFrontend> window;
    std::unique_ptr<platform::DesktopHost> host;
    std::unique_ptr<Desktop> desktop;
};

// Frames leave from an image of our own in shared memory where the display offers it, and
// through SDL where it does not (run under a server without MIT-SHM too); either way the window
// follows resizes and exposes.
TEST_F(CurrentFrame, ShownFromOurSharedImageWhereTheDisplaySharesMemoryAndThroughSdlElsewhere) {
    bool fromOurImage = false, throughSdl = false;
    for (const auto& line : engine->journal().channel("log")) {
        const std::string text = line["text"];
        fromOurImage |= text.find("shown from a shared image of our own") != std::string::npos;
        throughSdl |= text.find("shown through SDL") != std::string::npos;
    }
    EXPECT_EQ(fromOurImage, desktop->sharesMemory());
    EXPECT_NE(fromOurImage, throughSdl);
    EXPECT_EQ(settledDifference(), "");
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"made smaller", [&] { desktop->resize(10, 20, 300, 500); }},
        {"partly covered", [&] { desktop->cover(100, 150, 120, 200); }},
        {"made larger", [&] { desktop->resize(0, 0, 780, 990); }},
        {"hidden and shown", [&] { desktop->hide(), window->run(*runningApplication(), 2, 0.2), desktop->show(); }},
        {"made the size it had", [&] { desktop->resize(10, 20, 300, 500), desktop->resize(0, 0, 780, 990); }},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(settledDifference(), "") << "the window " << change.what;
    }
}

TEST_F(CurrentFrame, ALongRestlessSessionAlwaysShowsTheCurrentFrame) {
    const char* seedText = std::getenv("MOONPETAL_SEED");
    const std::uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : 20270103;
    Dice dice(seed);
    constexpr long long kEvents = 2000;
    constexpr int kFramesBetweenLooks = 180;  // three seconds of the game's clock
    long long sinceLook = 0;
    bool hidden = false;
    for (long long event = 1; event <= kEvents; ++event) {
        GameApplication& app = *runningApplication();
        const engine::Size view = engine->stage().viewSize();
        auto anywhere = [&] { return std::pair{dice.below(int(view.width)), dice.below(int(view.height))}; };
        std::string happening;
        const int kind = dice.below(100);
        if (hidden) {
            desktop->show(), hidden = false, happening = "shown again";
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
                window->run(app, 1, 0.5);
            }
            push(SDL_MOUSEBUTTONUP, x, y);
            happening = "a drag";
        } else if (kind < 64) {
            // The way back, but never off the title: leaving the game would end the session.
            if (engine->stage().runningScene()->screenClass() != "Main_Screen") key(SDL_KEYUP, SDLK_ESCAPE);
            happening = "the back key";
        } else if (kind < 72) {
            const int w = dice.between(200, 800), h = dice.between(240, 1000);
            desktop->resize(dice.between(0, 800 - w), dice.between(0, 1000 - h), w, h);
            happening = "a resize";
        } else if (kind < 84) {
            desktop->cover(dice.between(-100, 700), dice.between(-100, 900), dice.between(20, 500),
                           dice.between(20, 500));
            happening = "an expose";
        } else if (kind < 88) {
            key(SDL_KEYDOWN, SDLK_F11);
            happening = "fullscreen switched";
        } else if (kind < 90) {
            desktop->hide(), hidden = true;
            happening = "hidden";
        } else if (kind < 94) {
            happening = "a pause";
            sinceLook += 20;
            window->run(app, 20);
        }
        // A hidden window steps no frames: the time limit brings the run back.
        const int frames = dice.between(1, 2);
        window->run(*runningApplication(), frames, 0.5);
        if ((sinceLook += frames) < kFramesBetweenLooks) continue;
        sinceLook = 0;
        const std::string wrong = settledDifference();
        ASSERT_TRUE(wrong.empty()) << "after event " << event << " (" << happening << ", seed " << seed << ", on "
                                   << engine->stage().runningScene()->screenClass() << "): " << wrong;
    }
}
