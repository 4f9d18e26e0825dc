// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

// A card laid over the running screen: a shade over the whole frame and, at its middle, the
// card at its own shape whatever the window, with its text and buttons. While it is open
// nothing under it answers: it takes every touch and every key. A button fires when a touch
// that began on it ends on it.
class ModalCard : public engine::Node {
public:
    ModalCard(const char* name, const char* cardPicture);

    // Lays the card over the running scene, which owns it from then on; nullptr without one.
    template <class T>
    static T* open(std::unique_ptr<T> card) {
        return static_cast<T*>(attach(std::move(card)));
    }
    // The open card of that name over the running scene, if any.
    static ModalCard* findOpen(const std::string& name);
    // Where the middle of a node of the card shows, in screen design points.
    engine::Vec2 onScreen(const engine::Node* node) const;
    nlohmann::json pointOf(const engine::Node* node) const;
    nlohmann::json pointOf(const std::string& partName) const;  // a part of the card, by name

protected:
    engine::Sprite* addButton(const char* name, const char* picture, engine::Vec2 at, const std::string& text,
                              std::function<void()> press);
    engine::Label* addText(const char* name, const std::string& text, int size, engine::Vec2 at, engine::Colour colour,
                           int wrapWidth = 0);
    // Takes the card away, then does what was asked (which may open another card).
    void closeThen(std::function<void()> next);
    virtual void onKey(engine::KeyCode key) {}
    static void playEffect(const char* file);

    engine::Sprite* card_ = nullptr;

private:
    static engine::Node* attach(std::unique_ptr<ModalCard> card);
    void listen();
    void fitToFrame();
    engine::Sprite* buttonAt(const engine::Touch& touch) const;

    struct Button {
        engine::Sprite* node;
        std::function<void()> press;
    };
    std::vector<Button> buttons_;
    engine::Sprite* pressed_ = nullptr;
};
