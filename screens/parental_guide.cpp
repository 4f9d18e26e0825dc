// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/parental_guide.h"

#include <array>
#include <vector>

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "game/globals.h"
#include "game/settings.h"
#include "game/translation.h"
#include "screens/parent_gate.h"

using namespace engine::act;

namespace {
// Builds the parental guide's label and popup once, then shows, hides and answers them by touch.
// Parental_Control makes the nodes, measures the two links and has layLinksInNotice fit them into
// the gaps of the notice. From then on popupTouch tests touchLocation against the opening label
// while the popup is hidden, and against the links and the close button while it shows. A link
// goes through ParentGate::guard before its page opens.
constexpr const char* kClick = "UI button.mp3";
constexpr engine::Vec2 kPopupParked{10000, 10000};
// Each quoted group of underscores is a gap for a link, the first for the terms and the second for
// the privacy policy.
constexpr const char* kNotice =
    "Kitebloom respects the privacy of its users and is committed to protecting the user\u2019s information,be it "
    "your or your children\u2019s. We believe that you have right to know our practices. For more information please "
    "read our \"_____ __ ___\" and \"_______ ______.\"";

constexpr int kNoticeWidth = 450, kNoticeSize = 35;
constexpr float kUnderTitle = 12;  // points between the title and the notice
constexpr float kTitleMargin = 40;

struct PopupLabel {
    const char* member;
    // Which field of the screen receives the label, so that one loop can fill all three.
    engine::Label* ParentalGuideScreen::*slot;
    const char* text;
    int size;
    engine::Colour colour;
    bool link;  // laid, underlined, over its place in the notice
};
// The links must stand in the order of their gaps in the notice, since they are matched by
// position alone.
constexpr std::array<PopupLabel, 3> kPopupLabels = {{
    {"popupTitle", &ParentalGuideScreen::popupTitle, "\"Parental Guide\"", 50, {216, 32, 117}, false},
    {"termsLink", &ParentalGuideScreen::termsLink, "Terms of Use", 32, engine::kBlue, true},
    {"privacyLink", &ParentalGuideScreen::privacyLink, "Privacy Policy", 35, engine::kBlue, true},
}};
constexpr float kTitleY = 600;
constexpr int kOpenerWidth = 220;  // it stands 115 points from the frame's left edge

engine::Vec2 windowCentre() {
    const engine::Size w = engine::Engine::require().stage().windowSize();
    return {w.width * 0.5f, w.height * 0.5f};
}
}  // namespace

void ParentalGuideScreen::Parental_Control() {
    parentalPopup = addSprite("parentalPopup", "ParentControl.png", windowCentre(), 1000);
    // Closed means both parked far outside the frame and invisible; popupVisible reads only the
    // visibility.
    parentalPopup->setPosition(kPopupParked);
    parentalPopup->setVisible(false);
    const engine::Size card = parentalPopup->contentSize();

    popupCloseButton = addSprite("popupCloseButton", "Setting_Close.png", {489, 646}, 1000, parentalPopup);

    auto notice = std::make_unique<engine::Label>(tr(kNotice), "Arial", kNoticeSize, engine::HAlign::Left);
    notice->setName("privacyText");
    notice->setPosition(card.width / 2, card.height / 2);
    privacyText = parentalPopup->addChild(std::move(notice), 1000);
    privacyText->setColour(engine::kBlack);
    privacyText->setWrapWidth(kNoticeWidth);

    std::vector<float> linkWidths;
    for (const PopupLabel& l : kPopupLabels) {
        auto label = std::make_unique<engine::Label>(tr(l.text), "Arial", l.size);
        label->setName(l.member);
        // A link may be no wider than a line of the notice; the title keeps 40 points free on each
        // side of the card.
        label->setFitWidth(l.link ? kNoticeWidth : int(card.width - 2 * kTitleMargin));
        label->setUnderline(l.link);
        // Measured after the width limit has been applied, so the gap matches the link as drawn.
        if (l.link) linkWidths.push_back(label->contentSize().width);
        // For the links this is only a first place; layLinksInNotice moves them.
        label->setPosition(card.width / 2, kTitleY);
        label->setColour(l.colour);
        this->*l.slot = parentalPopup->addChild(std::move(label), 1000);
    }
    // Must follow the loop, as it uses the title's box and both links.
    layLinksInNotice(linkWidths);
    // The links are only dimmed: they still take a touch, and ParentGate::guard then does nothing.
    if (!settings().links)
        for (engine::Label* link : {termsLink, privacyLink}) link->setOpacity(kClosedOpacity);

    auto opener = std::make_unique<engine::Label>(tr("Parental Guide"), "Arial", 30);
    opener->setName("parentalButton");
    opener->setFitWidth(kOpenerWidth);
    opener->setPosition(115, 994 + 130);
    // Starts at nothing and comes to full size after a tenth of a second.
    opener->setScale(0);
    parentalButton = addChild(std::move(opener), 10);
    parentalButton->setColour(engine::kBlack);
    parentalButton->runAction(sequence(delay(0.1f), scaleTo(0.0f, 1.0f)));
}

