// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/modal_card.h"

#include <algorithm>

#include "engine/engine.h"

namespace {
// Builds a shade and a centred card in design points, undoes the window's stretch on the card, and
// lays both on top of the running scene. The constructor only makes nodes; attach gives them to
// the scene and then calls listen, so a card takes no input before it is opened. Buttons are
// children of the card, with their actions kept beside them in buttons_, and buttonAt links a
// touch to one of them. An action that ends the card goes through closeThen, after which the card
// must not be used.
constexpr int kOverEverything = 1000000;
constexpr float kMargin = 0.92f;       // of the frame the card may fill
constexpr int kButtonTextMargin = 16;  // points a button's word keeps from its edges
}  // namespace

ModalCard::ModalCard(const char* name, const char* cardPicture) {
    setName(name);
    const engine::Size frame = engine::Engine::require().stage().windowSize();
    auto shade = std::make_unique<engine::Sprite>("Dialog_Shade.png");
    shade->setName("shade");
    shade->setPosition(frame.width / 2, frame.height / 2);
    const engine::Size pixels = shade->contentSize();
    // Each axis is scaled on its own so that the shade fills the frame; a picture of zero width is
    // left unscaled, as the division would have no finite result.
    if (pixels.width > 0) shade->setScale(frame.width / pixels.width, frame.height / pixels.height);
    addChild(std::move(shade));
    auto card = std::make_unique<engine::Sprite>(cardPicture);
    card->setName("card");
    card->setPosition(frame.width / 2, frame.height / 2);
    card_ = addChild(std::move(card), 1);
    // Needs card_ set, since it measures the card's picture.
    fitToFrame();
}

// The design frame is stretched onto the window axis by axis; the card undoes the stretch so
// that it keeps its shape, and shrinks when the frame is too small for it.
void ModalCard::fitToFrame() {
    const engine::Stage& stage = engine::Engine::require().stage();
    const engine::Size design = stage.windowSize(), frame = stage.frameSize();
    // How many times wider than tall a design point is drawn. A 1000 x 1000 design on a 2000 x
    // 1000 frame gives 2 / 1 = 2, so the card's vertical scale must be twice its horizontal one.
    const float stretch = (frame.width / design.width) / (frame.height / design.height);
    const engine::Size card = card_->contentSize();
    float scale = 1;
    // With that stretch of 2, an 800 x 800 card gets min(1, 920 / 800, 920 / 1600) = 0.575 across
    // and 1.15 down, which shows as a 920 x 920 square. The 1 keeps a small card from being
    // enlarged across.
    if (card.width > 0 && card.height > 0)
        scale =
            std::min({1.0f, kMargin * design.width / card.width, kMargin * design.height / (card.height * stretch)});
    card_->setScale(scale, scale * stretch);
}

engine::Node* ModalCard::attach(std::unique_ptr<ModalCard> card) {
    engine::Scene* scene = engine::Engine::require().stage().runningScene();
    // Without a scene the card is destroyed on return, as the pointer passed in still owns it.
    if (!scene) return nullptr;
    ModalCard* raw = scene->addChild(std::move(card), kOverEverything);
    raw->listen();
    return raw;
}

ModalCard* ModalCard::findOpen(const std::string& name) {
    engine::Scene* scene = engine::Engine::require().stage().runningScene();
    if (!scene) return nullptr;
    // Only direct children are searched, which is where attach puts a card; a node of the same
    // name but another type is passed over.
    for (const auto& child : scene->children())
        if (child->name() == name)
            if (auto* card = dynamic_cast<ModalCard*>(child.get())) return card;
    return nullptr;
}

void ModalCard::listen() {
    engine::TouchListener touch;
    touch.swallow = true;
    touch.began = [this](const engine::Touch& t) {
        // Null when the touch began off the buttons; the touch is still claimed, so it goes no
        // further.
        pressed_ = buttonAt(t);
        return true;
    };
    touch.ended = [this](const engine::Touch& t) {
        engine::Sprite* released = buttonAt(t);
        // The null test comes first because a touch that both began and ended off the buttons
        // would otherwise compare as equal.
        if (!released || released != pressed_) return;
        for (const Button& b : buttons_) {
            if (b.node != released) continue;
            const auto press = b.press;  // a copy: pressing may close the card and free its buttons
            // Leaves at once: after the press neither the loop over buttons_ nor `this` may still
            // exist.
            return press();
        }
    };
    touch.cancelled = [this](const engine::Touch&) { pressed_ = nullptr; };
    auto& input = engine::Engine::require().input();
    input.addTouchListener(this, std::move(touch));
    engine::KeyListener key;
    key.swallow = true;
    key.released = [this](engine::KeyCode code) { onKey(code); };
    input.addKeyListener(this, std::move(key));
}

engine::Sprite* ModalCard::buttonAt(const engine::Touch& touch) const {
    // Button boxes are in the card's own space, so the touch is brought there, which also undoes
    // the card's scale. Where buttons overlap, the one added first wins.
    const engine::Vec2 local = card_->convertToNodeSpace(touch.location());
    for (const Button& b : buttons_)
        if (b.node->boundingBox().containsPoint(local)) return b.node;
    return nullptr;
}

engine::Vec2 ModalCard::onScreen(const engine::Node* node) const {
    const engine::Rect box = node->boundingBox();
    // A bounding box is in the parent's space, so it is the parent that converts it; the node must
    // have one.
    return node->parent()->convertToWorldSpace({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
}

nlohmann::json ModalCard::pointOf(const engine::Node* node) const {
    const engine::Vec2 p = onScreen(node);
    return {p.x, p.y};
}

nlohmann::json ModalCard::pointOf(const std::string& partName) const { return pointOf(card_->findChild(partName)); }

engine::Sprite* ModalCard::addButton(const char* name, const char* picture, engine::Vec2 at, const std::string& text,
                                     std::function<void()> press) {
    auto button = std::make_unique<engine::Sprite>(picture);
    button->setName(name);
    button->setPosition(at);
    engine::Sprite* raw = card_->addChild(std::move(button), 1);
    if (!text.empty()) {
        auto label = std::make_unique<engine::Label>(text, "Arial", 40);
        label->setName(std::string(name) + "Text");
        const engine::Size size = raw->contentSize();
        // A picture 200 points wide leaves 184 for the word.
        label->setFitWidth(int(size.width) - kButtonTextMargin);
        label->setPosition(size.width / 2, size.height / 2 + 2);
        label->setColour({255, 255, 255});
        raw->addChild(std::move(label), 1);
    }
    // The node belongs to the card's tree; this list only points at it.
    buttons_.push_back({raw, std::move(press)});
    return raw;
}

engine::Label* ModalCard::addText(const char* name, const std::string& text, int size, engine::Vec2 at,
                                  engine::Colour colour, int wrapWidth) {
    auto label = std::make_unique<engine::Label>(text, "Arial", size);
    label->setName(name);
    label->setPosition(at);
    label->setColour(colour);
    if (wrapWidth > 0) label->setWrapWidth(wrapWidth);
    return card_->addChild(std::move(label), 1);
}

// `next` is taken by value because a caller may pass a member of the card, as ParentGate does with
// wayOut_, and that member goes with the card. A null `next` just closes.
void ModalCard::closeThen(std::function<void()> next) {
    removeFromParent();  // this card ends here; only the copy of `next` on the stack is used after
    if (next) next();
}

void ModalCard::playEffect(const char* file) { engine::Engine::require().audio().playEffect(file); }
