// SPDX-License-Identifier: GPL-3.0-or-later
// Gamepads through SDL's virtual controllers: plugged in and out while the game runs, their
// buttons and stick as the game's keys.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/frontends/window_input.h"
#include "support.h"

using engine::KeyCode;

namespace {
// Every key the controllers give for what SDL has queued.
std::vector<KeyCode> keysFrom(engine::GameControllers& pads) {
    SDL_PumpEvents();
    std::vector<KeyCode> keys;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (const auto key = pads.handle(e)) keys.push_back(*key);
    return keys;
}
}  // namespace

TEST(GameControllers, APadPluggedInWhilePlayingMovesTapsAndGoesBackAndOneUnpluggedIsLetGo) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    {
        engine::GameControllers pads;
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                     SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        EXPECT_TRUE(keysFrom(pads).empty());  // plugged in: opened, no key
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(stick, nullptr) << "the pad was opened as it came";
        const auto press = [&](SDL_GameControllerButton button) {
            SDL_JoystickSetVirtualButton(stick, button, 1);
            SDL_JoystickUpdate();
            SDL_JoystickSetVirtualButton(stick, button, 0);
            SDL_JoystickUpdate();
        };
        press(SDL_CONTROLLER_BUTTON_A);
        press(SDL_CONTROLLER_BUTTON_B);
        press(SDL_CONTROLLER_BUTTON_START);
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        EXPECT_EQ(keysFrom(pads), (std::vector<KeyCode>{KeyCode::Space, KeyCode::Back, KeyCode::Start, KeyCode::Down}));
        // The stick counts once per push, however long it is held.
        for (const Sint16 x : {Sint16(20000), Sint16(30000), Sint16(20000), Sint16(0), Sint16(-25000)}) {
            SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, x);
            SDL_JoystickUpdate();
            SDL_PumpEvents();
        }
        EXPECT_EQ(keysFrom(pads), (std::vector<KeyCode>{KeyCode::Right, KeyCode::Left}));
        ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
        EXPECT_TRUE(keysFrom(pads).empty());  // unplugged: closed
        EXPECT_EQ(SDL_NumJoysticks(), 0);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
