/*
 * Keeps timers in one list and runs those that are due each time update is given the current time.
 * Cancelling only flags an entry, and update erases flagged ones at its end, so callbacks can
 * schedule and unschedule freely while it walks the due list.
 */
#include "engine/scheduler.h"

#include <algorithm>

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-5;
}

void Scheduler::schedule(const void* target, const std::string& key, std::function<void()> callback, double delay,
                         double interval, bool repeat) {
    unschedule(target, key);
    // The delay counts from the time of the last update; a negative one counts as zero.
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
    // Entries added by callbacks get ids from here on, so they wait for the next update.
    const std::uint64_t newest = nextId_;
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Entry& e : entries_)
        if (!e.cancelled && e.id < newest && e.due <= now + kTimeEpsilon) due.emplace_back(e.due, e.id);
    // Equal due times run in the order they were scheduled, since ids only grow.
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [wanted = id](const Entry& e) { return e.id == wanted; });
        if (it == entries_.end() || it->cancelled) continue;
        // Copy first: the callback may unschedule itself or replace its own entry.
        std::function<void()> callback = it->callback;
        if (it->repeat)
            it->due = std::max(it->due + it->interval, now);
        else
            it->cancelled = true;
        callback();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
