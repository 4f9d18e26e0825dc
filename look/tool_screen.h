// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "look/not_yet.h"
#include "look/touch_areas.h"
#include "screens/reward_screen.h"

// Where a held tool works: the targets one stroke of it passes over, each given a third of
// the drag moves that finish it (so three taps at most finish the zone), and the area a tap
// must land in (empty: the targets' own boxes).
struct ToolZone {
    std::vector<engine::Node*> targets;
    int movesPerTarget = 1;
    engine::Rect area{};
};

// A tool that waits dimmed for its turn, and what comes first while it does.
struct WaitingTool {
    engine::Node* tool;
    engine::Node* first;
};

// An activity worked with tools picked off a shelf. The activity handles the drag (pick, move,
// let go); on top of it every tool also plays by taps: tapped and released without moving, a
// tool stays picked, rides with a mouse that points without a button down (on a touch screen
// it waits, lifted where it was taken); a tap on one of its zones then runs a short
// automatic stroke of it, the very drag moves a finger would make there; a tap anywhere else
// puts it back (and goes on to whatever lies there, but its own shelf). A touch on a dimmed
// tool wobbles it, says "not yet" and points at what comes first.
class ToolScreen : public RewardScreen {
public:
    using RewardScreen::RewardScreen;

    bool onTouchBegan(const engine::Touch& touch) final;
    void onTouchMoved(const engine::Touch& touch) final;
    void onTouchEnded(const engine::Touch& touch) final;

    int pickedTool() const { return picked_; }  // waiting for its tap; 0: none
    bool stroking() const { return !strokePath_.empty(); }

    NotYetAnswer notYet;  // for a touch on a dimmed tool

protected:
    // The activity's gestures; touchLocation holds the touch's point in this layer.
    virtual bool pressTool() = 0;          // a touch began; true when it did something
    virtual void dragTool() = 0;           // the finger, or a stroke, moved to touchLocation
    virtual void releaseTool() = 0;        // the touch ended: the tool in the hand goes home
    virtual int heldTool() const = 0;      // the tool in the hand; 0: none
    virtual void restTool() {}             // the tool waits for its tap: loops stop, effects park
    virtual void carryTool(int tool) = 0;  // the waiting tool follows the pointer to touchLocation
    virtual void strokeBegins(int) {}      // a stroke starts again what the pick started
    virtual std::vector<ToolZone> zonesOf(int tool) const = 0;
    virtual const engine::Node* probeOf(int tool) const = 0;  // what meets the targets
    virtual const engine::Node* shelfOf(int tool) const = 0;  // tapped, it puts the tool back
    virtual std::vector<WaitingTool> waitingTools() const = 0;

    // Ends a waiting tool's wait, or a stroke, and sends the tool home (a page turns).
    void putBackPicked();

    engine::Vec2 previousTouchLocation;  // where the touch was at its last event

private:
    bool answerWaiting();  // true when the touch was on a dimmed tool
    const ToolZone* zoneTapped(engine::Vec2 point, const std::vector<ToolZone>& zones) const;
    void startStroke(int tool, const ToolZone& zone);
    void strokeStep();
    void endStroke();
    void waitPicked(int tool);  // the tool waits for its tap, riding with the pointer
    void followPointer();

    int picked_ = 0;
    int pressTool_ = 0;           // the tool the current touch picked
    bool pressMoved_ = false;     // ... and moved since
    bool pressConsumed_ = false;  // the current touch ran a stroke or put a tool back
    engine::Vec2 pressPoint_;
    std::vector<engine::Vec2> strokePath_;
    size_t strokeNext_ = 0;
    int strokeTool_ = 0;
    std::optional<engine::Vec2> followed_;  // the pointer's place the tool last went to
};
