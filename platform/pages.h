// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The pages outside the game that its ways out lead to, as this build names them.
namespace platform::pages {

// The game's own page (the AppStream homepage), where More apps leads; empty where the
// platform has none, and the button is dimmed.
const std::string& gamePage();

// Where Rate leads: the store's review page when the build names one, else the game's page.
struct ReviewPage {
    std::string url;  // empty: nowhere to rate the game
    bool store;
};
ReviewPage reviewPage();

// A host that knows its pages better than the build names them; empty names none.
void setPages(std::string game, std::string reviewStore);

}  // namespace platform::pages
