// The window as desktop users expect it: the picture keeps its shape when the window is resized,
// touches on the bars reach nothing, fingers are the one touch, F11 and Alt+Enter switch
// fullscreen, and the window carries the game's title and icon.
#include <SDL.h>

#include "app/game_application.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/window.h"
#include "game/globals.h"
#include "support.h"

namespace {
using engine::Vec2;

// A bare game: the portrait design frame and a still scene (a picture over all of it, when
// given) whose touches are recorded.
class RecordingApp : public engine::Application {
public:
    explicit RecordingApp(std::string picture = {}) : picture_(std::move(picture)) {}
    bool launch() override {
        engine::Stage& stage = engine::Engine::require().stage();
        stage.createView("test");
        stage.setDesignResolutionExactFit({768, 1024});
        auto scene = std::make_unique<engine::Scene>("Recording");
        if (!picture_.empty()) {
            auto* backdrop = scene->addChild(std::make_unique<engine::Sprite>(picture_));
            const engine::Size size = backdrop->contentSize();
            backdrop->setPosition(384, 512);
            // Reaching past the frame above and below, as the game's stretched backgrounds do.
            backdrop->setScale(768 / size.width, 1.25f * 1024 / size.height);
        }
        engine::TouchListener listener;
        listener.began = [this](const engine::Touch& t) { return record("began", t), true; };
        listener.moved = [this](const engine::Touch& t) { record("moved", t); };
        listener.ended = [this](const engine::Touch& t) { record("ended", t); };
        engine::Engine::require().input().addTouchListener(scene.get(), listener);
        stage.runWithScene(std::move(scene));
        return true;
    }
    void enteredBackground() override {}
    void willEnterForeground() override {}
    std::vector<std::pair<std::string, Vec2>> touches;

private:
    std::string picture_;
    void record(const char* phase, const engine::Touch& t) { touches.emplace_back(phase, t.location()); }
};

class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::WindowFrontend::displayAvailable()) << "needs an X display (run under xvfb-run)";
        engine::setLogEcho(false);
    }
    void TearDown() override {
        window.reset();
        engine.reset();
    }
    void open(engine::Application& app, engine::Size size, bool fullscreen = false,
              const std::string& icon = "moonpetal-icon.png") {
        engine::Engine::Options options;
        options.frameSize = size;
        options.assetFolders = {MOONPETAL_ASSET_DIR};
        options.writableDir = temp.path();
        options.headless = false;
        options.mute = true;
        engine = std::make_unique<engine::Engine>(options);
        // SDL's own drawing takes a new window size at once, where a GL driver may show a frame
        // or two late; the pictures read back are then always of the size asked for.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        window = std::make_unique<engine::WindowFrontend>(
            *engine, engine::WindowFrontend::Options{
                         fullscreen, false, "Moonpetal Glow Parlour", icon, "org.moonpetal.test", false, {}});
        window->run(app, 2);  // launching opens the window
        ASSERT_NE(window->sdl(), nullptr);
    }
    void resize(int w, int h, engine::Application& app) {
        SDL_SetWindowSize(window->sdl(), w, h);
        const engine::Size wanted{float(w), float(h)};
        for (int i = 0; i < 120 && engine->stage().viewSize() != wanted; ++i) window->run(app, 1);
        ASSERT_EQ(engine->stage().viewSize(), wanted);
        window->run(app, 3);  // a few frames shown at the new size, as the display catches up
    }
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.motion.x = x;  // a motion event keeps them elsewhere
        e.motion.y = y;
        if (type == SDL_MOUSEMOTION) e.motion.state = SDL_BUTTON_LMASK;
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    static bool alike(Uint32 a, Uint32 b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 12) return false;
        return true;
    }
    static Uint32 pixel(SDL_Surface* s, int x, int y) {
        return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] | 0xff000000u;
    }

    TempFolder temp;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::WindowFrontend> window;
};
}  // namespace

TEST_F(DesktopWindow, AResizedWindowShowsThePictureUndistortedBetweenBars) {
    RecordingApp app("Main_BG_iPad.png");
    open(app, {270, 480});
    engine->draw();
    SDL_Surface* before = engine->renderer()->readPixels();
    ASSERT_NE(before, nullptr);

    // Wider than before and as tall: the same picture, centred, at the same scale.
    resize(600, 480, app);
    engine->draw();
    SDL_Surface* after = engine->renderer()->readPixels();
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(after->w, 600);
    int differing = 0;
    for (int y = 0; y < 480; y += 3) {
        for (int x = 0; x < 600; x += 3) {
            if (x < 165 || x >= 435)
                ASSERT_EQ(pixel(after, x, y), pixel(after, 0, 0)) << "a bar at " << x << ", " << y;
            else
                differing += !alike(pixel(after, x, y), pixel(before, x - 165, y));
        }
    }
    EXPECT_EQ(differing, 0) << "the picture changed when only the window did";
    EXPECT_EQ(pixel(after, 0, 0), 0xff000000u);  // the background colour
    SDL_FreeSurface(after);

    // Taller than before: bars above and below, which the art reaching past the frame leaves alone.
    resize(270, 700, app);
    engine->draw();
    after = engine->renderer()->readPixels();
    ASSERT_NE(after, nullptr);
    differing = 0;
    for (int y = 0; y < 700; y += 3) {
        for (int x = 0; x < 270; x += 3) {
            if (y < 110 || y >= 590)
                ASSERT_EQ(pixel(after, x, y), 0xff000000u) << "a bar at " << x << ", " << y;
            else
                differing += !alike(pixel(after, x, y), pixel(before, x, y - 110));
        }
    }
    // Cut at the frame's edge, a stretched picture may be sampled a row apart; a distorted one
    // differs nearly everywhere.
    EXPECT_LT(differing, 90 * 160 / 50) << "the picture changed when only the window did";
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);

    // The device class and the design frame stay as they were at launch.
    EXPECT_EQ(engine->stage().frameSize(), (engine::Size{270, 480}));
    EXPECT_EQ(engine->stage().windowSize(), (engine::Size{768, 1024}));
}

