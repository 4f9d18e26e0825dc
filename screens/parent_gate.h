#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "screens/modal_card.h"

// The parent gate: a question a reading adult answers and a young child cannot guess, with
// five numbers to choose from and a close button. The right number carries out the way out
// it guards; a wrong one, the close button or the back key only close the gate.
class ParentGate : public ModalCard {
public:
    struct Question {
        std::string text;  // in words, e.g. "Tap seven times three"
        int answer;
        std::array<int, 5> choices;  // the answer among four others, in the order shown
    };

    // Every way out of the game comes here: nothing happens when a parent's settings close
    // the ways out, the way out is taken at once when the gate is off, else the gate asks.
    static void guard(std::function<void()> wayOut);
    // Questions come from a generator of their own; the same seed asks the same questions.
    static void seedQuestions(std::uint64_t seed);
    static Question nextQuestion();
    // The open gate as state dumps show it (its question, where its right answer and every
    // choice and the close button are on screen), or null.
    static nlohmann::json describeOpen();

    ParentGate(Question question, std::function<void()> wayOut);

private:
    void onKey(engine::KeyCode key) override;
    void close();

    Question question_;
};
