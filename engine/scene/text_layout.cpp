// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/render/fonts.h"
#include "engine/scene/arabic_forms.h"
#include "engine/scene/utf8.h"

namespace engine {
namespace {

// Breaks a text into lines of font runs, measures them and paints them onto a surface. The
// constructor does the whole layout: it decodes the text, marks underscores as placeholders, picks
// fonts for the other characters, breaks each paragraph into lines and places them. A run is a
// stretch in one font and one direction, or one placeholder; its glyph indices lead back to bytes
// of the stored text. Measuring and painting both pass a run through prepare(), so that what is
// painted has the width the layout reckoned with.
struct Glyph {
    char32_t character;
    size_t byte, length;
    TTF_Font* font = nullptr;  // nullptr: a line break, or a character left out
    int placeholder = -1;
};

bool rightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
// Spaces, punctuation and symbols take the direction of the text around them.
bool neutral(char32_t c) {
    // Letters and digits are not neutral, so a number among Arabic words becomes a left-to-right
    // run of its own. The test for ASCII keeps isalnum within the values it accepts.
    if (c < 0x80) return !std::isalnum(int(c));
    return (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
           c == 0x060C || c == 0x061F || c == 0x0964 || c == 0x00A0;
}
bool space(char32_t c) { return c == ' ' || c == 0x3000; }  // a no-break space holds its words together
bool ideographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
// Characters that never start a line, and those that never end one (Japanese and Chinese rules).
bool closing(char32_t c) {
    static const std::u32string set =
        U"、。，．！？）」』】〕ー・：；ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜!),.:;?";
    return set.find(c) != std::u32string::npos;
}
bool opening(char32_t c) {
    static const std::u32string set = U"（「『【〔(\"";
    return set.find(c) != std::u32string::npos;
}

// Returns the ISO 15924 tag that the font is given for shaping. The order matters: Hebrew also
// passes rightToLeftLetter(), and both kana blocks lie inside the range of ideographic().
const char* scriptOf(char32_t c) {
    if (c >= 0x0590 && c <= 0x05FF) return "Hebr";
    if (rightToLeftLetter(c)) return "Arab";
    if (c >= 0x0900 && c <= 0x097F) return "Deva";
    if (c >= 0x0400 && c <= 0x04FF) return "Cyrl";
    if (c >= 0x3040 && c <= 0x309F) return "Hira";
    if (c >= 0x30A0 && c <= 0x30FF) return "Kana";
    if (ideographic(c)) return "Hani";
    return "Latn";
}

// The glyph a right-to-left run shows for a bracket or quotation mark: its mirror image.
std::string mirrored(const std::string& s) {
    static const std::pair<const char*, const char*> kPairs[] = {
        {"(", ")"}, {"[", "]"}, {"{", "}"}, {"<", ">"}, {"\u00AB", "\u00BB"}, {"\u2039", "\u203A"}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool swapped = false;
        for (const auto& [a, b] : kPairs) {
            for (const char* from : {a, b}) {
                const std::string f = from;
                if (s.compare(i, f.size(), f) != 0) continue;
                // Compares pointers, not text: from is a copy of either a or b, so this tells
                // which half of the pair was matched.
                out += from == a ? b : a;
                i += f.size();
                swapped = true;
                break;
            }
            if (swapped) break;
        }
        // Other text is copied byte by byte. No mark can match in the middle of a character, as
        // UTF-8 lead bytes differ from continuation bytes.
        if (!swapped) out += s[i++];
    }
    return out;
}

std::vector<Glyph> decode(const std::string& text) {
    std::vector<Glyph> glyphs;
    for (const Utf8Character& c : decodeUtf8(text)) glyphs.push_back({c.code, c.byte, c.length});
    return glyphs;
}

struct Run {
    // Both index glyphs_, not bytes; textOf() turns them into a byte range.
    size_t first, last;  // glyphs [first, last)
    TTF_Font* font;
    bool rightToLeft;
    // "Zyyy", the tag for common characters, stands here until the run meets its first letter or
    // digit.
    const char* script;
    int placeholder;
    float width = 0;
    float x = 0;  // within the line, once ordered
};

struct Line {
    std::vector<Run> runs;
    float width = 0;
    // Both are distances from the baseline, so descent is positive here although SDL_ttf reports
    // it as negative.
    int ascent = 0, descent = 0;
    // Without the outline's margin, which place() and paint() add where they need it.
    float top = 0, x = 0;
};

}  // namespace

class TextLayout::Layout {
public:
    Layout(Fonts& fonts, std::string text, TextStyle style)
        : fonts_(fonts), text_(std::move(text)), style_(std::move(style)), glyphs_(decode(text_)) {
        primary_ = fonts.get(style_.family, style_.size);
        rightToLeft_ = fonts.rightToLeft();
        // Without a font or any text there are no lines, and place() is not reached.
        if (!primary_ || glyphs_.empty()) return;
        // Placeholders come first because chooseFonts() skips them, and both must be done before
        // any line is broken, as runs are formed from fonts and placeholder numbers.
        markPlaceholders();
        missing_ = chooseFonts();
        // The test includes the end itself, so a closing line break adds an empty line: "a" and a
        // break make two glyphs, and the round with start = 2 adds a line with no runs.
        for (size_t start = 0; start <= glyphs_.size();) {
            size_t end = start;
            while (end < glyphs_.size() && glyphs_[end].character != '\n') ++end;
            breakParagraph(start, end);
            start = end + 1;
        }
        place();
    }

