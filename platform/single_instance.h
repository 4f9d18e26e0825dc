// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace platform {

// One window of the game for each user: the first start holds a lock in $XDG_RUNTIME_DIR and
// listens on a socket beside it; a later start knocks there, which raises the first one's
// window, and goes. Without $XDG_RUNTIME_DIR (or where it refuses) every start plays.
class SingleInstance {
public:
    explicit SingleInstance(const std::string& appId);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another start holds the lock; raised() says whether it answered the knock
    // (and raises its window).
    bool first() const { return first_; }
    bool raised() const { return raised_; }
    // From now on, calls raise (on a thread of its own) whenever a later start knocks.
    void listen(std::function<void()> raise);

private:
    bool knock() const;

    std::string lockPath_, socketPath_;
    int lockFd_ = -1, socketFd_ = -1, stopPipe_[2] = {-1, -1};
    bool first_ = true, raised_ = false;
    std::thread listener_;
};

}  // namespace platform
