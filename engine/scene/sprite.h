// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

// A picture drawn with the node's full transform and its colour times opacity.
class Sprite : public Node {
public:
    explicit Sprite(const std::string& picture);
    explicit Sprite(std::shared_ptr<Texture> texture);
    const char* kind() const override { return "sprite"; }
    // Swaps the picture by file name; the content size follows the new picture.
    void setPicture(const std::string& picture);
    void setTexture(std::shared_ptr<Texture> texture);
    const std::string& picture() const { return picture_; }
    void setBlend(Blend blend) { blend_ = blend; }
    void draw(Renderer& renderer, const Affine& nodeToTarget) override;

private:
    std::shared_ptr<Texture> texture_;
    std::string picture_;
    Blend blend_ = Blend::Normal;
};

}  // namespace engine
