#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

// Key codes the game sees. Escape, Backspace and the Android back key all arrive as Back;
// Enter answers a question yes; M is the sound key.
enum class KeyCode { Back = 6, Enter = 66, M = 41, Other = 0 };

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