    Size size() const { return size_; }
    const std::vector<Rect>& placeholders() const { return placeholders_; }
    int missing() const { return missing_; }
    SDL_Surface* paint();

private:
    void markPlaceholders() {
        if (style_.placeholderWidths.empty()) return;
        int n = -1;
        for (size_t i = 0; i < glyphs_.size(); ++i) {
            const bool under = glyphs_[i].character == '_';
            // One space between two underscores belongs to the same placeholder: in "__ _" all
            // four glyphs get the same number, while two spaces in a row would start a new one.
            const bool joins = glyphs_[i].character == ' ' && i > 0 && glyphs_[i - 1].character == '_' &&
                               i + 1 < glyphs_.size() && glyphs_[i + 1].character == '_';
            if (under && (i == 0 || glyphs_[i - 1].placeholder < 0)) ++n;
            // Once the widths run out, further underscores stay ordinary text.
            if ((under || joins) && n < int(style_.placeholderWidths.size())) glyphs_[i].placeholder = n;
        }
    }

    int chooseFonts() {
        int missing = 0;
        // Starting from the label's own font lets punctuation before the first letter use it too.
        TTF_Font* previous = primary_;
        for (Glyph& g : glyphs_) {
            if (g.character == '\n' || g.placeholder >= 0) continue;
            // Spaces and punctuation stay in the font of the text around them, so that a run of
            // Arabic words is shaped as one.
            if (neutral(g.character) && previous && TTF_GlyphIsProvided32(previous, g.character))
                g.font = previous;
            else
                g.font = fonts_.forCharacter(style_.family, style_.size, g.character);
            // The glyph keeps a null font, and runsOf() then leaves it out of the line.
            if (!g.font) {
                ++missing;
                fonts_.reportMissing(g.character, text_);
            } else {
                previous = g.font;
            }
        }
        return missing;
    }

    // Looks at the glyph before, so i must be at least 1. A place after spaces counts at once;
    // without a space a line may break only beside an ideographic character, and not before a
    // closing mark or after an opening one.
    bool breakable(size_t i) const {  // may a line start at glyph i?
        const Glyph &before = glyphs_[i - 1], &here = glyphs_[i];
        if (here.placeholder >= 0 && here.placeholder == before.placeholder) return false;
        // The break falls after the last of several spaces, so that they stay at the end of the
        // line, where they are not counted.
        if (space(before.character) && !space(here.character)) return true;
        if (!(ideographic(here.character) || ideographic(before.character))) return false;
        return !space(here.character) && !closing(here.character) && !opening(before.character);
    }

