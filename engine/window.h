#pragma once

struct SDL_Window;

namespace engine {

class Application;
class Engine;
class SoftwareRenderer;

// Plays the game in a resizable desktop window: real time in steps of the frame interval,
// mouse and touch as the one touch, Escape / Backspace / the back key as Back, minimising or
// losing focus as going to the background.
class WindowFrontend {
public:
    WindowFrontend(Engine& engine, bool fullscreen);
    ~WindowFrontend();
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    // Launches the game on the first call, then runs until the window is closed or the game
    // asks to end. maxFrames > 0 returns earlier; calling again goes on where it stopped.
    void run(Application& app, long long maxFrames = 0);
    // Whether a display can be opened at all.
    static bool displayAvailable();

private:
    void openWindow(const char* title);
    bool handleEvents(Application& app);
    void showSoftwareFrame(const SoftwareRenderer& frame);

    Engine& engine_;
    bool fullscreen_;
    SDL_Window* window_ = nullptr;
    bool launched_ = false;
    bool inBackground_ = false;
    bool touchDown_ = false;
};

}  // namespace engine