TEST_F(DesktopWindow, TouchesOnTheBarsReachNothingAndThePictureMapsToDesignPoints) {
    RecordingApp app;
    open(app, {270, 480});
    resize(600, 480, app);  // the picture spans x 165 to 435
    mouse(SDL_MOUSEBUTTONDOWN, 100, 240);
    mouse(SDL_MOUSEMOTION, 300, 240);
    mouse(SDL_MOUSEBUTTONUP, 300, 240);
    finger(SDL_FINGERDOWN, 7, 0.95f, 0.5f);
    finger(SDL_FINGERUP, 7, 0.95f, 0.5f);
    window->run(app, 3);
    EXPECT_TRUE(app.touches.empty());

    mouse(SDL_MOUSEBUTTONDOWN, 300, 240);
    mouse(SDL_MOUSEBUTTONUP, 435, 0);
    window->run(app, 3);
    ASSERT_EQ(app.touches.size(), 2u);
    EXPECT_EQ(app.touches[0].first, "began");
    EXPECT_NEAR(app.touches[0].second.x, 384, 0.5);
    EXPECT_NEAR(app.touches[0].second.y, 512, 0.5);
    EXPECT_NEAR(app.touches[1].second.x, 768, 0.5);
    EXPECT_NEAR(app.touches[1].second.y, 1024, 0.5);
}

TEST_F(DesktopWindow, TheFirstFingerDownIsTheOneTouchUntilItLifts) {
    RecordingApp app;
    open(app, {270, 480});
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);  // a second finger: ignored
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);     // and the mouse too while a finger is down
    finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f);
    finger(SDL_FINGERMOTION, 1, 0.25f, 0.75f);
    finger(SDL_FINGERUP, 2, 0.2f, 0.2f);
    finger(SDL_FINGERUP, 1, 0.25f, 0.75f);
    mouse(SDL_MOUSEBUTTONUP, 10, 10);
    finger(SDL_FINGERDOWN, 3, 1.0f, 0.0f);  // after it lifted, the next finger is the touch
    finger(SDL_FINGERUP, 3, 1.0f, 0.0f);
    for (int i = 0; i < 10; ++i) window->run(app, 1);

    const std::vector<std::pair<std::string, Vec2>> expected = {{"began", {384, 512}},
                                                                {"moved", {192, 256}},
                                                                {"ended", {192, 256}},
                                                                {"began", {768, 1024}},
                                                                {"ended", {768, 1024}}};
    ASSERT_EQ(app.touches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(app.touches[i].first, expected[i].first) << i;
        EXPECT_NEAR(app.touches[i].second.x, expected[i].second.x, 0.5) << i;
        EXPECT_NEAR(app.touches[i].second.y, expected[i].second.y, 0.5) << i;
    }
}

TEST_F(DesktopWindow, F11AndAltEnterSwitchFullscreenAndTheStartKeepsThePortraitFrame) {
    RecordingApp app;
    open(app, {270, 480});
    EXPECT_STREQ(SDL_GetWindowTitle(window->sdl()), "Moonpetal Glow Parlour");
    const auto fullscreenFlag = [&] { return (SDL_GetWindowFlags(window->sdl()) & SDL_WINDOW_FULLSCREEN) != 0; };
    EXPECT_FALSE(fullscreenFlag());
    key(SDLK_F11);
    window->run(app, 2);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_TRUE(fullscreenFlag());
    key(SDLK_RETURN, KMOD_LALT, 1);  // a held key's repeats change nothing
    key(SDLK_RETURN);                // nor Enter alone
    window->run(app, 2);
    EXPECT_TRUE(window->fullscreen());
    key(SDLK_RETURN, KMOD_LALT);
    window->run(app, 2);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_FALSE(fullscreenFlag());

    // Starting fullscreen still lays the game out for the asked-for portrait window.
    TearDown();
    RecordingApp second;
    open(second, {270, 480}, true);
    EXPECT_TRUE(fullscreenFlag());
    EXPECT_EQ(engine->stage().frameSize(), (engine::Size{270, 480}));
    EXPECT_EQ(engine->stage().windowSize(), (engine::Size{768, 1024}));
}

TEST_F(DesktopWindow, AMissingIconIsLoggedOnceAndTheWindowStillOpens) {
    RecordingApp app;
    open(app, {270, 480});
    EXPECT_TRUE(engine->journal().channel("log").empty()) << engine->journal().channel("log").dump();
    TearDown();
    RecordingApp second;
    open(second, {270, 480}, false, "no-such-icon.png");
    ASSERT_NE(window->sdl(), nullptr);
    const auto log = engine->journal().channel("log");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0]["text"].get<std::string>().find("no-such-icon.png"), std::string::npos);
}
