// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frontends/screensaver.h"

#include <SDL.h>

namespace engine {

void Screensaver::update(double now, bool background) {
    const bool allow = allowed(background, atRest_ && atRest_(), now - lastInput_, idleSeconds_);
    // state_ starts at -1, equal to neither 0 nor 1, so the first update always reaches SDL and
    // later ones only on a change.
    if (int(allow) == state_) return;
    state_ = allow;
    if (allow)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

}  // namespace engine
