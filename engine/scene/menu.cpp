// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/menu.h"

#include "engine/engine.h"
#include "engine/render/texture.h"

namespace engine {

// Buttons and the menu that turns touches into presses on them. The menu registers one touch
// listener whose callbacks share pressed_, the item now held down, and keep that item's selected
// picture in step with it. Items are found by testing the touch against their bounding boxes, and
// an item's callback runs only if the touch ends on the item held.
MenuItem::MenuItem(const std::string& normalPicture, const std::string& selectedPicture, std::function<void()> onPress)
    : normal_(Engine::require().textures().get(normalPicture)),
      selectedTexture_(Engine::require().textures().get(selectedPicture)),
      normalPicture_(normalPicture),
      selectedPicture_(selectedPicture),
      onPress_(std::move(onPress)) {
    setContentSize(normal_->size());
}

void MenuItem::setSelected(bool selected) { selected_ = selected; }

void MenuItem::activate() {
    if (enabled_ && onPress_) onPress_();
}

void MenuItem::draw(Renderer& renderer, const Affine& nodeToTarget) {
    renderer.drawPicture(selected_ ? *selectedTexture_ : *normal_, nodeToTarget, contentSize(), colour(), opacity());
}

void Menu::setOpacityWithItems(int opacity) {
    setOpacity(opacity);
    for (const auto& item : children()) item->setOpacity(opacity);
}

Menu::Menu() {
    setIgnoreAnchorForPosition(true);
    TouchListener listener;
    listener.swallow = true;
    listener.began = [this](const Touch& t) {
        // Returning false leaves the touch unclaimed.
        if (!shownInTree()) return false;
        pressed_ = itemAt(t.location());
        if (pressed_) pressed_->setSelected(true);
        return pressed_ != nullptr;
    };
    listener.moved = [this](const Touch& t) {
        MenuItem* under = itemAt(t.location());
        if (under == pressed_) return;
        if (pressed_) pressed_->setSelected(false);
        // Sliding off every item leaves null here, yet the touch goes on: sliding back, or onto
        // another item, presses that one.
        pressed_ = under;
        if (pressed_) pressed_->setSelected(true);
    };
    listener.ended = [this](const Touch& t) {
        MenuItem* item = pressed_;
        pressed_ = nullptr;
        if (!item) return;
        item->setSelected(false);
        if (itemAt(t.location()) == item) item->activate();
    };
    listener.cancelled = [this](const Touch&) {
        if (pressed_) pressed_->setSelected(false);
        pressed_ = nullptr;
    };
    Engine::require().input().addTouchListener(this, std::move(listener));
}

bool Menu::shownInTree() const {
    // Drawing stops at a hidden ancestor, so the menu's own flag is not enough.
    for (const Node* n = this; n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    // Children are sorted back to front, so the search runs backwards and the frontmost of
    // overlapping items wins.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->visible() && item->enabled() && item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

}  // namespace engine
