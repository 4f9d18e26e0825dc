// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_application.h"
#include "game/globals.h"
#include "support.h"

// Checks how the application object picks the design frame from the window's shape, keeps the
// tall-layout flag and stops time in the background. The tests call its hooks directly between
// timed waits, then read the stage, the clock and the recorded plugin calls.
class ApplicationTest : public GameTest {};

TEST_F(ApplicationTest, DeviceSizesNeverClearTheTallLayout) {
    start();
    const engine::Size sizes[] = {{1136, 640}, {640, 1136}, {1920, 1080}, {2048, 1536}, {960, 640}};
    for (engine::Size s : sizes) {
        // Set again for each size, so a clear under one size can't hide what happens under the
        // next.
        isIphone5 = true;
        game->engine().stage().setDesignResolutionExactFit({});  // before the design frame: pixels
        game->engine().stage().setFrameSize(s);
        runningApplication()->checkDevice();
        EXPECT_TRUE(isIphone5) << s.width << " x " << s.height;
    }
}

TEST_F(ApplicationTest, LaunchPicksTheDesignFrameByOrientationAndStartsThePlugins) {
    start();
    EXPECT_EQ(game->engine().stage().windowSize(), (engine::Size{768, 1024}));
    EXPECT_NEAR(game->engine().stage().frameInterval(), 1.0 / 60, 1e-9);
    const auto calls = game->state()["plugin_calls"];
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0]["plugin"], "review");
    EXPECT_EQ(calls[1]["plugin"], "analytics");
    EXPECT_EQ(calls[2]["plugin"], "ads");
    EXPECT_EQ(calls[2]["call"], "start");

    // 800 x 600 is wider than tall and gets 1024 x 768; the square 700 x 700 counts as portrait
    // and gets 768 x 1024.
    for (auto [w, h, expected] :
         {std::tuple{800.f, 600.f, engine::Size{1024, 768}}, std::tuple{700.f, 700.f, engine::Size{768, 1024}}}) {
        RunSettings settings;
        settings.windowSize = {w, h};
        settings.assetFolders = {MOONPETAL_ASSET_DIR};
        settings.writableDir = temp.path() / "w";
        settings.mute = true;
        // The old session goes first; the assignment alone would build the new one while the old
        // still lived.
        game.reset();
        game = std::make_unique<GameSession>(settings);
        EXPECT_EQ(game->engine().stage().windowSize(), expected) << w << " x " << h;
    }
}

TEST_F(ApplicationTest, BackgroundFreezesTheScreenAndReturningResumesIt) {
    start("Level_Screen");
    game->wait(0.5);
    runningApplication()->enteredBackground();
    game->wait(5.0);
    // The 5 s spent in the background add nothing, so the clock still reads 0.5.
    EXPECT_NEAR(game->engine().time(), 0.5, 1e-6);
    runningApplication()->willEnterForeground();
    game->wait(0.6);
    EXPECT_EQ(scene(), "Level_Screen");
    EXPECT_TRUE(inputOn());  // its 1.0 s timer fired after the return
}
