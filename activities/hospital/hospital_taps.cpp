// SPDX-License-Identifier: GPL-3.0-or-later
// Where each carried tool works when it plays by taps, and what a dimmed tool points at.
#include "activities/hospital/hospital_view.h"

namespace {
using V = Hospital_View;
using Targets = std::vector<engine::Node*>;
struct StrokeRow {
    int firstCode, lastCode;
    Targets (*targets)(const V&);
    int movesPerTarget;  // a third of what finishes a target
};
template <size_t N>
Targets all(const std::array<engine::Sprite*, N>& sprites) {
    return {sprites.begin(), sprites.end()};
}
// An injury takes 70 moves of the ice or the antiseptic, the dirt 206 of the cotton; the cream
// and the pads lay the next of their three spots in order, the pieces go on their own place.
const StrokeRow kStrokes[] = {
    {1, 1, [](const V& v) { return all(v.iceInjuries); }, 24},
    {2, 2, [](const V& v) { return Targets{v.dirt}; }, 70},
    {3, 3, [](const V& v) { return all(v.antisepticInjuries); }, 24},
    {4, 4, [](const V& v) { return Targets{v.hitAreas[0]}; }, 1},
    {7, 8,
     [](const V& v) {
         return Targets{v.hitAreas[1], v.hitAreas[2], v.hitAreas[3]};
     },
     1},
    {15, 15, [](const V& v) { return Targets{v.hitAreas[4]}; }, 1},
    {16, 16, [](const V& v) { return Targets{v.hitAreas[5]}; }, 1},
    {17, 17, [](const V& v) { return Targets{v.hitAreas[6]}; }, 1},
    {18, 18, [](const V& v) { return Targets{v.hitAreas[7]}; }, 1},
};
}  // namespace

std::vector<ToolZone> Hospital_View::zonesOf(int code) const {
    for (const StrokeRow& row : kStrokes)
        if (code >= row.firstCode && code <= row.lastCode) return {{row.targets(*this), row.movesPerTarget}};
    return {};
}

// What comes first is the first thing ready to be touched, in the order of the treatment (none
// once all is done). Under the open X-ray the strip waits unseen.
std::vector<WaitingTool> Hospital_View::waitingTools() const {
    if (state.xray != Popup::Closed) return {};
    engine::Node* first = nullptr;
    for (const TouchRow& row : touchRows())
        if (row.ready && row.sprite->scaleX() != 0 && row.sprite->position() != kParked) {
            first = row.sprite;
            break;
        }
    std::vector<WaitingTool> waiting;
    for (engine::Sprite* tool :
         {iceTray, cottonBottom, cottonPanel, cottonTop, antisepticPanel, injectionPanel, creamPanel, cottonPads[0],
          cottonPads[1], cottonPads[2], bandagePanel, xrayPanel, plasterPanel})
        waiting.push_back({tool, first});
    return waiting;
}
