// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/invariants.h"
#include "engine/geometry.h"

class GameSession;

// A small, fast generator whose sequence is fixed by its seed on every machine (splitmix64).
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int below(int n);                     // 0 to n - 1
    int between(int low, int high);       // low to high, both included
    float unit();                         // [0, 1)
    float within(float low, float high);  // [low, high)

private:
    std::uint64_t state_;
};

struct RandomFault {
    long long event;        // counted from 1
    std::string happening;  // what the event did
    BrokenInvariant broken;
};

// Drives a game session with seeded random input, as a restless child would and faster: taps,
// drags, rubbing, press-and-hold, bursts, the back key and long pauses. Touches favour what is
// on screen to be touched, so the activities get played. The invariants are checked after
// every event; the same seed replays the same run exactly.
class RandomEvents {
public:
    // stayOnScreen: leave the back key and the menu button alone, to keep to the first screen.
    RandomEvents(GameSession& session, std::uint64_t seed, bool stayOnScreen = false);

    // Plays up to `count` more events and stops at the first broken invariant, or when the run
    // is asked to end.
    std::optional<RandomFault> play(long long count);
    long long eventsRun() const { return events_; }

    struct Target {
        std::string name;
        engine::Rect box;  // on screen, in design points
        double weight;
    };
    // What a player could touch now: sprites, buttons and labels that show, on screen. The way
    // out has weight 0 when staying on the screen.
    static std::vector<Target> touchTargets(const GameFacts& facts, bool stayOnScreen);

private:
    using Event = std::string (RandomEvents::*)();
    struct EventKind {
        Event play;
        int weight;
    };
    std::string tap();
    std::string tapAnywhere();
    std::string drag();
    std::string rub();
    std::string hold();
    std::string burst();
    std::string backKey();
    std::string leaveAndTouch();
    std::string pause();
    std::string someFrames();

    const Target* pickTarget();
    engine::Vec2 pointIn(const Target* target);
    void down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    void frames(int n);
    void noteFrame();
    bool stopped() const;

    static const std::vector<EventKind> kEvents;

    GameSession& session_;
    Dice dice_;
    bool stayOnScreen_;
    InvariantChecker checker_;
    GameFacts facts_;  // as the last event left the game
    std::vector<Target> targets_;
    long long events_ = 0;
};

// The one line a run ends with.
std::string randomRunOutcome(std::uint64_t seed, long long eventsRun, const std::optional<RandomFault>& fault);
