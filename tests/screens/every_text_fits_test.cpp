// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of every language, drawn at the largest and the smallest frame: no character is
// left out for want of a font, and no text runs over the card, ribbon or button it lies on.
#include <functional>

#include "engine/scene/label.h"
#include "game/language.h"
#include "game/translation.h"
#include "screens/level_screen.h"
#include "screens/main_screen.h"
#include "screens/modal_card.h"
#include "support.h"

namespace {
constexpr engine::Vec2 kParental{115, 1001.6f}, kRate{472, 261.6f};
// The ribbon each chooser picture carries, in the picture's pixels.
constexpr engine::Rect kRibbon{{135 - 92, 18}, {184, 43.5f}};
const engine::Size kFrames[] = {{540, 960}, {200, 356}};

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float slack = 0.5f;
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}
engine::Rect ownBox(const engine::Node* n) { return {{0, 0}, n->contentSize()}; }
void eachLabel(engine::Node* root, const std::function<void(engine::Label&)>& visit) {
    if (auto* l = dynamic_cast<engine::Label*>(root)) visit(*l);
    for (const auto& child : root->children()) eachLabel(child.get(), visit);
}
}  // namespace

class EveryTextFitsTest : public GameTest {
protected:
    void checkLabels(engine::Node* root, const engine::Rect& room, const char* where) {
        int seen = 0;
        eachLabel(root, [&](engine::Label& l) {
            SCOPED_TRACE(std::string(where) + ": " + l.name() + " \"" + l.text() + "\"");
            ++seen;
            EXPECT_EQ(l.missingGlyphs(), 0);
            // A button's word lies on its button, everything else on the card.
            const engine::Node* under = l.parent();
            EXPECT_TRUE(inside(l.boundingBox(), under == root ? room : ownBox(under)));
        });
        EXPECT_GT(seen, 0) << where;
    }
    void checkCard(const char* name) {
        ModalCard* open = ModalCard::findOpen(name);
        ASSERT_NE(open, nullptr) << name;
        engine::Node* card = open->findChild("card");
        checkLabels(card, ownBox(card), name);
        // The text stays above the buttons.
        const engine::Rect text = card->findChild("dialogText")->boundingBox();
        for (const auto& child : card->children()) {
            if (!dynamic_cast<engine::Sprite*>(child.get())) continue;
            EXPECT_GE(text.minY(), child->boundingBox().maxY()) << name;
        }
    }
};

TEST_F(EveryTextFitsTest, TheGuideTheDialogsTheGateAndTheChooserInEveryLanguageAndFrame) {
    for (const Language& l : languages())
        for (engine::Size f : kFrames) {
            SCOPED_TRACE(std::string(l.code) + " at " + std::to_string(int(f.width)) + "x" +
                         std::to_string(int(f.height)));
            language = l.code;
            frameSize = f;
            start("Main_Screen");
            waitUntil(2.1);
            auto* title = dynamic_cast<Main_Screen*>(game->screen());
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->parentalButton->missingGlyphs(), 0);
            EXPECT_GE(title->parentalButton->boundingBox().minX(), 0);
            game->tap(kParental.x, kParental.y);
            game->wait(0.6);
            checkLabels(title->parentalPopup, ownBox(title->parentalPopup), "guide");
            EXPECT_LE(title->privacyText->boundingBox().maxY(), title->popupTitle->boundingBox().minY())
                << "the notice stays under the title";
            // Each link lies on a line of the notice (its letters may reach higher than the line's).
            for (engine::Label* link : {title->termsLink, title->privacyLink}) {
                const engine::Rect box = link->boundingBox(), notice = title->privacyText->boundingBox();
                const float middle = box.minY() + box.size.height / 2;
                EXPECT_TRUE(inside(engine::Rect{{box.minX(), middle}, {box.size.width, 0}}, notice)) << link->name();
            }
            title->parentalPopup->setVisible(false);  // closed without a sound, for the next taps

            game->back();
            checkCard("dialog");
            game->back();
            game->tap(kRate.x, kRate.y);  // the way out asks a grown-up first
            game->wait(1.1);
            ModalCard* gate = ModalCard::findOpen("parentGate");
            ASSERT_NE(gate, nullptr);
            engine::Node* card = gate->findChild("card");
            checkLabels(card, ownBox(card), "parentGate");

            start("Level_Screen");
            auto* chooser = dynamic_cast<Level_Screen*>(game->screen());
            for (engine::Label* word : chooser->levelLabels) {
                SCOPED_TRACE(word->text());
                EXPECT_EQ(word->missingGlyphs(), 0);
                const engine::Rect box = word->boundingBox();
                EXPECT_TRUE(inside(box, kRibbon))
                    << box.origin.x << ", " << box.origin.y << " " << box.size.width << " x " << box.size.height;
            }
        }
}

// The parent gate's card is drawn elsewhere; its texts are checked here at the card's size: on
// the 620-point card at 30 points, within 560 points and three lines.
TEST_F(EveryTextFitsTest, TheParentGatesTextsInEveryLanguage) {
    const std::vector<std::string> gate(playerAndParentTexts().end() - 8, playerAndParentTexts().end());
    for (const Language& l : languages()) {
        language = l.code;
        start("Main_Screen");
        const float line = engine::Label("Ag", "Arial", 30).contentSize().height;
        for (const std::string& english : gate) {
            engine::Label text(tr(english), "Arial", 30);
            text.setWrapWidth(560);
            SCOPED_TRACE(std::string(l.code) + ": " + text.text());
            EXPECT_EQ(text.missingGlyphs(), 0);
            EXPECT_LE(text.contentSize().width, 560);
            EXPECT_LE(text.contentSize().height, 3.5f * line);
        }
    }
}
