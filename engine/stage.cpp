/*
 * Owns the running scene and at most one waiting to replace it, and converts points between view
 * and design coordinates. A replacement waits until applyPendingScene, so a scene can ask for its
 * successor without being destroyed in the middle of its own call.
 */
#include "engine/stage.h"

#include "engine/scene.h"

namespace engine {

Stage::~Stage() { endScenes(); }

void Stage::endScenes() {
    pending_.reset();
    running_.reset();
}

void Stage::createView(const std::string& title) {
    if (viewFactory_) viewFactory_(title);
    hasView_ = true;
}

Vec2 Stage::viewToDesign(Vec2 view) const {
    const Size d = windowSize();
    // The vertical axis flips: with a 800 by 600 frame and a 400 by 300 design, view (200, 150)
    // becomes design (100, 225).
    return {view.x * d.width / frameSize_.width, (frameSize_.height - view.y) * d.height / frameSize_.height};
}

Vec2 Stage::designToView(Vec2 design) const {
    const Size d = windowSize();
    return {design.x * frameSize_.width / d.width, frameSize_.height - design.y * frameSize_.height / d.height};
}

void Stage::runWithScene(std::unique_ptr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
}

// A second request before the switch destroys the scene that was waiting.
void Stage::replaceScene(std::unique_ptr<Scene> scene) { pending_ = std::move(scene); }

void Stage::applyPendingScene() {
    if (!pending_) return;
    // The outgoing scene dies with its timers, actions and listeners before the new one runs.
    std::unique_ptr<Scene> outgoing = std::move(running_);
    running_ = std::move(pending_);
    outgoing.reset();
}

}  // namespace engine
