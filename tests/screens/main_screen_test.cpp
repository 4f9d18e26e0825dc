// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen and its parental guide, played through touches.
#include "screens/main_screen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/io/file_writer.h"
#include "game/globals.h"
#include "support.h"

namespace {
// The buttons as the player sees them on screen.
constexpr engine::Vec2 kSound{391, 383.2f}, kRate{472, 261.6f}, kShare{628, 340.8f}, kPlay{541, 492};
// The heights already include the layer's squash towards the middle: a button at layer height 1124
// shows at 512 + (1124 - 512) * 0.8 = 1001.6.
constexpr engine::Vec2 kMoreApps{692, 963.6f}, kParental{115, 1001.6f};
}  // namespace

// Runs each test on a fresh session that stands on the title at 2.1 s. Checks read the session's
// state dump for sounds, music and calls, and the live screen object for what has no record.
class MainScreenTest : public GameTest {
protected:
    // The gate setting has to be changed before start(), which copies gameSettings into the new
    // run.
    void SetUp() override {
        gameSettings.parentGate = false;  // the gate has tests of its own
        start("Main_Screen");
        waitUntil(2.1);
    }
    // Needs the title to be the running screen, because the cast gives null on another one. It
    // looks the screen up afresh on each call, so it still works after the game has left the title
    // and come back.
    Main_Screen& screen() { return *dynamic_cast<Main_Screen*>(game->screen()); }
    void tap(engine::Vec2 p) { game->tap(p.x, p.y); }
    // Walks the whole channel and keeps the last match. Without a match the result is null, and
    // indexing it gives null again, so a comparison with a number fails instead of throwing.
    nlohmann::json lastMusic(const char* event) {
        nlohmann::json found;
        for (const auto& e : records("music"))
            if (e["event"] == event) found = e;
        return found;
    }
    int hostCalls(const char* method) {
        int n = 0;
        for (const auto& c : records("host_calls")) n += c["method"] == method;
        return n;
    }
    // Where the middle of one of the popup's targets shows on screen.
    engine::Vec2 onPopup(engine::Node* target) {
        const engine::Rect box = target->boundingBox();
        const engine::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        // The bounding box is in the parent's coordinates, so the parent, not the target itself,
        // has to convert the centre.
        return target->parent()->convertToWorldSpace(centre);
    }
};

TEST_F(MainScreenTest, SoundSwitchMutesWithoutAClickAndUnmutesWithOne) {
    tap(kSound);
    EXPECT_EQ(musicBG, 0);
    EXPECT_EQ(screen().soundButton->picture(), "MS_Sound_Off_Button.png");
    EXPECT_EQ(lastMusic("volume")["volume"], 0.0);
    EXPECT_EQ(lastMusic("effects_volume")["volume"], 0.0);
    // The volumes drop before a click could sound, so muting leaves no click in the records.
    EXPECT_EQ(plays("UI button.mp3"), 0);
    game->wait(0.6);
    tap(kSound);
    EXPECT_EQ(musicBG, 1);
    EXPECT_EQ(lastMusic("volume")["volume"], 0.5);
    ASSERT_EQ(plays("UI button.mp3"), 1);
    const auto sounds = game->state()["sounds"];
    // Each sound record carries the effects volume at the moment it was played. A click played
    // before the unmuting would show 0 here.
    EXPECT_EQ(sounds.back()["effects_volume"], 1.0) << "the click comes after the volumes are back";
}

TEST_F(MainScreenTest, SoundOffLastsThroughTheChooserAndMutesTheRestartedMusic) {
    tap(kSound);
    game->wait(0.6);
    tap(kPlay);
    // Play needs one second to leave and the chooser's listeners two more, so the home button
    // answers from about 3.0 s after the tap.
    game->wait(3.2);
    ASSERT_EQ(scene(), "Level_Screen");
    game->tap(378, 974.4f);  // home
    game->wait(1.2);
    ASSERT_EQ(scene(), "Main_Screen");
    game->wait(0.2);
    EXPECT_EQ(musicBG, 0);
    EXPECT_EQ(screen().soundButton->picture(), "MS_Sound_Off_Button.png");
    const auto music = game->state()["music"];
    int plays = 0;
    for (const auto& e : music) plays += e["event"] == "play";
    EXPECT_EQ(plays, 2) << "every entry restarts the music";
    EXPECT_EQ(lastMusic("volume")["volume"], 0.0);
}

