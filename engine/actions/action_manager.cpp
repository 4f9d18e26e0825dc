// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"

namespace engine {

// Actions live in a list that may be changed while it is being stepped. Stopping one empties its
// entry instead of erasing it, so that the indexes in update stay good, and the emptied entries
// are swept once no stepping is under way.
ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

Action* ActionManager::add(Node* target, std::unique_ptr<Action> action, std::string name) {
    Action* raw = action.get();
    action->start(target);
    // The frame stamp makes update skip the action until beginFrame has raised the counter.
    entries_.push_back({target, std::move(action), frame_, std::move(name)});
    return raw;
}

void ActionManager::removeAll(const Node* target) {
    retire([target](const Entry& e) { return e.target == target; });
}

void ActionManager::removeNamed(const Node* target, const std::string& name) {
    retire([&](const Entry& e) { return e.target == target && e.name == name; });
}

template <class Matches>
void ActionManager::retire(Matches matches) {
    // An action may stop itself from within its own step, so it moves to retired_ rather than
    // being destroyed while its code still runs.
    for (Entry& e : entries_)
        if (e.action && matches(e)) retired_.push_back(std::move(e.action));
    if (!updating_) {
        std::erase_if(entries_, [](const Entry& e) { return !e.action; });
        retired_.clear();
    }
}

int ActionManager::count(const Node* target) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.action && e.target == target; }));
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions added by a step land past this bound.
    const size_t existing = entries_.size();
    for (size_t i = 0; i < existing; ++i) {
        Action* action = entries_[i].action.get();
        if (!action || entries_[i].frameAdded == frame_) continue;
        action->step(dt);
        // The step may have run game code that stopped this very action.
        if (entries_[i].action && action->done()) retired_.push_back(std::move(entries_[i].action));
    }
    updating_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.action; });
    retired_.clear();
}

}  // namespace engine
