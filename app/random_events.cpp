// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/random_events.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/session.h"

namespace {
// Plays weighted random input on a game session and checks the game's invariants as it goes. For
// each event, play() lists the targets from the latest facts, rolls an event kind, runs it and
// observes the game again. The events reach the session through down(), move(), up(), frames() and
// the back key, each step followed by noteFrame() so that the checker also sees what happens
// within an event. Every choice comes from the one Dice, so adding, dropping or reordering a draw
// changes what a seed plays.
constexpr engine::Rect kScreen{{0, 0}, {768, 1024}};
// Larger than this share of the screen is a backdrop, not something to touch.
constexpr float kLargestTarget = 0.5f;
// The way out is one target among many but is taken less often, so that visits last.
constexpr double kWayOutWeight = 0.2;
constexpr double kFrame = 1.0 / 60.0;

std::string at(engine::Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}
}  // namespace

std::uint64_t Dice::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// For n of 1 or less nothing is drawn, so the sequence does not advance.
int Dice::below(int n) { return n <= 1 ? 0 : int(next() % std::uint64_t(n)); }
int Dice::between(int low, int high) { return low + below(high - low + 1); }
// Keeps the top 24 bits, which a float holds exactly, so the largest result is (2^24 - 1) / 2^24
// and never rounds up to 1.
float Dice::unit() { return float(next() >> 40) / float(1ull << 24); }
float Dice::within(float low, float high) { return low + (high - low) * unit(); }

// The weights add up to 92, so a tap comes up 30 times in 92. Their order matters too: play()
// walks the table from the top, and a reordering gives old seeds different runs.
const std::vector<RandomEvents::EventKind> RandomEvents::kEvents = {
    {&RandomEvents::tap, 30},        {&RandomEvents::tapAnywhere, 5},   {&RandomEvents::drag, 16},
    {&RandomEvents::rub, 12},        {&RandomEvents::hold, 6},          {&RandomEvents::burst, 5},
    {&RandomEvents::backKey, 1},     {&RandomEvents::leaveAndTouch, 1}, {&RandomEvents::pause, 6},
    {&RandomEvents::someFrames, 10},
};

// The facts are observed here so that the first event already has targets to aim at.
RandomEvents::RandomEvents(GameSession& session, std::uint64_t seed, bool stayOnScreen)
    : session_(session), dice_(seed), stayOnScreen_(stayOnScreen), facts_(observeGame(session)) {
    noteFrame();
}

std::vector<RandomEvents::Target> RandomEvents::touchTargets(const GameFacts& facts, bool stayOnScreen) {
    std::vector<Target> targets;
    const float screenArea = kScreen.size.width * kScreen.size.height;
    for (const NodeFacts& n : facts.nodes) {
        if (!n.shown || n.box.empty() || !n.box.intersectsRect(kScreen)) continue;
        if (n.kind != "sprite" && n.kind != "menu_item" && n.kind != "label") continue;
        // Invisible hit areas and the backdrop are not what a child aims at.
        if (n.picture == "CloseNormal.png" || n.name == "background") continue;
        // The limit is 393216 square points, half of 768 x 1024: a 600 x 700 box (420000) is
        // dropped. The whole box counts, even parts off screen.
        if (n.box.size.width * n.box.size.height > kLargestTarget * screenArea) continue;
        // When staying, the way out is kept with weight 0 rather than left out: pickTarget()
        // cannot choose it, but pointIn() needs its box to avoid it.
        const bool wayOut = n.name == "menuButton";
        targets.push_back({n.name, n.box, wayOut ? (stayOnScreen ? 0.0 : kWayOutWeight) : 1.0});
    }
    return targets;
}

// An empty result means either that all the events ran or that the run was stopped early;
// eventsRun() tells how many were played, over all calls.
std::optional<RandomFault> RandomEvents::play(long long count) {
    int totalWeight = 0;
    for (const EventKind& k : kEvents) totalWeight += k.weight;
    for (long long i = 0; i < count && !stopped(); ++i) {
        targets_ = touchTargets(facts_, stayOnScreen_);
        int roll = dice_.below(totalWeight);
        const EventKind* kind = &kEvents.front();
        // A roll of 40 passes tap (40 - 30 = 10) and tapAnywhere (10 - 5 = 5), then picks drag, as
        // 5 is below 16.
        for (const EventKind& k : kEvents) {
            if (roll < k.weight) {
                kind = &k;
                break;
            }
            roll -= k.weight;
        }
        ++events_;
        // Copied before the event runs, so that a fault names the scene the event began on.
        const std::string scene = facts_.scene;
        const std::string happening = (this->*kind->play)() + " on " + scene;
        facts_ = observeGame(session_);
        if (auto broken = checker_.check(facts_)) return RandomFault{events_, happening, *broken};
    }
    return std::nullopt;
}

bool RandomEvents::stopped() const { return session_.stopSignal() != 0 || session_.engine().stage().endRequested(); }

void RandomEvents::noteFrame() {
    engine::Engine& e = session_.engine();
    engine::Scene* scene = e.stage().runningScene();
    checker_.noteFrame(e.stage().scenesRun(), scene ? scene->screenClass() : std::string(), e.time(),
                       e.input().enabled());
}

void RandomEvents::down(engine::Vec2 p) {
    session_.down(p.x, p.y);
    noteFrame();
}
void RandomEvents::move(engine::Vec2 p) {
    session_.move(p.x, p.y);
    noteFrame();
}
void RandomEvents::up(engine::Vec2 p) {
    session_.up(p.x, p.y);
    noteFrame();
}
void RandomEvents::frames(int n) {
    for (int i = 0; i < n && !stopped(); ++i) {
        session_.wait(kFrame);
        noteFrame();
    }
}

