// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once a frame. An action starts when it is run and takes its
// first step on the next frame, so it ends on the first frame whose time has reached its end.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    // A name lets a node stop some of its actions and leave the others running.
    Action* add(Node* target, std::unique_ptr<Action> action, std::string name = {});
    void removeAll(const Node* target);
    void removeNamed(const Node* target, const std::string& name);
    int count(const Node* target) const;
    // Marks the start of a frame: actions run from here on take their first step next frame.
    void beginFrame() { ++frame_; }
    void update(float dt);

private:
    struct Entry {
        Node* target;
        std::unique_ptr<Action> action;
        std::uint64_t frameAdded;
        std::string name;
    };
    template <class Matches>
    void retire(Matches matches);
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Action>> retired_;  // kept alive until the frame's stepping ends
    std::uint64_t frame_ = 0;
    bool updating_ = false;
};

}  // namespace engine
