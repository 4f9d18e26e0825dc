// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/render/canvas_pixels.h"

struct SDL_Window;

namespace engine {

class Application;
class Engine;
class SoftwareRenderer;
struct PixelBox;

// Plays the game in a browser page, on its canvas: the browser's animation frames drive real
// time in steps of the frame interval. The page's script sizes the canvas to the picture (the
// frame's shape, in device pixels) and hands in touches (the first pointer down is the one
// touch), the back key, canvas resizes and hiding; a hidden page draws no frames. The canvas is
// WebGL through SDL's renderer, or our own compositor's frames put onto a 2D canvas when asked
// for (`software`).
//
// A screen that has shown nothing new for a while is drawn seldom, as in a window: the page
// then wakes on a timer every few frame intervals, the game's clock stepping as before, and the
// first change or touch brings every frame back.
class WebFrontend {
public:
    struct Options {
        bool software = false;
        Size canvas{540, 960};  // the canvas's pixels at the start
    };
    WebFrontend(Engine& engine, Options options);
    ~WebFrontend();
    WebFrontend(const WebFrontend&) = delete;
    WebFrontend& operator=(const WebFrontend&) = delete;

    // Launches the game and hands the page's frames to it; returns at once, the page goes on.
    void run(Application& app);
    // Runs before each game frame (a script played on the page's clock uses it).
    void setBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

    // From the page: a pointer in canvas pixels (phase 0 down, 1 move, 2 up or cancelled).
    void pointer(int phase, int id, float x, float y);
    void back();
    // The canvas's new size in pixels.
    void resize(int width, int height);
    void setHidden(bool hidden);

    long long framesDrawn() const { return framesDrawn_; }
    double meanFrameMs() const { return meanFrameMs_; }  // between drawn frames, over the last second
    double meanWorkMs() const { return meanWorkMs_; }    // spent in the game per drawn frame
    bool still() const;

private:
    void openCanvas();
    void tick();
    static void tickThunk(void* self);
    void wake();
    void showMarginColour();
    void decodeAhead(double tickStart, double interval);
    void presentOnCanvas(const SoftwareRenderer& frame, const std::vector<PixelBox>& changed);

    Engine& engine_;
    Options options_;
    Application* app_ = nullptr;
    SDL_Window* window_ = nullptr;
    int pointerId_ = -1;  // the pointer that is the touch; -1 when none
    bool hidden_ = false;
    double last_ = 0, pending_ = 0;
    long long framesDrawn_ = 0;
    int stillFrames_ = 0;                 // drawn frames in a row that showed nothing new
    bool slowed_ = false;                 // woken by a timer rather than every animation frame
    std::optional<Colour4> shownMargin_;  // the margins' colour the page was last told
    bool sounding_ = true;                // something plays, as far as the page was last told
    CanvasPixels canvasPixels_;           // the frame as the canvas takes it
    std::vector<int> boxCorners_;         // x, y, width, height of each box put onto the canvas
    double msPerPixel_;                   // how long decoding a picture ahead takes, a pixel
    double msPerSoundByte_;               // and a sound effect, a byte of its file
    double meanFrameMs_ = 0, meanWorkMs_ = 0;
    double windowStart_ = 0, windowWork_ = 0;  // the current second's start and its work
    long long windowFrames_ = 0;
    std::function<void()> beforeFrame_;
};

}  // namespace engine
