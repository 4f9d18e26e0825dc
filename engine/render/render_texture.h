// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

// An off-screen picture the game draws node trees into, shows as a node and saves as PNG.
class RenderTexture : public Node {
public:
    RenderTexture(int width, int height);
    const char* kind() const override { return "render_texture"; }
    void clear(Colour4 colour);
    // Between begin and end, drawNode draws a tree as it stands, with its parents' transforms.
    void begin();
    void drawNode(Node& node);
    // Draws a tree as if its parent's space were the texture's own: one texture pixel per point of it.
    void drawNode(Node& node, const Affine& parentToTarget);
    void end();
    // Written into the writable folder off the game thread; `done` gets the outcome.
    void saveToFile(const std::string& name, std::function<void(bool)> done = {});
    void draw(Renderer& renderer, const Affine& nodeToTarget) override;
    bool valid() const;

private:
    std::shared_ptr<Texture> texture_;
    bool drawing_ = false;
    bool transparent_ = false;  // cleared to transparent and not drawn into since
};

}  // namespace engine
