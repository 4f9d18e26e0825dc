/*
 * Asks a multiplication question before a way out of the game is taken. guard decides from the
 * settings whether to do nothing, go at once or open a gate with a question from nextQuestion. The
 * constructor gives the right number a button that closes the gate and then runs the way out, and
 * the four others one that only closes it. describeOpen finds the buttons again by the names given
 * there.
 */
#include "screens/parent_gate.h"

#include <algorithm>
#include <random>

#include "engine/geometry.h"
#include "game/settings.h"

namespace {
constexpr const char* kOpenSound = "pop up Window open.mp3";
constexpr const char* kCloseSound = "pop up Window close.mp3";
// Indexed by the factors, which run from 3 to 9; a larger factor would need more words.
constexpr const char* kNumberWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
constexpr engine::Colour kInk{86, 40, 96}, kAccent{216, 32, 117};
// Where things lie on the card (620 x 540), in its own points.
constexpr float kMiddle = 310, kNumbersY = 200, kNumberStep = 106;
constexpr engine::Vec2 kTitleAt{kMiddle, 450}, kQuestionAt{kMiddle, 350}, kCloseAt{560, 480};

// Starts from a fixed seed, so without a call to seedQuestions every run asks the same series.
std::mt19937_64 questions{1};

// Gives 0 to n - 1, and n must be above 0. The plain remainder keeps a seed's series the same
// everywhere, whereas the standard distributions differ between libraries.
int below(int n) { return int(questions() % std::uint64_t(n)); }
}  // namespace

void ParentGate::seedQuestions(std::uint64_t seed) { questions.seed(seed); }

ParentGate::Question ParentGate::nextQuestion() {
    const int a = 3 + below(7), b = 3 + below(7);  // three to nine
    Question q{std::string("Tap ") + kNumberWords[a] + " times " + kNumberWords[b], a * b, {}};
    // Near misses a guess or a slip would give, never the answer itself.
    std::vector<int> others;
    // Seven times three gives 28, 18, 24, 14, 10, 31, 11 and 32 beside the answer 21. The tightest
    // case is three times three: without repeats and the negative -1, it leaves 12, 6, 19 and 16,
    // just the four needed below.
    for (int n : {a * b + a, a * b - b, a * b + b, a * b - a, a + b, a * b + 10, a * b - 10, (a + 1) * (b + 1)})
        if (n > 0 && n != q.answer && std::find(others.begin(), others.end(), n) == others.end()) others.push_back(n);
    for (size_t i = others.size(); i > 1; --i) std::swap(others[i - 1], others[size_t(below(int(i)))]);
    const int answerAt = below(5);
    // With answerAt 2 the row is others[0], others[1], the answer, others[2], others[3].
    for (int i = 0, next = 0; i < 5; ++i) q.choices[size_t(i)] = i == answerAt ? q.answer : others[size_t(next++)];
    return q;
}

void ParentGate::guard(std::function<void()> wayOut) {
    const GameSettings& s = settings();
    if (!s.links) return;
    if (!s.parentGate) return wayOut();
    // With no running scene open returns null: no sound plays and the way out is not taken.
    if (open(std::make_unique<ParentGate>(nextQuestion(), std::move(wayOut)))) playEffect(kOpenSound);
}

ParentGate::ParentGate(Question question, std::function<void()> wayOut)
    : ModalCard("parentGate", "Gate_Card.png"), question_(std::move(question)) {
    addText("gateTitle", "For a grown-up", 38, kTitleAt, kAccent);
    addText("gateQuestion", question_.text, 46, kQuestionAt, kInk);
    for (int i = 0; i < 5; ++i) {
        const int number = question_.choices[size_t(i)];
        const std::string name = "gateChoices[" + std::to_string(i + 1) + "]";
        // Centres the row on the card: x runs 98, 204, 310, 416, 522.
        const engine::Vec2 at{kMiddle + float(i - 2) * kNumberStep, kNumbersY};
        // The five numbers all differ, so exactly one button carries the way out.
        if (number == question_.answer)
            addButton(name.c_str(), "Gate_Number.png", at, std::to_string(number), [this, wayOut] { closeThen(wayOut); });
        else
            addButton(name.c_str(), "Gate_Number.png", at, std::to_string(number), [this] { close(); });
    }
    addButton("gateClose", "Gate_Close.png", kCloseAt, "", [this] { close(); });
}

void ParentGate::close() {
    playEffect(kCloseSound);
    // Comes last because the gate may no longer exist afterwards.
    closeThen(nullptr);
}

void ParentGate::onKey(engine::KeyCode key) {
    // Other keys do nothing here, yet the card's listener still swallows them.
    if (key == engine::KeyCode::Back) close();
}

nlohmann::json ParentGate::describeOpen() {
    auto* gate = dynamic_cast<ParentGate*>(findOpen("parentGate"));
    if (!gate) return nullptr;
    nlohmann::json choices = nlohmann::json::array();
    nlohmann::json answer;
    for (int i = 0; i < 5; ++i) {
        const engine::Node* button = gate->card_->findChild("gateChoices[" + std::to_string(i + 1) + "]");
        const int number = gate->question_.choices[size_t(i)];
        choices.push_back({{"number", number}, {"at", gate->pointOf(button)}});
        if (number == gate->question_.answer) answer = gate->pointOf(button);
    }
    return {{"question", gate->question_.text},
            {"answer", answer},
            {"choices", choices},
            {"close", gate->pointOf(gate->card_->findChild("gateClose"))}};
}
