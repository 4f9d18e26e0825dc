// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/particle_system.h"

namespace engine {

class Assets;

// Particle definition files, each read and checked once per run and kept by name: a burst
// started a thousand times parses its file once. A definition that asks for more than any
// burst needs is held to the caps, with one warning naming the file.
class ParticleDefinitions {
public:
    static constexpr int kMaxParticles = 2000;
    static constexpr float kMaxEmissionRate = 10000;         // particles a second
    static constexpr float kMaxLifespan = 60;                // seconds, variance included
    static constexpr size_t kLargestFile = 4 * 1024 * 1024;  // the game's own are a few kB

    explicit ParticleDefinitions(Assets& assets) : assets_(assets) {}
    // None when the file is missing or broken (logged once).
    const ParticleConfig* find(const std::string& file);
    void forgetAll() { definitions_.clear(); }

private:
    std::optional<ParticleConfig> load(const std::string& file);

    Assets& assets_;
    std::map<std::string, std::optional<ParticleConfig>> definitions_;
};

// Holds a definition to the caps; names what it changed, empty when nothing.
std::string holdToCaps(ParticleConfig& config);

}  // namespace engine
