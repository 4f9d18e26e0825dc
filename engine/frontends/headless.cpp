// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/frontends/headless.h"

#include <SDL.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "engine/render/software_renderer.h"

namespace engine {

HeadlessFrontend::HeadlessFrontend(Engine& engine) : engine_(engine) {
    engine.setRenderer(std::make_unique<SoftwareRenderer>(engine.stage().frameSize()));
}

HeadlessFrontend::~HeadlessFrontend() { engine_.closeView(); }

int HeadlessFrontend::stopSignal() const { return StopSignals::received(); }

// count is in steps: one taken while the stage is not animating uses up its turn without a frame,
// so fewer frames than count may run.
void HeadlessFrontend::runFrames(long long count) {
    for (long long i = 0; i < count && !StopSignals::received(); ++i)
        if (engine_.stage().animating()) engine_.frame();
}

// With a frame interval of 0.02 s, 0.075 s is 3.75 intervals and runs 4 steps.
void HeadlessFrontend::advance(double seconds) { runFrames(std::llround(seconds / engine_.stage().frameInterval())); }

bool HeadlessFrontend::shot(const std::filesystem::path& file) {
    if (!engine_.renderer()) return false;
    engine_.draw();
    SDL_Surface* pixels = engine_.renderer()->readPixels();
    std::error_code ec;
    // A failure to make the folder is not reported here: ec is dropped, and writePngFile then
    // fails to open its partial file and gives the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string error = pixels ? writePngFile(file, pixels) : std::string(SDL_GetError());
    const bool ok = error.empty();
    if (!ok)
        log(LogLevel::Error, "cannot write \"%s\": %s", file.c_str(), error.c_str());
    else
        engine_.journal().record("files",
                                 {{"name", file.filename().string()}, {"path", file.string()}, {"written", true}});
    // writePngFile does not take the surface, and SDL_FreeSurface accepts null.
    SDL_FreeSurface(pixels);
    return ok;
}

}  // namespace engine