// The second sound tap comes 0.3 s after the first and is dropped. Rate then answers at 0.6 s, so
// a dropped tap does not lengthen the lock. In the same way Share is dropped 0.9 s after Rate and
// answers at 1.1 s.
TEST_F(MainScreenTest, TouchesInsideTheLockWindowsAreNotDelivered) {
    tap(kSound);
    game->wait(0.3);
    tap(kSound);
    EXPECT_EQ(musicBG, 0) << "second toggle within 0.5 s";
    game->wait(0.3);
    tap(kRate);
    game->wait(0.9);
    tap(kShare);
    EXPECT_EQ(hostCalls("ShareImageAndroidJNI"), 0) << "share within 1.0 s of rate";
    game->wait(0.2);
    tap(kShare);
    EXPECT_EQ(hostCalls("ShareImageAndroidJNI"), 1);
    game->wait(0.6);
    tap(kMoreApps);
    const auto urls = game->state()["urls"];
    ASSERT_EQ(urls.size(), 2u) << "Rate and More apps both open the game's page";
    EXPECT_EQ(urls[0]["url"], urls[1]["url"]);
    // Searching backwards from position 0 can match at the very start only, so a result of 0 means
    // the address begins with this prefix.
    EXPECT_EQ(urls[0]["url"].get<std::string>().rfind("https://", 0), 0u);
}

TEST_F(MainScreenTest, PlayBurstsAndLeavesExactlyOneSecondLater) {
    // Press and release are sent apart to show that the burst and the sound come with the press.
    game->down(kPlay.x, kPlay.y);
    const double touched = game->engine().time();
    EXPECT_NE(game->find("playParticle"), nullptr);
    EXPECT_EQ(plays("Let'sGo.mp3"), 1);
    game->up(kPlay.x, kPlay.y);
    // Stops one frame short of the full second, so the single frame waited next has to be the one
    // that changes the scene.
    waitUntil(touched + 1.0 - 1.0 / 60);
    EXPECT_EQ(scene(), "Main_Screen");
    game->wait(1.0 / 60);
    EXPECT_EQ(scene(), "Level_Screen");
    EXPECT_NEAR(game->engine().time(), touched + 1.0, 1e-6);
}

TEST_F(MainScreenTest, BackKeyShowsTheGameoverBannerThenAsksTheHostToQuit) {
    game->back();
    const auto calls = game->state()["plugin_calls"];
    EXPECT_EQ(calls.back()["call"], "show_banner");
    EXPECT_EQ(calls.back()["argument"], "gameover");
    EXPECT_EQ(hostCalls("popup1"), 1);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(scene(), "Main_Screen");
}

