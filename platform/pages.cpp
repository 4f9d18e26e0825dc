// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pages.h"

namespace platform::pages {
namespace {
// Holds the addresses of the game's page and the review store, which start with the build's values
// until setPages replaces both together.
std::string game = MOONPETAL_HOMEPAGE_URL, store = MOONPETAL_REVIEW_URL;
}

const std::string& gamePage() { return game; }

ReviewPage reviewPage() { return store.empty() ? ReviewPage{game, false} : ReviewPage{store, true}; }

void setPages(std::string gamePage, std::string reviewStore) {
    game = std::move(gamePage);
    store = std::move(reviewStore);
}

}  // namespace platform::pages
