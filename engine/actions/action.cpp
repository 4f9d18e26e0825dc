// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/actions/action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {
namespace {
// Frame times are sums of 1/60 s; this keeps 0.1 s from ending one frame late.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// Called again for each new run: resetting the elapsed time is what lets RepeatForever replay the
// same object. The target is kept as a plain pointer and is not owned, so it must outlive the run.
void Action::start(Node* target) {
    target_ = target;
    elapsed_ = 0;
}

// done() is asked before the division, so an action of duration 0 gets progress 1 on its first
// step and nothing is divided by zero. The last step also lands on exactly 1, however far the time
// ran over.
void Action::step(float dt) {
    elapsed_ += dt;
    update(done() ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

bool Action::done() const { return elapsed_ >= duration_ - kTimeEpsilon; }

// Runs from 0 to 1 but dips below zero first: at t = 0.5 it gives 0.25 * (1.35079 - 1.70158),
// about -0.088, so the eased action backs away before it sets off.
float easeBackInCurve(float t) {
    constexpr float s = 1.70158f;
    return t * t * ((s + 1) * t - s);
}

// The mirror image of easeBackInCurve: at t = 0.5 it gives about 1.088, so the eased action passes
// its end and comes back. Actions under it must accept progress above 1.
float easeBackOutCurve(float t) {
    constexpr float s = 1.70158f;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

namespace {

class Delay : public Action {
public:
    using Action::Action;
    void update(float) override {}
};

class ScaleTo : public Action {
public:
    ScaleTo(float d, float sx, float sy) : Action(d), endX_(sx), endY_(sy) {}
    // The starting scale is read here and not in the constructor, so within a Sequence it is
    // whatever the earlier steps left behind.
    void start(Node* t) override {
        Action::start(t);
        startX_ = t->scaleX(), startY_ = t->scaleY();
    }
    void update(float t) override {
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }

private:
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

class MoveTo : public Action {
public:
    MoveTo(float d, Vec2 to) : Action(d), end_(to) {}
    void start(Node* t) override {
        Action::start(t);
        start_ = t->position();
    }
    // Writes an absolute position, so a change another mover made since the last update is
    // overwritten.
    void update(float t) override { target_->setPosition(start_ + (end_ - start_) * t); }

private:
    Vec2 end_, start_;
};

// Relative moves add their change since the last step, so they combine with other movers.
class MoveBy : public Action {
public:
    MoveBy(float d, Vec2 delta) : Action(d), delta_(delta) {}
    void start(Node* t) override {
        Action::start(t);
        // Forgetting the old offset without undoing it makes a repeated move carry on from where
        // the last run ended.
        applied_ = {};
    }
    void update(float t) override { apply(delta_ * t); }

protected:
    // Takes the whole offset since the start and adds just the part not yet applied. With a delta
    // of 100, progress 0.25 and then 0.5 add 25 and then 50 - 25 = 25.
    void apply(Vec2 offset) {
        target_->setPosition(target_->position() + offset - applied_);
        applied_ = offset;
    }
    Vec2 delta_, applied_;
};

class JumpBy : public MoveBy {
public:
    JumpBy(float d, Vec2 delta, float height, int jumps) : MoveBy(d, delta), height_(height), jumps_(jumps) {}
    void update(float t) override {
        float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
        // Keeps the node on the ground at the end, also when an easing curve pushes t past 1.
        if (t >= 1.0f) phase = 0;
        // A parabola that is 0 at both ends of a hop and `height_` in its middle. With two jumps,
        // t = 0.25 gives phase 0.5 and so the full height.
        float lift = height_ * 4 * phase * (1 - phase);
        apply({delta_.x * t, delta_.y * t + lift});
    }

private:
    float height_;
    int jumps_;
};

class RotateTo : public Action {
public:
    RotateTo(float d, float degrees) : Action(d), end_(degrees) {}
    void start(Node* t) override {
        Action::start(t);
        start_ = t->rotation();
        // Turn the short way round.
        change_ = std::fmod(end_ - start_, 360.0f);
        // From 350 to 10 degrees the remainder is -340, which becomes +20. The node then ends at
        // 370, the same direction as 10 but not the same number.
        if (change_ > 180) change_ -= 360;
        if (change_ < -180) change_ += 360;
    }
    void update(float t) override { target_->setRotation(start_ + change_ * t); }

private:
    float end_, start_ = 0, change_ = 0;
};

class RotateBy : public Action {
public:
    RotateBy(float d, float degrees) : Action(d), change_(degrees) {}
    void start(Node* t) override {
        Action::start(t);
        start_ = t->rotation();
    }
    // Counted from the rotation at the start, so two of these running on one node overwrite each
    // other instead of adding up. The change is not reduced, so 720 degrees makes two full turns.
    void update(float t) override { target_->setRotation(start_ + change_ * t); }

private:
    float change_, start_ = 0;
};

class FadeTo : public Action {
public:
    FadeTo(float d, int opacity) : Action(d), end_(opacity) {}
    void start(Node* t) override {
        Action::start(t);
        start_ = t->opacity();
    }
    void update(float t) override { target_->setOpacity(static_cast<int>(std::lround(start_ + (end_ - start_) * t))); }

private:
    int end_, start_ = 255;
};

// Runs its effect once per start. The flag is needed because a Spawn goes on sending progress 1 to
// parts that have already finished.
class Instant : public Action {
public:
    explicit Instant(std::function<void(Node&)> effect) : Action(0), effect_(std::move(effect)) {}
    void start(Node* t) override {
        Action::start(t);
        applied_ = false;
    }
    void update(float) override {
        if (applied_) return;
        applied_ = true;
        effect_(*target_);
    }

private:
    std::function<void(Node&)> effect_;
    bool applied_ = false;
};

// Parts of 0.5 s and 0.2 s last 0.5 s in parallel and 0.7 s in a row; an empty list lasts 0.
float totalDuration(const std::vector<act::ActionPtr>& list, bool parallel) {
    float total = 0;
    for (const auto& a : list) total = parallel ? std::max(total, a->duration()) : total + a->duration();
    return total;
}

// Children run one after another; each is started when its turn comes and always ends
// with update(1), however large the time step.
class Sequence : public Action {
public:
    explicit Sequence(std::vector<act::ActionPtr> steps)
        : Action(totalDuration(steps, false)), steps_(std::move(steps)) {}
    void start(Node* t) override {
        Action::start(t);
        next_ = 0;
        started_ = false;
    }
    // Works in seconds directly; update() is the way in when another action drives this one by
    // progress.
    void step(float dt) override {
        elapsed_ += dt;
        advanceTo(elapsed_);
    }
    void update(float t) override { advanceTo(t * duration_); }

private:
    // Only moves forward: finished steps are not rewound if time goes back. With steps of 0.2 s
    // and 0.3 s, time 0.25 finishes the first, then starts the second and gives it 0.05 / 0.3,
    // about 0.17. Starting it only after the first has ended lets it read the state the first one
    // left.
    void advanceTo(double time) {
        double begin = 0;
        for (size_t i = 0; i < next_; ++i) begin += steps_[i]->duration();
        while (next_ < steps_.size()) {
            Action& current = *steps_[next_];
            if (!started_) {
                current.start(target_);
                started_ = true;
            }
            const double end = begin + current.duration();
            if (time >= end - kTimeEpsilon) {
                current.update(1.0f);
                begin = end;
                ++next_;
                started_ = false;
                continue;
            }
            current.update(current.duration() > 0 ? static_cast<float>((time - begin) / current.duration()) : 1.0f);
            return;
        }
    }

    std::vector<act::ActionPtr> steps_;
    size_t next_ = 0;
    bool started_ = false;
};

class Spawn : public Action {
public:
    explicit Spawn(std::vector<act::ActionPtr> parts) : Action(totalDuration(parts, true)), parts_(std::move(parts)) {}
    void start(Node* t) override {
        Action::start(t);
        for (auto& p : parts_) p->start(t);
    }
    // Turns shared progress back into seconds so that each part runs at its own pace. With parts
    // of 0.5 s and 1 s, t = 0.6 gives the first 1 and the second 0.6.
    void update(float t) override {
        const double time = t * duration_;
        for (auto& p : parts_) {
            const float d = p->duration();
            p->update(d <= 0 || time >= d - kTimeEpsilon ? 1.0f : static_cast<float>(time / d));
        }
    }

private:
    std::vector<act::ActionPtr> parts_;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(act::ActionPtr inner) : Action(0), inner_(std::move(inner)) {}
    void start(Node* t) override {
        Action::start(t);
        inner_->start(t);
    }
    void step(float dt) override {
        inner_->step(dt);
        // A zero-length inner action would spin here; it restarts once per frame instead.
        if (inner_->done()) {
            // Must be read before start() clears the elapsed time. An inner action of 0.5 s that
            // reached 0.51 restarts with 0.01 s already played, so the loop does not drift behind
            // the clock.
            double overshoot = inner_->elapsed() - inner_->duration();
            inner_->start(target_);
            if (inner_->duration() > 0 && overshoot > kTimeEpsilon) inner_->step(static_cast<float>(overshoot));
        }
    }
    bool done() const override { return false; }
    // Has no progress of its own and advances through step() alone. Sequence, Spawn and Ease drive
    // their children through update(), so inside them it would not move its inner action.
    void update(float) override {}

private:
    act::ActionPtr inner_;
};

class Ease : public Action {
public:
    Ease(act::ActionPtr inner, float (*curve)(float))
        : Action(inner->duration()), inner_(std::move(inner)), curve_(curve) {}
    void start(Node* t) override {
        Action::start(t);
        inner_->start(t);
    }
    // The end bypasses the curve, so rounding in it cannot leave the inner action just short of 1.
    void update(float t) override { inner_->update(t >= 1.0f ? 1.0f : curve_(t)); }

private:
    act::ActionPtr inner_;
    float (*curve_)(float);
};

}  // namespace

namespace act {
ActionPtr delay(float s) { return std::make_unique<Delay>(s); }
ActionPtr scaleTo(float s, float scale) { return std::make_unique<ScaleTo>(s, scale, scale); }
ActionPtr scaleTo(float s, float sx, float sy) { return std::make_unique<ScaleTo>(s, sx, sy); }
ActionPtr moveTo(float s, Vec2 to) { return std::make_unique<MoveTo>(s, to); }
ActionPtr moveBy(float s, Vec2 delta) { return std::make_unique<MoveBy>(s, delta); }
ActionPtr rotateTo(float s, float degrees) { return std::make_unique<RotateTo>(s, degrees); }
ActionPtr rotateBy(float s, float degrees) { return std::make_unique<RotateBy>(s, degrees); }
ActionPtr jumpBy(float s, Vec2 delta, float height, int jumps) {
    // A count of zero or less becomes one hop.
    return std::make_unique<JumpBy>(s, delta, height, std::max(1, jumps));
}
ActionPtr fadeTo(float s, int opacity) { return std::make_unique<FadeTo>(s, opacity); }
ActionPtr show() {
    return std::make_unique<Instant>([](Node& n) { n.setVisible(true); });
}
ActionPtr hide() {
    return std::make_unique<Instant>([](Node& n) { n.setVisible(false); });
}
ActionPtr place(Vec2 to) {
    return std::make_unique<Instant>([to](Node& n) { n.setPosition(to); });
}
ActionPtr call(std::function<void()> callback) {
    // The callback is moved into the effect and takes no node, so it must capture whatever it
    // needs.
    return std::make_unique<Instant>([cb = std::move(callback)](Node&) { cb(); });
}
ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
ActionPtr spawn(std::vector<ActionPtr> parts) { return std::make_unique<Spawn>(std::move(parts)); }
ActionPtr repeatForever(ActionPtr inner) { return std::make_unique<RepeatForever>(std::move(inner)); }
ActionPtr easeBackIn(ActionPtr inner) { return std::make_unique<Ease>(std::move(inner), easeBackInCurve); }
ActionPtr easeBackOut(ActionPtr inner) { return std::make_unique<Ease>(std::move(inner), easeBackOutCurve); }
}  // namespace act

}  // namespace engine
