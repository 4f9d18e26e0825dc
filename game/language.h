// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/settings.h"

// The languages the game speaks, in the order of po/languages.tsv (the build makes the list).
struct Language {
    const char* code;  // "de", as the catalogue and the locale/ folder are named
    const char* name;  // in the language itself
    bool rightToLeft;
};
std::span<const Language> languages();
const Language* findLanguage(std::string_view code);
inline constexpr const char* kEnglish = "en";

// The table's language for a locale name or language tag: the whole tag first, then its
// language alone; nullptr when the game does not speak it.
const Language* languageOf(const std::string& wish);

// The supported language a list of wishes names first: locale names ("pt_BR.UTF-8", "C") or
// language tags ("zh-TW"), in order; a region or script the table lacks falls back to its
// language. English when none is supported.
std::string languageFromWishes(const std::vector<std::string>& wishes);

// The desktop's wishes, in gettext's order: the entries of LANGUAGE, then the first set of
// LC_ALL, LC_MESSAGES and LANG.
std::vector<std::string> localeWishes();

// The language of a run: a parent's locked "language" over everything, then the one asked for
// (--lang, ?lang=), then the player's remembered one, then the wishes. A code that is asked
// for but not supported gives one warning naming the supported ones, and English.
std::string chooseLanguage(const GameSettings& settings, const std::string& asked,
                           const std::vector<std::string>& wishes);
