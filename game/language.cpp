// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/io/log.h"

namespace {
// Settles which supported language a run plays in. A wish is cut down to a lower-case tag with
// hyphens, then looked up whole and by its first part. chooseLanguage tries the locked, asked and
// remembered codes before the list of wishes; an unsupported code warns, while an unsupported wish
// is passed over quietly.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// "pt_BR.UTF-8@euro" → "pt-br"; "zh-Hant-TW" stays, lower case.
std::string tagOf(std::string wish) {
    wish = wish.substr(0, wish.find_first_of(".@"));
    std::replace(wish.begin(), wish.end(), '_', '-');
    return lower(wish);
}

}  // namespace

const Language* languageOf(const std::string& wish) {
    const std::string tag = tagOf(wish);
    if (tag == "c" || tag == "posix") return findLanguage(kEnglish);  // the untranslated texts
    if (const Language* whole = findLanguage(tag)) return whole;
    // Everything after the first hyphen goes at once: "zh-hant-tw" is tried next as "zh", not as
    // "zh-hant".
    return findLanguage(tag.substr(0, tag.find('-')));
}

namespace {
std::string supportedList() {
    std::string list;
    for (const Language& l : languages()) list += (list.empty() ? "" : ", ") + std::string(l.code);
    return list;
}

// A code someone chose: the language itself, else a warning and English.
std::string chosen(const std::string& code, const char* whose) {
    // The answer is the table's own code, so a choice of "de_AT" comes back as "de" if only that
    // is listed.
    if (const Language* l = languageOf(code)) return l->code;
    engine::log(engine::LogLevel::Warning, "%s language \"%s\" is not one of the game's (%s); playing in English",
                whose, code.c_str(), supportedList().c_str());
    return kEnglish;
}
}  // namespace

const Language* findLanguage(std::string_view code) {
    // The comparison is exact, and languageOf lowers its tag first, so a table code with capitals
    // would not be found through it.
    for (const Language& l : languages())
        if (code == l.code) return &l;
    return nullptr;
}

std::string languageFromWishes(const std::vector<std::string>& wishes) {
    for (const std::string& wish : wishes)
        if (const Language* l = wish.empty() ? nullptr : languageOf(wish)) return l->code;
    return kEnglish;
}

std::vector<std::string> localeWishes() {
    std::vector<std::string> wishes;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::stringstream entries(list);
        for (std::string entry; std::getline(entries, entry, ':');)
            if (!entry.empty()) wishes.push_back(entry);
    }
    // A variable set to an empty string counts as unset, so the next one is tried.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) {
            wishes.push_back(value);
            break;
        }
    return wishes;
}

std::string chooseLanguage(const GameSettings& settings, const std::string& asked,
                           const std::vector<std::string>& wishes) {
    // A lock with an empty language names nothing to enforce, so the choice moves on to the next
    // source.
    if (settings.languageLocked && !settings.language.empty()) return chosen(settings.language, "the parent's");
    if (!asked.empty()) return chosen(asked, "the");
    if (!settings.language.empty()) return chosen(settings.language, "the remembered");
    return languageFromWishes(wishes);
}
