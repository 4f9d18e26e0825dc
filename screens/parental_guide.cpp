// The title screen's parental guide: its opening label, the popup with the privacy notice,
// the two links and the close button.
#include <array>

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "game/globals.h"
#include "game/settings.h"
#include "screens/main_screen.h"
#include "screens/parent_gate.h"

using namespace engine::act;

namespace {
constexpr const char* kClick = "UI button.mp3";
constexpr engine::Vec2 kPopupParked{10000, 10000};
constexpr const char* kNotice =
    "Kitebloom respects the privacy of its users and is committed to protecting the user\u2019s information,be it "
    "your or your children\u2019s. We believe that you have right to know our practices. For more information please "
    "read our \"_____ __ ___\" and \"_______ ______.\"";

struct PopupLabel {
    const char* member;
    engine::Label* Main_Screen::*slot;
    const char* text;
    int size;
    engine::Colour colour;
    engine::Vec2 position;  // in the popup's own space; x < 0: centred on the popup
};
constexpr std::array<PopupLabel, 3> kPopupLabels = {{
    {"popupTitle", &Main_Screen::popupTitle, "\"Parental Guide\"", 50, {216, 32, 117}, {-1, 600}},
    {"termsLink", &Main_Screen::termsLink, "Terms of Use", 32, engine::kBlue, {287, 203}},
    {"privacyLink", &Main_Screen::privacyLink, "Privacy Policy", 35, engine::kBlue, {168, 161}},
}};

engine::Vec2 windowCentre() {
    const engine::Size w = engine::Engine::require().stage().windowSize();
    return {w.width * 0.5f, w.height * 0.5f};
}
}  // namespace

void Main_Screen::Parental_Control() {
    parentalPopup = addSprite("parentalPopup", "ParentControl.png", windowCentre(), 1000);
    parentalPopup->setPosition(kPopupParked);
    parentalPopup->setVisible(false);
    const engine::Size card = parentalPopup->contentSize();

    popupCloseButton = addSprite("popupCloseButton", "Setting_Close.png", {489, 646}, 1000, parentalPopup);

    auto notice = std::make_unique<engine::Label>(kNotice, "Arial", 35, engine::HAlign::Left);
    notice->setName("privacyText");
    notice->setPosition(card.width / 2, card.height / 2);
    privacyText = parentalPopup->addChild(std::move(notice), 1000);
    privacyText->setColour(engine::kBlack);
    privacyText->setWrapWidth(450);

    for (const PopupLabel& l : kPopupLabels) {
        auto label = std::make_unique<engine::Label>(l.text, "Arial", l.size);
        label->setName(l.member);
        label->setPosition(l.position.x < 0 ? card.width / 2 : l.position.x, l.position.y);
        label->setColour(l.colour);
        this->*l.slot = parentalPopup->addChild(std::move(label), 1000);
    }
    if (!settings().links)
        for (engine::Label* link : {termsLink, privacyLink}) link->setOpacity(kClosedOpacity);

    auto opener = std::make_unique<engine::Label>("Parental Guide", "Arial", 30);
    opener->setName("parentalButton");
    opener->setPosition(115, 994 + 130);
    opener->setScale(0);
    parentalButton = addChild(std::move(opener), 10);
    parentalButton->setColour(engine::kBlack);
    parentalButton->runAction(sequence(delay(0.1f), scaleTo(0.0f, 1.0f)));
}

bool Main_Screen::popupTouch() {
    if (!parentalPopup) return false;
    if (!popupVisible()) {
        if (!parentalButton->boundingBox().containsPoint(touchLocation)) return false;
        openPopup();
        return true;
    }
    // The popup's targets are tested where the finger is, in the popup's own space.
    const engine::Vec2 test = parentalPopup->nodeToParent().inverse().apply(touchLocation);
    if (termsLink->boundingBox().containsPoint(test))
        ParentGate::guard(ParentGate::Leads::WebPage, [this] { openPage(termsLink, pages::kTermsOfUse); });
    else if (privacyLink->boundingBox().containsPoint(test))
        ParentGate::guard(ParentGate::Leads::WebPage, [this] { openPage(privacyLink, pages::kPrivacyPolicy); });
    else if (popupCloseButton->boundingBox().containsPoint(test))
        closePopup();
    else
        return false;
    return true;
}

void Main_Screen::openPopup() {
    playEffect(kClick);
    HoldTouchOFF(0.5f);
    pulse(parentalButton, 0.95f);
    parentalPopup->setPosition(windowCentre());
    parentalPopup->setVisible(true);
}

void Main_Screen::openPage(engine::Node* link, const char* address) {
    playEffect(kClick);
    HoldTouchOFF(0.5f);
    pulse(link, 0.95f);
    engine::Engine::require().openUrl(address);
}

void Main_Screen::closePopup() {
    playEffect(kClick);
    HoldTouchOFF(0.5f);
    pulse(popupCloseButton, 0.95f);
    parentalPopup->setPosition(kPopupParked);
    parentalPopup->setVisible(false);
}
