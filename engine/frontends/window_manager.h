// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct SDL_Window;

namespace engine {

// Whether a window manager looks after the window, to carry out fullscreen requests. An X
// server without one takes none, and SDL then believes in a size the window never got; Wayland
// and the other systems always have one.
bool windowManaged(SDL_Window* window);

}  // namespace engine
