/*
 * Renders the text into a texture whenever the text or the wrap width is set, so that drawing is
 * only a tinted quad of the finished picture.
 */
#include "engine/scene/label.h"

#include <SDL_ttf.h>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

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

void Label::render() {
    // Dropped first, so that the early returns below leave nothing of the old text to draw.
    texture_.reset();
    TTF_Font* font = Engine::require().fonts().get(family_, size_);
    if (!font || text_.empty()) {
        setContentSize({0, 0});
        return;
    }
    // SDL_ttf keeps the alignment in the font itself, so a label sets its own before each
    // rendering instead of relying on what the font last had.
    TTF_SetFontWrappedAlign(font, hAlign_ == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : hAlign_ == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapWidth_));
    if (!surface) {
        setContentSize({0, 0});
        return;
    }
    texture_ = Texture::fromSurface(surface, "label");
    setContentSize(texture_->size());
}

void Label::draw(Renderer& renderer, const Affine& nodeToTarget) {
    if (!texture_) return;
    renderer.drawPicture(*texture_, nodeToTarget, contentSize(), colour(), opacity());
}

}  // namespace engine
