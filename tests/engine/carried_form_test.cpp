// SPDX-License-Identifier: GPL-3.0-or-later
// Files carried in another form than the one the game names them by (the page's Opus sounds for
// the game's MP3 names) are found under the game's names, in and out of a language's folder.
#include <fstream>

#include "engine/io/assets.h"
#include "support.h"

TEST(CarriedForm, AskedNamesFindTheCarriedFormFirstAndTheRestAsBefore) {
    TempFolder temp;
    const auto first = temp.path() / "first", second = temp.path() / "second";
    for (const auto& file : {first / "Hi.opus", first / "locale/fr/Hi.opus", first / "Kept.mp3", first / "Tap.png",
                             second / "Hi.mp3", second / "Later.opus", second / "Tap.mp3"}) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << file.filename().string();
    }
    engine::Assets assets;
    assets.setSearchPath({first, second});
    EXPECT_EQ(assets.find("Hi.mp3"), second / "Hi.mp3") << "no carried form until one is set";

    assets.setCarriedForm(".mp3", ".opus");
    struct Case {
        const char* asked;
        std::filesystem::path found;
    };
    for (const Case& c : {Case{"Hi.mp3", first / "Hi.opus"},           // the carried form wins in its folder
                          Case{"Kept.mp3", first / "Kept.mp3"},        // a file left as it was still plays
                          Case{"Later.mp3", second / "Later.opus"},    // in a later folder too
                          Case{"Tap.mp3", second / "Tap.mp3"},         // Tap.png is not a form of it
                          Case{"Tap.png", first / "Tap.png"},          // other kinds are looked for as named
                          Case{".mp3", {}}, Case{"Hi.opus", first / "Hi.opus"}, Case{"Gone.mp3", {}}})
        EXPECT_EQ(assets.find(c.asked), c.found) << c.asked;

    assets.setLanguage("fr");
    const auto spoken = assets.findInLanguage("Hi.mp3");
    EXPECT_EQ(spoken.name, "locale/fr/Hi.mp3") << "the name stays the one asked for";
    EXPECT_EQ(spoken.path, first / "locale/fr/Hi.opus");
    EXPECT_EQ(assets.findInLanguage("Kept.mp3").path, first / "Kept.mp3");
}
