// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/input_script.h"
#include "support.h"

TEST(InputScript, ReadsEveryCommandAndIgnoresCommentsAndBlankLines) {
    ScriptError error{};
    auto commands = parseScript(
        "# a comment\n\nwait 2.5\ntap 10 20   # trailing\ndown 1 2\nmove 3 4\nup 5 6\ndrag 0 0 100 50 4\nback\n"
        "shot a.png\ndump state.json\n",
        error);
    ASSERT_TRUE(commands) << error.problem;
    ASSERT_EQ(commands->size(), 9u);
    EXPECT_EQ((*commands)[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_FLOAT_EQ((*commands)[0].numbers[0], 2.5f);
    EXPECT_EQ((*commands)[0].line, 3);
    EXPECT_EQ((*commands)[5].numbers.size(), 5u);
    EXPECT_EQ((*commands)[7].file, "a.png");
}

// Pad buttons come out as the same key codes as the keyboard, so pad a and key space cannot be
// told apart after parsing.
TEST(InputScript, KeysAndPadButtonsAreTheKeysTheWindowGives) {
    const std::pair<const char*, engine::KeyCode> cases[] = {
        {"key space", engine::KeyCode::Space}, {"key enter", engine::KeyCode::Enter},
        {"key tab", engine::KeyCode::Tab},     {"key left", engine::KeyCode::Left},
        {"key right", engine::KeyCode::Right}, {"key up", engine::KeyCode::Up},
        {"key down", engine::KeyCode::Down},   {"key escape", engine::KeyCode::Back},
        {"pad a", engine::KeyCode::Space},     {"pad b", engine::KeyCode::Back},
        {"pad start", engine::KeyCode::Start}, {"pad left", engine::KeyCode::Left},
        {"pad up", engine::KeyCode::Up},       {"pad down", engine::KeyCode::Down},
    };
    for (const auto& [text, key] : cases) {
        ScriptError error{};
        const auto commands = parseScript(std::string(text) + "\n", error);
        ASSERT_TRUE(commands && commands->size() == 1) << text << ": " << error.problem;
        EXPECT_EQ((*commands)[0].key, key) << text;
    }
}

TEST(InputScript, NamesTheLineAndTheProblemOfABrokenLine) {
    // The line is counted from 1, and mentions is a fragment of the message rather than its full
    // wording.
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    const Case cases[] = {
        {"wait 1\njump 3 4\n", 2, "unknown command"},
        {"tap 10\n", 1, "tap X Y"},
        {"tap 10 abc\n", 1, "not a number"},
        {"wait -1\n", 1, "from 0 to 86400"},
        {"wait 1\nwait 86401\n", 2, "from 0 to 86400"},
        {"wait 1e30\n", 1, "from 0 to 86400"},
        {"drag 0 0 1 1 3000000000\n", 1, "from 1 to 1000000"},
        {"wait 1\n\ndrag 0 0 1 1 2.5\n", 3, "whole number"},
        {"shot\n", 1, "shot FILE"},
        {"wait nan\n", 1, "not a number"},
        {"key\n", 1, "key space|enter"},
        {"key f1\n", 1, "\"f1\" is not one of space|enter|tab"},
        {"key space enter\n", 1, "expected"},
        {"pad x\n", 1, "is not one of a|b|start"},
        {"pad A\n", 1, "is not one of"},
    };
    for (const Case& c : cases) {
        // A new error for each case, so a line or message left from the case before cannot satisfy
        // the checks.
        ScriptError error{};
        EXPECT_FALSE(parseScript(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.problem.find(c.mentions), std::string::npos) << c.text << " -> " << error.problem;
    }
}
