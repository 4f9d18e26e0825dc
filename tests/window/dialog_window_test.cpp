// SPDX-License-Identifier: GPL-3.0-or-later
// The quit question in the real window: drawn in the game, frames go on while it is open,
// and Yes (here Enter) closes the game; a parent's fullscreen stays.
#include <SDL.h>

#include "app/game_application.h"
#include "app/session.h"
#include "engine/frontends/window.h"
#include "engine/io/log.h"
#include "game/globals.h"
#include "platform/desktop_host.h"
#include "support.h"

namespace {
// Only queues the event in SDL's process-wide queue; nothing reacts until a later window->run()
// handles it, so each key needs a run after it before its effect is checked.
void keyUp(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}
void keyDown(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}
}  // namespace

class WindowDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::WindowFrontend::displayAvailable()) << "needs an X display (run under xvfb-run)";
        engine::setLogEcho(false);
    }
    // Not part of SetUp because each test picks the lock. The lock goes both into the run
    // settings, begun before the engine exists, and into the window's options.
    void open(bool fullscreenLocked) {
        RunSettings run;
        run.game.fullscreenLocked = fullscreenLocked;
        beginRun(run);
        engine::Engine::Options options;
        options.frameSize = {270, 480};
        options.assetFolders = {MOONPETAL_ASSET_DIR};
        options.writableDir = temp.path();
        options.headless = false;
        options.mute = true;
        engine = std::make_unique<engine::Engine>(options);
        // The window is built on *engine and its callback captures this fixture, so both have to
        // outlive it.
        window = std::make_unique<engine::WindowFrontend>(
            *engine,
            engine::WindowFrontend::Options{false, false, "test", "", "org.moonpetal.test", fullscreenLocked,
                                            [this](bool fullscreen, engine::Size) { told.push_back(fullscreen); }, false, {}});
        host = std::make_unique<platform::DesktopHost>(temp.path(), temp.path() / "pictures");
        host->registerMethods(AppActivityClassName);
        window->run(enterGame(), 130);  // past the title's 2.0 s input lock
    }
    // Takes things down in the reverse order of open(). Resetting an empty pointer does nothing,
    // so this may run before any open() and more than once.
    void TearDown() override {
        host.reset();
        window.reset();
        engine.reset();
    }
    // Declared first, so destroyed last: the folder outlives the engine and host that were given
    // its path.
    TempFolder temp;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::WindowFrontend> window;
    std::unique_ptr<platform::DesktopHost> host;
    std::vector<bool> told;
};

TEST_F(WindowDialogs, TheQuitQuestionLetsFramesRunAndEnterQuits) {
    open(false);
    keyUp(SDLK_ESCAPE);
    const long long before = engine->frames();
    window->run(*runningApplication(), 30);
    EXPECT_EQ(engine->frames(), before + 30) << "the question blocks no frame";
    EXPECT_FALSE(engine->stage().endRequested());
    keyUp(SDLK_RETURN);
    // 600 is only a ceiling. 30 frames have already run since before, so the check below leaves
    // Enter fewer than 70 to end the run.
    window->run(*runningApplication(), 600);
    EXPECT_TRUE(engine->stage().endRequested());
    EXPECT_LT(engine->frames(), before + 100) << "the window closed on Yes";
}

TEST_F(WindowDialogs, FullscreenChangesAreToldUnlessAParentLockedThem) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        // Does nothing on the first pass; on the second it closes the unlocked window before
        // open() replaces it.
        TearDown();
        told.clear();
        open(locked);
        keyDown(SDLK_F11);
        window->run(*runningApplication(), 5);
        EXPECT_EQ(window->fullscreen(), !locked);
        // Unlocked, F11 must be told exactly once, as true; locked, nothing may be told.
        EXPECT_EQ(told, locked ? std::vector<bool>{} : std::vector<bool>{true});
    }
}
