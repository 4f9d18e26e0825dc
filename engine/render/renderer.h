// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/geometry.h"

struct SDL_Surface;

namespace engine {

class Texture;

enum class Blend { Normal, Additive, Replace };

// Draws textured quads onto the main output (a window or the headless frame) or a render
// target. Node geometry arrives in design points; the current target's projection turns it
// into pixels. Two kinds exist: SDL's renderer for windows with a GPU, and a software
// compositor for headless runs and windows without one.
class Renderer {
public:
    struct Quad {
        Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left, in design points
        Colour4 colour;
    };

    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame on the main output: clears the picture rectangle (output pixels, origin
    // top-left), maps the design frame onto it and keeps drawing inside it. The bars beside a
    // picture that does not fill the output take a quiet colour from the screen: its first
    // picture's (the backdrop's) colour, greyed and darkened.
    void beginFrame(Size designSize, Rect picture, Colour4 clear);
    Colour4 barColour() const { return barColour_; }
    // The frame's backdrop gave the bars another colour than the one they were drawn in: only
    // drawing the frame again shows them right.
    bool barsOutOfDate() const;
    // Ends the frame begun last: what it drew is on the main output from here on. A renderer
    // may hold the frame's drawing until then.
    void endFrame();
    virtual Size outputSize() const = 0;
    // Draws a picture over a node's content box, tinted by the node's colour and opacity.
    void drawPicture(Texture& texture, const Affine& nodeToTarget, Size contentSize, Colour tint, int opacity,
                     Blend blend = Blend::Normal);
    virtual void drawQuads(Texture& texture, const std::vector<Quad>& quads, Blend blend) = 0;

    // A picture the renderer can draw into; cleared to transparent.
    virtual std::shared_ptr<Texture> createTarget(int width, int height) = 0;
    // Render targets map one design point to one pixel.
    void pushTarget(Texture& target);
    void popTarget();
    virtual void clear(Colour4 colour) = 0;
    // Reads the current target's pixels as a straight (not premultiplied) RGBA surface; the
    // caller frees it.
    virtual SDL_Surface* readPixels() const = 0;
    // Shows the finished frame (windows only); false when it showed nothing new.
    virtual bool present() { return true; }

protected:
    Renderer() = default;
    struct Target {
        Texture* texture;  // nullptr: the main output
        Size pixels;
        Affine designToPixels;
        Rect clip;  // drawing stays inside, in pixels; all of the target but for the output's bars
    };
    // Call once the main output exists.
    void startTargets();
    const Target& current() const { return targets_.back(); }
    // Called first thing in beginFrame, and in endFrame.
    virtual void frameStarting() {}
    virtual void frameEnding() {}
    virtual void bindTarget(Texture* target) = 0;  // nullptr: the main output
    // Keeps drawing into the main output inside the rectangle; nullptr: all of it.
    virtual void clipOutput(const Rect* clip) {}

private:
    std::vector<Target> targets_;
    // Fills the picture rectangle under the bars' colour: one white pixel, tinted.
    std::shared_ptr<Texture> backing_;
    Colour4 barColour_{40, 36, 44, 255};  // from the last frame's backdrop
    std::optional<Colour4> barsDrawnIn_;  // this frame's bars; none when the picture fills the output
    std::shared_ptr<Texture> backdrop_;   // this frame's first picture on the main output
};

}  // namespace engine
