// SPDX-License-Identifier: GPL-3.0-or-later
// The window as desktop users expect it: the picture keeps its shape when the window is resized,
// touches on the bars reach nothing, fingers are the one touch, F11 and Alt+Enter switch
// fullscreen, the window carries the game's title and icon, fits the display, and sleeps while
// it is hidden or has nothing to show. The virtual display runs no window manager.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>

#include "app/game_application.h"
#include "engine/frontends/window.h"
#include "engine/io/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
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
    // As the game does: the frame loop stops in the background.
    void enteredBackground() override {
        ++backgrounds;
        engine::Engine::require().stage().stopAnimation();
    }
    void willEnterForeground() override {
        ++foregrounds;
        engine::Engine::require().stage().startAnimation();
    }
    std::vector<std::pair<std::string, Vec2>> touches;
    int backgrounds = 0, foregrounds = 0;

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
              const std::string& icon = "moonpetal-icon.png", bool fitToDisplay = false) {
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
            *engine,
            engine::WindowFrontend::Options{
                fullscreen, false, "Moonpetal Glow Parlour", icon, "org.moonpetal.test", false, {}, fitToDisplay, {}});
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
    static void windowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    // Runs xdotool, as another program on the desktop would act on the window.
    static std::string xdotool(const std::string& command) {
        const std::string line = "xdotool " + command;
        std::string out;
        if (FILE* pipe = popen(line.c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
            EXPECT_EQ(pclose(pipe), 0) << line;
        }
        return out;
    }
    // The window's id on the X server, found as other programs find it: by the process.
    static std::string xwindow() {
        std::string ids = xdotool("search --pid " + std::to_string(getpid()));
        ids.erase(ids.find_last_not_of('\n') + 1);
        return ids.substr(ids.find_last_of('\n') + 1);
    }
    // The window's size as the X server has it, which is what shows.
    engine::Size realSize() {
        const std::string shell = xdotool("getwindowgeometry --shell " + xwindow());
        int w = 0, h = 0;
        const auto at = shell.find("WIDTH=");
        if (at != std::string::npos) std::sscanf(shell.c_str() + at, "WIDTH=%d\nHEIGHT=%d", &w, &h);
        return {float(w), float(h)};
    }
    static double cpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }
    static bool alike(Uint32 a, Uint32 b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 12) return false;
        return true;
    }
    static Uint32 pixel(SDL_Surface* s, int x, int y) {
        return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] | 0xff000000u;
    }
    // The bars' colour as a pixel read back (RGBA bytes).
    Uint32 bar() const {
        const engine::Colour4 c = engine->renderer()->barColour();
        return 0xff000000u | Uint32(c.b) << 16 | Uint32(c.g) << 8 | c.r;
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
    // A quiet colour from the backdrop, not black.
    EXPECT_EQ(pixel(after, 0, 0), bar());
    EXPECT_NE(bar(), 0xff000000u);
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
                ASSERT_EQ(pixel(after, x, y), bar()) << "a bar at " << x << ", " << y;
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

// A portrait window of another shape than 9 : 16 shows the 9 : 16 frame whole, between bars,
// instead of stretching the art to the window.
TEST_F(DesktopWindow, APortraitWindowOfAnotherShapeShowsTheNineBySixteenFrame) {
    struct Case {
        engine::Size window, frame;
    };
    for (const Case& c : {Case{{600, 960}, {540, 960}}, Case{{540, 700}, {394, 700}}, Case{{270, 600}, {270, 480}}}) {
        RecordingApp app("Main_BG_iPad.png");
        open(app, c.window);
        EXPECT_EQ(engine->stage().frameSize(), c.frame) << c.window.width << "x" << c.window.height;
        const engine::Rect picture = engine->stage().pictureRect(c.window);
        EXPECT_NEAR(picture.size.width / picture.size.height, 9.0 / 16, 0.002);
        engine->draw();
        SDL_Surface* shown = engine->renderer()->readPixels();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(pixel(shown, 0, 0), bar());
        EXPECT_NE(pixel(shown, int(c.window.width / 2), int(c.window.height / 2)), bar());
        SDL_FreeSurface(shown);
        TearDown();
    }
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

TEST_F(DesktopWindow, F11AndAltEnterSwitchFullscreenAndTheViewFollowsTheRealWindow) {
    RecordingApp app;
    open(app, {270, 480});
    EXPECT_STREQ(SDL_GetWindowTitle(window->sdl()), "Moonpetal Glow Parlour");
    // With no window manager to carry out the request, the window fills the display itself, and
    // what is drawn is always drawn for the size the window really has.
    const auto expectSize = [&](engine::Size size, const char* when) {
        window->run(app, 2);
        EXPECT_EQ(realSize(), size) << when;
        EXPECT_EQ(engine->stage().viewSize(), size) << when;
        EXPECT_EQ(engine->renderer()->outputSize(), size) << when;
    };
    key(SDLK_F11);
    expectSize({800, 1000}, "fullscreen");
    EXPECT_TRUE(window->fullscreen());
    key(SDLK_RETURN, KMOD_LALT, 1);  // a held key's repeats change nothing
    key(SDLK_RETURN);                // nor Enter alone
    expectSize({800, 1000}, "after keys that change nothing");
    EXPECT_TRUE(window->fullscreen());
    key(SDLK_RETURN, KMOD_LALT);
    expectSize({270, 480}, "back in a window");
    EXPECT_FALSE(window->fullscreen());

    // Starting fullscreen still lays the game out for the asked-for portrait window.
    TearDown();
    RecordingApp second;
    open(second, {270, 480}, true);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(realSize(), (engine::Size{800, 1000}));
    EXPECT_EQ(engine->stage().frameSize(), (engine::Size{270, 480}));
    EXPECT_EQ(engine->stage().windowSize(), (engine::Size{768, 1024}));
    key(SDLK_F11);
    window->run(second, 2);
    EXPECT_EQ(realSize(), (engine::Size{270, 480}));
    EXPECT_EQ(engine->stage().viewSize(), (engine::Size{270, 480}));
}

TEST_F(DesktopWindow, TheWindowFitsTheDisplayKeepingItsShape) {
    struct Case {
        engine::Size asked;
        bool fit;
        engine::Size window;  // on a display 800 x 1000
    };
    for (const Case& c : {Case{{540, 960}, true, {506, 900}}, Case{{270, 480}, true, {270, 480}},
                          Case{{540, 960}, false, {540, 960}}}) {
        RecordingApp app;
        open(app, c.asked, false, "moonpetal-icon.png", c.fit);
        EXPECT_EQ(realSize(), c.window) << c.asked.width << "x" << c.asked.height;
        EXPECT_EQ(engine->stage().frameSize(), c.window);
        TearDown();
    }
}

TEST_F(DesktopWindow, AHiddenOrMinimisedWindowDrawsNothingHoldsTheSoundAndSleeps) {
    struct Case {
        const char* what;
        std::function<void()> leave, back;
    };
    const std::vector<Case> cases = {
        {"hidden", [] { xdotool("windowunmap --sync " + xwindow()); },
         [] { xdotool("windowmap --sync " + xwindow()); }},
        // No window manager minimises here: the events are those that one leads to.
        {"minimised", [] { windowEvent(SDL_WINDOWEVENT_MINIMIZED); }, [] { windowEvent(SDL_WINDOWEVENT_RESTORED); }},
    };
    for (const Case& c : cases) {
        RecordingApp app;
        open(app, {270, 480});
        c.leave();
        window->run(app, 0, 0.2);
        ASSERT_EQ(app.backgrounds, 1) << c.what;
        EXPECT_TRUE(engine->audio().paused()) << c.what;
        const long long frames = engine->frames();
        const double cpu = cpuSeconds();
        window->run(app, 0, 2.0);
        EXPECT_EQ(engine->frames(), frames) << c.what << ": no frame runs in the background";
        // Asleep: a loop that kept looking at the clock would spend the whole two seconds.
        EXPECT_LT(cpuSeconds() - cpu, 0.2) << c.what;

        c.back();
        window->run(app, 10);
        EXPECT_EQ(app.foregrounds, 1) << c.what;
        EXPECT_FALSE(engine->audio().paused()) << c.what;
        EXPECT_GE(engine->frames(), frames + 10) << c.what << ": the game goes on where it was";
        TearDown();
    }
}

TEST_F(DesktopWindow, AnUnfocusedWindowPlaysOnAndAStillOneSleeps) {
    RecordingApp app;
    open(app, {270, 480});
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    const long long frames = engine->frames();
    window->run(app, 0, 0.5);
    EXPECT_GT(engine->frames(), frames + 10) << "the game plays on behind another window";
    EXPECT_EQ(app.backgrounds, 0);
    EXPECT_FALSE(engine->audio().paused());

    // Nothing to step (the game stopped its frames): the loop waits for events, not the clock.
    engine->stage().stopAnimation();
    const double cpu = cpuSeconds();
    window->run(app, 0, 2.0);
    EXPECT_LT(cpuSeconds() - cpu, 0.2);
}

// A screen that shows nothing new is drawn a few times a second while its clock steps every
// frame; the next change shows within a few frames, and input brings every frame back.
TEST_F(DesktopWindow, AStillScreenIsDrawnSeldomButKeepsItsClock) {
    struct CountedDraws : engine::Sprite {
        using Sprite::Sprite;
        void draw(engine::Renderer& renderer, const engine::Affine& nodeToTarget) override {
            ++draws;
            Sprite::draw(renderer, nodeToTarget);
        }
        int draws = 0;
    };
    RecordingApp app("Main_BG_iPad.png");
    open(app, {270, 480});
    auto* counted = engine->stage().runningScene()->addChild(std::make_unique<CountedDraws>("MS_Play.png"));
    counted->setPosition(300, 500);
    window->run(app, 60);  // a second of frames that show nothing new
    long long frames = engine->frames();
    int draws = counted->draws;
    window->run(app, 0, 1.0);
    EXPECT_GT(engine->frames() - frames, 40) << "the clock steps every frame interval";
    EXPECT_LT((counted->draws - draws) * 2, engine->frames() - frames) << "a still screen is drawn seldom";

    counted->setPosition(320, 520);
    draws = counted->draws;
    window->run(app, 4);
    EXPECT_GT(counted->draws, draws) << "the change is drawn within a few frames";

    window->run(app, 60);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_PushEvent(&motion);
    frames = engine->frames(), draws = counted->draws;
    window->run(app, 10);
    EXPECT_GE(counted->draws - draws, 5) << "input brings every frame back";
}

TEST_F(DesktopWindow, AMissingIconIsLoggedOnceAndTheWindowStillOpens) {
    // What goes wrong, not the debug lines that say how the window draws.
    auto problems = [this] {
        nlohmann::json lines = nlohmann::json::array();
        for (const auto& line : engine->journal().channel("log"))
            if (line["level"] != "debug") lines.push_back(line);
        return lines;
    };
    RecordingApp app;
    open(app, {270, 480});
    EXPECT_TRUE(problems().empty()) << problems().dump();
    TearDown();
    RecordingApp second;
    open(second, {270, 480}, false, "no-such-icon.png");
    ASSERT_NE(window->sdl(), nullptr);
    const auto log = problems();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0]["text"].get<std::string>().find("no-such-icon.png"), std::string::npos);
}
