// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/globals.h"

#include "engine/engine.h"
#include "game/settings.h"

// Keeps the values the screens share and measures the window against a design frame of 768 by
// 1024, turned on its side for a wide window.
bool isIphone5 = true;
int I5_Height = 0;
int musicBG = 1;
const char* AppActivityClassName = "org/moonpetal/glowparlour/AppActivity";

float fx() {
    const engine::Size w = engine::Engine::require().stage().windowSize();
    // A square window counts as neither tall nor wide, so both factors divide by 1024.
    return w.width / (w.height > w.width ? 768.0f : 1024.0f);
}

float fy() {
    const engine::Size w = engine::Engine::require().stage().windowSize();
    return w.height / (w.width > w.height ? 768.0f : 1024.0f);
}

float uniformScale() { return (fx() + fy()) / 2; }

void resetGlobals() {
    isIphone5 = true;
    I5_Height = 0;
    musicBG = 1;
    resetSettings();
}
