// SPDX-License-Identifier: GPL-3.0-or-later
// Text in every script: fonts per character, wrapping, direction, fitting and the spaces left
// for other nodes.
#include "engine/scene/arabic_forms.h"
#include "engine/scene/label.h"
#include "engine/scene/utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/io/catalogue.h"
#include "engine/render/fonts.h"
#include "support.h"

using namespace engine;

// Builds labels from a text, a font and a size, then reads back what the layout made of them:
// content size, font size, missing glyphs and placeholder boxes. Fonts and journal belong to the
// engine, so tests that change the language set English again at their end, and warnings are
// looked up in the journal's log. The catalogue and Arabic tests run without the engine, on bytes
// and strings alone.
class LabelTest : public EngineTest {
protected:
    // Counts the log entries of level "warning" whose text contains the part, so a test can tell
    // one warning from a repeated one.
    int warningsNaming(const std::string& part) {
        int n = 0;
        for (const auto& e : engine->journal().channel("log"))
            if (e["level"] == "warning" && e["text"].get<std::string>().find(part) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(LabelTest, EveryScriptIsDrawnFromSomeFontAndNothingIsMissing) {
    for (const char* text : {"Möchtest du gehen?", "Хочешь выйти?", "هل تريد الخروج؟", "क्या तुम जाना चाहते हो?",
                             "你要离开游戏吗？", "ゲームを おわりにする？", "Tap ✓."}) {
        SCOPED_TRACE(text);
        Label label(text, "Arial", 30);
        EXPECT_EQ(label.missingGlyphs(), 0);
        EXPECT_GT(label.contentSize().width, 30);
    }
}

TEST_F(LabelTest, ACharacterNoFontHasIsLeftOutWithOneWarningNamingItAndTheText) {
    // U+10FFFD is a private-use character. Two labels share it to show that each counts its own
    // missing glyph while the warning is given once.
    Label first("a\U0010FFFDb", "Arial", 30), again("c\U0010FFFD", "Arial", 30);
    EXPECT_EQ(first.missingGlyphs(), 1);
    EXPECT_EQ(again.missingGlyphs(), 1);
    EXPECT_GT(first.contentSize().width, 0) << "the rest is drawn";
    EXPECT_EQ(warningsNaming("U+10FFFD"), 1);
    // The single warning quotes the text of the first label, the one that met the character first.
    EXPECT_EQ(warningsNaming("a\U0010FFFDb"), 1);
}

TEST_F(LabelTest, LinesBreakBetweenWordsAndBetweenChineseOrJapaneseCharactersButNeverBeforeClosingMarks) {
    struct Case {
        const char* text;
        int width;
    };
    for (const Case& c : {Case{"Kitebloom respects the privacy of its users and is committed to it.", 200},
                          Case{"私たちの取り組みを知っていただくことは皆さまの権利です。", 200},
                          Case{"我们相信您有权了解我们的做法。欲了解更多信息，请阅读。", 160}}) {
        SCOPED_TRACE(c.text);
        Label label(c.text, "Arial", 30);
        // Measured before the wrap width is set, while the text is still on one line. The wrapped
        // label must then reach three such heights, less one for rounding.
        const float oneLine = label.contentSize().height;
        label.setWrapWidth(c.width);
        EXPECT_LE(label.contentSize().width, c.width);
        EXPECT_GE(label.contentSize().height, 3 * oneLine - 1);
    }
    // A closing mark stays on its line: "。" after a full line does not start the next.
    Label closing("あいうえお。", "Arial", 30);
    const float full = Label("あいうえお", "Arial", 30).contentSize().width;
    // Room for the five characters and two pixels more, too little for the mark. A height above
    // one and a half lines shows that a second line was made.
    closing.setWrapWidth(int(full) + 2);
    EXPECT_GT(closing.contentSize().height, Label("あ", "Arial", 30).contentSize().height * 1.5f)
        << "お moves down with 。";
}

TEST_F(LabelTest, ALabelToFitIsDrawnSmallerAndOneThatFitsKeepsItsSize) {
    Label wide("Krankenhausbesuch", "Arial:bold", 32);
    // The natural width has to be read before fitting, because fitting lowers the font size and
    // the content width with it.
    const float natural = wide.contentSize().width;
    wide.setFitWidth(int(natural / 2));
    EXPECT_LE(wide.contentSize().width, natural / 2);
    EXPECT_LT(wide.fontSize(), 32);
    Label narrow("Spa", "Arial:bold", 32);
    narrow.setFitWidth(168);
    EXPECT_EQ(narrow.fontSize(), 32);
}

TEST_F(LabelTest, PlaceholdersGetTheirWidthAndRightToLeftTextMirrorsTheAlignment) {
    // Underscore groups parted only by spaces make one placeholder, so this text has two, one in
    // each pair of quotes, and takes two widths. Asking for a third gives a rectangle of width 0.
    Label notice("read our \"_____ __ ___\" and \"_______ ______.\"", "Arial", 35, HAlign::Left);
    notice.setPlaceholderWidths({100, 150});
    const Rect a = notice.placeholder(0), b = notice.placeholder(1);
    EXPECT_FLOAT_EQ(a.size.width, 100);
    EXPECT_FLOAT_EQ(b.size.width, 150);
    EXPECT_GT(b.origin.x, a.maxX());
    EXPECT_EQ(notice.placeholder(2).size.width, 0);

    // Two lines of unequal length, left-aligned: in Arabic the short line hugs the right edge.
    auto shortLineStart = [&](bool rightToLeft) {
        // The language is set before the label is built, so that the layout follows its direction.
        engine->fonts().setLanguage(rightToLeft ? "ar" : "en", rightToLeft);
        Label l("_____ شروط الاستخدام وسياسة\n__", "Arial", 30, HAlign::Left);
        l.setPlaceholderWidths({40, 40});
        // The second placeholder is alone on the short line, so its left edge as a share of the
        // label's width tells which side the line hugs: close to 0 on the left, close to 1 on the
        // right.
        return l.placeholder(1).origin.x / l.contentSize().width;
    };
    EXPECT_LT(shortLineStart(false), 0.1f);
    EXPECT_GT(shortLineStart(true), 0.8f);
    engine->fonts().setLanguage("en", false);
}

TEST_F(LabelTest, AnOutlinedLabelIsWiderByItsOutlineOnEachSide) {
    Label plain("Foto", "Arial:bold", 32), outlined("Foto", "Arial:bold", 32);
    outlined.setOutline(4, {0x6b, 0x3a, 0x4a});
    // An outline of 4 adds 4 on the left and 4 on the right, hence 8; the tolerance of 2 allows
    // for rounding.
    EXPECT_NEAR(outlined.contentSize().width, plain.contentSize().width + 8, 2);
}

TEST(CatalogueTest, ReadsCompiledCataloguesAndRefusesDamagedOnes) {
    Catalogue german;
    std::string problem;
    ASSERT_TRUE(german.read(std::string(MOONPETAL_ASSET_DIR) + "/locale/de/moonpetal.mo", problem)) << problem;
    ASSERT_NE(german.find("Yes"), nullptr);
    EXPECT_EQ(*german.find("Yes"), "Ja");
    EXPECT_EQ(german.find("No such text"), nullptr);
    // In a compiled catalogue the entry with the empty key holds the header fields, which are read
    // through header() instead.
    EXPECT_EQ(german.find(""), nullptr) << "the header is not a text";
    EXPECT_EQ(german.header("Language"), "de");
    EXPECT_EQ(german.header("Nothing"), "");

    // One entry "a" -> "b", little endian; then cut short and with a wrong magic number.
    auto word = [](std::string& s, std::uint32_t v) {
        // Lowest byte first: 28 becomes 1C 00 00 00.
        for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
    };
    std::string mo;
    // The header is seven words: magic, revision, one entry, the two table offsets, and an empty
    // hash table's size and offset. It ends at byte 28, where the original's length and offset
    // stand (1, 44), followed at 36 by the translation's (1, 46). The text starts at 44, after
    // eleven words.
    for (std::uint32_t v : {0x950412deu, 0u, 1u, 28u, 36u, 0u, 0u, 1u, 44u, 1u, 46u}) word(mo, v);
    // The length is given because the text contains zero bytes; without it the string would end
    // after "a".
    mo += std::string("a\0b\0", 4);
    Catalogue small;
    ASSERT_TRUE(small.parse(mo, problem)) << problem;
    ASSERT_NE(small.find("a"), nullptr);
    EXPECT_EQ(*small.find("a"), "b");
    // Of 48 bytes 40 remain, which cuts off the translation's offset and the text.
    EXPECT_FALSE(small.parse(mo.substr(0, 40), problem));
    // A failed parse leaves the catalogue empty, without the entry read before.
    EXPECT_EQ(small.size(), 0u);
    EXPECT_FALSE(small.parse("not a catalogue at all", problem));
    std::string pointsOutside = mo;
    // Byte 41 is the second lowest of the offset at 40, so 0x27 adds 39 * 256 = 9984 to the 46
    // there.
    pointsOutside[41] = char(0x27);  // the translation's offset: 10030, past the end
    EXPECT_FALSE(small.parse(pointsOutside, problem));
}

TEST_F(LabelTest, HanCharactersTakeTheFormsOfTheLanguageInForce) {
    for (const auto& [language, family] :
         {std::pair<const char*, const char*>{"zh-cn", "Noto Sans CJK SC"}, {"ja", "Noto Sans CJK JP"}}) {
        engine->fonts().setLanguage(language, false);
        // Chinese and Japanese share this code point but draw it differently, so only the language
        // can decide between the two families.
        TTF_Font* font = engine->fonts().forCharacter("Arial", 30, U'直');
        ASSERT_NE(font, nullptr) << language;
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), family);
    }
    engine->fonts().setLanguage("en", false);
}

// Without a shaper (the page), Arabic letters still join: each takes the form its neighbours
// give it, vowel marks do not break a join, and lam with alef becomes one.
TEST(ArabicFormsTest, EachLetterTakesTheFormItsNeighboursGiveIt) {
    // Both sides are in reading order, first letter first. Lam with alef turns two letters into
    // one, so a result can be shorter than its source.
    const std::pair<std::u32string, std::u32string> kCases[] = {
        {U"سبا", U"\uFEB3\uFE92\uFE8E"},            // initial, medial, final
        {U"ال", U"\uFE8D\uFEDD"},                   // alef joins nothing after it
        {U"لا", U"\uFEFB"},                         // lam-alef alone
        {U"كلا", U"\uFEDB\uFEFC"},                  // lam-alef joined before
        {U"حسنًا", U"\uFEA3\uFEB4\uFEE8\u064B\uFE8E"},  // the mark passes, the join holds
        {U"ء", U"\uFE80"},                          // hamza never joins
        {U"OK 1", U"OK 1"},
    };
    // The tables are written as code points, while the function under test takes and returns
    // UTF-8.
    auto utf8 = [](const std::u32string& s) {
        std::string out;
        for (char32_t c : s) engine::appendUtf8(c, out);
        return out;
    };
    for (const auto& [text, forms] : kCases) EXPECT_EQ(engine::arabicPresentationForms(utf8(text)), utf8(forms));
}
