// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/actions/scheduler.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-5;
}

void Scheduler::schedule(const void* target, const std::string& key, std::function<void()> callback, double delay,
                         double interval, bool repeat) {
    unschedule(target, key);
    add(target, key, std::move(callback), delay, interval, repeat);
}

void Scheduler::add(const void* target, const std::string& key, std::function<void()> callback, double delay,
                    double interval, bool repeat) {
    entries_.push_back({target, key, std::move(callback), now_ + std::max(0.0, delay), interval, repeat, nextId_++});
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (Entry& e : entries_)
        if (e.target == target && e.key == key) e.cancelled = true;
}

void Scheduler::unscheduleAll(const void* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.cancelled = true;
}

void Scheduler::update(double now) {
    now_ = now;
    const std::uint64_t newest = nextId_;
    // Entries are only appended and marked while callbacks run, and removed after, so an index
    // stays good through the frame: no search per callback, however many are due.
    struct Due {
        double when;
        std::uint64_t id;
        size_t index;
        bool operator<(const Due& o) const { return when != o.when ? when < o.when : id < o.id; }
    };
    std::vector<Due> due;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.cancelled && e.id < newest && e.due <= now + kTimeEpsilon) due.push_back({e.due, e.id, i});
    }
    std::sort(due.begin(), due.end());
    for (const Due& d : due) {
        Entry& entry = entries_[d.index];
        if (entry.cancelled) continue;
        // Copy first: the callback may unschedule itself or replace its own entry.
        std::function<void()> callback = entry.callback;
        if (entry.repeat)
            entry.due = std::max(entry.due + entry.interval, now);
        else
            entry.cancelled = true;
        callback();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
