// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/renderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/texture.h"

namespace engine {

// The bottom of the target stack is always the main output, one pixel a point until a frame
// maps the design frame onto it.
void Renderer::startTargets() {
    const Size out = outputSize();
    targets_.assign(1, {nullptr, out, Affine{1, 0, 0, -1, 0, out.height}, {{0, 0}, out}});
}

namespace {
constexpr Colour4 kQuietBars{40, 36, 44, 255};  // for a screen whose backdrop has no colour of its own

// Half way to its own grey, and darker: a margin that frames the game without competing with it.
Colour4 quiet(Colour c) {
    const int grey = (c.r * 3 + c.g * 6 + c.b) / 10;
    auto channel = [grey](int v) { return std::uint8_t((v + grey) / 2 * 55 / 100); };
    return {channel(c.r), channel(c.g), channel(c.b), 255};
}
}  // namespace

void Renderer::beginFrame(Size designSize, Rect picture, Colour4 colour) {
    frameStarting();
    bindTarget(nullptr);
    clipOutput(nullptr);
    backdrop_.reset();
    barsDrawnIn_.reset();
    const Size output = outputSize();
    const float sx = picture.size.width / designSize.width, sy = picture.size.height / designSize.height;
    targets_.assign(1, {nullptr, output, Affine{sx, 0, 0, -sy, picture.minX(), picture.maxY()}, {{0, 0}, output}});
    if (picture.size.width >= output.width && picture.size.height >= output.height) return clear(colour);
    // Art reaching past the design frame stays off the bars.
    barsDrawnIn_ = barColour_;
    clear(barColour_);
    const Rect clip{{std::round(picture.minX()), std::round(picture.minY())},
                    {std::round(picture.size.width), std::round(picture.size.height)}};
    targets_[0].clip = clip;
    clipOutput(&clip);
    if (!backing_) {
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (!white) return;
        SDL_memset(white->pixels, 255, 4);
        backing_ = Texture::fromSurface(white, "frame backing");
    }
    const Quad all{{{0, 0}, {designSize.width, 0}, {designSize.width, designSize.height}, {0, designSize.height}},
                   colour};
    drawQuads(*backing_, {all}, Blend::Replace);
}

bool Renderer::barsOutOfDate() const {
    const auto& c = barColour_;
    return barsDrawnIn_ && (barsDrawnIn_->r != c.r || barsDrawnIn_->g != c.g || barsDrawnIn_->b != c.b);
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
    if (!backdrop_ && targets_.size() == 1) backdrop_ = texture.shared_from_this();
    drawQuads(texture, {quad}, blend);
}

// A picture drawn for the first time knows its colour only once the renderer has it in its own
// form, which may be as late as the frame's end.
void Renderer::endFrame() {
    frameEnding();
    if (!backdrop_) return;
    const std::optional<Colour> average = backdrop_->averageColour();
    barColour_ = average ? quiet(*average) : kQuietBars;
    backdrop_.reset();
}

}  // namespace engine
