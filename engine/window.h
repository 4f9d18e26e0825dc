#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/stop_signals.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Application;
class Engine;
class SoftwareRenderer;
struct PixelBox;

// Plays the game in a resizable desktop window: real time in steps of the frame interval,
// the mouse or the first finger down as the one touch, Escape / Backspace / the back key as
// Back, F11 or Alt+Enter in and out of fullscreen, minimising or losing focus as going to the
// background. The launch frame keeps its shape however the window is sized (see Stage).
class WindowFrontend {
public:
    struct Options {
        bool fullscreen = false;
        // Composite on the CPU even when SDL offers a GPU renderer.
        bool software = false;
        std::string title;
        std::string iconPicture;  // an asset file name; none when empty
        std::string appId;        // the window's class, which the desktop matches to its menu entry
        bool fullscreenLocked = false;  // F11 and Alt+Enter change nothing
        // Told the fullscreen state and the last windowed size when fullscreen changes and
        // when the window closes, so that the next start can look the same.
        std::function<void(bool fullscreen, Size windowed)> remember;
    };

    WindowFrontend(Engine& engine, Options options);
    ~WindowFrontend();
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    // Launches the game on the first call, then runs until the window is closed, the game
    // asks to end or a stop signal comes. maxFrames > 0 returns earlier; calling again goes on
    // where it stopped.
    void run(Application& app, long long maxFrames = 0);
    // Whether a display can be opened at all.
    static bool displayAvailable();

    // SIGINT, SIGTERM or SIGHUP when one ended the run, else 0.
    int stopSignal() const { return StopSignals::received(); }
    SDL_Window* sdl() const { return window_; }
    bool fullscreen() const { return options_.fullscreen; }
    void setFullscreen(bool fullscreen);

private:
    enum class Pointer { None, Mouse, Finger };

    void openWindow(const char* viewName);
    void setIcon();
    bool handleEvents(Application& app);
    void handlePointer(const SDL_Event& e);
    // Sets SDL's renderer up when it draws on a GPU; false when it would not.
    bool useGpu();
    void showSoftwareFrame(const SoftwareRenderer& frame, const std::vector<PixelBox>& changed);

    Engine& engine_;
    Options options_;
    StopSignals stopSignals_;
    SDL_Window* window_ = nullptr;
    bool launched_ = false;
    bool inBackground_ = false;
    Pointer pointer_ = Pointer::None;
    std::int64_t finger_ = 0;  // the finger that is the touch, while pointer_ is Finger
    Size windowed_;            // the window's size when it was last not fullscreen
};

}  // namespace engine
