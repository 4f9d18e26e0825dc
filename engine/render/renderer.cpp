#include "engine/render/renderer.h"

#include <cmath>

#include "engine/render/texture.h"

namespace engine {

// The bottom of the target stack is always the main output, one pixel a point until a frame
// maps the design frame onto it.
void Renderer::startTargets() {
    const Size out = outputSize();
    targets_.assign(1, {nullptr, out, Affine{1, 0, 0, -1, 0, out.height}, {{0, 0}, out}});
}

void Renderer::beginFrame(Size designSize, Rect picture, Colour4 colour) {
    frameStarting();
    bindTarget(nullptr);
    clipOutput(nullptr);
    const Size output = outputSize();
    const float sx = picture.size.width / designSize.width, sy = picture.size.height / designSize.height;
    targets_.assign(1, {nullptr, output, Affine{sx, 0, 0, -sy, picture.minX(), picture.maxY()}, {{0, 0}, output}});
    clear(colour);  // the bars too
    // Art reaching past the design frame stays off the bars; a picture filling the output needs
    // no clip.
    if (picture.size.width < output.width || picture.size.height < output.height) {
        const Rect clip{{std::round(picture.minX()), std::round(picture.minY())},
                        {std::round(picture.size.width), std::round(picture.size.height)}};
        targets_[0].clip = clip;
        clipOutput(&clip);
    }
}

void Renderer::pushTarget(Texture& target) {
    target.contentChanged();  // whatever comes next may draw into it
    targets_.push_back(
        {&target, target.size(), Affine{1, 0, 0, -1, 0, float(target.height())}, {{0, 0}, target.size()}});
    bindTarget(&target);
}

void Renderer::popTarget() {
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
