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

void Label::render() {
    for (int size = size_;; --size)
        if (renderAt(size) || size <= kSmallestFit) return;
}

// False when the label is to fit a width and is wider at this size.
bool Label::renderAt(int size) {
    texture_.reset();
    placeholders_.clear();
    usedSize_ = size;
    TextStyle style{family_, size, hAlign_, wrapWidth_, outline_, outlineColour_, underline_, placeholderWidths_};
    LaidOutText laid = layOutText(Engine::require().fonts(), text_, style);
    missing_ = laid.missing;
    if (!laid.surface) {
        setContentSize({0, 0});
        return true;
    }
    const float height = float(laid.surface->h);
    for (const Rect& r : laid.placeholders)  // into the node's space, y up
        placeholders_.push_back({{r.origin.x, height - r.origin.y - r.size.height}, r.size});
    const bool fits =
        (fitWidth_ <= 0 || laid.surface->w <= fitWidth_) && (fitHeight_ <= 0 || laid.surface->h <= fitHeight_);
    texture_ = Texture::fromSurface(laid.surface, "label");
    setContentSize(texture_->size());
    return fits;
}

void Label::draw(Renderer& renderer, const Affine& nodeToTarget) {
    if (!texture_) return;
    renderer.drawPicture(*texture_, nodeToTarget, contentSize(), colour(), opacity());
}

}  // namespace engine
