/*
 * Wraps the compositor's pixels in a temporary SDL surface without copying them, blits the changed
 * boxes and has the window show those same rectangles.
 */
#include "engine/window_surface.h"

#include <SDL.h>

#include "engine/frame_damage.h"
#include "engine/software_renderer.h"

namespace engine {

// Only what changed is copied onto the window's surface and shown.
void showOnWindowSurface(SDL_Window* window, const SoftwareRenderer& frame, const std::vector<PixelBox>& changed) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    const Size size = frame.outputSize();
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.outputPixels()), int(size.width),
                                           int(size.height), 32, frame.outputStride(), SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) return;
    // A surface with an alpha channel blends by default; the frame must replace the old pixels
    // instead.
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> rects;
    for (const PixelBox& b : changed) {
        SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        // SDL writes the clipped rectangle back into the destination argument, so it gets a copy.
        SDL_Rect onto = r;
        SDL_BlitSurface(pixels, &r, surface, &onto);
        rects.push_back(r);
    }
    SDL_FreeSurface(pixels);
    SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
}

}  // namespace engine
