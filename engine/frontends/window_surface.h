// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

struct SDL_Window;

namespace engine {

class SoftwareRenderer;
struct PixelBox;

// Our compositor drawing frames of the window's surface size, each shown on that surface; nullptr,
// with the reason logged, when the window has no surface. `where` names the window in the log.
// Where the surface's pixels are laid out as the frame's, the frame is drawn straight into them.
std::unique_ptr<SoftwareRenderer> compositorOnWindowSurface(SDL_Window* window, const char* where);

// The window's surface as it is now (made afresh after a resize): the compositor draws into it,
// or frames of its size. The next frame is drawn whole.
void followWindowSurface(SDL_Window* window, SoftwareRenderer& frame);

// Shows only what changed of our compositor's frame on the window's surface, copying it there
// first when it was drawn elsewhere.
void showOnWindowSurface(SDL_Window* window, SoftwareRenderer& frame, const std::vector<PixelBox>& changed);

}  // namespace engine
