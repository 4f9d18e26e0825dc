// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/scene.h"

#include "engine/engine.h"

namespace engine {

// Sizes scenes and layers to the stage's window once, at construction, so the design resolution
// must be set before they are built.
Scene::Scene(std::string screenClass) : screenClass_(std::move(screenClass)) {
    setIgnoreAnchorForPosition(true);
    setContentSize(Engine::require().stage().windowSize());
}

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setContentSize(Engine::require().stage().windowSize());
}

}  // namespace engine
