// The parent gate before every way out of the game, played through touches and the dump.
#include "screens/parent_gate.h"

#include <fstream>
#include <regex>
#include <set>

#include "game/globals.h"
#include "screens/main_screen.h"
#include "support.h"

namespace {
// Screen positions after the 0.8 squash about y 512, so 351 in the layout gives 383.2.
constexpr engine::Vec2 kSound{391, 383.2f}, kParental{115, 1001.6f};

// Each way out, how it is reached, and the record that shows it was taken.
struct WayOut {
    // Used for the trace and the failure messages.
    const char* name;
    bool inGuide;  // a link on the parental guide's card
    const char* node;
    // The name of the record list in which a successful exit leaves its entry.
    const char* channel;
};
// The order matters to tests that pick a row by index: 0 is rate and 2 is more apps, neither of
// which needs the guide opened first.
constexpr WayOut kWaysOut[] = {
    {"rate", false, "rateButton", "plugin_calls"},  {"share", false, "shareButton", "host_calls"},
    {"more apps", false, "moreAppsButton", "urls"}, {"terms", true, "termsLink", "urls"},
    {"privacy", true, "privacyLink", "urls"},
};

// Gives -1 for a word outside zero to nine, which then fails the checks on the product and on the
// smallest factor.
int numberWord(const std::string& word) {
    static const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    for (int i = 0; i < 10; ++i)
        if (word == words[i]) return i;
    return -1;
}
}  // namespace

// Unlike the other title tests, this fixture leaves the gate switched on. A way out is touched
// with reach, the open gate is read from the dump for its question and button positions, and taken
// then counts what really left the game.
class ParentGateTest : public GameTest {
protected:
    void SetUp() override {
        start("Main_Screen");
        waitUntil(2.1);
    }
    nlohmann::json gate() { return game->state()["parent_gate"]; }
    // Where the middle of a node shows on screen.
    engine::Vec2 onScreen(const std::string& name) {
        engine::Node* n = game->find(name);
        const engine::Rect box = n->boundingBox();
        return n->parent()->convertToWorldSpace(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }
    void tapNode(const std::string& name) {
        const engine::Vec2 p = onScreen(name);
        game->tap(p.x, p.y);
    }
    // Touches a way out, opening the guide first for its links.
    void reach(const WayOut& w) {
        // Opening the guide plays a click and locks input for a moment; the 0.6 s wait lets the
        // tap on the link through.
        if (w.inGuide) {
            game->tap(kParental.x, kParental.y);
            game->wait(0.6);
        }
        tapNode(w.node);
    }
    // The plugin list also holds banner calls, so there only a call to show the review counts. The
    // channel is compared with a std::string to match the text and not the address of the literal.
    size_t taken(const WayOut& w) {
        size_t n = 0;
        for (const auto& r : records(w.channel))
            n += w.channel != std::string("plugin_calls") || (r["plugin"] == "review" && r["call"] == "show");
        return n;
    }
};

TEST_F(ParentGateTest, TheRightAnswerTakesEachWayOutAsWithoutTheGate) {
    for (const WayOut& w : kWaysOut) {
        SCOPED_TRACE(w.name);
        // Begins each way out on a fresh title, with empty records and no guide left open, so the
        // counts of 0 and 1 stand for this exit alone.
        start("Main_Screen");
        waitUntil(2.1);
        reach(w);
        ASSERT_FALSE(gate().is_null()) << "the gate asks first";
        EXPECT_EQ(taken(w), 0u);
        EXPECT_TRUE(inputOn()) << "the gate itself holds nothing";
        // Taken after the gate has opened, so the click of the guide is already in the number for
        // the two links.
        const int clicksBefore = plays("UI button.mp3");
        tapDumped(*game, gate()["answer"]);
        EXPECT_TRUE(gate().is_null());
        EXPECT_EQ(taken(w), 1u);
        EXPECT_EQ(plays("UI button.mp3"), clicksBefore + 1) << "the way out's own click";
        // The exit behaves as if its button had been pressed just now: the lock starts with the
        // right answer, not with the first touch.
        EXPECT_FALSE(inputOn()) << "the way out's own lock";
    }
}

TEST_F(ParentGateTest, AWrongAnswerTheCloseButtonAndTheBackKeyOnlyCloseIt) {
    const WayOut& moreApps = kWaysOut[2];
    // Three ways to leave without passing: the first choice whose position differs from the
    // answer's, the close button, and the back key.
    const std::function<void()> leave[] = {
        [&] {
            // One copy serves both the list and the answer, so the two positions compared come
            // from the same question.
            const auto open = gate();
            for (const auto& c : open["choices"])
                if (c["at"] != open["answer"]) return tapDumped(*game, c["at"]);
        },
        [&] { tapDumped(*game, gate()["close"]); },
        [&] { game->back(); },
    };
    for (const auto& way : leave) {
        reach(moreApps);
        ASSERT_FALSE(gate().is_null());
        way();
        EXPECT_TRUE(gate().is_null());
        EXPECT_EQ(taken(moreApps), 0u);
        // Gives a lock time to run out before the next round touches the same button.
        game->wait(0.6);
    }
    // The quit question would have been recorded as a host call.
    EXPECT_EQ(records("host_calls").size(), 0u) << "the back key went to the gate, not the quit question";
    game->tap(kSound.x, kSound.y);
    EXPECT_EQ(musicBG, 0) << "the title answers again";
}

TEST_F(ParentGateTest, WhileOpenNothingUnderItAnswers) {
    reach(kWaysOut[0]);
    // Kept to show later that the question is still the same, meaning that the gate was neither
    // closed nor opened anew by the touches.
    const auto before = game->state();
    // These are the sound switch, play and the parental guide; each would leave a trace that is
    // checked below.
    for (engine::Vec2 p : {kSound, engine::Vec2{541, 492}, kParental}) game->tap(p.x, p.y);
    game->engine().queueKeyReleased(engine::KeyCode::M);
    // Play would change the scene after 1.0 s, so the wait has to be longer than that.
    game->wait(1.5);
    EXPECT_EQ(musicBG, 1);
    EXPECT_EQ(scene(), "Main_Screen");
    EXPECT_FALSE(dynamic_cast<Main_Screen*>(game->screen())->parentalPopup->visible());
    EXPECT_EQ(gate()["question"], before["parent_gate"]["question"]);
}

TEST_F(ParentGateTest, QuestionsAreMultiplicationsInWordsWithTheAnswerOnceAmongFive) {
    ParentGate::seedQuestions(99);
    std::set<std::string> asked;
    const std::regex form("Tap ([a-z]+) times ([a-z]+)");
    for (int i = 0; i < 40; ++i) {
        // Must be a named variable: the match holds iterators into its text, which has to live as
        // long as m is used.
        const ParentGate::Question q = ParentGate::nextQuestion();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(q.text, m, form)) << q.text;
        // "Tap three times four" must carry the answer 12.
        EXPECT_EQ(q.answer, numberWord(m[1]) * numberWord(m[2])) << q.text;
        EXPECT_GE(numberWord(m[1]), 3);
        EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1) << q.text;
        // A set drops duplicates, so a size of five means five different numbers to choose from.
        EXPECT_EQ(std::set<int>(q.choices.begin(), q.choices.end()).size(), 5u) << q.text;
        asked.insert(q.text);
    }
    // Repeats are allowed among the 40 draws, as there are few pairs of one-digit factors; more
    // than 15 distinct ones show that the question does change.
    EXPECT_GT(asked.size(), 15u) << "a new question each time";
    // Seeding starts the sequence over, so the first question after each seeding can be compared.
    ParentGate::seedQuestions(99);
    const auto first = ParentGate::nextQuestion();
    ParentGate::seedQuestions(99);
    EXPECT_EQ(ParentGate::nextQuestion().text, first.text) << "the same seed asks the same";
}