    // Grows the last run while glyphs follow on without a gap in the same font and direction.
    // Neutral glyphs join whatever run is open. A run that began with neutrals takes its direction
    // and script from its first strong character: in a right-to-left label "(" opens a
    // right-to-left run, and the "a" of "(abc" turns it into a left-to-right Latin one.
    std::vector<Run> runsOf(size_t first, size_t last) {
        std::vector<Run> runs;
        for (size_t i = first; i < last; ++i) {
            const Glyph& g = glyphs_[i];
            // The gap this leaves fails the test r.last == i, so the glyph after it opens a new
            // run and the bytes of a run stay unbroken.
            if (!g.font && g.placeholder < 0) continue;
            const bool strong = !neutral(g.character);
            const bool rtl = rightToLeftLetter(g.character);
            if (!runs.empty()) {
                Run& r = runs.back();
                const bool sameKind =
                    g.placeholder < 0 ? r.placeholder < 0 && r.font == g.font : r.placeholder == g.placeholder;
                if (sameKind && r.last == i &&
                    (!strong || g.placeholder >= 0 || rtl == r.rightToLeft || std::string(r.script) == "Zyyy")) {
                    if (strong && std::string(r.script) == "Zyyy") {
                        r.script = scriptOf(g.character);
                        r.rightToLeft = rtl;
                    }
                    r.last = i + 1;
                    continue;
                }
            }
            runs.push_back({i, i + 1, g.font, strong ? rtl : rightToLeft_, strong ? scriptOf(g.character) : "Zyyy",
                            g.placeholder});
        }
        // Measured once the runs are complete, as shaping can make a run's width differ from the
        // sum of its letters.
        for (Run& r : runs) r.width = measure(r);
        return runs;
    }

    std::string textOf(const Run& r) const {
        std::string s = text_.substr(glyphs_[r.first].byte,
                                     glyphs_[r.last - 1].byte + glyphs_[r.last - 1].length - glyphs_[r.first].byte);
        return s;
    }

    // Sets how the font shapes this run; without shaping, a right-to-left run is turned around.
    std::string prepare(const Run& r) {
        std::string s = textOf(r);
        // SDL_ttf refuses this when it was built without HarfBuzz, which is how missing shaping is
        // noticed. Direction and script stay set on the font, which other runs share, so prepare()
        // must be called again right before each measuring or rendering.
        const bool shaped = TTF_SetFontDirection(r.font, r.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) == 0;
        TTF_SetFontScriptName(r.font, r.script);
        // Without shaping, the run's letters take their joined forms and the run is turned
        // around by hand, its brackets mirrored, as shaping would.
        if (r.rightToLeft && !shaped) {
            s = mirrored(arabicPresentationForms(s));
            // Decoded afresh, because the joined forms can differ from the original letters in
            // number and byte length.
            const std::vector<Glyph> characters = decode(s);
            std::string reversed;
            // Goes backwards by whole characters; turning the bytes around would break the UTF-8.
            for (size_t i = characters.size(); i-- > 0;) reversed += s.substr(characters[i].byte, characters[i].length);
            s = reversed;
        }
        return s;
    }

    float measure(const Run& r) {
        // Must return before the font is used, as a run of placeholder glyphs has none.
        if (r.placeholder >= 0) return style_.placeholderWidths[size_t(r.placeholder)];
        int w = 0, h = 0;
        TTF_SizeUTF8(r.font, prepare(r).c_str(), &w, &h);
        return float(w);
    }

