// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/sprite.h"

#include "engine/engine.h"
#include "engine/render/texture.h"

namespace engine {

// Keeps a sprite's texture, picture name and content size in step by sending each change through
// setTexture(). A null texture clears the name and size, and draw() then does nothing.
Sprite::Sprite(const std::string& picture) { setPicture(picture); }
Sprite::Sprite(std::shared_ptr<Texture> texture) { setTexture(std::move(texture)); }

void Sprite::setPicture(const std::string& picture) {
    setTexture(Engine::require().textures().get(picture));
    // Must follow setTexture(), which sets the name from the texture or clears it; the name asked
    // for is kept even without a texture.
    picture_ = picture;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    picture_ = texture_ ? texture_->name() : std::string();
    setContentSize(texture_ ? texture_->size() : Size{});
}

// The picture spans the node's content box.
void Sprite::draw(Renderer& renderer, const Affine& nodeToTarget) {
    if (texture_) renderer.drawPicture(*texture_, nodeToTarget, contentSize(), colour(), opacity(), blend_);
}

}  // namespace engine
