// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/label.h"

#include <SDL.h>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {
constexpr int kSmallestFit = 10;  // points; a fitted label is never drawn smaller
}

Label::Label(std::string text, std::string fontFamily, int fontSize, HAlign h)
    : text_(std::move(text)), family_(std::move(fontFamily)), size_(fontSize), hAlign_(h) {
    render();
}

void Label::setText(std::string text) {
    text_ = std::move(text);
    render();
}

void Label::setWrapWidth(int width) {
    wrapWidth_ = width;
    render();
}

void Label::setFitWidth(int width) {
    fitWidth_ = width;
    render();
}

void Label::setFitHeight(int height) {
    fitHeight_ = height;
    render();
}

void Label::setOutline(int width, Colour colour) {
    outline_ = width;
    outlineColour_ = colour;
    render();
}

void Label::setUnderline(bool underline) {
    underline_ = underline;
    render();
}

void Label::setPlaceholderWidths(std::vector<float> widths) {
    placeholderWidths_ = std::move(widths);
    render();
}

Rect Label::placeholder(size_t n) const { return n < placeholders_.size() ? placeholders_[n] : Rect{}; }

// The largest size that fits, found by halving the range of sizes.
void Label::render() {
    if (renderAt(size_) || size_ <= kSmallestFit) return;
    int fits = kSmallestFit, tooLarge = size_;
    while (tooLarge - fits > 1) {
        const int middle = (fits + tooLarge) / 2;
        (renderAt(middle) ? fits : tooLarge) = middle;
    }
    if (usedSize_ != fits) renderAt(fits);
}

// False when the label is to fit a width or height and is larger at this size.
bool Label::renderAt(int size) {
    texture_.reset();
    placeholders_.clear();
    usedSize_ = size;
    TextStyle style{family_, size, hAlign_, wrapWidth_, outline_, outlineColour_, underline_, placeholderWidths_};
    layout_ = std::make_unique<TextLayout>(Engine::require().fonts(), text_, style);
    missing_ = layout_->missing();
    const Size laid = layout_->size();
    setContentSize(laid);
    for (const Rect& r : layout_->placeholders())  // into the node's space, y up
        placeholders_.push_back({{r.origin.x, laid.height - r.origin.y - r.size.height}, r.size});
    return (fitWidth_ <= 0 || laid.width <= float(fitWidth_)) && (fitHeight_ <= 0 || laid.height <= float(fitHeight_));
}

// Drawn into pixels only once it is seen: a label set up in steps lays itself out each time.
void Label::draw(Renderer& renderer, const Affine& nodeToTarget) {
    if (!texture_ && layout_)
        if (SDL_Surface* surface = layout_->paint()) texture_ = Texture::fromSurface(surface, "label");
    if (!texture_) return;
    renderer.drawPicture(*texture_, nodeToTarget, contentSize(), colour(), opacity());
}

}  // namespace engine
