// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

class GameSession;

// One node of the running screen as the random-event exerciser sees it after an event.
struct NodeFacts {
    std::string name;
    std::string kind;  // as state dumps name it: "sprite", "menu_item", "label", "particles", ...
    std::string picture;
    int opacity = 255;
    bool shown = true;  // visible and at non-zero scale, and so is every node above it
    engine::Rect box;   // bounding box in screen design points (origin bottom-left)
    bool kept = false;  // a burst or a photo, which a screen keeps by design
};

// The running game after an event: screen, input, the screen's tree and the look state.
struct GameFacts {
    std::string scene;
    unsigned long long screen = 0;  // identifies one visit of a screen
    double time = 0;
    bool inputOn = false;
    std::vector<NodeFacts> nodes;  // the screen layer's tree in draw order
    struct Look {
        std::string name;
        std::vector<int> range;  // slots 1 to the plain slot
    };
    std::vector<Look> look;
};

GameFacts observeGame(GameSession& session);

struct BrokenInvariant {
    std::string invariant;
    std::string detail;
};

// The rules the game keeps after every event, whatever the player does. Some follow a screen
// over time (input locks, node growth), so one checker watches one run from its start.
class InvariantChecker {
public:
    // Called after every frame: input must come back on within the screen's longest lock.
    void noteFrame(unsigned long long screen, const std::string& scene, double time, bool inputOn);
    // Called after every event; the first rule broken since the last call, if any.
    std::optional<BrokenInvariant> check(const GameFacts& facts);

private:
    std::optional<BrokenInvariant> lockBroken_;
    unsigned long long lockScreen_ = 0;
    double offSince_ = -1;
    unsigned long long countedScreen_ = 0;
    size_t baselineNodes_ = 0;
};

// The longest input lock of a screen class, in seconds; the loading screens must have moved on
// by then, since they never switch input back on.
double longestLock(const std::string& screenClass);
