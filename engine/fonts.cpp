/*
 * Finds a font file for a family name and opens it with SDL_ttf, one font per family and size. get
 * starts SDL_ttf on first need and calls resolve; both remember their answers, failures included,
 * so a missing family is not searched for again. The fonts belong to this class and end with it.
 */
#include "engine/fonts.h"

#include <SDL_ttf.h>
#if MOONPETAL_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "engine/assets.h"

namespace engine {

Fonts::~Fonts() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
#if MOONPETAL_FONTCONFIG
    if (!files_.empty()) FcFini();  // fontconfig's own caches, loaded by the first lookup
#endif
}

std::string Fonts::resolve(const std::string& family) {
    if (auto it = files_.find(family); it != files_.end()) return it->second;
    // A font file named after the family among the assets wins: a page carries its fonts so.
    std::string file = assets_.find(family + ".ttf").string();
#if MOONPETAL_FONTCONFIG
    if (!file.empty()) return files_[family] = file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // Fontconfig returns its closest match, so the file found may belong to another family.
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to match, so it is copied before match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
#endif
    return files_[family] = file;
}

TTF_Font* Fonts::get(const std::string& family, int size) {
    const auto key = std::make_pair(family, size);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    if (!TTF_WasInit()) TTF_Init();
    const std::string file = resolve(family);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    if (!font) assets_.reportOnce(family, "no font found for family");
    return open_[key] = font;
}

}  // namespace engine
