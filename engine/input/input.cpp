// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/input.h"

#include <algorithm>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/scene/node.h"

namespace engine {

// Listeners sit in one list in the order they were added, and each event sorts the ones whose
// nodes are in the scene afresh. The start of a touch gathers the listeners that accept it in
// claimed_; its later phases go straight to those and never look at the scene again. Keys leave no
// such state behind. A handler may switch input off, so the enabled flag is looked at again
// between handlers.
Vec2 Touch::location() const { return Engine::require().stage().viewToDesign(viewLocation); }

void InputDispatcher::addTouchListener(Node* owner, TouchListener listener) {
    listeners_.push_back({owner, std::make_shared<TouchListener>(std::move(listener)), nullptr});
}

void InputDispatcher::addKeyListener(Node* owner, KeyListener listener) {
    listeners_.push_back({owner, nullptr, std::make_shared<KeyListener>(std::move(listener))});
}

// Claims go first: the entries in listeners_ are what ties a claimed listener to its owner. With
// the entries gone, claimed_ would keep the listener alive and still send it the rest of the
// touch.
void InputDispatcher::removeListeners(const Node* owner) {
    for (const Entry& e : listeners_)
        if (e.owner == owner && e.touch) std::erase(claimed_, e.touch);
    std::erase_if(listeners_, [owner](const Entry& e) { return e.owner == owner; });
}

// Nodes are numbered as they are drawn, so a higher rank lies further on top. Listeners whose
// owner the walk does not reach are left out. The result holds copies of the entries, so handlers
// may add or remove listeners while it is being walked.
std::vector<InputDispatcher::Entry> InputDispatcher::inDrawOrderTopmostFirst(Node* scene) const {
    std::vector<Entry> ordered;
    if (!scene) return ordered;
    std::unordered_map<const Node*, int> rank;
    int next = 0;
    scene->forEachInDrawOrder([&](Node& n) { rank[&n] = next++; });
    for (const Entry& e : listeners_)
        if (rank.count(e.owner)) ordered.push_back(e);
    // Later registration wins among listeners of the same node.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const Entry& l, const Entry& r) { return rank[l.owner] > rank[r.owner]; });
    return ordered;
}

void InputDispatcher::dispatchTouch(TouchPhase phase, const Touch& touch, Node* scene) {
    if (!enabled_) return;
    if (phase == TouchPhase::Began) {
        // Claims can be left from a touch whose end was dropped while input was off.
        claimed_.clear();
        for (const Entry& e : inDrawOrderTopmostFirst(scene)) {
            if (!e.touch || !e.touch->began) continue;
            if (e.touch->began(touch)) {
                claimed_.push_back(e.touch);
                // Swallowing counts only for a listener that accepted the touch; one that returned
                // false lets it through to those below.
                if (e.touch->swallow) break;
            }
            if (!enabled_) break;  // the handler switched input off
        }
        return;
    }
    // Copies: a handler may remove listeners or replace the claim list.
    const auto claimed = claimed_;
    // Emptied before the handlers run, so that claims made by a touch begun inside one of them are
    // kept.
    if (phase != TouchPhase::Moved) claimed_.clear();
    for (const auto& listener : claimed) {
        if (!enabled_) break;
        switch (phase) {
            case TouchPhase::Moved:
                if (listener->moved) listener->moved(touch);
                break;
            case TouchPhase::Ended:
                if (listener->ended) listener->ended(touch);
                break;
            case TouchPhase::Cancelled:
                // A listener without a cancel handler is told the touch ended, so it can still let
                // go of what it began.
                if (listener->cancelled)
                    listener->cancelled(touch);
                else if (listener->ended)
                    listener->ended(touch);
                break;
            case TouchPhase::Began: break;
        }
    }
}

void InputDispatcher::dispatchKeyReleased(KeyCode key, Node* scene) {
    if (!enabled_) return;
    for (const Entry& e : inDrawOrderTopmostFirst(scene)) {
        if (!enabled_) break;
        // A listener without a handler is passed over before its swallow flag is read, so it
        // blocks nothing.
        if (!e.key || !e.key->released) continue;
        e.key->released(key);
        if (e.key->swallow) break;
    }
}

}  // namespace engine
