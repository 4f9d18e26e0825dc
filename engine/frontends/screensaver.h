// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace engine {

// Whether the display may blank or lock while the game runs in a window: while the window is in
// the background, and when the running screen is one to rest on (the title) and nothing came
// from the player for a while; never while a child plays.
class Screensaver {
public:
    static constexpr double kIdleSeconds = 60;

    explicit Screensaver(std::function<bool()> atRest, double idleSeconds = kIdleSeconds)
        : atRest_(std::move(atRest)), idleSeconds_(idleSeconds) {}

    static bool allowed(bool background, bool atRest, double idle, double idleSeconds) {
        return background || (atRest && idle >= idleSeconds);
    }
    void input(double now) { lastInput_ = now; }
    // Allows or blocks the screensaver (through SDL) when that changes; now in seconds.
    void update(double now, bool background);

private:
    std::function<bool()> atRest_;
    double idleSeconds_;
    double lastInput_ = 0;
    int state_ = -1;  // -1 not yet set, 0 blocked, 1 allowed
};

}  // namespace engine
