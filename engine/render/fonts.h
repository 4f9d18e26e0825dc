// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Assets;

// System fonts by family name, resolved through fontconfig ("Arial" finds a metric-compatible
// free font; "Arial:bold" its bold face), opened once per face and size. A character the
// family lacks is drawn with a font that has it: a Noto font of its script, else whatever
// fontconfig finds for the language in force.
class Fonts {
public:
    explicit Fonts(Assets& assets) : assets_(assets) {}
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    TTF_Font* get(const std::string& family, int size);
    // The font of the family's style that draws this character; nullptr when none has it.
    TTF_Font* forCharacter(const std::string& family, int size, char32_t character);
    // Text is in this language (a tag fontconfig knows, such as "ja"), written in this direction.
    void setLanguage(std::string tag, bool rightToLeft);
    bool rightToLeft() const { return rightToLeft_; }
    // Warns once per character that no font can draw it, with the text it was in.
    void reportMissing(char32_t character, const std::string& text);

private:
    struct Face {
        std::string file;  // empty: none
        int index = 0;     // within a font collection
    };
    Face resolve(const std::string& pattern);
    Face fallback(const std::string& family, char32_t character);
    TTF_Font* open(const Face& face, int size, bool bold);
    static bool bold(const std::string& pattern);
    Assets& assets_;
    std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> open_;
    std::map<std::string, Face> faces_;
    std::map<std::pair<std::string, char32_t>, Face> fallbacks_;
    std::set<char32_t> reported_;
    std::string language_;
    bool rightToLeft_ = false;
    bool fontconfigUsed_ = false;
};

}  // namespace engine
