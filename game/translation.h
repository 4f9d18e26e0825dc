// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The words a player or a parent reads, in the language in force. The argument is the English
// text as it stands in the code; it is also the catalogue's key. A text the catalogue lacks
// stays English.
std::string tr(std::string_view english);

// The language of this run, a code of the table in game/language.h; English until set.
void setLanguage(const std::string& code);
const std::string& languageInForce();
// Once the engine runs: reads the language's catalogue (locale/CODE/moonpetal.mo among the
// assets; a missing or damaged one is logged once and the texts stay English), and has the
// engine look for the language's own sound files and lay out its text in its direction.
void loadLanguage();
