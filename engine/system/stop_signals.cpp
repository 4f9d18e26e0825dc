// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/system/stop_signals.h"

#include <atomic>
#include <csignal>

namespace engine {
namespace {
// Notes the latest stop signal in one process-wide flag, which the handler sets and received()
// polls; each object restores the handlers it replaced, so nested ones must end in reverse order.
volatile std::sig_atomic_t stopSignalSeen = 0;
std::atomic<int> installed{0};
extern "C" void noteStopSignal(int signal) { stopSignalSeen = signal; }
}  // namespace

StopSignals::StopSignals() {
    if (installed++ == 0) stopSignalSeen = 0;
    for (size_t i = 0; i < kSignals.size(); ++i) {
        // Zeroed sa_flags leave out SA_RESTART, so a stop signal can make a blocking system call
        // fail with EINTR.
        struct sigaction action {};
        const bool ignored = kSignals[i] == SIGPIPE || kSignals[i] == SIGXFSZ;
        action.sa_handler = ignored ? SIG_IGN : noteStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[i], &action, &previous_[i]);
    }
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
    --installed;
}

int StopSignals::received() { return stopSignalSeen; }

}  // namespace engine
