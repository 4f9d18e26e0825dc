#include "game/translation.h"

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
    const Language* language = findLanguage(inForce);
    e.assets().setLanguage(inForce);
    e.fonts().setLanguage(inForce, language && language->rightToLeft);
    catalogue = {};
    if (inForce == kEnglish) return;
    const std::string name = "locale/" + inForce + "/moonpetal.mo";
    const auto file = e.assets().findUnder(name);
    std::string problem = "is missing";
    if (file.empty() || !catalogue.read(file, problem))
        e.assets().reportOnce(name, "the catalogue " + problem + ", so the texts stay English");
}
