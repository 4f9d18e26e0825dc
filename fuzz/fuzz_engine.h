// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "engine/frontends/headless.h"
#include "engine/system/scratch_folder.h"

// One headless engine for the whole fuzzing run, with a folder of its own that is searched
// for assets first, so that each input can be handed to the game as a file it loads by name.
class FuzzEngine {
public:
    static FuzzEngine& instance();
    engine::Engine& engine() { return *engine_; }
    // Writes the input as an asset file of that name and forgets every picture loaded before.
    void putAsset(const char* name, const std::uint8_t* data, std::size_t size);
    // Draws a node tree as a frame of the headless front end.
    void draw(engine::Node& root);

private:
    FuzzEngine();
    engine::ScratchFolder scratch_{"moonpetal-fuzz"};
    std::filesystem::path folder_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessFrontend> frontend_;
};
