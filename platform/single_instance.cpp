// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/io/log.h"

namespace platform {
namespace {

using engine::LogLevel;

// Keeps one copy of the program running per user session by means of a file lock and a local
// socket. The constructor takes the lock or, when another process holds it, knocks on that
// process's socket. The holder calls listen, whose thread calls raise for each knock it accepts. A
// socket path must fit its field with the closing zero, or there is neither knocking nor
// listening.
bool socketAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    return true;
}

}  // namespace

SingleInstance::SingleInstance(const std::string& appId) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return;  // relative or unset: no folder of the user's own
    lockPath_ = std::string(runtime) + "/" + appId + ".lock";
    socketPath_ = std::string(runtime) + "/" + appId + ".socket";
    // A lock of this kind lasts while any copy of the descriptor is open, so it is closed on exec,
    // or a launched program could hold it on.
    lockFd_ = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) {
        engine::log(LogLevel::Info, "single instance: cannot open %s: %s", lockPath_.c_str(), std::strerror(errno));
        return;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
    // Only EWOULDBLOCK shows that another process has the lock; after any other failure this one
    // counts as the first.
    first_ = errno != EWOULDBLOCK;
    if (!first_) raised_ = knock();
}

SingleInstance::~SingleInstance() {
    if (listener_.joinable()) {
        // The byte wakes the thread from a poll without a time limit; without it the join would
        // never return.
        [[maybe_unused]] const auto written = ::write(stopPipe_[1], "x", 1);
        listener_.join();
    }
    for (int fd : {socketFd_, stopPipe_[0], stopPipe_[1]})
        if (fd >= 0) ::close(fd);
    // The name goes while the lock is still held; later, it could be the socket of a new holder.
    if (socketFd_ >= 0) ::unlink(socketPath_.c_str());
    if (lockFd_ >= 0) ::close(lockFd_);  // the lock goes with it; the file stays for the next start
}

// The first start may still be on its way to listening: it is given a second.
bool SingleInstance::knock() const {
    sockaddr_un address;
    if (!socketAddress(socketPath_, address)) return false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    do {
        // Each try takes a new socket, since one whose connect failed cannot be relied on for
        // another.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        const bool answered =
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::write(fd, "raise\n", 6) == 6;
        ::close(fd);
        if (answered) return true;
        ::usleep(50 * 1000);
    } while (std::chrono::steady_clock::now() < giveUp);
    return false;
}

void SingleInstance::listen(std::function<void()> raise) {
    sockaddr_un address;
    if (lockFd_ < 0 || !first_ || listener_.joinable() || !socketAddress(socketPath_, address)) return;
    ::unlink(socketPath_.c_str());  // left by a start that ended without cleaning up; the lock is ours
    socketFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd_ < 0 || ::bind(socketFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socketFd_, 4) != 0 || ::pipe2(stopPipe_, O_CLOEXEC) != 0) {
        engine::log(LogLevel::Warning, "single instance: cannot listen at %s: %s", socketPath_.c_str(),
                    std::strerror(errno));
        return;
    }
    listener_ = std::thread([this, raise = std::move(raise)] {
        for (;;) {
            pollfd fds[2] = {{socketFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
            // After an interruption both revents are still zero, so the loop polls again.
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
            if (fds[1].revents) return;
            if (!(fds[0].revents & POLLIN)) continue;
            const int knocker = ::accept4(socketFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (knocker < 0) continue;
            ::close(knocker);  // a knock is all it says
            // This runs on the listener's thread, so the function given to listen must be fit to
            // be called there.
            raise();
        }
    });
}

}  // namespace platform
