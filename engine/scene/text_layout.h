#pragma once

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

struct LaidOutText {
    SDL_Surface* surface = nullptr;  // the caller's; nullptr when there is nothing to draw
    std::vector<Rect> placeholders;  // in the surface's pixels, y down
    int missing = 0;                 // characters no font has
    int widestLine = 0;              // in pixels, without the outline
    int lines = 0;
};

// Lays out and draws a text: fonts chosen per character, runs shaped in their own direction and
// ordered in the paragraph's (the language's), lines broken greedily at the allowed places.
LaidOutText layOutText(Fonts& fonts, const std::string& text, const TextStyle& style);

}  // namespace engine
