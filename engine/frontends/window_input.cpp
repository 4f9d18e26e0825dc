// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frontends/window_input.h"

#include <SDL.h>

#include "engine/io/log.h"

namespace engine {
namespace {
// A stick pushed past this counts as a press; it must come back under the lower mark before
// it counts again, so that a held stick moves the ring once.
constexpr int kPushed = 16000, kReleased = 8000;
}  // namespace

// Switches on the keycode, which follows the keyboard layout, and on the modifiers held as the key
// came up. An empty result means the game hears nothing of the key.
std::optional<KeyCode> gameKey(const SDL_Event& keyUp) {
    const SDL_Keycode key = keyUp.key.keysym.sym;
    const Uint16 mod = keyUp.key.keysym.mod;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // KMOD_ALT covers both Alt keys, so either one keeps Enter from the game.
            if (mod & KMOD_ALT) return std::nullopt;
            return KeyCode::Enter;
        case SDLK_m:
            if (mod & (KMOD_CTRL | KMOD_ALT)) return std::nullopt;
            return KeyCode::M;
        // Shift+Tab arrives as Left: FocusRing::step then seeks the nearest target leftwards, and
        // takes the previous one in reading order only when none lies that way.
        case SDLK_TAB: return mod & KMOD_SHIFT ? KeyCode::Left : KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        default: return std::nullopt;
    }
}

GameControllers::GameControllers() {
    // Pads already plugged in arrive as "added" events too, once the subsystem runs.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) log(LogLevel::Debug, "window: no game controllers (%s)", SDL_GetError());
}

GameControllers::~GameControllers() {
    // Pads are closed while the subsystem still runs, as their handles belong to it.
    for (const auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    // SDL counts subsystem starts, so only a start that succeeded is given back.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Plugging and unplugging only update open_ and sticks_ and yield no key. Buttons count when let
// go, as keys do, while a stick counts as it is pushed.
std::optional<KeyCode> GameControllers::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);  // a device index
            if (!pad) {
                log(LogLevel::Warning, "cannot use the game controller: %s", SDL_GetError());
                return std::nullopt;
            }
            // The device index serves only to open the pad; later events carry the instance id, so
            // open_ is keyed by that.
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (open_.count(id)) {
                SDL_GameControllerClose(pad);  // opened twice: SDL counts, and one close is owed
                return std::nullopt;
            }
            open_[id] = pad;
            log(LogLevel::Info, "game controller \"%s\" plugged in", SDL_GameControllerName(pad));
            return std::nullopt;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {  // an instance id
            // A pad that could not be opened has no entry here, and its removal is passed over.
            if (auto it = open_.find(e.cdevice.which); it != open_.end()) {
                SDL_GameControllerClose(it->second);
                open_.erase(it);
                sticks_.erase(e.cdevice.which);
            }
            return std::nullopt;
        }
        case SDL_CONTROLLERBUTTONUP:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A: return KeyCode::Space;
                case SDL_CONTROLLER_BUTTON_B: return KeyCode::Back;
                case SDL_CONTROLLER_BUTTON_START: return KeyCode::Start;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::Left;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::Right;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::Up;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::Down;
                default: return std::nullopt;
            }
        case SDL_CONTROLLERAXISMOTION: return stickMoved(e.caxis.which, e.caxis.axis, e.caxis.value);
        default: return std::nullopt;
    }
}

// Readings of 17000, 12000, 17000, 5000, 17000 on one axis give two presses, at the first and the
// last: 12000 is not low enough to let go, 5000 is.
std::optional<KeyCode> GameControllers::stickMoved(int which, int axis, int value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
    // The first motion of a pad's left stick creates its entry, with both axes at rest. The
    // reference lets the lines below update the stored state.
    int& pushed = axis == SDL_CONTROLLER_AXIS_LEFTX ? sticks_[which].x : sticks_[which].y;
    // The value comes in as an int, so even -32768, the lowest a stick reports, has an absolute
    // value that fits.
    if (std::abs(value) < kReleased) pushed = 0;
    if (pushed != 0 || std::abs(value) < kPushed) return std::nullopt;
    pushed = value < 0 ? -1 : 1;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) return pushed < 0 ? KeyCode::Left : KeyCode::Right;
    return pushed < 0 ? KeyCode::Up : KeyCode::Down;  // a stick's y grows downwards
}

}  // namespace engine
