// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "screens/modal_card.h"

// The parent gate: a multiplication a grown-up types on a number pad and confirms with the
// check mark, on a card that says where the way out leads. The right answer carries out the way
// out; a wrong one closes the card and keeps the gate shut for a while (10 s, doubling with each
// further wrong answer up to 5 minutes), during which a way out shows a calm card asking for a
// grown-up instead. The close button and the back key only close the card.
class ParentGate : public ModalCard {
public:
    struct Question {
        std::string text;  // digits and signs only, e.g. "7 × 3 = ?"
        int answer;        // always two digits
    };
    // Where a way out leads, as the card tells the grown-up.
    enum class Leads { GamePage, StorePage, WebPage, Share };

    // Every way out of the game comes here: nothing happens when a parent's settings close
    // the ways out, the way out is taken at once when the gate is off, else the gate asks.
    static void guard(Leads leads, std::function<void()> wayOut);
    // A new run: questions from a generator of their own (the same seed asks the same
    // questions), and no wrong answer held against it.
    static void seedQuestions(std::uint64_t seed);
    static Question nextQuestion();
    // How long the gate stays shut after this many wrong answers in a row.
    static double shutSeconds(int wrongAnswers);
    // The open gate, or the card asking for a grown-up, as state dumps show it, or null.
    static nlohmann::json describeOpen();

    ParentGate(Question question, Leads leads, std::function<void()> wayOut);

private:
    void onKey(engine::KeyCode key) override;
    void type(char digit);
    void confirm();
    void close();

    Question question_;
    Leads leads_;
    std::function<void()> wayOut_;
    std::string typed_;
    engine::Label* entry_ = nullptr;
};

// Shown instead of the gate while it is shut after a wrong answer.
class AskAGrownUp : public ModalCard {
public:
    AskAGrownUp();

private:
    void onKey(engine::KeyCode key) override;
    void close();
};
