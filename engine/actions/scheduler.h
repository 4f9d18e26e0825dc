// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// One-shot and repeating callbacks keyed by (target, name). A callback due at time T fires on
// the first frame whose time has reached T; callbacks scheduled while others fire wait for
// the next frame.
class Scheduler {
public:
    // Replaces any pending callback of the same target and key.
    void schedule(const void* target, const std::string& key, std::function<void()> callback, double delay,
                  double interval, bool repeat);
    // Adds one beside those pending under the same key; unscheduling the key ends them all.
    void add(const void* target, const std::string& key, std::function<void()> callback, double delay, double interval,
             bool repeat);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAll(const void* target);
    // The frame's time, set before its input is delivered so that waits start from it.
    void setNow(double now) { now_ = now; }
    void update(double now);
    double now() const { return now_; }

private:
    struct Entry {
        const void* target;
        std::string key;
        std::function<void()> callback;
        double due;
        double interval;
        bool repeat;
        std::uint64_t id;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 0;
    double now_ = 0;
};

}  // namespace engine
