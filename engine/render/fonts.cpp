// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/fonts.h"

#include <SDL_ttf.h>
#if MOONPETAL_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cstdio>
#include <cstring>

#include "engine/io/assets.h"
#include "engine/io/log.h"

namespace engine {
namespace {
// Tried first for a character the label's own font lacks: Noto covers every script, and these
// families hold no Han, so that fontconfig picks the Chinese or Japanese forms by language.
// Without fontconfig (a page), the files of these families among the assets, and last a
// "Noto Sans CJK.ttf" of the page's own choosing.
constexpr const char* kFallbackFamilies[] = {"Noto Sans", "Noto Sans Arabic", "Noto Sans Devanagari",
                                             "Noto Sans Symbols2", "Noto Sans CJK"};

std::string familyOf(const std::string& pattern) { return pattern.substr(0, pattern.find(':')); }
std::string styleOf(const std::string& pattern) {
    const size_t colon = pattern.find(':');
    return colon == std::string::npos ? "" : pattern.substr(colon);
}
}  // namespace

Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
#if MOONPETAL_FONTCONFIG
    if (fontconfigUsed_) FcFini();  // fontconfig's own caches, loaded by the first lookup
#endif
}

Fonts::Face Fonts::resolve(const std::string& pattern) {
    if (auto it = faces_.find(pattern); it != faces_.end()) return it->second;
    // A font file named after the family among the assets (the language's own first) wins: a
    // page carries its fonts so.
    Face face{assets_.findInLanguage(familyOf(pattern) + ".ttf").path.string(), 0};
#if MOONPETAL_FONTCONFIG
    if (!face.file.empty()) return faces_[pattern] = face;
    fontconfigUsed_ = true;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) face.file = reinterpret_cast<char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
#endif
    return faces_[pattern] = face;
}

// A bold style asked of a face that has none (a page's one "Arial.ttf") is drawn emboldened.
TTF_Font* Fonts::open(const Face& face, int size, bool bold) {
    const auto key = std::make_tuple(face.file, face.index, size, bold);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = face.file.empty() ? nullptr : TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    const char* faceStyle = font ? TTF_FontFaceStyleName(font) : nullptr;
    if (font && bold && !(faceStyle && std::strstr(faceStyle, "Bold"))) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return open_[key] = font;
}

bool Fonts::bold(const std::string& pattern) { return styleOf(pattern).find("bold") != std::string::npos; }

TTF_Font* Fonts::get(const std::string& family, int size) {
    TTF_Font* font = open(resolve(family), size, bold(family));
    if (!font) assets_.reportOnce(family, "no font found for family");
    return font;
}

Fonts::Face Fonts::fallback(const std::string& family, char32_t character) {
    const std::string style = styleOf(family);
    const auto key = std::make_pair(style, character);
    if (auto it = fallbacks_.find(key); it != fallbacks_.end()) return it->second;
    char charset[16];
    std::snprintf(charset, sizeof charset, "%x", unsigned(character));
    std::string pattern;
    for (const char* f : kFallbackFamilies) pattern += (pattern.empty() ? "" : ",") + std::string(f);
    pattern += style + ":charset=" + charset;
    if (!language_.empty()) pattern += ":lang=" + language_;
    return fallbacks_[key] = resolve(pattern);
}

TTF_Font* Fonts::forCharacter(const std::string& family, int size, char32_t character) {
    TTF_Font* own = get(family, size);
    if (own && TTF_GlyphIsProvided32(own, character)) return own;
#if MOONPETAL_FONTCONFIG
    TTF_Font* other = open(fallback(family, character), size, bold(family));
    return other && TTF_GlyphIsProvided32(other, character) ? other : nullptr;
#else
    for (const char* f : kFallbackFamilies)
        if (TTF_Font* other = open(resolve(f), size, bold(family)); other && TTF_GlyphIsProvided32(other, character))
            return other;
    return nullptr;
#endif
}

void Fonts::setLanguage(std::string tag, bool rightToLeft) {
    if (tag != language_) fallbacks_.clear();
    language_ = std::move(tag);
    rightToLeft_ = rightToLeft;
}

void Fonts::reportMissing(char32_t character, const std::string& text) {
    if (reported_.insert(character).second)
        log(LogLevel::Warning, "no font has a glyph for U+%04X in \"%s\"; it is left out", unsigned(character),
            text.c_str());
}

}  // namespace engine
