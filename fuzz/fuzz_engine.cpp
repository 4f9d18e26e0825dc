// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_engine.h"

#include <SDL.h>

#include <fstream>

#include "engine/io/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_definitions.h"

FuzzEngine& FuzzEngine::instance() {
    // Never destroyed: libFuzzer may end the process from anywhere.
    static FuzzEngine* one = new FuzzEngine;
    return *one;
}

FuzzEngine::FuzzEngine() {
    folder_ = scratch_.path();
    engine::setLogEcho(false);
    engine::Engine::Options options;
    options.frameSize = {54, 96};  // small: the draw path runs, the fill rate does not matter
    options.assetFolders = {folder_};
    options.writableDir = folder_ / "writable";
    options.mute = true;
    engine_ = std::make_unique<engine::Engine>(options);
    frontend_ = std::make_unique<engine::HeadlessFrontend>(*engine_);
    engine_->stage().setDesignResolutionExactFit({768, 1024});
    // SDL keeps its error text in storage of the thread's own, made on first use and freed
    // only when SDL quits: made here, it is not mistaken for a leak of the first input.
    SDL_ClearError();
}

void FuzzEngine::putAsset(const char* name, const std::uint8_t* data, std::size_t size) {
    engine_->textures().removeAll();
    engine_->particleDefinitions().forgetAll();
    std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzEngine::draw(engine::Node& root) {
    engine::Renderer* renderer = engine_->renderer();
    renderer->beginFrame(engine_->stage().windowSize(), engine_->stage().pictureRect(renderer->outputSize()),
                         {0, 0, 0, 255});
    root.visit(*renderer, engine::Affine{});
}
