// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/stage.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

// Fits the frame into the view, maps points between view and design space, and owns the running
// scene and at most one waiting to replace it.
Stage::~Stage() { endScenes(); }

void Stage::endScenes() {
    pending_.reset();
    running_.reset();
}

void Stage::createView(const std::string& title) {
    if (viewFactory_) viewFactory_(title);
    hasView_ = true;
}

Rect Stage::pictureRect(Size output) const {
    // Without a frame size the whole output counts as picture, which also avoids dividing by zero.
    if (frameSize_.width <= 0 || frameSize_.height <= 0) return {{0, 0}, output};
    // The tighter axis decides: a frame of 800x600 in an output of 1000x600 gets scale 1 and bars
    // 100 wide at left and right.
    const float scale = std::min(output.width / frameSize_.width, output.height / frameSize_.height);
    const Size picture{frameSize_.width * scale, frameSize_.height * scale};
    return {{(output.width - picture.width) / 2, (output.height - picture.height) / 2}, picture};
}

Vec2 Stage::viewToDesign(Vec2 view) const {
    const Size d = windowSize();
    const Rect r = pictureRect(viewSize_);
    // View y grows downwards and design y upwards, so y is taken from the picture's lower edge.
    return {(view.x - r.minX()) * d.width / r.size.width, (r.maxY() - view.y) * d.height / r.size.height};
}

Vec2 Stage::designToView(Vec2 design) const {
    const Size d = windowSize();
    const Rect r = pictureRect(viewSize_);
    return {r.minX() + design.x * r.size.width / d.width, r.maxY() - design.y * r.size.height / d.height};
}

void Stage::runWithScene(std::unique_ptr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    ++scenesRun_;
}

// A second call before the swap destroys the scene that was waiting.
void Stage::replaceScene(std::unique_ptr<Scene> scene) { pending_ = std::move(scene); }

void Stage::applyPendingScene() {
    if (!pending_) return;
    // The outgoing scene dies with its timers, actions and listeners before the new one runs.
    std::unique_ptr<Scene> outgoing = std::move(running_);
    // The new scene is in place before the old one is destroyed, so runningScene() already returns
    // it during that destruction.
    running_ = std::move(pending_);
    ++scenesRun_;
    outgoing.reset();
}

}  // namespace engine
