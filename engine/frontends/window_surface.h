#pragma once

#include <memory>
#include <vector>

struct SDL_Window;

namespace engine {

class SoftwareRenderer;
struct PixelBox;

// Our compositor drawing frames of the window's surface size, each shown on that surface; nullptr,
// with the reason logged, when the window has no surface. `where` names the window in the log.
std::unique_ptr<SoftwareRenderer> compositorOnWindowSurface(SDL_Window* window, const char* where);

// Copies only what changed of our compositor's frame onto the window's surface, and shows it.
void showOnWindowSurface(SDL_Window* window, const SoftwareRenderer& frame, const std::vector<PixelBox>& changed);

}  // namespace engine
