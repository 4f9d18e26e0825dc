// SPDX-License-Identifier: GPL-3.0-or-later
// The game played through in German, Arabic and Japanese by the committed script, as QA runs
// it, over a French locale that --lang overrides: every dump names the language, and the words on screen and in the
// dialogs are its own.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "support.h"

namespace {
// The words expected in one language, compared exactly with the text in the dumps. chooserWords is
// in the order of the chooser's labels, its first entry belonging to levelLabels[1].
struct Playthrough {
    const char* language;
    const char* quitQuestion;
    const char* gateTitle;
    const char* gateLeads;
    const char* termsLink;
    std::vector<std::string> chooserWords;
};
const Playthrough kPlaythroughs[] = {
    {"de",
     "Möchtest du das Spiel verlassen?",
     "Für Erwachsene",
     "Dies öffnet die Seite des Spiels in Ihrem Browser.",
     "Nutzungsbedingungen",
     {"Wellness", "Doktor", "Schminken", "Anziehen", "Foto"}},
    {"ar",
     "هل تريد الخروج من اللعبة؟",
     "للكبار",
     "سيفتح هذا صفحة اللعبة في متصفحك.",
     "شروط الاستخدام",
     {"سبا", "المستشفى", "المكياج", "الملابس", "صورة"}},
    {"ja",
     "ゲームを おわりにする？",
     "保護者の方へ",
     "ブラウザでゲームのページを開きます。",
     "利用規約",
     {"エステ", "びょういん", "メイク", "きせかえ", "しゃしん"}},
};

// Gives the whole file unaltered, or an empty string when it can't be opened, so it can be used in
// a failure message.
std::string bytes(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Searches depth first and returns a copy of the first node with the name, or null when none has
// it. Looking up "text" in that null gives null again, so a missing node fails the comparison
// instead of ending the run. A node that doesn't match must have a "children" list, since a const
// lookup can't add one.
nlohmann::json node(const nlohmann::json& tree, const std::string& name) {
    if (tree.value("name", "") == name) return tree;
    for (const auto& child : tree["children"])
        if (auto found = node(child, name); !found.is_null()) return found;
    return nullptr;
}
}  // namespace

TEST(LanguagePlaythrough, GermanArabicAndJapaneseShowTheirOwnWordsAndDumpsNameTheLanguage) {
    // Found beside this source file, so the test doesn't depend on the folder it is started from.
    const auto script = std::filesystem::path(__FILE__).parent_path() / "play_in_language.script";
    for (const Playthrough& p : kPlaythroughs) {
        SCOPED_TRACE(p.language);
        TempFolder temp;
        // The program runs inside the temporary folder, where the dumps and pictures are looked
        // for afterwards. Taking away both display variables keeps it off a desktop, and the
        // French locale would show in the texts if --lang didn't win over it. The quotes keep
        // paths with spaces whole.
        const std::string command = "cd '" + temp.path().string() +
                                    "' && env -u DISPLAY -u WAYLAND_DISPLAY LANGUAGE=fr LANG=fr_FR.UTF-8 '" +
                                    MOONPETAL_PROGRAM + "' --headless --mute --lang " + p.language +
                                    " --script '" + script.string() + "' > out.txt 2>&1";
        const int status = std::system(command.c_str());
        // The exit code means something only after a normal exit, hence the order of the two
        // checks. On failure the program's own output is the message.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << bytes(temp.path() / "out.txt");
        // Parsing throws on a missing or broken dump, which fails the test there.
        auto dump = [&](const char* name) { return nlohmann::json::parse(std::ifstream(temp.path() / name)); };
        for (const char* name : {"guide.json", "gate.json", "chooser.json", "spa.json", "quit.json"})
            EXPECT_EQ(dump(name)["language"], p.language) << name;
        for (const char* shot : {"title.png", "guide.png", "gate.png", "chooser.png", "spa.png", "quit.png"})
            EXPECT_TRUE(std::filesystem::exists(temp.path() / shot)) << shot;

        const auto guide = dump("guide.json");
        EXPECT_EQ(node(guide["nodes"][0], "termsLink")["text"], p.termsLink);
        const auto gate = dump("gate.json");
        EXPECT_EQ(node(gate["nodes"][0], "gateTitle")["text"], p.gateTitle);
        EXPECT_EQ(gate["parent_gate"]["leads"], p.gateLeads);
        EXPECT_EQ(dump("quit.json")["dialog"]["text"], p.quitQuestion);
        const auto chooser = dump("chooser.json");
        // Labels count from 1 and the vector from 0: i = 0 compares levelLabels[1] with "Wellness"
        // in German.
        for (size_t i = 0; i < p.chooserWords.size(); ++i)
            EXPECT_EQ(node(chooser["nodes"][0], "levelLabels[" + std::to_string(i + 1) + "]")["text"],
                      p.chooserWords[i]);
        // Every sound names the file that played, and that file is among the assets.
        const auto spa = dump("spa.json");
        // Without this an empty list would pass the loop below with nothing checked.
        ASSERT_FALSE(spa["sounds"].empty());
        for (const auto& s : spa["sounds"]) {
            // Entries that name no file have nothing to look up.
            if (!s.contains("file")) continue;
            EXPECT_TRUE(
                std::filesystem::exists(std::filesystem::path(MOONPETAL_ASSET_DIR) / s["file"].get<std::string>()))
                << s.dump();
        }
    }
}

// The language's own files among the assets: its sounds where it has them, its catalogue.
class LanguageAssetsTest : public GameTest {};

TEST_F(LanguageAssetsTest, ADamagedCatalogueIsNamedOnceAndTheTextsStayEnglish) {
    // Mirrors the layout of the real assets, with only the German folder in it; everything else
    // comes from the second folder of the search path.
    const auto own = temp.path() / "assets/locale/de";
    std::filesystem::create_directories(own);
    std::ofstream(own / "moonpetal.mo") << "not a catalogue";
    RunSettings settings;
    // The test's folder comes first, so its damaged catalogue is the one found.
    settings.assetFolders = {temp.path() / "assets", MOONPETAL_ASSET_DIR};
    settings.writableDir = temp.path() / "writable";
    settings.mute = true;
    settings.language = "de";
    game = std::make_unique<GameSession>(settings);
    game->wait(2.1);
    // Opens the quit question, whose text shows which catalogue is in use.
    game->back();
    const auto state = game->state();
    EXPECT_EQ(state["language"], "de");
    EXPECT_EQ(state["dialog"]["text"], "Do you want to leave the game?");
    // Adds one for each log line naming the catalogue, so both silence and a repeated warning
    // fail.
    int named = 0;
    for (const auto& e : state["log"])
        named += e["text"].get<std::string>().find("locale/de/moonpetal.mo") != std::string::npos;
    EXPECT_EQ(named, 1);
}

TEST_F(LanguageAssetsTest, ALanguagesOwnSoundPlaysInPlaceOfTheEnglishOneWhereItHasOne) {
    const auto own = temp.path() / "assets/locale/de";
    std::filesystem::create_directories(own);
    // The copy has the same contents as the English sound, so only the path recorded for the play
    // tells the two apart.
    std::filesystem::copy_file(std::filesystem::path(MOONPETAL_ASSET_DIR) / "UI button.mp3", own / "UI button.mp3");
    // Only German has a file of its own here; French and English must fall back to the common one.
    for (const auto& [code, played] : {std::pair<std::string, std::string>{"de", "locale/de/UI button.mp3"},
                                       {"fr", "UI button.mp3"},
                                       {"en", "UI button.mp3"}}) {
        SCOPED_TRACE(code);
        language = code;
        gameSettings.parentGate = false;
        start("Main_Screen");
        // Replaced once the session exists and before the tap, so the click is looked up in the
        // test's folder first.
        game->engine().assets().setSearchPath({temp.path() / "assets", MOONPETAL_ASSET_DIR});
        waitUntil(2.1);
        game->tap(472, 261.6f);  // rate: a click, then its page
        EXPECT_EQ(plays(played), 1) << records("sounds").dump();
    }
}
