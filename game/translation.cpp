// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/translation.h"

#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "engine/io/catalogue.h"
#include "engine/io/log.h"
#include "game/language.h"

namespace {
std::string inForce = kEnglish;
engine::Catalogue catalogue;
}  // namespace

std::string tr(std::string_view english) {
    const std::string* translated = catalogue.find(english);
    return translated ? *translated : std::string(english);
}

void setLanguage(const std::string& code) {
    inForce = findLanguage(code) ? code : kEnglish;
    catalogue = {};
}

const std::string& languageInForce() { return inForce; }

void loadLanguage() {
    engine::Engine& e = engine::Engine::require();
    e.assets().setLanguage(inForce);
    catalogue = {};
    if (inForce != kEnglish) {
        const std::string name = "locale/" + inForce + "/moonpetal.mo";
        const auto file = e.assets().findUnder(name);
        std::string problem = "is missing";
        if (file.empty() || !catalogue.read(file, problem))
            e.assets().reportOnce(name, "the catalogue " + problem + ", so the texts stay English");
    }
    // The catalogue names its texts' language more closely than the code may ("zh_CN": the
    // Chinese of the mainland, whose characters take their own forms); fonts are chosen by it.
    std::string text = catalogue.header("Language");
    if (text.empty()) text = inForce;
    std::replace(text.begin(), text.end(), '_', '-');
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const Language* language = findLanguage(inForce);
    e.fonts().setLanguage(text, language && language->rightToLeft);
}
