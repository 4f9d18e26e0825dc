#pragma once

#include <vector>

struct SDL_Window;

namespace engine {

class SoftwareRenderer;
struct PixelBox;

// Copies only what changed of our compositor's frame onto the window's surface, and shows it.
void showOnWindowSurface(SDL_Window* window, const SoftwareRenderer& frame, const std::vector<PixelBox>& changed);

}  // namespace engine
