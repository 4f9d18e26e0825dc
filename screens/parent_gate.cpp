// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/parent_gate.h"

#include <algorithm>
#include <array>
#include <random>

#include "engine/engine.h"
#include "game/settings.h"
#include "game/translation.h"

namespace {
// Decides whether a way out runs at once, waits for an answer or is turned away for a while. guard
// chooses the card; on the gate, type gathers digits and confirm compares them with the answer,
// then either clears the lock and runs the way out or lengthens the wait. The lock and the
// question generator belong to no card, so wrong answers are remembered after a card closes, until
// a right answer or seedQuestions clears them.
constexpr const char* kOpenSound = "pop up Window open.mp3";
constexpr const char* kCloseSound = "pop up Window close.mp3";
constexpr engine::Colour kInk{86, 40, 96}, kAccent{216, 32, 117};

// The number pad, in the card's own points (620 x 800): a phone's layout, the check mark
// beside the 0.
struct Key {
    const char* name;
    char digit;  // 0: the check mark
    engine::Vec2 at;
};
// Lower rows have smaller y: the 6 stands at (210 + 200, 380 - 100) = (410, 280), and the 0 at
// (310, 80).
constexpr float kLeft = 210, kStep = 100, kTopRow = 380;
constexpr std::array<Key, 11> kPad = {{
    {"gateKey1", '1', {kLeft, kTopRow}},
    {"gateKey2", '2', {kLeft + kStep, kTopRow}},
    {"gateKey3", '3', {kLeft + 2 * kStep, kTopRow}},
    {"gateKey4", '4', {kLeft, kTopRow - kStep}},
    {"gateKey5", '5', {kLeft + kStep, kTopRow - kStep}},
    {"gateKey6", '6', {kLeft + 2 * kStep, kTopRow - kStep}},
    {"gateKey7", '7', {kLeft, kTopRow - 2 * kStep}},
    {"gateKey8", '8', {kLeft + kStep, kTopRow - 2 * kStep}},
    {"gateKey9", '9', {kLeft + 2 * kStep, kTopRow - 2 * kStep}},
    {"gateKey0", '0', {kLeft + kStep, kTopRow - 3 * kStep}},
    {"gateCheck", 0, {kLeft + 2 * kStep, kTopRow - 3 * kStep}},
}};
constexpr size_t kLongestEntry = 3;  // one digit more than any answer, so a slip reads as wrong
constexpr float kMiddle = 310;
constexpr engine::Vec2 kTitleAt{kMiddle, 735}, kQuestionAt{kMiddle, 655}, kEntryAt{kMiddle, 580}, kHintAt{kMiddle, 528},
    kLeadsAt{kMiddle, 462}, kCloseAt{560, 740};

// What the card says the way out does.
std::string leadsText(ParentGate::Leads leads) {
    switch (leads) {
        case ParentGate::Leads::GamePage: return tr("This opens the game's page in your browser.");
        case ParentGate::Leads::StorePage: return tr("This opens the store page in your browser.");
        case ParentGate::Leads::WebPage: return tr("This opens a web page in your browser.");
        case ParentGate::Leads::Share: return tr("This shares the photo with another program.");
    }
    return {};
}

// The card that asks for a grown-up, in the dialog card's own points (580 x 380).
constexpr engine::Vec2 kAskAt{290, 250}, kAgainAt{290, 160}, kAskCloseAt{525, 320};

// The first wait, doubled after each further wrong answer up to the longest.
constexpr double kFirstShut = 10, kLongestShut = 300;

// Until seedQuestions is called, each run of the program asks the same questions in the same
// order.
std::mt19937_64 questions{1};
// Shared by all gates. The gate is shut while the clock is before shutUntil.
struct {
    int wrongAnswers = 0;
    double shutUntil = 0;  // on the engine's clock
} lock;

// Gives 0 to n - 1; n must be positive. The plain remainder keeps a seed's questions the same on
// every platform, which the standard library's distributions do not promise.
int below(int n) { return int(questions() % std::uint64_t(n)); }
double now() { return engine::Engine::require().time(); }
}  // namespace

void ParentGate::seedQuestions(std::uint64_t seed) {
    questions.seed(seed);
    lock = {};
}

ParentGate::Question ParentGate::nextQuestion() {
    for (;;) {
        const int a = 3 + below(7), b = 3 + below(7);  // three to nine
        // Only 3 x 3 = 9 is drawn again, so answers run from 3 x 4 = 12 to 9 x 9 = 81.
        if (a * b < 10) continue;                      // two digits to type, always
        return {std::to_string(a) + " \u00d7 " + std::to_string(b) + " = ?", a * b};
    }
}

double ParentGate::shutSeconds(int wrongAnswers) {
    if (wrongAnswers <= 0) return 0;
    double seconds = kFirstShut;
    // Gives 10, 20, 40, 80 and 160 for one to five wrong answers; the sixth reaches 320 and is cut
    // to 300 below. Stopping at the limit also keeps a large count from looping on.
    for (int i = 1; i < wrongAnswers && seconds < kLongestShut; ++i) seconds *= 2;
    return std::min(seconds, kLongestShut);
}

