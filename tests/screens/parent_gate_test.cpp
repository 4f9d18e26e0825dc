// SPDX-License-Identifier: GPL-3.0-or-later
// The parent gate before every way out of the game, played through touches and the dump.
#include "screens/parent_gate.h"

#include <fstream>
#include <random>
#include <regex>
#include <set>

#include "game/globals.h"
#include "platform/pages.h"
#include "screens/main_screen.h"
#include "support.h"

namespace {
// Checks the gate by touching a way out, reading the question, the answer and the key positions
// from the state dump, tapping those keys and then counting what the way out left in its record
// channel. The table of ways out drives the tests that treat them alike, and the fixture restarts
// the game whenever counts must begin at zero. Two tests go further: one drives the gate's static
// functions with random taps to estimate passes per hour, the other runs the built program from a
// script. The page addresses outlive a session, so they are set before the game starts and put
// back afterwards.
constexpr engine::Vec2 kSound{391, 383.2f}, kParental{115, 1001.6f};
// The program test passes no address on its command line and still expects this one, so it has to
// match the program's own default.
const std::string kGamePage = "https://moonpetal.org/glowparlour/";

// Each way out, how it is reached, the record that shows it was taken and what the card says.
struct WayOut {
    const char* name;
    bool inGuide;  // a link on the parental guide's card
    // The name under which the scene tree finds the button or link.
    const char* node;
    // The state's record list that grows when this way out is taken.
    const char* channel;
    // Compared word for word with the sentence on the card.
    const char* leads;
};
// The order matters: tests pick Rate as entry 0 and More apps as entry 2.
constexpr WayOut kWaysOut[] = {
    {"rate", false, "rateButton", "plugin_calls", "This opens the game's page in your browser."},
    {"share", false, "shareButton", "host_calls", "This shares the photo with another program."},
    {"more apps", false, "moreAppsButton", "urls", "This opens the game's page in your browser."},
    {"terms", true, "termsLink", "urls", "This opens a web page in your browser."},
    {"privacy", true, "privacyLink", "urls", "This opens a web page in your browser."},
};
}  // namespace

