// SPDX-License-Identifier: GPL-3.0-or-later
// Which language a run speaks: the parent's, the one asked for, the remembered one, the locale.
#include "game/language.h"

#include <cstdlib>
#include <fstream>

#include "engine/io/catalogue.h"
#include "support.h"

namespace {
// Checks how wish lists, locale variables and settings lead to one language code, and that the
// language table matches the catalogues on disk. Tests change the process's own environment, so
// the fixture saves the four variables named here and puts them back afterwards. Warnings are read
// from the engine's journal, which lets a test tell a silent fallback to English from a reported
// one.
const char* kEnvironment[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
}

class LanguageTest : public EngineTest {  // an engine for the log
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* v : kEnvironment)
            if (const char* value = std::getenv(v)) saved_.emplace_back(v, value);
    }
    void TearDown() override {
        // Clearing all four first removes what a test set in a variable that was unset before.
        for (const char* v : kEnvironment) unsetenv(v);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        EngineTest::TearDown();
    }
    std::vector<std::string> warnings() {
        std::vector<std::string> lines;
        for (const auto& e : engine->journal().channel("log"))
            if (e["level"] == "warning") lines.push_back(e["text"]);
        return lines;
    }
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(LanguageTest, TheFirstSupportedWishWinsAndARegionFallsBackToItsLanguage) {
    struct Case {
        std::vector<std::string> wishes;
        const char* language;
    };
    // An unsupported wish passes to the next: sv_SE is skipped and fr_FR gives fr. "C.UTF-8"
    // instead settles on English, though de follows it. An empty wish is skipped, and letter case
    // does not matter.
    const Case cases[] = {
        {{"de_DE.UTF-8"}, "de"},   {{"pt_PT"}, "pt"},          {{"pt-BR"}, "pt"},
        {{"zh_TW.UTF-8@x"}, "zh"}, {{"sv_SE", "fr_FR"}, "fr"}, {{"ja-JP", "de"}, "ja"},
        {{"sv", "fi"}, "en"},      {{"C.UTF-8", "de"}, "en"},  {{}, "en"},
        {{"", "AR_EG"}, "ar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(languageFromWishes(c.wishes), c.language);
    }
    EXPECT_TRUE(warnings().empty()) << "a locale the game does not speak is no fault";
}

TEST_F(LanguageTest, TheLocaleIsReadInGettextsOrder) {
    // Without this the machine's own LC_ALL or LANGUAGE could outrank the values set below.
    for (const char* v : kEnvironment) unsetenv(v);
    setenv("LANG", "it_IT.UTF-8", 1);
    setenv("LC_MESSAGES", "nl_NL.UTF-8", 1);
    EXPECT_EQ(languageFromWishes(localeWishes()), "nl") << "LC_MESSAGES before LANG";
    setenv("LC_ALL", "pl_PL.UTF-8", 1);
    EXPECT_EQ(languageFromWishes(localeWishes()), "pl") << "LC_ALL before both";
    setenv("LANGUAGE", "sv:tr:de", 1);
    EXPECT_EQ(languageFromWishes(localeWishes()), "tr") << "LANGUAGE's first supported entry first";
    setenv("LANGUAGE", "sv", 1);
    EXPECT_EQ(languageFromWishes(localeWishes()), "pl") << "then the locale";
}

TEST_F(LanguageTest, AParentsLanguageWinsThenTheAskedThenTheRememberedThenTheLocale) {
    GameSettings s;
    const std::vector<std::string> wishes = {"fr_FR.UTF-8"};
    EXPECT_EQ(chooseLanguage(s, "", wishes), "fr");
    s.language = "ru";  // the player's remembered one
    EXPECT_EQ(chooseLanguage(s, "", wishes), "ru");
    EXPECT_EQ(chooseLanguage(s, "ja", wishes), "ja");
    // The same field now beats the asked "ja" because it is locked; unlocked, "ru" lost to it
    // above.
    s.language = "ar", s.languageLocked = true;  // a parent's
    EXPECT_EQ(chooseLanguage(s, "ja", wishes), "ar");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(LanguageTest, AnUnknownCodeGivesOneWarningNamingTheLanguagesAndEnglish) {
    GameSettings s;
    // Unlike an unsupported wish, an unknown asked code ends the search: the wish "de" is not
    // tried.
    EXPECT_EQ(chooseLanguage(s, "xx", {"de"}), "en");
    s.language = "klingon", s.languageLocked = true;
    EXPECT_EQ(chooseLanguage(s, "de", {"de"}), "en");
    const auto lines = warnings();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"xx\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("en, de, fr, es, it, pt, nl, pl, ru, tr, ar, hi, zh, ja"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"klingon\""), std::string::npos) << lines[1];
}

// Adding a language is a row and a catalogue: the game's table is the file's, and every row
// but English has its compiled catalogue among the assets, which translates every text the
// English catalogue keys name.
TEST_F(LanguageTest, EveryRowOfTheTableHasItsCatalogueAndEveryTextIsTranslated) {
    std::ifstream table(std::filesystem::path(MOONPETAL_ASSET_LIST).parent_path().parent_path() / "po/languages.tsv");
    std::string line;
    // Drops the heading line, so row 0 is the file's second line.
    std::getline(table, line);
    size_t rows = 0;
    for (; std::getline(table, line); ++rows) {
        const std::string code = line.substr(0, line.find('\t'));
        SCOPED_TRACE(code);
        // Stops before the index below runs past the table when the file has more rows.
        ASSERT_LT(rows, languages().size());
        EXPECT_EQ(languages()[rows].code, code);
        if (code == kEnglish) continue;
        // A new catalogue for each row, so a text from the previous language cannot hide a missing
        // one.
        engine::Catalogue catalogue;
        std::string problem;
        ASSERT_TRUE(catalogue.read(std::string(MOONPETAL_ASSET_DIR) + "/locale/" + code + "/moonpetal.mo", problem))
            << problem;
        for (const std::string& text : playerAndParentTexts())
            EXPECT_NE(catalogue.find(text), nullptr) << "untranslated: " << text;
    }
    // Catches a table longer than the file, and a file that did not open, which leaves rows at 0.
    EXPECT_EQ(rows, languages().size());
}
