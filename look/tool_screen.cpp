// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/tool_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "game/mark.h"

using namespace engine::act;
using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr float kTapSlop = 10;      // a finger that wanders less than this has not moved
constexpr float kZoneReach = 160;   // the least width and height a tap's zone answers over
constexpr int kStrokeFrames = 24;   // a stroke lasts this many frames, however long its path
constexpr float kStrokeCircle = 4;  // the moves at one target circle it this widely
constexpr const char* kStrokeTimer = "toolStroke";
constexpr const char* kFollowTimer = "pickedToolFollows";

Vec2 centre(const Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }
float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
// The box grown about its centre to at least `least` each way, then by `factor`.
Rect grown(const Rect& r, float least, float factor) {
    const Vec2 c = centre(r);
    const float w = std::max(r.size.width, least) * factor, h = std::max(r.size.height, least) * factor;
    return {{c.x - w / 2, c.y - h / 2}, {w, h}};
}
bool shown(const Node& node) { return node.visible() && node.scaleX() != 0 && node.scaleY() != 0; }
}  // namespace

bool ToolScreen::onTouchBegan(const engine::Touch& touch) {
    pressTool_ = 0;
    pressMoved_ = false;
    pressConsumed_ = true;
    if (stroking()) return true;  // the stroke's own touch, or one during it: the stroke goes on
    storeTouch(touch);
    previousTouchLocation = pressPoint_ = touchLocation;
    if (picked_ != 0) {
        const std::vector<ToolZone> zones = zonesOf(picked_);
        if (const ToolZone* zone = zoneTapped(touchLocation, zones)) {
            startStroke(picked_, *zone);
            return true;
        }
        const Node* shelf = shelfOf(picked_);
        putBackPicked();
        if (shelf && shown(*shelf) && boxIn(*this, *shelf).containsPoint(touchLocation)) return true;
    }
    pressConsumed_ = false;
    if (pressTool()) {
        pressTool_ = heldTool();
        return true;
    }
    pressConsumed_ = answerWaiting();  // answered, the touch is over: its lift lets nothing go
    return true;
}

void ToolScreen::onTouchMoved(const engine::Touch& touch) {
    if (pressConsumed_) return;
    previousTouchLocation = touchLocation;
    storeTouch(touch);
    if (distance(touchLocation, pressPoint_) > kTapSlop) pressMoved_ = true;
    dragTool();
}

void ToolScreen::onTouchEnded(const engine::Touch& touch) {
    if (pressConsumed_) {
        pressConsumed_ = false;
        return;
    }
    Screen::onTouchEnded(touch);  // stores the lift point and logs it
    if (pressTool_ != 0 && !pressMoved_ && heldTool() == pressTool_) {
        waitPicked(pressTool_);
        return;
    }
    releaseTool();
}

void ToolScreen::waitPicked(int tool) {
    picked_ = tool;
    restTool();
    followed_ = engine::Engine::require().hover();
    scheduleRepeat(
        kFollowTimer, [this] { followPointer(); }, 0);
}

// Only a pointer that moves carries the tool: where it was tapped it stays until then.
void ToolScreen::followPointer() {
    const std::optional<Vec2> at = engine::Engine::require().hover();
    if (picked_ == 0 || stroking() || !at || at == followed_) return;
    followed_ = at;
    touchLocation = convertToNodeSpace(engine::Touch{*at}.location());
    carryTool(picked_);
}

void ToolScreen::putBackPicked() {
    if (stroking()) {
        unschedule(kStrokeTimer);
        strokePath_.clear();
    }
    if (picked_ == 0) return;
    picked_ = 0;
    unschedule(kFollowTimer);
    releaseTool();
}

const ToolZone* ToolScreen::zoneTapped(Vec2 point, const std::vector<ToolZone>& zones) const {
    for (const ToolZone& zone : zones) {
        const Rect area = zone.area.empty() ? boxAround(*this, zone.targets) : zone.area;
        if (!area.empty() && grown(area, kZoneReach, touchWidening()).containsPoint(point)) return &zone;
    }
    return nullptr;
}

// The tool goes to the tap first; from there on the stroke puts its working point (the probe)
// on each target in turn, nearest first, circling it once for each move it gives it.
void ToolScreen::startStroke(int tool, const ToolZone& zone) {
    strokeTool_ = tool;
    strokeBegins(tool);
    dragTool();
    if (heldTool() != tool) {
        endStroke();
        return;
    }
    const Vec2 reach = centre(boxIn(*this, *probeOf(tool))) - touchLocation;
    std::vector<Vec2> left;
    for (const Node* target : zone.targets) left.push_back(centre(boxIn(*this, *target)) - reach);
    Vec2 from = touchLocation;
    while (!left.empty()) {
        const auto next = std::min_element(left.begin(), left.end(),
                                           [from](Vec2 a, Vec2 b) { return distance(a, from) < distance(b, from); });
        for (int m = 0; m < zone.movesPerTarget; ++m) {
            const float turn = 2.399963f * float(m);  // the golden angle: every move a new point
            strokePath_.push_back(*next + Vec2{kStrokeCircle * std::cos(turn), kStrokeCircle * std::sin(turn)});
        }
        from = *next;
        left.erase(next);
    }
    strokeNext_ = 0;
    if (strokePath_.empty()) {
        endStroke();
        return;
    }
    scheduleRepeat(
        kStrokeTimer, [this] { strokeStep(); }, 0);
}

void ToolScreen::strokeStep() {
    const size_t perFrame = (strokePath_.size() + kStrokeFrames - 1) / kStrokeFrames;
    for (size_t n = 0; n < perFrame && strokeNext_ < strokePath_.size(); ++n) {
        if (heldTool() != strokeTool_) break;
        previousTouchLocation = touchLocation;
        touchLocation = strokePath_[strokeNext_++];
        dragTool();
    }
    if (heldTool() == strokeTool_ && strokeNext_ < strokePath_.size()) return;
    unschedule(kStrokeTimer);
    endStroke();
}

// Still in the hand, the tool waits for the next tap; done, it is let go as a lift would.
void ToolScreen::endStroke() {
    strokePath_.clear();
    if (heldTool() == strokeTool_) {
        restTool();
        followed_ = engine::Engine::require().hover();  // the tool stays where the stroke left it
        return;
    }
    picked_ = 0;
    unschedule(kFollowTimer);
    releaseTool();
}

bool ToolScreen::answerWaiting() {
    const std::vector<WaitingTool> waiting = waitingTools();
    std::vector<Node*> dimmed;
    std::vector<const WaitingTool*> rows;
    for (const WaitingTool& w : waiting)
        if (hasMark(*w.tool, Mark::Dimmed) && shown(*w.tool)) {
            dimmed.push_back(w.tool);
            rows.push_back(&w);
        }
    const int hit = touchedAmong(*this, dimmed, touchLocation);
    if (hit < 0) return false;
    notYet.answer(*this, *rows[size_t(hit)]->tool, rows[size_t(hit)]->first);
    return true;
}
