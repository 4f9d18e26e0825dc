/*
 * Steps the engine without a window, while signal handlers leave a note that the frame loop reads
 * before each step. Construction installs the handlers and a software renderer of the stage's
 * frame size; destruction restores the former handlers, then closes the view. Taking a shot draws
 * the current state without stepping it, even after a stop signal.
 */
#include "engine/headless.h"

#include <SDL.h>

#include <cmath>
#include <csignal>

#include "engine/engine.h"
#include "engine/file_writer.h"
#include "engine/log.h"
#include "engine/software_renderer.h"

namespace engine {
namespace {
constexpr int kStopSignals[] = {SIGINT, SIGTERM};
// Shared by the whole process, since a handler receives no object; this type can be written in a
// handler without a torn value. 0 means no signal yet.
volatile std::sig_atomic_t stopSignalSeen = 0;
extern "C" void noteStopSignal(int signal) { stopSignalSeen = signal; }
}  // namespace

HeadlessFrontend::HeadlessFrontend(Engine& engine) : engine_(engine) {
    // Ours replace SDL's, which turn the signals into quit events that no headless loop reads.
    stopSignalSeen = 0;
    struct sigaction stop {};
    stop.sa_handler = noteStopSignal;
    sigemptyset(&stop.sa_mask);
    // Each former action is kept at its signal's index, where the destructor looks for it.
    for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &stop, &previous_[i]);
    engine.setRenderer(std::make_unique<SoftwareRenderer>(engine.stage().frameSize()));
}

HeadlessFrontend::~HeadlessFrontend() {
    for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &previous_[i], nullptr);
    engine_.closeView();
}

int HeadlessFrontend::stopSignal() const { return stopSignalSeen; }

void HeadlessFrontend::runFrames(long long count) {
    // A turn passes even while the stage is not animating, so fewer than count frames may run.
    for (long long i = 0; i < count && !stopSignalSeen; ++i)
        if (engine_.stage().animating()) engine_.frame();
}

// At an interval of 0.1 s, 0.26 s rounds to 3 frames.
void HeadlessFrontend::advance(double seconds) { runFrames(std::llround(seconds / engine_.stage().frameInterval())); }

bool HeadlessFrontend::shot(const std::filesystem::path& file) {
    if (!engine_.renderer()) return false;
    engine_.draw();
    SDL_Surface* pixels = engine_.renderer()->readPixels();
    // Passing ec keeps a failed directory creation from throwing; the outcome is judged by the
    // write alone.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string error = pixels ? writePngFile(file, pixels) : std::string(SDL_GetError());
    const bool ok = error.empty();
    if (!ok)
        log(LogLevel::Error, "cannot write \"%s\": %s", file.c_str(), error.c_str());
    else
        engine_.journal().record("files",
                                 {{"name", file.filename().string()}, {"path", file.string()}, {"written", true}});
    // The surface is released here on either outcome; SDL accepts null.
    SDL_FreeSurface(pixels);
    return ok;
}

}  // namespace engine
