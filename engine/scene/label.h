// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/text_layout.h"

namespace engine {

class Texture;

// Text in a system font, in any script: each character in a font that has it, shaped, in the
// direction of the language in force, and wrapped between words (and between the characters
// of Chinese and Japanese). Rendered white and tinted by the node's colour; the content size
// is the size of the rendered text.
class Label : public Node {
public:
    // Lines are aligned among themselves (a right-to-left language mirrors the alignment); the
    // label's box is exactly the text's size.
    Label(std::string text, std::string fontFamily, int fontSize, HAlign h = HAlign::Centre);
    const char* kind() const override { return "label"; }
    void setText(std::string text);
    const std::string& text() const { return text_; }
    // Wraps lines at this width in points; 0 = only at line breaks.
    void setWrapWidth(int width);
    // A label that must stay within this width (on one line, or its widest line) or this
    // height is drawn smaller until it does; 0: no limit.
    void setFitWidth(int width);
    void setFitHeight(int height);
    // Lettering with a coloured outline this many points thick; such a label carries its own
    // colours (the fill white), so leave the node's colour white.
    void setOutline(int width, Colour colour);
    // A line under the words of each line, as a link has.
    void setUnderline(bool underline);
    // Each run of underscores (words of them, as "_____ __ ___") becomes an empty space of the
    // given width, in order, kept on one line: other nodes are laid in them.
    void setPlaceholderWidths(std::vector<float> widths);
    // Where the n-th placeholder lies, in the label's own space; empty when there is none.
    Rect placeholder(size_t n) const;
    // Characters no font could draw (left out, and warned about once).
    int missingGlyphs() const { return missing_; }
    // The font size used, after any shrinking to fit.
    int fontSize() const { return usedSize_; }
    void draw(class Renderer& renderer, const Affine& nodeToTarget) override;

private:
    void render();
    bool renderAt(int size);
    std::string text_;
    std::string family_;
    int size_;
    HAlign hAlign_;
    int wrapWidth_ = 0;
    int fitWidth_ = 0;
    int fitHeight_ = 0;
    int outline_ = 0;
    Colour outlineColour_;
    bool underline_ = false;
    std::vector<float> placeholderWidths_;
    std::vector<Rect> placeholders_;
    int missing_ = 0;
    int usedSize_ = 0;
    std::unique_ptr<TextLayout> layout_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
