// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/in_game_dialogs.h"

#include "engine/engine.h"
#include "game/translation.h"

namespace {
constexpr const char* kName = "dialog";
constexpr const char* kClick = "UI button.mp3";
constexpr engine::Colour kInk{86, 40, 96};
// On the card (580 x 380), in its own points.
constexpr engine::Vec2 kTextAt{290, 245}, kYesAt{170, 105}, kNoAt{410, 105}, kOkAt{290, 105};
constexpr int kTextSize = 38, kTextWidth = 470;
constexpr int kTextRoom = 180;  // high, around kTextAt: clear of the buttons and the card's edge

// One card: the text and its answers, each a button and the key that also gives it.
class DialogCard : public ModalCard {
public:
    struct Answer {
        const char* name;
        const char* picture;
        const char* text;
        engine::Vec2 at;
        bool yes;
    };

    DialogCard(const char* kind, const std::string& text, std::vector<Answer> answers,
               std::function<void(bool yes)> answered)
        : ModalCard(kName, "Dialog_Card.png"),
          kind_(kind),
          text_(tr(text)),
          answers_(std::move(answers)),
          answered_(std::move(answered)) {
        addText("dialogText", text_, kTextSize, kTextAt, kInk, kTextWidth)->setFitHeight(kTextRoom);
        for (const Answer& a : answers_) addButton(a.name, a.picture, a.at, tr(a.text), [this, a] { answer(a.yes); });
    }

    // The buttons by their English words, which stay the same in every language.
    nlohmann::json describe() const {
        nlohmann::json buttons = nlohmann::json::object();
        for (const Answer& a : answers_) buttons[a.text] = pointOf(card_->findChild(a.name));
        return {{"kind", kind_}, {"text", text_}, {"buttons", buttons}};
    }

private:
    void answer(bool yes) {
        playEffect(kClick);
        // Copied out of the member so that the closure does not reach into the card, which is
        // closing when it runs.
        auto answered = answered_;
        closeThen([answered, yes] {
            if (answered) answered(yes);
        });
    }
    void onKey(engine::KeyCode key) override {
        // A notice has only its OK, which both keys press.
        if (key == engine::KeyCode::Enter)
            answer(true);
        else if (key == engine::KeyCode::Back)
            answer(answers_.size() == 1);
    }

    // Only the pointer is kept, so the text must outlive the card; both callers pass literals.
    const char* kind_;
    std::string text_;
    std::vector<Answer> answers_;
    std::function<void(bool yes)> answered_;
};
}  // namespace

InGameDialogs& InGameDialogs::instance() {
    static InGameDialogs dialogs;
    return dialogs;
}

void InGameDialogs::ask(const std::string& question, std::function<void(bool yes)> answered) {
    auto card = std::make_unique<DialogCard>(
        "question", question,
        std::vector<DialogCard::Answer>{{"dialogYes", "Dialog_Yes.png", "Yes", kYesAt, true},
                                        {"dialogNo", "Dialog_No.png", "No", kNoAt, false}},
        answered);
    // A card that could not be opened counts as a no at once, so the caller still gets a reply.
    // That is why answered is copied into the card above and not moved.
    if (!ModalCard::open(std::move(card)) && answered) answered(false);
}

void InGameDialogs::tell(const std::string& message) {
    // A notice has no callback; answer tests for that before calling.
    ModalCard::open(std::make_unique<DialogCard>(
        "notice", message, std::vector<DialogCard::Answer>{{"dialogOk", "Dialog_Yes.png", "OK", kOkAt, true}},
        nullptr));
}

nlohmann::json InGameDialogs::describeOpen() {
    // The cast gives null both when no card is open and when the one found is of another type; the
    // result is then a null JSON value.
    auto* card = dynamic_cast<DialogCard*>(ModalCard::findOpen(kName));
    return card ? card->describe() : nlohmann::json();
}
