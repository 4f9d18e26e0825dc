// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the engine does slow work (writing pictures, decoding them) on worker threads. Off
// where threads are not to be had, as in a browser page without cross-origin isolation: the
// same work then runs inline on the game thread, and its results arrive the same way.
#ifndef MOONPETAL_WORKER_THREADS
#define MOONPETAL_WORKER_THREADS 1
#endif

namespace engine {
inline constexpr bool kWorkerThreads = MOONPETAL_WORKER_THREADS;
}  // namespace engine