void ParentGate::guard(Leads leads, std::function<void()> wayOut) {
    const GameSettings& s = settings();
    // Tested before the gate setting, so closed links stay closed even with the gate off.
    if (!s.links) return;
    if (!s.parentGate) return wayOut();
    // One card at a time: a second request while either card is open is dropped, along with its
    // way out.
    if (findOpen("parentGate") || findOpen("askAGrownUp")) return;
    // A question is drawn only when the gate will ask it, so requests during the wait do not move
    // the generator on.
    const bool shut = now() < lock.shutUntil;
    const bool opened = shut ? open(std::make_unique<AskAGrownUp>()) != nullptr
                             : open(std::make_unique<ParentGate>(nextQuestion(), leads, std::move(wayOut))) != nullptr;
    // Without a running scene no card opens, and no sound is played.
    if (opened) playEffect(kOpenSound);
}

ParentGate::ParentGate(Question question, Leads leads, std::function<void()> wayOut)
    : ModalCard("parentGate", "Gate_Card.png"),
      question_(std::move(question)),
      leads_(leads),
      wayOut_(std::move(wayOut)) {
    addText("gateTitle", tr("For grown-ups"), 40, kTitleAt, kAccent);
    // Reads the member, since the parameter's text has been moved into it.
    addText("gateQuestion", question_.text, 60, kQuestionAt, kInk);
    entry_ = addText("gateEntry", "", 56, kEntryAt, kAccent);
    addText("gateHint", tr("Type the answer, then tap ✓."), 28, kHintAt, kInk, 540);
    addText("gateLeads", leadsText(leads_), 26, kLeadsAt, kInk, 520);
    for (const Key& k : kPad) {
        // The 0 key holds the character '0', which is not zero, so only the check mark takes the
        // other branch.
        if (k.digit)
            addButton(k.name, "Gate_Number.png", k.at, std::string(1, k.digit), [this, d = k.digit] { type(d); });
        else
            addButton(k.name, "Gate_Check.png", k.at, "", [this] { confirm(); });
    }
    addButton("gateClose", "Gate_Close.png", kCloseAt, "", [this] { close(); });
}

void ParentGate::type(char digit) {
    // Further digits are ignored once three are typed. No key takes one back; closing the card and
    // asking again starts a new entry.
    if (typed_.size() >= kLongestEntry) return;
    typed_ += digit;
    entry_->setText(typed_);
}

void ParentGate::confirm() {
    // Compared as text, so "056" does not pass for 56, and an empty entry counts as a wrong
    // answer.
    if (typed_ == std::to_string(question_.answer)) {
        lock = {};
        return closeThen(wayOut_);
    }
    // Counted before the wait is worked out, so the first wrong answer gives shutSeconds(1) = 10.
    ++lock.wrongAnswers;
    lock.shutUntil = now() + shutSeconds(lock.wrongAnswers);
    close();
}

// Leaves the lock alone, so closing without an answer costs nothing.
void ParentGate::close() {
    playEffect(kCloseSound);
    closeThen(nullptr);
}

void ParentGate::onKey(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) close();
}

// The card has no timer: it stays until closed, even when the wait has run out.
AskAGrownUp::AskAGrownUp() : ModalCard("askAGrownUp", "Dialog_Card.png") {
    addText("askText", tr("Please ask a grown-up."), 44, kAskAt, kAccent, 500);
    addText("againText", tr("The grown-ups' door opens again in a little while."), 30, kAgainAt, kInk, 480);
    addButton("askClose", "Gate_Close.png", kAskCloseAt, "", [this] { close(); });
}

void AskAGrownUp::close() {
    playEffect(kCloseSound);
    closeThen(nullptr);
}

void AskAGrownUp::onKey(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) close();
}

nlohmann::json ParentGate::describeOpen() {
    if (auto* ask = findOpen("askAGrownUp"))
        return {{"shut", true},
                {"seconds_left", std::max(0.0, lock.shutUntil - now())},
                {"close", ask->pointOf("askClose")}};
    auto* gate = dynamic_cast<ParentGate*>(findOpen("parentGate"));
    if (!gate) return nullptr;
    nlohmann::json keys = nlohmann::json::object();
    for (const Key& k : kPad) keys[k.digit ? std::string(1, k.digit) : "check"] = gate->pointOf(k.name);
    // Where to tap, in order, to pass: each digit of the answer, then the check mark.
    nlohmann::json taps = nlohmann::json::array();
    // An answer of 56 gives the points of 5, 6 and the check mark.
    for (char digit : std::to_string(gate->question_.answer)) taps.push_back(keys[std::string(1, digit)]);
    taps.push_back(keys["check"]);
    return {{"question", gate->question_.text},
            {"answer", gate->question_.answer},
            {"typed", gate->typed_},
            {"leads", leadsText(gate->leads_)},
            {"keys", keys},
            {"taps", taps},
            {"close", gate->pointOf("gateClose")}};
}
