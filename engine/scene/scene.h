// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace engine {

// The root of a screen. Carries the name of the screen class that built it.
class Scene : public Node {
public:
    explicit Scene(std::string screenClass = {});
    const char* kind() const override { return "scene"; }
    const std::string& screenClass() const { return screenClass_; }

private:
    std::string screenClass_;
};

// A full-window node that scales about its centre but is placed by its corner.
class Layer : public Node {
public:
    Layer();
    const char* kind() const override { return "layer"; }
};

}  // namespace engine