// The notice keeps a space of each link's own width where its underscores stand, and each link
// lies in its space: underlined under its words, the quotation marks at its sides. A notice too
// long for the card is drawn smaller, and its links with it.
void ParentalGuideScreen::layLinksInNotice(const std::vector<float>& linkWidths) {
    // Around the card's middle, where it stands, and clear of the title above.
    const float middle = parentalPopup->contentSize().height / 2;
    // The notice spreads both ways from the card's middle, hence the doubling. With the middle at
    // 350 and the title's lower edge at 570, it may be 2 * (570 - 12 - 350) = 416 high.
    privacyText->setFitHeight(int(2 * (popupTitle->boundingBox().minY() - kUnderTitle - middle)));
    float shrink = 1;
    // Gap widths affect how the text wraps, which may change its font size, which changes the
    // links' widths again. A size of 35 ends the first round; a drop to 28 gives 28 / 35 = 0.8 and
    // another round with narrower gaps. Three rounds at most, in case the size does not settle.
    for (int round = 0; round < 3; ++round) {
        std::vector<float> widths;
        // Always from the full widths, so the shrinking does not build up from round to round.
        for (float w : linkWidths) widths.push_back(w * shrink);
        privacyText->setPlaceholderWidths(widths);
        const float now = float(privacyText->fontSize()) / kNoticeSize;
        if (now == shrink) break;
        shrink = now;
    }
    size_t place = 0;
    for (const PopupLabel& l : kPopupLabels) {
        if (!l.link) continue;
        engine::Label* link = this->*l.slot;
        // `place` counts links only, skipping the title, in the same order as linkWidths.
        const engine::Rect r = privacyText->placeholder(place++);
        link->setScale(shrink);
        // The gap is given in the notice's own space, while the link is its sibling on the card,
        // so the gap's middle is converted to the card's space.
        link->setPosition(
            privacyText->nodeToParent().apply({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}));
    }
}

// False as well before Parental_Control has built the popup.
bool ParentalGuideScreen::popupVisible() const { return parentalPopup && parentalPopup->visible(); }

bool ParentalGuideScreen::popupTouch() {
    if (!parentalPopup) return false;
    if (!popupVisible()) {
        // The label is a direct child of the screen, so its box is compared with the touch as it
        // is.
        if (!parentalButton->boundingBox().containsPoint(touchLocation)) return false;
        openPopup();
        return true;
    }
    // The popup's targets are tested where the finger is, in the popup's own space.
    const engine::Vec2 test = parentalPopup->nodeToParent().inverse().apply(touchLocation);
    // The page may open only later, when the gate is answered, so the screen held by `this` must
    // still exist then. The touch counts as hit whatever the gate decides.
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

void ParentalGuideScreen::openPopup() {
    playEffect(kClick);
    HoldTouchOFF(0.5f);
    pulse(parentalButton, 0.95f);
    // Undoes both halves of the closed state; the popup is reused and not built again.
    parentalPopup->setPosition(windowCentre());
    parentalPopup->setVisible(true);
}

void ParentalGuideScreen::openPage(engine::Node* link, const char* address) {
    // Runs as the way out itself, so the click and the pulse come only once the gate has let it
    // through.
    playEffect(kClick);
    HoldTouchOFF(0.5f);
    pulse(link, 0.95f);
    engine::Engine::require().openUrl(address);
}

void ParentalGuideScreen::closePopup() {
    playEffect(kClick);
    HoldTouchOFF(0.5f);
    pulse(popupCloseButton, 0.95f);
    parentalPopup->setPosition(kPopupParked);
    parentalPopup->setVisible(false);
}
