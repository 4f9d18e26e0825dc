// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_application.h"

#include <array>
#include <memory>

#include "app/focus_targets.h"
#include "app/screen_directory.h"
#include "engine/engine.h"
#include "engine/frontends/dialog.h"
#include "engine/io/log.h"
#include "game/globals.h"
#include "game/translation.h"
#include "platform/plugins.h"
#include "screens/in_game_dialogs.h"

namespace {
// Null until enterGame first runs. Each later call destroys the object held here, so a pointer or
// reference to the application must not be kept across one.
std::unique_ptr<GameApplication> application;

struct DeviceSize {
    float width, height;
    bool tall;
};
// Known device sizes; a size in neither orientation changes nothing.
constexpr std::array<DeviceSize, 5> kDevices = {{
    {2048, 1536, false},
    {960, 640, false},
    {1136, 640, true},
    {1334, 750, true},
    {2208, 1242, true},
}};
}  // namespace

GameApplication& enterGame(std::string firstScreen) {
    engine::log(engine::LogLevel::Debug, "main: entering the game");
    // The new application is fully constructed before the assignment destroys the old one, so for
    // a moment both exist.
    application = std::make_unique<GameApplication>(std::move(firstScreen));
    return *application;
}

GameApplication* runningApplication() { return application.get(); }

GameApplication::GameApplication(std::string firstScreen) : firstScreen_(std::move(firstScreen)) {
    // Set in the constructor, so the directory is in place before launch opens the first screen by
    // its class name.
    useScreenRegistry(screenDirectory());
}

engine::ContextAttributes GameApplication::contextAttributes() const { return {8, 8, 8, 8, 24, 8}; }

bool GameApplication::launch() {
    loadLanguage();
    engine::setDialogPresenter(&InGameDialogs::instance());
    platform::review::start(nullptr);
    platform::analytics::start(nullptr);
    platform::ads::start();
    engine::Stage& stage = engine::Engine::require().stage();
    // A view that already exists is kept.
    if (!stage.hasView()) stage.createView("MoonpetalGlowParlour");
    checkDevice();
    stage.setFrameInterval(1.0 / 60);
    const engine::Size window = stage.windowSize();
    // The longer side of the window picks the frame: 1136x640 gets 1024x768 and 540x960 gets
    // 768x1024. A square window gets the upright frame, since the comparison is strict.
    stage.setDesignResolutionExactFit(window.width > window.height ? engine::Size{1024, 768} : engine::Size{768, 1024});
    stage.runWithScene(openScreen(firstScreen_));
    startFocusRing();
    return true;
}

void GameApplication::checkDevice() {
    const engine::Size s = engine::Engine::require().stage().windowSize();
    for (const DeviceSize& d : kDevices) {
        // Either orientation counts, so 640x1136 matches the 1136x640 row and sets the flag. A
        // match that is not tall, such as 960x640, leaves the flag as it was; nothing here clears
        // it.
        const bool matches =
            (s.width == d.width && s.height == d.height) || (s.width == d.height && s.height == d.width);
        if (matches && d.tall) isIphone5 = true;
    }
}

void GameApplication::enteredBackground() { engine::Engine::require().stage().stopAnimation(); }
void GameApplication::willEnterForeground() { engine::Engine::require().stage().startAnimation(); }