class ParentGateTest : public GameTest {
protected:
    void SetUp() override {
        // The second address is the store's review page. Left empty, it makes Rate lead to the
        // game's page, as the table expects.
        platform::pages::setPages(kGamePage, "");
        begin();
    }
    // The session ends first. The addresses are then put back, since a test may have replaced them
    // and they would carry over into the next one.
    void TearDown() override {
        GameTest::TearDown();
        platform::pages::setPages(kGamePage, "");
    }
    // Replaces the running session, so records, clicks and counts start from nothing. Tests call
    // it again after changing settings or addresses.
    void begin() {
        start("Main_Screen");
        waitUntil(2.1);
    }
    // Takes a new dump on each call and gives null while no gate is open.
    nlohmann::json gate() { return game->state()["parent_gate"]; }
    // The named node must exist and have a parent. The parent converts the middle of its box to
    // screen coordinates, which takes the squash into account.
    void tapNode(const std::string& name) {
        engine::Node* n = game->find(name);
        const engine::Rect box = n->boundingBox();
        const engine::Vec2 p =
            n->parent()->convertToWorldSpace({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        game->tap(p.x, p.y);
    }
    // Touches a way out, opening the guide first for its links.
    void reach(const WayOut& w) {
        if (w.inGuide) {
            game->tap(kParental.x, kParental.y);
            game->wait(0.6);
        }
        tapNode(w.node);
    }
    size_t taken(const WayOut& w) {
        size_t n = 0;
        // Banner calls share the plugin channel, so there only a review plugin's show call counts.
        // In the other channels each record counts. Making one side a std::string compares the
        // text, not the pointers.
        for (const auto& r : records(w.channel))
            n += w.channel != std::string("plugin_calls") || (r["plugin"] == "review" && r["call"] == "show");
        return n;
    }
    void type(const std::string& keys) {
        // A plus sign stands for the check mark, so "24+" taps 2, 4 and the mark. The gate is read
        // again for each key, and a key it does not offer gives no point and fails in tapDumped.
        for (char k : keys) tapDumped(*game, gate()["keys"][k == '+' ? "check" : std::string(1, k)]);
    }
    void answerWrong() { type(std::to_string(gate()["answer"].get<int>() % 10 + 10) + "+"); }
};

TEST_F(ParentGateTest, TheRightAnswerTakesEachWayOutAsWithoutTheGate) {
    for (const WayOut& w : kWaysOut) {
        SCOPED_TRACE(w.name);
        begin();
        reach(w);
        ASSERT_FALSE(gate().is_null()) << "the gate asks first";
        EXPECT_EQ(gate()["leads"], w.leads) << "the card says where it leads";
        EXPECT_TRUE(inputOn()) << "the gate itself holds nothing";
        // Counted after reach(), because opening the guide for its links has a click of its own.
        const int clicksBefore = plays("UI button.mp3");
        // Kept from before the first tap, because the last one closes the gate and its dump turns
        // null.
        const auto taps = gate()["taps"];
        ASSERT_EQ(taps.size(), 3u) << "two digits, then the check mark";
        for (size_t i = 0; i < taps.size(); ++i) {
            // Checked before each tap, the check mark included: typing the right digits alone must
            // not open the way.
            EXPECT_EQ(taken(w), 0u);
            tapDumped(*game, taps[i]);
            if (i == 0) {
                EXPECT_EQ(gate()["typed"], std::to_string(gate()["answer"].get<int>()).substr(0, 1));
            }
        }
        EXPECT_TRUE(gate().is_null());
        EXPECT_EQ(taken(w), 1u);
        EXPECT_EQ(plays("UI button.mp3"), clicksBefore + 1) << "the way out's own click";
        EXPECT_FALSE(inputOn()) << "the way out's own lock";
    }
}

TEST_F(ParentGateTest, AWrongAnswerShutsTheGateForLongerEachTimeAndTheRightOneOpensItAgain) {
    const WayOut& moreApps = kWaysOut[2];
    // 10 s, doubling, up to 5 minutes.
    const double expected[] = {0, 10, 20, 40, 80, 160, 300, 300};
    // Six wrong answers would double to 10 * 2^5 = 320 s, which the limit cuts to 300.
    for (int n = 0; n < 8; ++n) EXPECT_EQ(ParentGate::shutSeconds(n), expected[n]) << n;

    // No right answer comes between the two rounds, so the second wait is twice the first.
    for (double shut : {10.0, 20.0}) {
        SCOPED_TRACE(shut);
        reach(moreApps);
        answerWrong();
        EXPECT_TRUE(gate().is_null()) << "a wrong answer closes it";
        EXPECT_EQ(taken(moreApps), 0u);
        // Stops half a second early to knock while the gate is still shut. The 0.6 s at the end of
        // the round then carries past the end of the wait, which shows that knocking does not
        // lengthen it.
        game->wait(shut - 0.5);
        reach(moreApps);
        ASSERT_EQ(gate()["shut"], true) << "a calm card instead of the question";
        EXPECT_NE(ModalCard::findOpen("askAGrownUp"), nullptr) << "it asks for a grown-up";
        tapDumped(*game, gate()["close"]);
        EXPECT_TRUE(gate().is_null());
        game->wait(0.6);
    }
    reach(moreApps);
    ASSERT_TRUE(gate()["question"].is_string()) << "open again once the wait is over";
    type(std::to_string(gate()["answer"].get<int>()) + "+");
    EXPECT_EQ(taken(moreApps), 1u);
    game->wait(0.6);
    reach(moreApps);
    answerWrong();
    // Had the count gone on, a third wrong answer would mean 40 s, and the gate would still be
    // shut after 10.1.
    game->wait(10.1);
    reach(moreApps);
    EXPECT_TRUE(gate()["question"].is_string()) << "the right answer forgave the earlier wrong ones";
}

TEST_F(ParentGateTest, TheCloseButtonAndTheBackKeyOnlyCloseItAndAnExtraDigitIsWrong) {
    const WayOut& moreApps = kWaysOut[2];
    // Both ways of leaving run the same steps, each with one digit already typed.
    for (const auto& leave :
         std::vector<std::function<void()>>{[&] { tapDumped(*game, gate()["close"]); }, [&] { game->back(); }}) {
        reach(moreApps);
        type("1");
        leave();
        EXPECT_TRUE(gate().is_null());
        game->wait(0.6);
    }
    EXPECT_EQ(records("host_calls").size(), 0u) << "the back key went to the gate, not the quit question";
    reach(moreApps);
    ASSERT_TRUE(gate()["question"].is_string()) << "closing shuts nothing";
    // For an answer of 24 this types 245 and the check mark, so a right beginning must not be
    // enough.
    type(std::to_string(gate()["answer"].get<int>()) + "5+");
    EXPECT_EQ(taken(moreApps), 0u) << "the answer with a digit too many";
    game->tap(kSound.x, kSound.y);
    EXPECT_EQ(musicBG, 0) << "the title answers again";
}

TEST_F(ParentGateTest, WhileOpenNothingUnderItAnswers) {
    reach(kWaysOut[0]);
    const auto before = game->state();
    for (engine::Vec2 p : {kSound, engine::Vec2{541, 492}, kParental}) game->tap(p.x, p.y);
    game->engine().queueKeyReleased(engine::KeyCode::M);
    // Longer than the second Play needs to leave the title, so a tap that reached it would show in
    // the scene.
    game->wait(1.5);
    EXPECT_EQ(musicBG, 1);
    EXPECT_EQ(scene(), "Main_Screen");
    EXPECT_FALSE(dynamic_cast<Main_Screen*>(game->screen())->parentalPopup->visible());
    EXPECT_EQ(gate()["question"], before["parent_gate"]["question"]);
}

TEST_F(ParentGateTest, QuestionsAreTwoDigitMultiplicationsInDigitsAndSigns) {
    ParentGate::seedQuestions(99);
    std::set<std::string> asked;
    // The sign between the factors is the multiplication sign, not the letter x. The two groups
    // capture the factors, so the answer can be worked out independently.
    const std::regex form("([3-9]) \u00d7 ([3-9]) = \\?");
    for (int i = 0; i < 200; ++i) {
        const ParentGate::Question q = ParentGate::nextQuestion();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(q.text, m, form)) << q.text;
        EXPECT_EQ(q.answer, std::stoi(m[1]) * std::stoi(m[2])) << q.text;
        EXPECT_GE(q.answer, 10) << q.text;
        asked.insert(q.text);
    }
    // Seven by seven ordered pairs make 49, with 3 x 4 and 4 x 3 counted apart. Only 3 x 3 = 9 has
    // a single digit and is left out.
    EXPECT_EQ(asked.size(), 48u) << "every pair of 3 to 9 but 3 x 3";
    ParentGate::seedQuestions(99);
    const auto first = ParentGate::nextQuestion();
    ParentGate::seedQuestions(99);
    EXPECT_EQ(ParentGate::nextQuestion().text, first.text) << "the same seed asks the same";
}

TEST_F(ParentGateTest, WithTheLinksOffTheWaysOutAreDimmedAndDoNothing) {
    // SetUp has already started a game with the links on. The change takes effect with the begin()
    // inside the loop.
    gameSettings.links = false;
    for (const WayOut& w : kWaysOut) {
        begin();
        const int clicks = plays("UI button.mp3");
        reach(w);
        EXPECT_LT(game->find(w.node)->opacity(), 255) << w.name;
        EXPECT_TRUE(gate().is_null()) << w.name;
        EXPECT_EQ(taken(w), 0u) << w.name;
        // The links inside the guide can be reached only by opening it, which clicks once. A
        // dimmed button or link adds nothing.
        EXPECT_EQ(plays("UI button.mp3"), clicks + (w.inGuide ? 1 : 0)) << w.name << ": only the guide's own click";
    }
    EXPECT_EQ(game->find("soundButton")->opacity(), 255);
}

TEST_F(ParentGateTest, RateAndMoreAppsLeadToThePagesThereAreAndAreDimmedWithoutOne) {
    // A store's review page: Rate says so and goes there; More apps still opens the game's page.
    platform::pages::setPages(kGamePage, "https://store.example/review/moonpetal");
    begin();
    reach(kWaysOut[0]);
    EXPECT_EQ(gate()["leads"], "This opens the store page in your browser.");
    type(std::to_string(gate()["answer"].get<int>()) + "+");
    ASSERT_EQ(records("urls").size(), 1u);
    EXPECT_EQ(records("urls")[0]["url"], "https://store.example/review/moonpetal");

    platform::pages::setPages("", "");
    begin();
    for (const WayOut& w : {kWaysOut[0], kWaysOut[2]}) {
        EXPECT_LT(game->find(w.node)->opacity(), 255) << w.name;
        reach(w);
        EXPECT_TRUE(gate().is_null()) << w.name;
        // Outlasts the one-second lock that Rate sets when it works, so a quiet More apps cannot
        // be put down to a dropped touch.
        game->wait(1.1);
    }
    EXPECT_TRUE(records("urls").empty());
    EXPECT_EQ(game->find("shareButton")->opacity(), 255) << "sharing needs no page";
}

// A child tapping anywhere at random, fast, while the gate is open: how often does it get
// through in an hour? The taps while the card is open are played; the time the gate then
// stays shut is added from its own schedule, as the child waits for it.
TEST_F(ParentGateTest, ARandomTapperGetsThroughLessThanOnceAnHour) {
    constexpr long kTaps = 100000;
    constexpr double kTapsPerSecond = 5;  // a restless child, faster than most
    // A fixed seed repeats the same taps, so the measured rate does not change from run to run.
    std::mt19937 random(2027);
    std::uniform_real_distribution<float> x(0, 768), y(0, 1024);
    long taps = 0, passes = 0, attempts = 0;
    int wrongInARow = 0;
    double seconds = 0;
    for (std::uint64_t seed = 1; taps < kTaps; ++seed) {
        ParentGate::seedQuestions(seed);  // a new question, and the shut wait counted below instead
        bool passed = false;
        // The callback runs when the right answer is given. It writes to a local of this round,
        // which is why the loop below taps until the card has closed.
        ParentGate::guard(ParentGate::Leads::GamePage, [&] { passed = true; });
        ASSERT_NE(ModalCard::findOpen("parentGate"), nullptr);
        ++attempts;
        while (ModalCard::findOpen("parentGate")) {
            game->tap(x(random), y(random));
            ++taps;
        }
        passes += passed;
        // Knocking again tells a wrong answer, which shut the gate, from the close button.
        ParentGate::guard(ParentGate::Leads::GamePage, [] {});
        if (ModalCard::findOpen("askAGrownUp")) {
            // Counts up before asking for the wait: three wrong answers in a row add 10 + 20 + 40
            // = 70 s. A pass sets the count back to zero, and leaving by the close button keeps
            // it.
            seconds += ParentGate::shutSeconds(++wrongInARow);
            game->back();
        } else if (passed) {
            wrongInARow = 0;
        }
        game->back();  // the gate that opened instead, if any
        ASSERT_EQ(game->state()["parent_gate"], nullptr);
    }
    // The taps alone make at least 100000 / 5 = 20000 s, about five and a half hours, before the
    // shut times are added.
    seconds += double(taps) / kTapsPerSecond;
    const double perHour = double(passes) / (seconds / 3600);
    std::printf("random tapper: %ld taps, %ld gates, %ld passes, %.1f h: %.3f passes an hour\n", taps, attempts, passes,
                seconds / 3600, perHour);
    EXPECT_LE(perHour, 1.0);
}

TEST(ParentGateProgram, TheSameScriptMeetsTheSameQuestionAndPassesIt) {
    TempFolder temp;
    auto play = [&](const std::string& taps) {
        // The stream is a temporary, so the script is written out and closed at the end of this
        // statement, before the program reads it. The fixed tap is on More apps, and the extra
        // taps go between it and the dump.
        std::ofstream(temp.path() / "gate.script") << "wait 2.1\ntap 692 963.6\n" << taps << "dump gate.json\n";
        // Changing into the temporary folder first puts the script, the dump, the output and both
        // relative folders there. Removing DISPLAY shows that the run needs no screen.
        const std::string command = "cd '" + temp.path().string() + "' && env -u DISPLAY '" + MOONPETAL_PROGRAM +
                                    "' --headless --mute --script gate.script --writable-dir w --pictures-dir p" +
                                    " > out.txt 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return nlohmann::json::parse(std::ifstream(temp.path() / "gate.json"));
    };
    const auto asked = play("");
    ASSERT_FALSE(asked["parent_gate"].is_null());
    // A second process with the same script must dump the same question, which lets the third run
    // replay key positions learnt from the first.
    EXPECT_EQ(play("")["parent_gate"], asked["parent_gate"]);
    std::string taps;
    for (const auto& at : asked["parent_gate"]["taps"]) taps += "tap " + at[0].dump() + " " + at[1].dump() + "\n";
    const auto passed = play(taps);
    EXPECT_TRUE(passed["parent_gate"].is_null());
    ASSERT_EQ(passed["urls"].size(), 1u);
    EXPECT_EQ(passed["urls"][0]["url"], kGamePage);
}
