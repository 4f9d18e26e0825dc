// SPDX-License-Identifier: GPL-3.0-or-later
// The skeleton every screen shares: background, menu button, input timings, back key.
#include "app/screen_directory.h"
#include "screens/screen.h"
#include "support.h"

namespace {
// Holds the screens to their shared skeleton: a table gives each class its background, menu button
// and input behaviour, and the tests start the classes and compare. The other tests follow the
// clock, with waits just short of and just past the moments when input, listeners or a change of
// scene are due. Positions in the table are in the layer's own space, and the fixture converts
// them before tapping. Some tests call the screen's handlers directly to check what they record.
struct ScreenRow {
    const char* className;
    const char* background;
    const char* button;  // nullptr: none
    // In the layer's space, so a height of 1090 lies above the 1024 design but shows at 512 + 578
    // * 0.8 = 974.4.
    engine::Vec2 buttonAt;
    // True when the screen turns input off as it starts. The loading screens leave it as they find
    // it: on when started directly, off when reached from the chooser.
    bool switchesInput;
};
// Needs one row for each class the directory lists. The first test compares the two sizes, so a
// new screen without a row fails there.
const ScreenRow kScreens[] = {
    {"Main_Screen", "Main_BG_iPad.png", nullptr, {}, true},
    {"Level_Screen", "Level_BG.png", "Home_Button.png", {378, 1090}, true},
    {"Loading_Spa", "Loading_Screen.png", nullptr, {}, false},
    {"Loading_Hospital", "Loading_Screen.png", nullptr, {}, false},
    {"Loading_Makeup", "Loading_Screen.png", nullptr, {}, false},
    {"Loading_Dressup", "Loading_Screen.png", nullptr, {}, false},
    {"Loading_Photoshoot", "Loading_Screen.png", nullptr, {}, false},
    {"Spa_View", "Spa_BG_iPad.png", "Menu_Button.png", {64, 1090}, true},
    {"Hospital_View", "Hospital_BG_iPad.png", "Menu_Button.png", {64, 1090}, true},
    {"MakeUpView", "Makeup_BG_iPad.png", "Menu_Button.png", {712, 1097}, true},
    {"DressUpView", "Dressup_BG_iPad.png", "Menu_Button.png", {586, 1103}, true},
    {"PhotoShoot_View", "PS_BG_iPad.png", "Menu_Button.png", {64, 1090}, true},
};
}  // namespace

class SkeletonTest : public GameTest {
protected:
    // Where the menu button of the running screen shows on screen.
    engine::Vec2 menuOnScreen() {
        // Works only on screens that have a menu button; on the title and the loading screens the
        // lookup gives null.
        auto* menu = game->find("menuButtonMenu");
        return onScreen(menu->position());
    }
    void tapMenu() {
        const engine::Vec2 p = menuOnScreen();
        game->tap(p.x, p.y);
    }
};

TEST_F(SkeletonTest, EveryScreenClassStartsWithItsBackgroundButtonAndSquash) {
    ASSERT_EQ(screenClassNames().size(), std::size(kScreens));
    for (const ScreenRow& row : kScreens) {
        start(row.className);
        SCOPED_TRACE(row.className);
        EXPECT_EQ(scene(), row.className);
        engine::Node* layer = game->screen();
        ASSERT_NE(layer, nullptr);
        EXPECT_FLOAT_EQ(layer->scaleY(), 0.8f);
        auto* background = dynamic_cast<engine::Sprite*>(game->find("background"));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->picture(), row.background);
        // The background's stretch undoes the layer's squash: 0.8 * 1.25 = 1, so the picture keeps
        // its full height.
        EXPECT_FLOAT_EQ(background->scaleY(), 1.25f);
        EXPECT_EQ(background->position(), (engine::Vec2{384, 512}));
        auto* menu = game->find("menuButtonMenu");
        EXPECT_EQ(menu != nullptr, row.button != nullptr);
        if (menu) {
            EXPECT_EQ(menu->position(), row.buttonAt);
            EXPECT_EQ(menu->zOrder(), 5000);
        }
        EXPECT_EQ(inputOn(), !row.switchesInput);
        EXPECT_EQ(game->state()["globals"]["I5_Height"], 70);
    }
}

