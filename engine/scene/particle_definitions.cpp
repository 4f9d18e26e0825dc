// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/particle_definitions.h"

#include "engine/io/assets.h"
#include "engine/io/file_reader.h"

namespace engine {

// Turns a definition file's name into a config that stays within the caps. find() looks in the map
// first; on a miss load() locates, reads, parses and caps the file, and its result is stored even
// when it is empty, so a broken file is not read again until forgetAll().
std::string holdToCaps(ParticleConfig& config) {
    std::string changed;
    auto cap = [&](auto& value, auto limit, const char* name) {
        if (value > limit) {  // not-a-number emits nothing as it is
            value = limit;
            changed += (changed.empty() ? "" : ", ") + std::string(name);
        }
    };
    cap(config.maxParticles, ParticleDefinitions::kMaxParticles, "maxParticles");
    cap(config.emissionRate, ParticleDefinitions::kMaxEmissionRate, "emissionRate");
    cap(config.lifespan, ParticleDefinitions::kMaxLifespan, "lifespan");
    // Must come after the lifespan cap, as the limit is what that leaves: a lifespan of 50 with a
    // variance of 20 is cut to 60 - 50 = 10.
    cap(config.lifespanVariance, ParticleDefinitions::kMaxLifespan - config.lifespan, "lifespanVariance");
    return changed;
}

const ParticleConfig* ParticleDefinitions::find(const std::string& file) {
    auto it = definitions_.find(file);
    if (it == definitions_.end()) it = definitions_.emplace(file, load(file)).first;
    // Points into the map, whose entries stay put while others are added; forgetAll() ends the
    // pointer, so callers copy what they keep.
    return it->second ? &*it->second : nullptr;
}

std::optional<ParticleConfig> ParticleDefinitions::load(const std::string& file) {
    const auto path = assets_.find(file);
    if (path.empty()) {
        assets_.reportOnce(file, "missing particle definition");
        return std::nullopt;
    }
    const FileRead read = readRegularFile(path, kLargestFile);
    if (!read.read()) {
        assets_.reportOnce(file, "unreadable particle definition (" + read.problem + ")");
        return std::nullopt;
    }
    std::string error;
    auto config = ParticleConfig::parse(read.text, error);
    if (!config) {
        assets_.reportOnce(file, "unreadable particle definition (" + error + ")");
        return std::nullopt;
    }
    if (const std::string changed = holdToCaps(*config); !changed.empty())
        assets_.reportOnce(file, "particle definition asks for too much (" + changed + "); held to " +
                                     std::to_string(kMaxParticles) + " particles, " +
                                     std::to_string(int(kMaxEmissionRate)) + " a second, " +
                                     std::to_string(int(kMaxLifespan)) + " seconds each");
    return config;
}

}  // namespace engine
