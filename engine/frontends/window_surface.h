// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

struct SDL_Window;

namespace engine {

class SharedImagePresenter;
class SoftwareRenderer;
struct PixelBox;

// Where our compositor's frames for a window go and how they are shown. On X, a shared image of
// our own (see SharedImagePresenter); elsewhere, or once that failed, SDL's surface for the
// window, drawn into directly where its pixels are laid out as the frame's. Either way only the
// boxes that changed are shown.
class WindowSurface {
public:
    explicit WindowSurface(SDL_Window* window);
    ~WindowSurface();
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    // Our compositor drawing frames of the window's size, each shown through this surface, which
    // must outlive it; null, with the reason logged, when the window has nothing to draw into.
    // `where` names the window in the log.
    std::unique_ptr<SoftwareRenderer> makeCompositor(const char* where);
    // The window's size as it is now: the frame follows it, and the next one is drawn whole.
    void followWindowSize();
    // Returns once the display has taken what was shown last: called before a frame is drawn,
    // where the display reads the very pixels the frame is drawn into.
    void waitUntilShown();

private:
    void show(const std::vector<PixelBox>& changed);
    void showThroughSdl(const std::vector<PixelBox>& changed);
    void followSdlSurface();
    void leaveSharedImage();
    void noteSdlFailure();  // logged the first time only

    SDL_Window* window_;
    SoftwareRenderer* frame_ = nullptr;
    std::unique_ptr<SharedImagePresenter> shared_;
    bool sdlFailureLogged_ = false;
};

}  // namespace engine