    // Leaves out the spaces at the end, since they do not count against the limit of a line that
    // ends there.
    float widthOf(size_t first, size_t last) {
        while (last > first && space(glyphs_[last - 1].character)) --last;
        float w = 0;
        for (const Run& r : runsOf(first, last)) w += r.width;
        return w;
    }

    // Counts the spaces at the end as well, for a piece that is followed by another on the same
    // line.
    float rawWidthOf(size_t first, size_t last) {
        float w = 0;
        for (const Run& r : runsOf(first, last)) w += r.width;
        return w;
    }

    // Greedy: each line takes as many pieces (from one place a line may end to the next) as
    // fit. Each piece is measured once, with and without its trailing spaces; a line's own
    // width is then checked whole, as shaping across the pieces may differ by a pixel.
    void breakParagraph(size_t start, size_t end) {
        const float limit = float(style_.wrapWidth);
        // A wrap width of zero or less means no wrapping.
        if (limit <= 0 || widthOf(start, end) <= limit) return addLine(start, end);
        std::vector<size_t> stops;
        for (size_t i = start + 1; i < end; ++i)
            if (breakable(i)) stops.push_back(i);
        // The end closes the last piece, so there is at least one even where no break is allowed.
        stops.push_back(end);
        std::vector<float> full, core;
        for (size_t k = 0, from = start; k < stops.size(); from = stops[k++]) {
            full.push_back(rawWidthOf(from, stops[k]));
            core.push_back(widthOf(from, stops[k]));
        }
        for (size_t first = 0, lineStart = start; first < stops.size();) {
            size_t last = first;
            // Example with a limit of 100 and three pieces of 45 with their space and 40 without:
            // the first is taken and w is 45; 45 + 40 fits and w becomes 90; 90 + 40 does not, so
            // the line holds two. The first piece is taken whatever its width, so that each round
            // moves on.
            float w = 0;
            while (last < stops.size() && (last == first || w + core[last] <= limit)) w += full[last++];
            if (core[first] > limit) {  // one word wider than the line: broken between its characters
                const size_t cut = characterBreak(lineStart, end, limit);
                addLine(lineStart, cut);
                // The cut lies inside a piece, so the stops no longer match and the rest is broken
                // as a paragraph of its own. It is shorter each time, as characterBreak() goes
                // past the start.
                if (cut < end) breakParagraph(cut, end);
                return;
            }
            while (last - 1 > first && widthOf(lineStart, stops[last - 1]) > limit) --last;
            // The check of the whole line may hand pieces back to the next one, but keeps the
            // first.
            addLine(lineStart, stops[last - 1]);
            lineStart = stops[last - 1];
            first = last;
        }
    }

    // One word wider than the line is broken between characters: as many as fit, at least one.
    size_t characterBreak(size_t start, size_t end, float limit) {
        size_t fits = start;
        for (size_t i = start + 1; i < end; ++i) {
            // A placeholder is not cut in two: places inside it are passed over, even if it is
            // wider than the line.
            if (glyphs_[i].placeholder >= 0 && glyphs_[i].placeholder == glyphs_[i - 1].placeholder) continue;
            // Letters 30 wide under a limit of 100 give 30, 60 and 90, which fit, then 120, which
            // stops the search with fits at three letters.
            if (fits > start && widthOf(start, i) > limit) break;
            fits = i;
        }
        // Nothing was found to cut at, as with a single glyph or a single placeholder, so all of
        // it goes on the line.
        return fits == start ? end : fits;
    }

