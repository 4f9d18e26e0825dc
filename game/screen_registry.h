// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene.h"

// How a screen moves on to another by class name without knowing the classes: the composition
// root, which builds every screen class, installs the registry before the first screen runs.
class ScreenRegistry {
public:
    virtual ~ScreenRegistry() = default;
    // A new scene holding the named screen, or nullptr for a name that is no screen class.
    virtual std::unique_ptr<engine::Scene> open(const std::string& className) const = 0;
};

void useScreenRegistry(const ScreenRegistry& registry);
// The installed registry's screen; nullptr when the name is unknown or nothing is installed.
std::unique_ptr<engine::Scene> openScreen(const std::string& className);
