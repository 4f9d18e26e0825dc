// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/arabic_forms.h"

#include "engine/scene/utf8.h"

namespace engine {
namespace {

enum class Joins { None, Right, Dual };

struct Letter {
    char32_t base;
    char32_t alone;  // then the final form, and for a dual-joining letter the initial and medial
    Joins joins;
};
// U+0621 to U+064A: hamza, the alefs and the right-joining letters have two forms, the others four.
constexpr Letter kLetters[] = {
    {0x0621, 0xFE80, Joins::None},  {0x0622, 0xFE81, Joins::Right}, {0x0623, 0xFE83, Joins::Right},
    {0x0624, 0xFE85, Joins::Right}, {0x0625, 0xFE87, Joins::Right}, {0x0626, 0xFE89, Joins::Dual},
    {0x0627, 0xFE8D, Joins::Right}, {0x0628, 0xFE8F, Joins::Dual},  {0x0629, 0xFE93, Joins::Right},
    {0x062A, 0xFE95, Joins::Dual},  {0x062B, 0xFE99, Joins::Dual},  {0x062C, 0xFE9D, Joins::Dual},
    {0x062D, 0xFEA1, Joins::Dual},  {0x062E, 0xFEA5, Joins::Dual},  {0x062F, 0xFEA9, Joins::Right},
    {0x0630, 0xFEAB, Joins::Right}, {0x0631, 0xFEAD, Joins::Right}, {0x0632, 0xFEAF, Joins::Right},
    {0x0633, 0xFEB1, Joins::Dual},  {0x0634, 0xFEB5, Joins::Dual},  {0x0635, 0xFEB9, Joins::Dual},
    {0x0636, 0xFEBD, Joins::Dual},  {0x0637, 0xFEC1, Joins::Dual},  {0x0638, 0xFEC5, Joins::Dual},
    {0x0639, 0xFEC9, Joins::Dual},  {0x063A, 0xFECD, Joins::Dual},  {0x0641, 0xFED1, Joins::Dual},
    {0x0642, 0xFED5, Joins::Dual},  {0x0643, 0xFED9, Joins::Dual},  {0x0644, 0xFEDD, Joins::Dual},
    {0x0645, 0xFEE1, Joins::Dual},  {0x0646, 0xFEE5, Joins::Dual},  {0x0647, 0xFEE9, Joins::Dual},
    {0x0648, 0xFEED, Joins::Right}, {0x0649, 0xFEEF, Joins::Right}, {0x064A, 0xFEF1, Joins::Dual},
};
constexpr char32_t kLam = 0x0644, kTatweel = 0x0640;
// Lam followed by each alef: the ligature alone (its final form is the next code point).
constexpr std::pair<char32_t, char32_t> kLamAlef[] = {{0x0622, 0xFEF5}, {0x0623, 0xFEF7}, {0x0625, 0xFEF9},
                                                      {0x0627, 0xFEFB}};

const Letter* letterOf(char32_t c) {
    for (const Letter& l : kLetters)
        if (l.base == c) return &l;
    return nullptr;
}
// The vowel marks sit on a letter without breaking its joins.
bool mark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }
Joins joinsOf(char32_t c) {
    if (c == kTatweel) return Joins::Dual;
    const Letter* l = letterOf(c);
    return l ? l->joins : Joins::None;
}
char32_t lamAlef(char32_t alef) {
    for (const auto& [a, ligature] : kLamAlef)
        if (a == alef) return ligature;
    return 0;
}

}  // namespace

std::string arabicPresentationForms(const std::string& utf8) {
    std::u32string text;
    for (const Utf8Character& c : decodeUtf8(utf8)) text += c.code;
    // The neighbour a letter joins with: the nearest character on that side that is not a mark.
    auto neighbour = [&](size_t i, int step) -> char32_t {
        for (long k = long(i) + step; k >= 0 && k < long(text.size()); k += step)
            if (!mark(text[size_t(k)])) return text[size_t(k)];
        return 0;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const Letter* letter = letterOf(c);
        if (!letter) {
            appendUtf8(c, out);
            continue;
        }
        const bool joinsBefore = letter->joins != Joins::None && joinsOf(neighbour(i, -1)) == Joins::Dual;
        const char32_t next = neighbour(i, +1);
        if (c == kLam && lamAlef(next)) {
            appendUtf8(lamAlef(next) + (joinsBefore ? 1 : 0), out);
            while (text[++i] != next) appendUtf8(text[i], out);  // the marks between stay
            continue;
        }
        const bool joinsAfter = letter->joins == Joins::Dual && joinsOf(next) != Joins::None;
        const int form = joinsAfter ? (joinsBefore ? 3 : 2) : (joinsBefore ? 1 : 0);
        appendUtf8(letter->alone + char32_t(form), out);
    }
    return out;
}

}  // namespace engine
