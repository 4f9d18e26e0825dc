// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/touch_areas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/settings.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {
// Finds which of a screen's nodes a touch lands on, after bringing their boxes into one common
// space. boxIn does that conversion, and boxAround unites the boxes it gives. touchedAmong tries
// the plain boxes before the widened ones, so a larger target does not take a touch from a node
// whose own box holds it.
Vec2 centre(const Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }
Rect united(const Rect& a, const Rect& b) {
    // An empty box is left out, so its origin does not stretch the union.
    if (a.empty()) return b;
    if (b.empty()) return a;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {{x0, y0}, {std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0}};
}
// The centre stays put: at 1.5, a 100 by 40 box at (0, 0) becomes 150 by 60 at (-25, -10).
Rect widened(const Rect& r) {
    const float k = touchWidening();
    const Vec2 c = centre(r);
    return {{c.x - r.size.width * k / 2, c.y - r.size.height * k / 2}, {r.size.width * k, r.size.height * k}};
}
}  // namespace

float touchWidening() { return settings().largerTargets ? 1.5f : 1.0f; }

Rect boxIn(const Node& space, const Node& node) {
    const Rect box = node.boundingBox();
    if (node.parent() == &space || !node.parent()) return box;
    // A mirrored parent swaps the two corners, so the result takes the smaller coordinates and
    // absolute differences.
    const Vec2 a = space.convertToNodeSpace(node.parent()->convertToWorldSpace(box.origin));
    const Vec2 b = space.convertToNodeSpace(
        node.parent()->convertToWorldSpace({box.origin.x + box.size.width, box.origin.y + box.size.height}));
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

Rect boxAround(const Node& space, std::span<Node* const> nodes) {
    Rect around{};
    for (const Node* node : nodes) around = united(around, boxIn(space, *node));
    return around;
}

int touchedAmong(const Node& space, std::span<Node* const> nodes, Vec2 point, std::span<Node* const> others) {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (boxIn(space, *nodes[i]).containsPoint(point)) return int(i);
    if (!settings().largerTargets) return -1;
    for (const Node* other : others)
        if (boxIn(space, *other).containsPoint(point)) return -1;  // something else is in the way
    // Widened boxes can overlap, so the nearest centre decides; at equal distance the earlier node
    // stays.
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Rect box = boxIn(space, *nodes[i]);
        if (box.empty() || !widened(box).containsPoint(point)) continue;
        const Vec2 c = centre(box);
        if (const float d = std::hypot(c.x - point.x, c.y - point.y); d < best) best = d, nearest = int(i);
    }
    return nearest;
}
