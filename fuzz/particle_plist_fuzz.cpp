// SPDX-License-Identifier: GPL-3.0-or-later
// Particle definitions as the game loads them: the property-list reader, then a system built
// from what it read, running and drawn for a few frames.
#include "engine/scene/particle_system.h"
#include "fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzEngine& fuzz = FuzzEngine::instance();
    fuzz.putAsset("particles.plist", data, size);
    engine::ParticleSystem system("particles.plist");
    system.setPosition(384, 512);
    for (int frame = 0; frame < 3; ++frame) {
        system.advance(1.0f / 60);
        fuzz.draw(system);
    }
    return 0;
}
