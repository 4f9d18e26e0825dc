// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/scene/scene.h"

namespace engine {

// The running scene, the design frame and its exact fit to the window, the frame interval
// and whether the frame loop runs.
//
// The frame size is the window's size at launch: the design frame is fitted exactly to it, and
// the device class is read from it. A window resized later is the view: the frame keeps its
// shape there, scaled to fit and centred, with bars on the sides that are left.
class Stage {
public:
    explicit Stage(Size frameSize) : frameSize_(frameSize), viewSize_(frameSize) {}
    ~Stage();

    // The view is what the front end draws into; creating it opens the window (or the
    // off-screen surface when headless).
    bool hasView() const { return hasView_; }
    void createView(const std::string& title);
    void setViewFactory(std::function<void(const std::string&)> factory) { viewFactory_ = std::move(factory); }

    Size frameSize() const { return frameSize_; }
    // Sets the launch frame; the view starts out the same size.
    void setFrameSize(Size pixels) { frameSize_ = viewSize_ = pixels; }
    Size viewSize() const { return viewSize_; }
    void setViewSize(Size windowUnits) { viewSize_ = windowUnits; }
    // Where the picture lies in an output of the given size: the frame's shape, fitted and
    // centred. The renderer asks with its pixel size, input with the view's.
    Rect pictureRect(Size output) const;
    // Whether a view point (origin top-left) falls on the picture rather than on a bar.
    bool inPicture(Vec2 view) const { return pictureRect(viewSize_).containsPoint(view); }
    // The stretch of the design frame onto the window: each axis filled independently.
    void setDesignResolutionExactFit(Size design) { designSize_ = design; }
    bool hasDesignResolution() const { return designSize_.width > 0; }
    // Design size once one is set; the frame size in pixels before.
    Size windowSize() const { return hasDesignResolution() ? designSize_ : frameSize_; }
    Vec2 viewToDesign(Vec2 view) const;
    Vec2 designToView(Vec2 design) const;

    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool animating() const { return animating_; }
    // Asks the front end to close the game after this frame.
    void requestEnd() { endRequested_ = true; }
    bool endRequested() const { return endRequested_; }

    void runWithScene(std::unique_ptr<Scene> scene);
    // Takes effect after the current frame's timers and actions, without transition.
    void replaceScene(std::unique_ptr<Scene> scene);
    void applyPendingScene();
    Scene* runningScene() const { return running_.get(); }
    // Counts the scenes that have run: a new number for every visit of a screen, where a new
    // scene's address may be an old one's.
    unsigned long long scenesRun() const { return scenesRun_; }
    void endScenes();

private:
    bool hasView_ = false;
    std::function<void(const std::string&)> viewFactory_;
    Size frameSize_;
    Size viewSize_;
    Size designSize_;
    double frameInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool endRequested_ = false;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> pending_;
    unsigned long long scenesRun_ = 0;
};

}  // namespace engine