// Weights 1, 0.2 and 1 with a unit() of 0.5 give a roll of 1.1, which picks the second target.
// Null when nothing has weight, which pointIn() takes as the whole screen. The pointer is into
// targets_, so it lasts only until play() rebuilds the list.
const RandomEvents::Target* RandomEvents::pickTarget() {
    double total = 0;
    for (const Target& t : targets_) total += t.weight;
    if (total <= 0) return nullptr;
    double roll = dice_.unit() * total;
    for (const Target& t : targets_) {
        if (roll < t.weight) return &t;
        roll -= t.weight;
    }
    return nullptr;
}

engine::Vec2 RandomEvents::pointIn(const Target* target) {
    const engine::Rect& r = target ? target->box : kScreen;
    // A target may hang over the edge; clipping its box keeps the touch on the screen.
    const float x0 = std::max(r.minX(), kScreen.minX()), x1 = std::min(r.maxX(), kScreen.maxX());
    const float y0 = std::max(r.minY(), kScreen.minY()), y1 = std::min(r.maxY(), kScreen.maxY());
    engine::Vec2 p;
    // Staying on a screen: a point that lands on the way out is drawn again.
    for (int tries = 0; tries < 16; ++tries) {
        // Braces evaluate left to right, so x is drawn before y with every compiler; function
        // arguments would not promise that.
        p = {dice_.within(x0, x1), dice_.within(y0, y1)};
        const bool onWayOut = std::any_of(targets_.begin(), targets_.end(),
                                          [&](const Target& t) { return t.weight == 0 && t.box.containsPoint(p); });
        if (!onWayOut) break;
    }
    return p;
}

std::string RandomEvents::tap() {
    const Target* t = pickTarget();
    const engine::Vec2 p = pointIn(t);
    down(p);
    up(p);
    return "tap " + at(p) + (t ? " on " + t->name : "");
}

std::string RandomEvents::tapAnywhere() {
    const engine::Vec2 p = pointIn(nullptr);
    down(p);
    up(p);
    return "tap " + at(p);
}

std::string RandomEvents::drag() {
    const Target* from = pickTarget();
    const engine::Vec2 a = pointIn(from);
    // Seven drags in ten aim for a target, the others end anywhere.
    const engine::Vec2 b = pointIn(dice_.below(10) < 7 ? pickTarget() : nullptr);
    const int moves = dice_.between(1, 40);
    down(a);
    for (int i = 1; i <= moves; ++i) {
        const float t = float(i) / float(moves);
        move({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    up(b);
    return "drag " + at(a) + " to " + at(b) + " in " + std::to_string(moves) + " moves";
}

// Picks something up and scrubs it over another thing: how the washing, painting and
// rubbing steps are played.
std::string RandomEvents::rub() {
    const Target* from = pickTarget();
    const Target* over = pickTarget();
    const engine::Vec2 a = pointIn(from);
    const int moves = dice_.between(10, 150);
    down(a);
    engine::Vec2 last = a;
    // Each move jumps to a fresh point in the target. The last one is kept so that the touch lifts
    // where it was, also when a stop cuts the loop short.
    for (int i = 0; i < moves && !stopped(); ++i) move(last = pointIn(over));
    up(last);
    return "rub from " + at(a) + (over ? " over " + over->name : " all over") + " in " + std::to_string(moves) +
           " moves";
}

std::string RandomEvents::hold() {
    const Target* t = pickTarget();
    const engine::Vec2 p = pointIn(t);
    const int held = dice_.between(12, 150);
    down(p);
    // May return early on a stop; the lift below still follows, so the touch is not left down.
    frames(held);
    up(p);
    return "hold " + at(p) + " for " + std::to_string(held) + " frames";
}

std::string RandomEvents::burst() {
    const int taps = dice_.between(4, 20);
    for (int i = 0; i < taps && !stopped(); ++i) {
        const engine::Vec2 p = pointIn(pickTarget());
        down(p);
        up(p);
    }
    return "burst of " + std::to_string(taps) + " taps";
}

std::string RandomEvents::backKey() {
    // The event keeps its weight and becomes a plain wait, so the table serves both modes.
    if (stayOnScreen_) return someFrames();
    session_.back();
    noteFrame();
    return "back key";
}

// Touches while the screen is on its way out.
std::string RandomEvents::leaveAndTouch() {
    if (stayOnScreen_) return burst();
    session_.back();
    noteFrame();
    // The taps still aim at the targets listed before the back key, as the list is rebuilt only
    // between events.
    return "back key, then " + burst();
}

// Long enough for every timer of a screen to fire.
std::string RandomEvents::pause() {
    // At 1/60 s a frame this is 2.1 to 4 seconds.
    const int n = dice_.between(126, 240);
    frames(n);
    return "pause of " + std::to_string(n) + " frames";
}

std::string RandomEvents::someFrames() {
    const int n = dice_.between(1, 30);
    frames(n);
    return "wait of " + std::to_string(n) + " frames";
}

// eventsRun is used only when there is no fault; otherwise the line gives the fault's own event
// number, which with the seed is what a replay needs.
std::string randomRunOutcome(std::uint64_t seed, long long eventsRun, const std::optional<RandomFault>& fault) {
    const std::string seedText = std::to_string(seed);
    if (!fault)
        return "random events: " + std::to_string(eventsRun) + " ran with seed " + seedText + ", every invariant held";
    return "random events: seed " + seedText + ", event " + std::to_string(fault->event) + " (" + fault->happening +
           ") broke \"" + fault->broken.invariant + "\": " + fault->broken.detail;
}
