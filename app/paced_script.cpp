// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/paced_script.h"

#include <cmath>

#include "engine/engine.h"

using Phase = engine::InputDispatcher::TouchPhase;

// Feeds scripted commands to the engine a frame at a time. Each step() resumes at next_, with
// part_ and waitUntil_ holding the progress inside a command that spans frames. Shots, dumps and
// finished waits let the same call go on to the next command, while a touch or key ends it, so one
// call queues at most one input.
PacedScript::PacedScript(engine::Engine& engine, std::vector<ScriptCommand> commands, Outputs outputs)
    : engine_(engine), commands_(std::move(commands)), outputs_(std::move(outputs)) {}

// The touches of a command, one a frame: false while it has more to hand in.
bool PacedScript::touchThisFrame(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    const auto& n = c.numbers;
    auto at = [&](float x, float y) { return engine_.stage().designToView({x, y}); };
    switch (c.kind) {
        case Kind::Down: engine_.queueTouch(Phase::Began, at(n[0], n[1])); return true;
        case Kind::Move: engine_.queueTouch(Phase::Moved, at(n[0], n[1])); return true;
        case Kind::Up: engine_.queueTouch(Phase::Ended, at(n[0], n[1])); return true;
        case Kind::Tap:
            engine_.queueTouch(part_ == 0 ? Phase::Began : Phase::Ended, at(n[0], n[1]));
            return part_ == 1;
        case Kind::Drag: {
            // A drag takes moves + 2 frames: with 4 moves, part 0 presses, parts 1 to 4 go 25, 50,
            // 75 and 100% of the way, and part 5 lifts. With 0 moves, part 1 lifts at once and the
            // division is never reached.
            const int moves = int(n[4]);
            if (part_ == 0) {
                engine_.queueTouch(Phase::Began, at(n[0], n[1]));
            } else if (part_ <= moves) {
                const float t = float(part_) / float(moves);
                engine_.queueTouch(Phase::Moved, at(n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t));
            } else {
                engine_.queueTouch(Phase::Ended, at(n[2], n[3]));
            }
            return part_ > moves;
        }
        case Kind::Key:
        case Kind::Pad: engine_.queueKeyReleased(c.key); return true;
        default: engine_.queueKeyReleased(engine::KeyCode::Back); return true;
    }
}

bool PacedScript::step() {
    using Kind = ScriptCommand::Kind;
    while (next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_];
        switch (c.kind) {
            case Kind::Wait:
                // Whole frames, as many as fit in the time (rounded), as a headless wait takes.
                if (waitUntil_ < 0)
                    waitUntil_ = engine_.frames() + std::llround(c.numbers[0] / engine_.stage().frameInterval());
                // With frames of 1/60 s, a 0.05 s wait begun at frame 100 returns false at 100 to
                // 102 and goes on at 103.
                if (engine_.frames() < waitUntil_) return false;
                waitUntil_ = -1;
                ++next_;
                break;
            case Kind::Shot:
                if (outputs_.shot) outputs_.shot(c.file);
                ++next_;
                break;
            case Kind::Dump:
                if (outputs_.dump) outputs_.dump(c.file);
                ++next_;
                break;
            default:
                if (touchThisFrame(c)) {
                    part_ = 0;
                    ++next_;
                } else {
                    ++part_;
                }
                // False even after the last command, so its frame can run before step() reports
                // the end.
                return false;
        }
    }
    return true;
}
