// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>

#include <array>

namespace engine {

// How the process meets signals while a run lasts. SIGINT, SIGTERM and SIGHUP are noted, so a
// front end ends its run in order before the next frame (writes finished, folders removed);
// they are caught even where the parent left them ignored. SIGPIPE and SIGXFSZ are ignored,
// so that a reader that left or a file-size limit fails the write that met it (EPIPE, EFBIG),
// which is reported like any failed write, instead of killing the game.
class StopSignals {
public:
    StopSignals();   // the outermost one also forgets any stop noted before
    ~StopSignals();  // puts back what was there before
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The stop signal that came, else 0.
    static int received();

private:
    static constexpr std::array<int, 5> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ};
    std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace engine
