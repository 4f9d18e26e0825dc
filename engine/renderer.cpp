/*
 * Keeps a stack of drawing targets, each with its projection from design points to pixels,
 * rebinding on every push and pop so that the last entry is the one drawn to, and turns a picture
 * into one tinted quad.
 */
#include "engine/renderer.h"

#include "engine/texture.h"

namespace engine {

// The bottom of the target stack is always the main output, one pixel a point until a frame
// maps the design frame onto it.
void Renderer::startTargets() {
    const Size out = outputSize();
    targets_.assign(1, {nullptr, out, Affine{1, 0, 0, -1, 0, out.height}});
}

void Renderer::beginFrame(Size designSize, Colour4 colour) {
    bindTarget(nullptr);
    const Size out = outputSize();
    const float sx = out.width / designSize.width, sy = out.height / designSize.height;
    // Design y runs up and output y runs down, hence the negative scale: with 320 design points on
    // 640 pixels, y = 0 lands on 640 and y = 320 on 0.
    targets_.assign(1, {nullptr, out, Affine{sx, 0, 0, -sy, 0, out.height}});
    clear(colour);
}

void Renderer::pushTarget(Texture& target) {
    targets_.push_back({&target, target.size(), Affine{1, 0, 0, -1, 0, float(target.height())}});
    bindTarget(&target);
}

void Renderer::popTarget() {
    // The main output's entry is never popped; its null texture is what binds the output again.
    if (targets_.size() <= 1) return;
    targets_.pop_back();
    bindTarget(targets_.back().texture);
}

void Renderer::drawPicture(Texture& texture, const Affine& nodeToTarget, Size contentSize, Colour tint, int opacity,
                           Blend blend) {
    const float w = contentSize.width, h = contentSize.height;
    const Quad quad{{nodeToTarget.apply({0, 0}), nodeToTarget.apply({w, 0}), nodeToTarget.apply({w, h}),
                     nodeToTarget.apply({0, h})},
                    {tint.r, tint.g, tint.b, static_cast<std::uint8_t>(opacity)}};
    drawQuads(texture, {quad}, blend);
}

}  // namespace engine
