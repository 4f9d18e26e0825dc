#pragma once

#include <vector>

#include "engine/geometry.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Texture;

enum class Blend { Normal, Additive, Replace };

// Draws textured quads onto the window, the headless surface or a render target. Node
// geometry arrives in design points; the current target's projection turns it into pixels.
class Renderer {
public:
    struct Quad {
        Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left, in design points
        Colour4 colour;
    };

    explicit Renderer(SDL_Renderer* renderer);  // takes ownership
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    SDL_Renderer* sdl() const { return sdl_; }

    // Starts a frame on the main output: clears all of it, then maps the design frame onto the
    // picture rectangle (output pixels, origin top-left) and keeps drawing inside it.
    void beginFrame(Size designSize, Rect picture, Colour4 clear);
    Size outputSize() const;
    // Draws a picture over a node's content box, tinted by the node's colour and opacity.
    void drawPicture(Texture& texture, const Affine& nodeToTarget, Size contentSize, Colour tint, int opacity,
                     Blend blend = Blend::Normal);
    void drawQuads(Texture& texture, const std::vector<Quad>& quads, Blend blend);

    // Render targets map one design point to one pixel.
    void pushTarget(Texture& target);
    void popTarget();
    void clear(Colour4 colour);
    // Reads the current target's pixels as an RGBA surface (caller frees).
    SDL_Surface* readPixels() const;

private:
    struct Target {
        Texture* texture;
        Size pixels;
        Affine designToPixels;
    };
    Target& current() { return targets_.back(); }
    void setBlend(Texture& texture, Blend blend);

    SDL_Renderer* sdl_;
    std::vector<Target> targets_;
};

}  // namespace engine
