// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/input/input.h"

namespace engine {

class Node;
class Renderer;
class Texture;

// Something on the screen a tap can reach, in screen design points.
struct FocusTarget {
    std::string name;    // the node's
    Rect box;            // what the ring goes round
    Vec2 point;          // where the tap lands
    bool start = false;  // what a pad's Start taps (the title's play)
    bool place = false;  // where the tool just picked can go: the ring goes to the first of these
};

// The ring that keys, a switch and a pad move over what the screen offers, and that taps
// there. The screen's targets come from a lister the game sets, asked afresh at every use,
// in reading order. The ring shows once a key moved it and goes on a touch; with scanning
// on (one switch) it shows from the start and steps to the next target every interval.
class FocusRing {
public:
    using Lister = std::function<std::vector<FocusTarget>()>;

    void setLister(Lister lister) { lister_ = std::move(lister); }
    // Scanning every `seconds` from `now`; 0: no scanning.
    void setScanning(double seconds, double now);
    bool scanning() const { return scanSeconds_ > 0; }

    // A key arrives: true when the ring took it (nothing else hears it then). A tap the key
    // asks for is left in `tap`, in screen design points.
    bool keyReleased(KeyCode key, double now, std::optional<Vec2>& tap);
    // A touch of a real finger or mouse: the ring goes (while scanning it is the switch, and
    // taps at the ring: true then, with the tap in `tap`).
    bool touched(double now, std::optional<Vec2>& tap);
    // Follows what the screen offers now (places that came go to the ring), and steps the scan
    // when its time has come.
    void frame(double now);
    // Another screen: the ring starts again at its first target.
    void screenChanged(double now);

    // The ringed target while the ring shows.
    std::optional<FocusTarget> ringed() const;
    void draw(Renderer& renderer);
    // The ring's picture belongs to the renderer that drew it, and goes with it.
    void dropPicture() { white_.reset(); }

    // Reading order: rows from the top, each from the left.
    static void sortInReadingOrder(std::vector<FocusTarget>& targets);
    // A node as a target, tapped at its middle: none while it or a parent is hidden, at scale
    // 0 or fully transparent, or when it lies off the `screen`. A `marker` (an unseen node that
    // marks a place) counts hidden too, but for its parents.
    static std::optional<FocusTarget> targetOn(const Node& node, Size screen, bool marker = false);
    // Every enabled button of the shown menus under `root`, in draw order.
    static void addMenuItems(Node& root, Size screen, std::vector<FocusTarget>& targets);

private:
    std::vector<FocusTarget> targets() const { return lister_ ? lister_() : std::vector<FocusTarget>{}; }
    // The index of the ringed target among `list`: found by name, else the nearest to where
    // it was; -1 for an empty list.
    int ringedIndex(const std::vector<FocusTarget>& list) const;
    void ring(const FocusTarget& target);
    void step(const std::vector<FocusTarget>& list, int from, KeyCode direction);
    std::optional<Vec2> tapRinged(double now);

    Lister lister_;
    bool shown_ = false;
    bool offeredPlaces_ = false;  // the last list had places
    std::string name_;            // of the ringed target
    Vec2 point_;                  // where it was
    double scanSeconds_ = 0;
    double nextStep_ = 0;
    std::shared_ptr<Texture> white_;
};

}  // namespace engine
