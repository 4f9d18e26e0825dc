// SPDX-License-Identifier: GPL-3.0-or-later
// Where each tool works when it plays by taps, and what a dimmed tool points at.
#include <algorithm>

#include "activities/spa/spa_view.h"

namespace {
using V = Spa_View;
using Targets = std::vector<engine::Node*>;
template <size_t N>
Targets all(const std::array<engine::Sprite*, N>& sprites) {
    return {sprites.begin(), sprites.end()};
}
}  // namespace

struct Spa_View::StrokeRow {
    void (Spa_View::*drag)(int tool);
    Targets (*targets)(const Spa_View&);
    int movesPerTarget;  // a third of what finishes a target: foam takes 51 moves, a rinse 42
    bool probeIsHeld;    // the held sprite meets the targets, not the collider
};

const std::array<Spa_View::StrokeRow, 12> Spa_View::kStrokes = {{
    {&V::dragSoap, [](const V& v) { return all(v.foams); }, 17, false},
    {&V::dragWashShower, [](const V& v) { return all(v.foams); }, 14, false},
    {&V::dragBrush, [](const V& v) { return all(v.hiddenPointMarks); }, 1, false},
    {&V::dragMaskShower, [](const V& v) { return Targets{v.faceCentreTarget}; }, 14, false},
    {&V::dragPimpleRemover, [](const V& v) { return all(v.pimpleTargets); }, 1, false},
    {&V::dragTweezer,
     [](const V& v) {
         Targets hairs = all(v.leftBrowHairs);
         hairs.insert(hairs.end(), v.rightBrowHairs.begin(), v.rightBrowHairs.end());
         return hairs;
     },
     2, false},
    {&V::dragSlice, [](const V& v) { return all(v.eyeTargets); }, 1, true},
    {&V::dragSliceShower, [](const V& v) { return all(v.eyeTargets); }, 1, false},
    {&V::dragPouch, [](const V& v) { return all(v.underEyeTargets); }, 1, true},
    {&V::dragNoseStrip, [](const V& v) { return Targets{v.noseTarget}; }, 1, true},
    {&V::dragSteamer, [](const V& v) { return Targets{v.faceCentreTarget}; }, 1, true},
    {&V::dragPuff, [](const V& v) { return Targets{v.faceCentreTarget}; }, 1, true},
}};

const Spa_View::StrokeRow* Spa_View::strokeOf(int tool) const {
    const auto row = std::find_if(kStrokes.begin(), kStrokes.end(),
                                  [drag = dragOf(tool)](const StrokeRow& r) { return r.drag == drag; });
    return &*row;  // every drag has its row
}

// Every tool works on the face: a tap anywhere on it strokes the tool over its targets.
std::vector<ToolZone> Spa_View::zonesOf(int tool) const {
    const engine::Rect face = boxAround(*this, all(foams));
    const StrokeRow* row = strokeOf(tool);
    return {{row->targets(*this), row->movesPerTarget, face}};
}

const engine::Node* Spa_View::probeOf(int tool) const { return strokeOf(tool)->probeIsHeld ? inHand(tool) : collider; }

// The soap waits for the rinse; the first shower for the face to be lathered all over.
std::vector<WaitingTool> Spa_View::waitingTools() const {
    const auto unfoamed =
        std::find_if(foams.begin(), foams.end(), [](const engine::Sprite* f) { return f->opacity() != 255; });
    engine::Node* firstPatch = unfoamed != foams.end() ? *unfoamed : foams[0];
    return {{soapBar, showerIcons[0]}, {soapDish, showerIcons[0]}, {showerIcons[0], firstPatch}};
}