TEST_F(SkeletonTest, BackKeyInTheFirstTwoSecondsIsNotDelivered) {
    start("Spa_View");
    game->wait(1.0);
    game->back();
    // Carries the clock to 3.0 s. A delivered key would have left the screen half a second after
    // the press, long before this check.
    game->wait(2.0);
    EXPECT_EQ(scene(), "Spa_View");
    game->back();  // now at 3.0 s: leaves 0.5 s later
    EXPECT_FALSE(inputOn());
    game->wait(0.49);
    EXPECT_EQ(scene(), "Spa_View");
    game->wait(0.02);
    EXPECT_EQ(scene(), "Level_Screen");
}

TEST_F(SkeletonTest, TheChooserTakesInputAtOneSecondButItsListenersOnlyAtTwo) {
    start("Level_Screen");
    game->wait(1.05);
    EXPECT_TRUE(inputOn());
    game->back();
    // Longer than the half second the back key takes to leave, so staying here means the key was
    // not heard, although input is already on.
    game->wait(0.6);
    EXPECT_EQ(scene(), "Level_Screen") << "no key listener before 2.0 s";
    waitUntil(2.05);
    game->back();
    game->wait(0.5);
    EXPECT_EQ(scene(), "Main_Screen");
}

TEST_F(SkeletonTest, PressingTheMenuButtonTwiceLeavesOnceAfterOneSecond) {
    start("MakeUpView");
    waitUntil(2.1);
    tapMenu();
    // The second press falls inside the first one's second of leaving and must neither click again
    // nor change when the screen goes.
    tapMenu();
    EXPECT_EQ(plays("UI button.mp3"), 1);
    game->wait(0.95);
    EXPECT_EQ(scene(), "MakeUpView");
    game->wait(0.05);
    EXPECT_EQ(scene(), "Level_Screen");
    const auto calls = game->state()["plugin_calls"];
    bool removed = false;
    for (const auto& c : calls) removed |= c["call"] == "remove_listener";
    EXPECT_TRUE(removed);
}

TEST_F(SkeletonTest, OnlyTheHomePlacementIsAskedForAgainWhenItLoads) {
    start("Hospital_View");
    auto banners = [this](const char* placement) {
        int n = 0;
        for (const auto& c : records("plugin_calls")) n += c["call"] == "show_banner" && c["argument"] == placement;
        return n;
    };
    // Gives the placement time to report itself loaded, which triggers the second request.
    game->wait(0.1);
    EXPECT_EQ(banners("home"), 2);  // at setup, and again when it reported itself loaded
    auto* screen = dynamic_cast<Screen*>(game->screen());
    const auto before = game->state()["plugin_calls"].size();
    // Calls the handler directly. For another placement the whole list of plugin calls must stay
    // the same length, not just the banner count.
    screen->onAdLoaded("gameover");
    EXPECT_EQ(game->state()["plugin_calls"].size(), before);
    // The same call with the home placement adds exactly one request.
    screen->onAdLoaded("home");
    EXPECT_EQ(banners("home"), 3);
}

TEST_F(SkeletonTest, ACancelledTouchLogsLikeAnEndedOne) {
    start("Hospital_View");
    waitUntil(2.1);
    auto* screen = dynamic_cast<Screen*>(game->screen());
    // Touches carry view coordinates, so the design point is converted first. Height 512 is the
    // middle the squash leaves in place, which is why the log shows the same numbers.
    const engine::Vec2 at = game->engine().stage().designToView({300, 512});
    screen->onTouchEnded(engine::Touch{at});
    screen->onTouchCancelled(engine::Touch{at});
    std::vector<std::string> lines;
    // Keeps just the lines that begin with the logged position, since other messages share the
    // channel.
    for (const auto& l : records("log"))
        if (l["text"].get<std::string>().rfind("Vec2(", 0) == 0) lines.push_back(l["text"]);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Vec2(POSX*300,POSY*512)");
    EXPECT_EQ(lines[0], lines[1]);
}

TEST_F(SkeletonTest, LoadingScreensIgnoreInputAndOpenTheirActivityAfterHalfASecond) {
    start("Level_Screen");
    waitUntil(2.1);
    game->tap(389, 552);  // makeup
    game->wait(1.0);
    EXPECT_EQ(scene(), "Loading_Makeup");
    EXPECT_FALSE(inputOn());
    game->back();
    game->tap(384, 512);
    game->wait(0.45);
    EXPECT_EQ(scene(), "MakeUpView");
    EXPECT_FALSE(inputOn());
    // This wait and the next stop at 1.9 and 2.05 s, on either side of the two seconds after which
    // the activity takes input.
    game->wait(1.9);
    EXPECT_FALSE(inputOn());
    game->wait(0.15);
    EXPECT_TRUE(inputOn());
}
