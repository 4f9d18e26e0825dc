/*
 * Draws one texture stretched over the node's content size, tinted by the node's colour and
 * opacity. Changing the texture resets the content size to the texture's own, so a custom size has
 * to be set afterwards.
 */
#include "engine/sprite.h"

#include "engine/engine.h"
#include "engine/texture.h"

namespace engine {

Sprite::Sprite(const std::string& picture) { setPicture(picture); }
Sprite::Sprite(std::shared_ptr<Texture> texture) { setTexture(std::move(texture)); }

void Sprite::setPicture(const std::string& picture) {
    setTexture(Engine::require().textures().get(picture));
    // Set last, because setTexture overwrites it with the texture's own name.
    picture_ = picture;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    picture_ = texture_ ? texture_->name() : std::string();
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::draw(Renderer& renderer, const Affine& nodeToTarget) {
    if (!texture_) return;
    const Colour c = colour();
    // The quad spans the content size; a picture swapped for one of another size stretches.
    const Size size = contentSize(), tex = texture_->size();
    // Scales texture units to content units: a texture 100 wide in a content width of 150 gets
    // 1.5.
    const Affine fit{size.width / tex.width, 0, 0, size.height / tex.height, 0, 0};
    renderer.drawTexture(*texture_, nodeToTarget * fit, {c.r, c.g, c.b, static_cast<std::uint8_t>(opacity())}, blend_);
}

}  // namespace engine
