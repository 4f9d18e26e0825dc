#pragma once

#include <filesystem>

namespace engine {

class Engine;

// Runs the game without a window: a virtual clock advanced in exact frame steps, the software
// renderer on an off-screen frame, pictures drawn only when asked for.
class HeadlessFrontend {
public:
    explicit HeadlessFrontend(Engine& engine);
    ~HeadlessFrontend();
    HeadlessFrontend(const HeadlessFrontend&) = delete;
    HeadlessFrontend& operator=(const HeadlessFrontend&) = delete;

    void runFrames(long long count);
    // Advances the clock by whole frames, as many as fit in the time (rounded).
    void advance(double seconds);
    // Draws the current frame and writes it as PNG; false (and a log line) on failure.
    bool shot(const std::filesystem::path& file);

private:
    Engine& engine_;
};

}  // namespace engine