    void addLine(size_t first, size_t last) {
        while (last > first && space(glyphs_[last - 1].character)) --last;
        Line line;
        line.runs = runsOf(first, last);
        // Runs come in reading order and are laid out from the left, so a right-to-left line needs
        // its first run last. The order inside a run is left to shaping or prepare().
        if (rightToLeft_) std::reverse(line.runs.begin(), line.runs.end());
        // As tall as the label's own font, or as the letters drawn from others reach: their
        // fonts' line heights leave room for marks the text may not have.
        line.ascent = TTF_FontAscent(primary_), line.descent = -TTF_FontDescent(primary_);
        for (size_t i = first; i < last; ++i) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            const Glyph& g = glyphs_[i];
            if (!g.font || g.font == primary_ ||
                TTF_GlyphMetrics32(g.font, g.character, &minX, &maxX, &minY, &maxY, &advance) != 0)
                continue;
            // The metrics count up from the baseline, so a letter reaching below it has a negative
            // minY: -7 asks for a descent of 7.
            line.ascent = std::max(line.ascent, maxY);
            line.descent = std::max(line.descent, -minY);
        }
        for (Run& r : line.runs) {
            r.x = line.width;
            line.width += r.width;
        }
        lines_.push_back(std::move(line));
    }

    // Where each line lies, and so the text's size and its placeholders.
    void place() {
        const int o = style_.outline;
        float widest = 0, height = 0;
        const int skip = TTF_FontLineSkip(primary_);
        for (Line& l : lines_) {
            widest = std::max(widest, l.width);
            l.top = height;
            // The font's line skip is the least a line takes: with a skip of 24, an ascent of 20
            // and a descent of 8 make it 28 high.
            height += float(std::max(skip, l.ascent + l.descent));
        }
        // Nothing to show: the size stays unset and paint() returns null.
        if (widest <= 0) return;
        // Rounded up so that no part of a pixel is lost, with room for the outline on both sides:
        // 80.4 wide with an outline of 2 becomes 85.
        size_ = {std::ceil(widest) + 2 * o, std::ceil(height) + 2 * o};
        HAlign align = style_.align;
        // In a right-to-left label Left means the side where reading starts, so left and right
        // change places.
        if (rightToLeft_ && align != HAlign::Centre) align = align == HAlign::Left ? HAlign::Right : HAlign::Left;
        for (Line& l : lines_) {
            l.x = align == HAlign::Left ? 0 : align == HAlign::Right ? widest - l.width : (widest - l.width) / 2;
            // The placeholders' boxes include the outline's margin, as the painted fill does, so
            // they line up with the surface.
            for (const Run& r : l.runs)
                if (r.placeholder >= 0)
                    placeholders_.push_back({{std::round(l.x + r.x) + float(o), std::round(l.top) + float(o)},
                                             {r.width, float(l.ascent + l.descent)}});
        }
    }

    // The font pointers in glyphs and runs are not owned here and paint() still uses them, so
    // those fonts must stay open as long as the layout is painted.
    Fonts& fonts_;
    // Must be declared before glyphs_, which is decoded from it while the members are initialised.
    const std::string text_;
    const TextStyle style_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    TTF_Font* primary_ = nullptr;
    bool rightToLeft_ = false;
    int missing_ = 0;
    Size size_;
    std::vector<Rect> placeholders_;
};

namespace {
// Lays a run's pixels over the canvas's: mostly empty or whole pixels, blended only at edges.
void over(SDL_Surface* into, const SDL_Surface* from, int x, int y) {
    for (int row = 0; row < from->h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= into->h) continue;
        // The pitch counts bytes, so the row is found through a byte pointer before the cast to
        // pixels.
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + row * from->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into->pixels) + ty * into->pitch);
        // A negative x skips the columns left of the canvas, and the second test stops at its
        // right edge.
        for (int col = std::max(0, -x); col < from->w && x + col < into->w; ++col) {
            const Uint32 s = src[col], d = dst[x + col];
            // The alpha is in the top byte, so both surfaces must be ARGB8888.
            const Uint32 sa = s >> 24, da = d >> 24;
            if (sa == 0) continue;
            if (sa == 255 || da == 0) {
                dst[x + col] = s;
                continue;
            }
            // Straight alpha: out = s·sa + d·da·(1 − sa), over the combined alpha.
            const Uint32 dw = da * (255 - sa) / 255, oa = sa + dw;
            // Half-clear white over solid black: sa = 128 and da = 255 give dw = 127 and oa = 255,
            // so each channel becomes 255 * 128 / 255 = 128. The division is sound because sa is
            // above zero here.
            Uint32 out = oa << 24;
            for (int shift : {16, 8, 0})
                out |= ((((s >> shift) & 0xFF) * sa + ((d >> shift) & 0xFF) * dw) / oa) << shift;
            dst[x + col] = out;
        }
    }
}
}  // namespace

