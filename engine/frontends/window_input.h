// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>

#include "engine/input/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// What a key let go of means to the game, if anything (Alt+Enter and F11 are the window's).
std::optional<KeyCode> gameKey(const SDL_Event& keyUp);

// The game controllers plugged in, opened as they come and closed as they go. The d-pad and
// the left stick are the arrows, A taps (Space), B is back, Start is Start.
class GameControllers {
public:
    GameControllers();
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // A controller event: what it gives the game, if anything.
    std::optional<KeyCode> handle(const SDL_Event& e);

private:
    struct Stick {
        int x = 0, y = 0;  // -1, 0 or 1: where each axis was last pushed
    };
    std::optional<KeyCode> stickMoved(int which, int axis, int value);

    std::map<int, _SDL_GameController*> open_;  // by instance id
    std::map<int, Stick> sticks_;
    bool started_ = false;
};

}  // namespace engine
