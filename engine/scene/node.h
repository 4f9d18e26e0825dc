// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Action;
class Renderer;

// A scene-graph node. A parent owns its children; everything else holds plain pointers.
// Timers and actions belong to the node and end with it.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual const char* kind() const { return "node"; }

    // Tree
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        attach(std::move(child), zOrder);
        return raw;
    }
    void removeFromParent();  // destroys this node and its subtree
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    void setZOrder(int zOrder);
    int zOrder() const { return zOrder_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Node* findChild(const std::string& name) const;  // depth-first, by name

    // Properties
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    Vec2 anchor() const { return anchor_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
    float rotation() const { return rotation_; }
    void setOpacity(int opacity);
    int opacity() const { return opacity_; }
    void setColour(Colour c) { colour_ = c; }
    Colour colour() const { return colour_; }
    void setVisible(bool v) { visible_ = v; }
    bool visible() const { return visible_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    // Layers and scenes scale and rotate about their anchor but are placed by their corner.
    void setIgnoreAnchorForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }

    // Geometry
    Affine nodeToParent() const;
    Affine nodeToWorld() const;
    Rect boundingBox() const;  // in the parent's space; empty at scale 0
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    bool isInTree(const Node* root) const;  // this is root or below it

    // Actions
    Action* runAction(std::unique_ptr<Action> action, std::string name = {});
    void stopAllActions();
    void stopActions(const std::string& name);  // only the running ones run under that name
    int numberOfRunningActions() const;

    // Timers, keyed by name: scheduling the same name again replaces the pending one.
    void scheduleOnce(const std::string& key, std::function<void()> callback, float delay);
    // One more one-shot under the name, beside those still pending; unschedule ends them all.
    void scheduleOnceMore(const std::string& key, std::function<void()> callback, float delay);
    void scheduleRepeat(const std::string& key, std::function<void()> callback, float interval, float delay = -1);
    void unschedule(const std::string& key);
    void unscheduleAll();

    // Drawing
    void visit(Renderer& renderer, const Affine& parentToTarget);
    virtual void draw(Renderer& renderer, const Affine& nodeToTarget) {}

    // Calls fn for this node and its subtree in draw order.
    void forEachInDrawOrder(const std::function<void(Node&)>& fn);

private:
    void attach(std::unique_ptr<Node> child, int zOrder);
    void sortChildren();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::string name_;
    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    int opacity_ = 255;
    Colour colour_;
    bool visible_ = true;
    bool ignoreAnchorForPosition_ = false;
    Size contentSize_;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
};

}  // namespace engine