// Returns a new surface that the caller has to free, or null when there is nothing to paint or no
// canvas could be made.
SDL_Surface* TextLayout::Layout::paint() {
    if (size_.width <= 0) return nullptr;
    const int o = style_.outline;
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, int(size_.width), int(size_.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return nullptr;
    SDL_FillRect(canvas, nullptr, 0);
    const Colour c = style_.outlineColour;
    for (int pass = o > 0 ? 0 : 1; pass < 2; ++pass) {  // outlines first, under every fill
        for (const Line& l : lines_) {
            for (const Run& r : l.runs) {
                // A placeholder takes up its width but leaves the canvas clear there.
                if (r.placeholder >= 0) continue;
                const int x = int(std::lround(l.x + r.x)), y = int(std::lround(l.top));
                TTF_SetFontOutline(r.font, pass == 0 ? o : 0);
                const SDL_Color colour = pass == 0 ? SDL_Color{c.r, c.g, c.b, 255} : SDL_Color{255, 255, 255, 255};
                SDL_Surface* piece = TTF_RenderUTF8_Blended(r.font, prepare(r).c_str(), colour);
                // The outline is a setting of the shared font, so it is put back at once, even if
                // rendering failed; later measuring would otherwise include it.
                TTF_SetFontOutline(r.font, 0);
                if (piece && piece->format->format != SDL_PIXELFORMAT_ARGB8888) {
                    SDL_Surface* argb = SDL_ConvertSurfaceFormat(piece, SDL_PIXELFORMAT_ARGB8888, 0);
                    SDL_FreeSurface(piece);
                    piece = argb;
                }
                // A piece that could not be rendered or converted is left out and the others are
                // still painted.
                if (!piece) continue;
                // The outlined rendering starts that much further out on each side, so the fill
                // moves in by the outline's width to sit in its middle.
                const int shift = pass == 0 ? 0 : o;
                // Puts all fonts of a line on one baseline: with a line ascent of 30, a font whose
                // own ascent is 24 starts 6 pixels lower.
                over(canvas, piece, x + shift, y + shift + l.ascent - TTF_FontAscent(r.font));
                SDL_FreeSurface(piece);
            }
            if (pass == 1 && style_.underline) {
                // Size 30 gives a bar 2 thick, 3 below the baseline; at size 12 the division gives
                // 0 and the minimum of 1 applies.
                const int thickness = std::max(1, style_.size / 15);
                SDL_Rect bar{o + int(std::lround(l.x)),
                             o + int(std::lround(l.top)) + l.ascent + std::max(1, style_.size / 10),
                             int(std::lround(l.width)), thickness};
                SDL_FillRect(canvas, &bar, 0xFFFFFFFF);
            }
        }
    }
    return canvas;
}

TextLayout::TextLayout(Fonts& fonts, std::string text, TextStyle style)
    : layout_(std::make_unique<Layout>(fonts, std::move(text), std::move(style))) {}
// Defined here, where Layout is complete, as unique_ptr needs the full type to delete it.
TextLayout::~TextLayout() = default;
Size TextLayout::size() const { return layout_->size(); }
const std::vector<Rect>& TextLayout::placeholders() const { return layout_->placeholders(); }
int TextLayout::missing() const { return layout_->missing(); }
SDL_Surface* TextLayout::paint() const { return layout_->paint(); }

}  // namespace engine
