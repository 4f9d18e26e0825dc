#pragma once

#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Texture;

enum class HAlign { Left, Centre, Right };

// Text in a system font. Rendered white and tinted by the node's colour; the content size
// is the size of the rendered text.
class Label : public Node {
public:
    // Lines are aligned among themselves; the label's box is exactly the text's size.
    Label(std::string text, std::string fontFamily, int fontSize, HAlign h = HAlign::Centre);
    const char* kind() const override { return "label"; }
    void setText(std::string text);
    const std::string& text() const { return text_; }
    // Wraps lines at this width in points; 0 = only at line breaks.
    void setWrapWidth(int width);
    void draw(class Renderer& renderer, const Affine& nodeToTarget) override;

private:
    void render();
    std::string text_;
    std::string family_;
    int size_;
    HAlign hAlign_;
    int wrapWidth_ = 0;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