TEST_F(ParentGateTest, WithTheLinksOffTheWaysOutAreDimmedAndDoNothing) {
    // Set before the title starts, because the dimming is part of how the screen looks.
    gameSettings.links = false;
    for (const WayOut& w : kWaysOut) {
        start("Main_Screen");
        waitUntil(2.1);
        // Counted before reach, so opening the guide adds one for its two links, while the dimmed
        // buttons and links add nothing.
        const int clicks = plays("UI button.mp3");
        reach(w);
        EXPECT_LT(game->find(w.node)->opacity(), 255) << w.name;
        EXPECT_TRUE(gate().is_null()) << w.name;
        EXPECT_EQ(taken(w), 0u) << w.name;
        EXPECT_EQ(plays("UI button.mp3"), clicks + (w.inGuide ? 1 : 0)) << w.name << ": only the guide's own click";
    }
    // The switch does not lead out of the game and keeps its full opacity.
    EXPECT_EQ(game->find("soundButton")->opacity(), 255);
}

// Runs the real program as a separate process, so nothing seeded or set by other tests in this one
// can make the questions agree.
TEST(ParentGateProgram, TheSameScriptMeetsTheSameQuestionAndPassesIt) {
    TempFolder temp;
    auto play = [&](const std::string& taps) {
        // The stream is a temporary and closes at the end of this statement, so the script is
        // completely written before the program reads it. The tap at 692, 963.6 presses more apps.
        std::ofstream(temp.path() / "gate.script") << "wait 2.1\ntap 692 963.6\n" << taps << "dump gate.json\n";
        // Changing into the temporary folder makes the relative script, dump and output paths land
        // there. DISPLAY is removed so that the run cannot lean on a screen being present.
        const std::string command = "cd '" + temp.path().string() + "' && env -u DISPLAY '" + MOONPETAL_PROGRAM +
                                    "' --headless --mute --script gate.script --writable-dir w --pictures-dir p" +
                                    " > out.txt 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return nlohmann::json::parse(std::ifstream(temp.path() / "gate.json"));
    };
    const auto asked = play("");
    ASSERT_FALSE(asked["parent_gate"].is_null());
    EXPECT_EQ(play("")["parent_gate"], asked["parent_gate"]);
    const auto& answer = asked["parent_gate"]["answer"];
    // The answer is a pair of coordinates taken from the first run's dump. Tapping there works
    // only because this run meets the same question with its choices in the same places.
    const auto passed = play("tap " + answer[0].dump() + " " + answer[1].dump() + "\n");
    EXPECT_TRUE(passed["parent_gate"].is_null());
    ASSERT_EQ(passed["urls"].size(), 1u);
    EXPECT_EQ(passed["urls"][0]["url"], pages::kMakerPage);
}
