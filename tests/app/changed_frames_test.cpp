// SPDX-License-Identifier: GPL-3.0-or-later
// A frame drawn only where it differs from the last one, and one drawn whole over the composite
// of still layers, have every pixel of the frame drawn afresh, over the tour frame by frame and
// over a random run event by event.
#include <cstring>
#include <vector>

#include "app/headless_tour.h"
#include "app/input_script.h"
#include "app/random_events.h"
#include "engine/render/software_renderer.h"
#include "support.h"

namespace {

class ChangedFramesTest : public GameTest {
protected:
    std::vector<std::uint32_t> drawn() {
        game->engine().draw();
        const auto& r = renderer();
        const std::uint32_t* pixels = r.outputPixels();
        return {pixels, pixels + size_t(r.outputStride() / 4) * size_t(r.outputSize().height)};
    }
    engine::SoftwareRenderer& renderer() { return dynamic_cast<engine::SoftwareRenderer&>(*game->engine().renderer()); }
    // The frame drawn whole by a renderer of its own, which has kept nothing of earlier frames.
    std::vector<std::uint32_t> drawnAfresh() {
        engine::SoftwareRenderer fresh(renderer().outputSize());
        game->engine().drawInto(fresh);
        const std::uint32_t* pixels = fresh.outputPixels();
        return {pixels, pixels + size_t(fresh.outputStride() / 4) * size_t(fresh.outputSize().height)};
    }
    // Draws what changed, then all of it again from what the renderer keeps of still layers;
    // true when both are the pixels of the frame drawn afresh.
    bool sameAsWhole() {
        const auto changed = drawn();
        const auto afresh = drawnAfresh();
        renderer().forgetLastFrame();
        return changed == afresh && drawn() == afresh;
    }
};

TEST_F(ChangedFramesTest, TheTourFrameByFrame) {
    start();
    ScriptError error{};
    const auto commands = parseScript(headlessTourScript(), error);
    ASSERT_TRUE(commands);
    const double frame = game->engine().stage().frameInterval();
    int frames = 0;
    for (const ScriptCommand& command : *commands) {
        if (command.kind != ScriptCommand::Kind::Wait) {
            ASSERT_TRUE(game->run({command}, temp.path()));
            ASSERT_TRUE(sameAsWhole()) << "after line " << command.line;
            continue;
        }
        for (long long i = std::llround(command.numbers[0] / frame); i > 0; --i, ++frames) {
            game->wait(frame);
            ASSERT_TRUE(sameAsWhole()) << "frame " << frames << ", in the wait on line " << command.line;
        }
    }
    EXPECT_GT(frames, 1000);
}

TEST_F(ChangedFramesTest, ARandomRunEventByEvent) {
    start();
    RandomEvents events(*game, 20261224);
    for (int i = 0; i < 1500; ++i) {
        ASSERT_FALSE(events.play(1));
        ASSERT_TRUE(sameAsWhole()) << "after event " << i + 1;
    }
}

// The bars' colour comes from the backdrop: a screen's first frame, the only one a still screen
// may show for long, has its own, not the last screen's.
TEST_F(ChangedFramesTest, AFirstFrameHasTheBarsOfItsOwnBackdrop) {
    start("Loading_Makeup");
    engine::SoftwareRenderer wide({720, 960});
    const engine::Colour4 before = wide.barColour();
    game->engine().drawInto(wide);
    const engine::Colour4 bars = wide.barColour();
    ASSERT_FALSE(bars.r == before.r && bars.g == before.g && bars.b == before.b);
    const std::uint32_t corner = wide.outputPixels()[0];
    EXPECT_EQ(corner & 0xffffffu, std::uint32_t(bars.r) << 16 | std::uint32_t(bars.g) << 8 | bars.b);
}

}  // namespace