TEST_F(MainScreenTest, TheSnapshotShowsBackgroundGirlAndTitleButNoButtons) {
    game->engine().files().waitForAll();  // written off the game thread; faster than real time here
    const auto file = temp.path() / "writable" / "ScreenShot.png";
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* bg = IMG_Load((std::filesystem::path(MOONPETAL_ASSET_DIR) / "Main_BG_iPad.png").c_str());
    ASSERT_NE(bg, nullptr);
    // Both pictures are brought to the same four-byte format, so that equal colours compare as
    // equal numbers whatever format each file loaded in.
    SDL_Surface* a = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(bg, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(a->w, 768);
    EXPECT_EQ(a->h, 1024);
    // Design heights count upwards and picture rows downwards: kPlay at height 492 is read from
    // row 1024 - 492 = 532.
    auto pixel = [](SDL_Surface* s, engine::Vec2 design) {
        // The squashed layer and the stretched background meet: design points map 1:1.
        const int x = int(design.x), y = int(1024 - design.y);
        // The pitch is the length of a row in bytes, padding included, so a quarter of it is the
        // step from one row to the next in pixels.
        return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    };
    // Where the buttons will be, the picture is still plain background.
    for (engine::Vec2 p : {kPlay, kSound, kRate, kShare}) EXPECT_EQ(pixel(a, p), pixel(b, p)) << p.x << ", " << p.y;
    // The girl and the title cover most of the background around their middles.
    for (engine::Vec2 centre :
         {engine::Vec2{285, 512 + (600 - 512) * 0.8f}, engine::Vec2{449, 512 + (861 - 512) * 0.8f}}) {
        int differing = 0, all = 0;
        // Thirteen steps each way make 169 samples, so at least 57 of them must differ from the
        // background.
        for (float dy = -30; dy <= 30; dy += 5)
            for (float dx = -30; dx <= 30; dx += 5, ++all)
                differing += pixel(a, {centre.x + dx, centre.y + dy}) != pixel(b, {centre.x + dx, centre.y + dy});
        EXPECT_GT(differing, all / 3) << centre.x << ", " << centre.y;
    }
    // Converting makes new surfaces, so the two loaded ones have to be freed as well.
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_FreeSurface(shot);
    SDL_FreeSurface(bg);
}

TEST_F(MainScreenTest, TheParentalGuideBlocksTheButtonsAndKeepsItselfOpenForLinks) {
    tap(kParental);
    ASSERT_TRUE(screen().parentalPopup->visible());
    EXPECT_NE(screen().privacyText->text().find("user\u2019s information,be it your or your children\u2019s."),
              std::string::npos);
    game->wait(0.6);
    tap(kPlay);
    tap(kRate);
    // Longer than the second Play takes to leave, so a tap that had got through would show as a
    // change of scene.
    game->wait(1.5);
    EXPECT_EQ(scene(), "Main_Screen");
    for (const auto& c : records("plugin_calls")) EXPECT_FALSE(c["plugin"] == "review" && c["call"] == "show");

    const engine::Vec2 terms = onPopup(screen().termsLink);
    tap(terms);
    EXPECT_TRUE(screen().parentalPopup->visible());
    game->wait(0.6);
    const engine::Vec2 privacy = onPopup(screen().privacyLink);
    tap(privacy);
    const auto urls = game->state()["urls"];
    ASSERT_EQ(urls.size(), 2u) << urls.dump();
    EXPECT_EQ(urls[0]["url"], pages::kTermsOfUse);
    EXPECT_EQ(urls[1]["url"], pages::kPrivacyPolicy);
    game->wait(0.6);
    tap(onPopup(screen().popupCloseButton));
    EXPECT_FALSE(screen().parentalPopup->visible());
    // Closing also parks the popup far outside the 768 by 1024 design area.
    EXPECT_EQ(screen().parentalPopup->position(), (engine::Vec2{10000, 10000}));
    game->wait(0.6);
    tap(kSound);
    EXPECT_EQ(musicBG, 0) << "the buttons answer again once it is closed";
}

// Uses a session of its own, because the fixture's SetUp would already have run past the moment
// the label appears.
TEST(MainScreenEarly, TheParentalGuideLabelAppearsAfterATenthOfASecond) {
    TempFolder temp;
    RunSettings settings;
    settings.assetFolders = {MOONPETAL_ASSET_DIR};
    settings.writableDir = temp.path();
    settings.mute = true;
    // Declared after the folder, so the session is destroyed before its writable folder is
    // removed.
    GameSession game(settings);
    game.wait(0.1);
    auto* label = game.find("parentalButton");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->scaleX(), 0);
    // At scale 0 the label is in the tree but its box has no area.
    EXPECT_TRUE(label->boundingBox().empty());
    game.wait(0.12);
    EXPECT_FLOAT_EQ(label->scaleX(), 1);
}
