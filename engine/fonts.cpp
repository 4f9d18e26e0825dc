#include "engine/fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/assets.h"

namespace engine {

Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
    if (!files_.empty()) FcFini();  // fontconfig's own caches, loaded by the first lookup
}

std::string Fonts::resolve(const std::string& family) {
    if (auto it = files_.find(family); it != files_.end()) return it->second;
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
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
