// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

struct SDL_Surface;

namespace engine {

class Fonts;

enum class HAlign { Left, Centre, Right };

struct TextStyle {
    std::string family;
    int size = 12;
    HAlign align = HAlign::Centre;
    int wrapWidth = 0;  // 0: lines end only at line breaks
    int outline = 0;
    Colour outlineColour;
    bool underline = false;
    std::vector<float> placeholderWidths;  // see Label::setPlaceholderWidths
};

// A text laid out: fonts chosen per character, runs shaped in their own direction and ordered
// in the paragraph's (the language's), lines broken greedily at the allowed places. Its pixels
// are drawn only when asked for.
class TextLayout {
public:
    TextLayout(Fonts& fonts, std::string text, TextStyle style);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;
    Size size() const;                              // in pixels, the outline included; 0 when empty
    const std::vector<Rect>& placeholders() const;  // in pixels, y down
    int missing() const;                            // characters no font has
    SDL_Surface* paint() const;                     // the caller's; nullptr when there is nothing

private:
    class Layout;
    std::unique_ptr<Layout> layout_;
};

}  // namespace engine
