// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/frontends/screensaver.h"
#include "engine/geometry.h"
#include "engine/system/stop_signals.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Application;
class Engine;
class GameControllers;
class SoftwareRenderer;
class WindowSurface;
struct PixelBox;

// Plays the game in a resizable desktop window: real time in steps of the frame interval,
// sleeping between frames; the mouse or the first finger down as the one touch; Escape /
// Backspace / the back key as Back; F11 or Alt+Enter in and out of fullscreen. A minimised or
// hidden window is the game in the background: no frames, the sound held, the process asleep
// until the window shows again; a window that merely lost the focus plays on. The launch frame
// is portrait and keeps its shape however the window is sized (see Stage).
class WindowFrontend {
public:
    struct Options {
        bool fullscreen = false;
        // Composite on the CPU even when SDL offers a GPU renderer.
        bool software = false;
        std::string title;
        std::string iconPicture;        // an asset file name; none when empty
        std::string appId;              // the window's class, which the desktop matches to its menu entry
        bool fullscreenLocked = false;  // F11 and Alt+Enter change nothing
        // Told the fullscreen state and the last windowed size when fullscreen changes and
        // when the window closes, so that the next start can look the same.
        std::function<void(bool fullscreen, Size windowed)> remember;
        bool fitToDisplay = false;  // shrinks the window, keeping its shape, to fit the display
        // True while the running screen is one the display may blank on once nothing came from
        // the player for a minute (see Screensaver); none: only while in the background.
        std::function<bool()> atRest;
    };

    WindowFrontend(Engine& engine, Options options);
    ~WindowFrontend();
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    // Launches the game on the first call, then runs until the window is closed, the game
    // asks to end or a stop signal comes. maxFrames > 0 or maxSeconds > 0 returns earlier, after
    // that many frames or that much real time; calling again goes on where it stopped.
    void run(Application& app, long long maxFrames = 0, double maxSeconds = 0);
    // Why no window can open (no display named, or the one named cannot be reached), or empty
    // when one can. The display that answered then stays started for the window, whose class
    // (Options::appId) is read as it starts: starting it again would cost the first frame a
    // quarter of its time.
    static std::string displayProblem(const std::string& appId = {});
    static bool displayAvailable() { return displayProblem().empty(); }

    // SIGINT, SIGTERM or SIGHUP when one ended the run, else 0.
    int stopSignal() const { return StopSignals::received(); }
    SDL_Window* sdl() const { return window_; }
    // Brings the window to the front, restored if minimised; safe from any thread.
    static void requestRaise();
    // Returns once the display has put the last frame shown on the screen: frames are sent
    // without waiting, so another client may otherwise read the window a moment too early.
    void waitUntilShown();
    bool fullscreen() const { return options_.fullscreen; }
    void setFullscreen(bool fullscreen);

private:
    enum class Pointer { None, Mouse, Finger };

    void openWindow(const char* viewName);
    void setIcon();
    bool handleEvents(Application& app, int waitMilliseconds);
    void handleEvent(const SDL_Event& e);
    void handleWindowEvent(const SDL_Event& e);
    void showWholeNextFrame();
    void followWindowSize();
    void fillDisplay(bool fill);
    bool applyFullscreen(bool fullscreen);  // false when the system refused
    void handlePointer(const SDL_Event& e);
    // Sets SDL's renderer up when it draws on a GPU; false when it would not.
    bool useGpu();

    Engine& engine_;
    Options options_;
    StopSignals stopSignals_;
    SDL_Window* window_ = nullptr;
    // Where the compositor's frames are shown; none while SDL's renderer draws. Outlives the
    // renderer, which shows through it.
    std::unique_ptr<WindowSurface> surface_;
    bool launched_ = false;
    bool firstFrameShown_ = false;
    int stillFrames_ = 0;                // drawn in a row without showing anything new
    unsigned long long sceneShown_ = 0;  // the screen the last frame drew (Stage::scenesRun)
    bool inBackground_ = false;
    bool hidden_ = false, minimised_ = false;
    bool closed_ = false;
    struct {
        int x = 0, y = 0, width = 0, height = 0;
    } beforeFilling_;  // where the window was before it filled the display by itself
    Pointer pointer_ = Pointer::None;
    std::int64_t finger_ = 0;  // the finger that is the touch, while pointer_ is Finger
    Size windowed_;            // the window's size when it was last not fullscreen
    std::unique_ptr<GameControllers> pads_;
    Screensaver screensaver_;
};

}  // namespace engine
