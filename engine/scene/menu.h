// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/sprite.h"

namespace engine {

// A button: a normal and a selected picture and what happens when it is pressed.
class MenuItem : public Node {
public:
    MenuItem(const std::string& normalPicture, const std::string& selectedPicture, std::function<void()> onPress);
    const char* kind() const override { return "menu_item"; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void setSelected(bool selected);
    void activate();
    const std::string& picture() const { return selected_ ? selectedPicture_ : normalPicture_; }
    void draw(Renderer& renderer, const Affine& nodeToTarget) override;

private:
    std::shared_ptr<Texture> normal_, selectedTexture_;
    std::string normalPicture_, selectedPicture_;
    std::function<void()> onPress_;
    bool enabled_ = true;
    bool selected_ = false;
};

// Holds menu items and claims, and swallows, every touch that begins on an enabled item;
// the item fires when the touch ends on it.
class Menu : public Node {
public:
    Menu();
    const char* kind() const override { return "menu"; }
    // The menu's opacity and every item's: where the menu's opacity carries a state (a dimmed,
    // disabled page button), its buttons show it.
    void setOpacityWithItems(int opacity);

private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    bool shownInTree() const;
    MenuItem* pressed_ = nullptr;
};

}  // namespace engine
