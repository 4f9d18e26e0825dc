// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace engine {

// Bits of the drawing surface the game asks for before it exists.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

// What a game gives the front ends: its start and its answers to leaving and returning.
class Application {
public:
    virtual ~Application() = default;
    virtual ContextAttributes contextAttributes() const { return {}; }
    virtual bool launch() = 0;
    virtual void enteredBackground() = 0;
    virtual void willEnterForeground() = 0;
};

}  // namespace engine
