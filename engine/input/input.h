// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

// Key codes the game sees. Escape, Backspace, the Android back key and a pad's B all arrive as
// Back; Enter answers a question yes; M is the sound key. Tab, the arrows (a pad's d-pad and
// stick) and Space (a pad's A) move the focus ring and tap where it is; Start is a pad's.
enum class KeyCode {
    Other = 0,
    Back = 6,
    Up = 19,
    Down = 20,
    Left = 21,
    Right = 22,
    M = 41,
    Tab = 61,
    Space = 62,
    Enter = 66,
    Start = 108,
};

struct Touch {
    Vec2 viewLocation;      // window pixels, origin top-left
    Vec2 location() const;  // design points, origin bottom-left
};

struct TouchListener {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallow = false;
};

struct KeyListener {
    std::function<void(KeyCode)> released;
    bool swallow = false;  // listeners below it hear nothing (a dialog on top)
};

// Routes the one touch and the keys to listeners in draw order, topmost first. While the
// dispatcher is disabled, events are dropped, not queued.
class InputDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    void addTouchListener(Node* owner, TouchListener listener);
    void addKeyListener(Node* owner, KeyListener listener);
    void removeListeners(const Node* owner);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    void dispatchTouch(TouchPhase phase, const Touch& touch, Node* scene);
    void dispatchKeyReleased(KeyCode key, Node* scene);

private:
    struct Entry {
        Node* owner;
        std::shared_ptr<TouchListener> touch;
        std::shared_ptr<KeyListener> key;
    };
    std::vector<Entry> inDrawOrderTopmostFirst(Node* scene) const;

    std::vector<Entry> listeners_;
    std::vector<std::shared_ptr<TouchListener>> claimed_;
    bool enabled_ = true;
};

}  // namespace engine
