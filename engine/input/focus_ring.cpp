// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/focus_ring.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/menu.h"

namespace engine {
namespace {
// Targets whose middles lie closer in height than this read as one row.
constexpr float kRowHeight = 40;
// The ring: a dark edge round a bright band, in design points.
constexpr float kBand = 7, kEdge = 2, kGap = 4;
constexpr Colour4 kBright{255, 214, 64, 255}, kDark{60, 20, 90, 255};

Vec2 middle(const Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Four bars round `box`, `out` points beyond it and `width` wide.
void frameQuads(std::vector<Renderer::Quad>& quads, const Rect& box, float out, float width, Colour4 colour) {
    const float x0 = box.minX() - out, y0 = box.minY() - out, x1 = box.maxX() + out, y1 = box.maxY() + out;
    auto bar = [&](float l, float b, float r, float t) { quads.push_back({{{l, b}, {r, b}, {r, t}, {l, t}}, colour}); };
    bar(x0, y0, x1, y0 + width);
    bar(x0, y1 - width, x1, y1);
    bar(x0, y0, x0 + width, y1);
    bar(x1 - width, y0, x1, y1);
}
}  // namespace

void FocusRing::setScanning(double seconds, double now) {
    scanSeconds_ = seconds > 0 ? seconds : 0;
    shown_ = shown_ || scanning();
    nextStep_ = now + scanSeconds_;
}

void FocusRing::sortInReadingOrder(std::vector<FocusTarget>& targets) {
    std::stable_sort(targets.begin(), targets.end(),
                     [](const FocusTarget& a, const FocusTarget& b) { return a.point.y > b.point.y; });
    // Rows, from the top: each takes the targets within a row's height of its first one.
    for (size_t row = 0; row < targets.size();) {
        size_t end = row + 1;
        while (end < targets.size() && targets[row].point.y - targets[end].point.y < kRowHeight) ++end;
        std::stable_sort(targets.begin() + long(row), targets.begin() + long(end),
                         [](const FocusTarget& a, const FocusTarget& b) { return a.point.x < b.point.x; });
        row = end;
    }
}

std::optional<FocusTarget> FocusRing::targetOn(const Node& node, Size screen, bool marker) {
    for (const Node* n = &node; n; n = n->parent()) {
        const bool seen = n->visible() && n->opacity() > 0;
        if ((!seen && !(marker && n == &node)) || n->scaleX() == 0 || n->scaleY() == 0) return std::nullopt;
    }
    const Rect box = node.nodeToWorld().applyToRect({{0, 0}, node.contentSize()});
    if (box.empty() || !box.intersectsRect({{0, 0}, screen})) return std::nullopt;
    return FocusTarget{node.name(), box, middle(box)};
}

void FocusRing::addMenuItems(Node& root, Size screen, std::vector<FocusTarget>& targets) {
    root.forEachInDrawOrder([&](Node& n) {
        auto* item = dynamic_cast<MenuItem*>(&n);
        if (!item || !item->enabled() || !dynamic_cast<Menu*>(item->parent())) return;
        if (auto target = targetOn(*item, screen)) targets.push_back(*target);
    });
}

int FocusRing::ringedIndex(const std::vector<FocusTarget>& list) const {
    if (list.empty()) return -1;
    if (name_.empty()) return 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name_) return int(i);
    if (scanning()) return 0;  // what a tap brought (a tool's places) is scanned from its first
    int nearest = 0;
    for (size_t i = 1; i < list.size(); ++i)
        if (distance(list[i].point, point_) < distance(list[size_t(nearest)].point, point_)) nearest = int(i);
    return nearest;
}

void FocusRing::ring(const FocusTarget& target) {
    name_ = target.name;
    point_ = target.point;
}

// Tab goes on in reading order, round the end. An arrow goes to the nearest target that way,
// the distance across counting double: first among those within a narrow wedge that way
// (across at most half along), else among all that way. Left and Right with nothing that way
// go back or on in reading order (to the row before or after).
void FocusRing::step(const std::vector<FocusTarget>& list, int from, KeyCode direction) {
    const int n = int(list.size());
    const int next = (from + 1) % n, previous = (from + n - 1) % n;
    if (direction == KeyCode::Tab) return ring(list[size_t(next)]);
    const Vec2 here = list[size_t(from)].point;
    const bool across = direction == KeyCode::Left || direction == KeyCode::Right;
    const float sign = direction == KeyCode::Up || direction == KeyCode::Right ? 1 : -1;
    int best = -1;
    for (const bool narrow : {true, false}) {
        float bestCost = std::numeric_limits<float>::max();
        for (int i = 0; i < n; ++i) {
            const Vec2 there = list[size_t(i)].point;
            const float along = (across ? there.x - here.x : there.y - here.y) * sign;
            const float aside = std::abs(across ? there.y - here.y : there.x - here.x);
            if (along < kRowHeight / 2 || (narrow && 2 * aside > along)) continue;
            if (along + 2 * aside < bestCost) bestCost = along + 2 * aside, best = i;
        }
        if (best >= 0) break;
    }
    if (best < 0 && across) best = direction == KeyCode::Right ? next : previous;
    if (best >= 0) ring(list[size_t(best)]);
}

std::optional<Vec2> FocusRing::tapRinged(double now) {
    const auto list = targets();
    const int at = ringedIndex(list);
    if (at < 0) return std::nullopt;
    ring(list[size_t(at)]);
    nextStep_ = now + scanSeconds_;  // a full interval to see what the tap did
    return list[size_t(at)].point;
}

bool FocusRing::keyReleased(KeyCode key, double now, std::optional<Vec2>& tap) {
    switch (key) {
        case KeyCode::Tab:
        case KeyCode::Left:
        case KeyCode::Right:
        case KeyCode::Up:
        case KeyCode::Down: {
            const auto list = targets();
            const int at = ringedIndex(list);
            if (at < 0) return true;
            if (shown_)
                step(list, at, key);
            else
                ring(list[size_t(at)]);  // the first key only shows where the ring is
            shown_ = true;
            nextStep_ = now + scanSeconds_;
            return true;
        }
        case KeyCode::Space:
            if (shown_) tap = tapRinged(now);
            shown_ = true;
            return true;
        case KeyCode::Enter:  // without the ring, Enter keeps its own meaning (a question's yes)
            if (!shown_) return false;
            tap = tapRinged(now);
            return true;
        case KeyCode::Start:
            for (const FocusTarget& t : targets())
                if (t.start) tap = t.point;
            return true;
        default: return false;
    }
}

bool FocusRing::touched(double now, std::optional<Vec2>& tap) {
    if (!scanning()) {
        shown_ = false;
        return false;
    }
    tap = tapRinged(now);
    return true;
}

void FocusRing::frame(double now) {
    if (!shown_) return;
    const auto list = targets();
    const auto place = std::find_if(list.begin(), list.end(), [](const FocusTarget& t) { return t.place; });
    if (place != list.end() && !offeredPlaces_) {  // a tool was picked: on to where it goes
        ring(*place);
        nextStep_ = now + scanSeconds_;
    }
    offeredPlaces_ = place != list.end();
    if (!scanning() || now + 1e-9 < nextStep_) return;
    nextStep_ = now + scanSeconds_;
    const int at = ringedIndex(list);
    if (at >= 0) step(list, at, KeyCode::Tab);
}

void FocusRing::screenChanged(double now) {
    name_.clear();
    nextStep_ = now + scanSeconds_;
}

std::optional<FocusTarget> FocusRing::ringed() const {
    if (!shown_) return std::nullopt;
    const auto list = targets();
    const int at = ringedIndex(list);
    if (at < 0) return std::nullopt;
    return list[size_t(at)];
}

void FocusRing::draw(Renderer& renderer) {
    const auto target = ringed();
    if (!target) return;
    if (!white_) {
        SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (!pixel) return;
        SDL_FillRect(pixel, nullptr, 0xffffffff);
        white_ = Texture::fromSurface(pixel, "focus ring");
    }
    std::vector<Renderer::Quad> quads;
    frameQuads(quads, target->box, kGap + kBand + kEdge, kBand + 2 * kEdge, kDark);
    frameQuads(quads, target->box, kGap + kBand, kBand, kBright);
    renderer.drawQuads(*white_, quads, Blend::Normal);
}

}  // namespace engine
