// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/node.h"

#include <algorithm>
#include <numbers>

#include "engine/actions/action.h"
#include "engine/engine.h"

namespace engine {
namespace {
// Scene tree nodes: ownership, child order, transforms and drawing. A parent owns its children and
// keeps them sorted by z-order, then by arrival number, which is drawn from this one counter
// shared by all nodes. Drawing relies on that sorting: it walks the children once and draws the
// node itself between the negative z-orders and the rest. Actions and timers are passed to the
// running engine with the node as their key, and the destructor tells the engine to forget it.
unsigned nextArrival = 0;
}

Node::Node() : arrival_(nextArrival++) {}

Node::~Node() {
    // Children go first, while this node's other members still exist; each child's destructor
    // makes its own engine call.
    children_.clear();
    if (Engine* e = Engine::current()) e->forgetNode(this);
}

void Node::attach(std::unique_ptr<Node> child, int zOrder) {
    child->parent_ = this;
    child->zOrder_ = zOrder;
    // A fresh number places the child after siblings already here with the same z-order, whenever
    // it was built.
    child->arrival_ = nextArrival++;
    children_.push_back(std::move(child));
    sortChildren();
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const auto& l, const auto& r) {
        return l->zOrder_ != r->zOrder_ ? l->zOrder_ < r->zOrder_ : l->arrival_ < r->arrival_;
    });
}

void Node::removeFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // Ownership moves to a local, so erasing destroys only an empty pointer and parent_ can still
    // be written. The node is destroyed on return, so callers must not touch it afterwards.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
}

void Node::setZOrder(int zOrder) {
    zOrder_ = zOrder;
    if (parent_) {
        // Even an unchanged z-order moves the node in front of its equals.
        arrival_ = nextArrival++;
        parent_->sortChildren();
    }
}

// Depth first, not testing the node itself: a match deep under an earlier child beats a later
// direct child.
Node* Node::findChild(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* found = c->findChild(name)) return found;
    }
    return nullptr;
}

void Node::setOpacity(int opacity) { opacity_ = std::clamp(opacity, 0, 255); }

Affine Node::nodeToParent() const {
    // Negated, so with y up a positive rotation turns clockwise.
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    const Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // parent <- translate(position [+ anchor]) * rotate * scale * translate(-anchor)
    Affine rs{cosR * scaleX_, sinR * scaleX_, -sinR * scaleY_, cosR * scaleY_, 0, 0};
    Vec2 origin = ignoreAnchorForPosition_ ? position_ + anchorPoints : position_;
    // Moves the anchor onto origin. With size 100 × 50, anchor 0.5, 0.5, scale 2, no rotation and
    // position 200, 100, shifted is -100, -50, so the corner lands at 100, 50.
    Vec2 shifted = rs.apply({-anchorPoints.x, -anchorPoints.y});
    rs.tx = origin.x + shifted.x;
    rs.ty = origin.y + shifted.y;
    return rs;
}

Affine Node::nodeToWorld() const {
    Affine m = nodeToParent();
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParent() * m;
    return m;
}

Rect Node::boundingBox() const {
    if (scaleX_ == 0 || scaleY_ == 0) return {position_, {0, 0}};
    return nodeToParent().applyToRect({{0, 0}, contentSize_});
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorld().inverse().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorld().apply(local); }

bool Node::isInTree(const Node* root) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == root) return true;
    return false;
}

Action* Node::runAction(std::unique_ptr<Action> action, std::string name) {
    return Engine::require().actions().add(this, std::move(action), std::move(name));
}
void Node::stopAllActions() { Engine::require().actions().removeAll(this); }
void Node::stopActions(const std::string& name) { Engine::require().actions().removeNamed(this, name); }
int Node::numberOfRunningActions() const { return Engine::require().actions().count(this); }

void Node::scheduleOnce(const std::string& key, std::function<void()> callback, float delay) {
    Engine::require().scheduler().schedule(this, key, std::move(callback), delay, 0, false);
}
void Node::scheduleOnceMore(const std::string& key, std::function<void()> callback, float delay) {
    Engine::require().scheduler().add(this, key, std::move(callback), delay, 0, false);
}
void Node::scheduleRepeat(const std::string& key, std::function<void()> callback, float interval, float delay) {
    // A negative delay makes the first call wait one interval.
    Engine::require().scheduler().schedule(this, key, std::move(callback), delay < 0 ? interval : delay, interval,
                                           true);
}
void Node::unschedule(const std::string& key) { Engine::require().scheduler().unschedule(this, key); }
void Node::unscheduleAll() { Engine::require().scheduler().unscheduleAll(this); }

void Node::visit(Renderer& renderer, const Affine& parentToTarget) {
    if (!visible_ || scaleX_ == 0 || scaleY_ == 0) return;
    const Affine toTarget = parentToTarget * nodeToParent();
    size_t i = 0;
    // With z-orders -1, 0 and 2, this loop draws -1, then the node draws itself, and the second
    // loop carries on from the same index.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, toTarget);
    draw(renderer, toTarget);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toTarget);
}

void Node::forEachInDrawOrder(const std::function<void(Node&)>& fn) {
    size_t i = 0;
    // The same order as visit, but hidden and zero-scaled nodes are included.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->forEachInDrawOrder(fn);
    fn(*this);
    for (; i < children_.size(); ++i) children_[i]->forEachInDrawOrder(fn);
}

}  // namespace engine
