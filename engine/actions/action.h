// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

// A timed change of a node. Finite actions map elapsed time onto progress t in [0, 1];
// instant actions have duration 0 and apply on their first step.
class Action {
public:
    explicit Action(float duration) : duration_(duration) {}
    virtual ~Action() = default;

    virtual void start(Node* target);
    virtual void step(float dt);
    virtual bool done() const;
    virtual void update(float t) = 0;
    float duration() const { return duration_; }
    double elapsed() const { return elapsed_; }

protected:
    Node* target_ = nullptr;
    float duration_;
    double elapsed_ = 0;
};

// Factories for the actions the game uses.
namespace act {
using ActionPtr = std::unique_ptr<Action>;

ActionPtr delay(float seconds);
ActionPtr scaleTo(float seconds, float scale);
ActionPtr scaleTo(float seconds, float scaleX, float scaleY);
ActionPtr moveTo(float seconds, Vec2 to);
ActionPtr moveBy(float seconds, Vec2 delta);
ActionPtr rotateTo(float seconds, float degrees);
ActionPtr rotateBy(float seconds, float degrees);
ActionPtr jumpBy(float seconds, Vec2 delta, float height, int jumps);
ActionPtr fadeTo(float seconds, int opacity);
ActionPtr show();
ActionPtr hide();
ActionPtr place(Vec2 to);
ActionPtr call(std::function<void()> callback);
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr spawn(std::vector<ActionPtr> parts);
ActionPtr repeatForever(ActionPtr inner);
ActionPtr easeBackIn(ActionPtr inner);
ActionPtr easeBackOut(ActionPtr inner);

template <class... A>
ActionPtr sequence(A&&... steps) {
    std::vector<ActionPtr> list;
    (list.push_back(std::forward<A>(steps)), ...);
    return sequence(std::move(list));
}
template <class... A>
ActionPtr spawn(A&&... parts) {
    std::vector<ActionPtr> list;
    (list.push_back(std::forward<A>(parts)), ...);
    return spawn(std::move(list));
}
}  // namespace act

// The easing curves, exposed for tests.
float easeBackInCurve(float t);
float easeBackOutCurve(float t);

}  // namespace engine
