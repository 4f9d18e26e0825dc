// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

// What a particle definition file describes. Every variance is a uniform spread of
// ± variance around its value.
struct ParticleConfig {
    std::string texture;
    int maxParticles = 50;
    float duration = -1;  // -1: emits for as long as the system exists
    float emissionRate = 10;
    float lifespan = 1, lifespanVariance = 0;
    float angle = 90, angleVariance = 0;
    float speed = 50, speedVariance = 0;
    float gravityX = 0, gravityY = 0;
    float sourceVarianceX = 0, sourceVarianceY = 0;
    float startSize = 16, startSizeVariance = 0, endSize = -1, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    float startColour[4] = {1, 1, 1, 1}, startColourVariance[4] = {0, 0, 0, 0};
    float endColour[4] = {1, 1, 1, 0}, endColourVariance[4] = {0, 0, 0, 0};
    bool additive = false;

    // Reads a property-list file; an error text on failure.
    static std::optional<ParticleConfig> parse(const std::string& xml, std::string& error);
};

// Emits and moves particles every frame, in its own coordinate space. A system whose file
// is missing or broken logs it and shows nothing.
//
// A finished burst stays in its parent, drawing nothing, and frees its particles. A parent
// keeps only the newest kKeptFinished finished bursts of each definition file: the older ones
// leave it, so that a screen that stays for hours holds no more than one that stays a minute.
class ParticleSystem : public Node {
public:
    static constexpr size_t kKeptFinished = 16;

    explicit ParticleSystem(const std::string& definitionFile);
    const char* kind() const override { return "particles"; }
    const std::string& definition() const { return file_; }
    int liveParticles() const { return static_cast<int>(particles_.size()); }
    size_t particleRoom() const { return particles_.capacity(); }  // what it holds memory for
    bool emitting() const;
    void draw(Renderer& renderer, const Affine& nodeToTarget) override;
    void advance(float dt);

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life, size, sizeStep, spin, spinStep;
        float colour[4], colourStep[4];
    };
    float spread(float value, float variance);
    void emitOne();
    void finish();

    std::string file_;
    ParticleConfig config_;
    bool valid_ = false;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    float elapsed_ = 0, emitDebt_ = 0;
    std::uint32_t seed_;
    std::uint64_t serial_;  // the order systems were made in: the older, the smaller
    bool finished_ = false;
};

}  // namespace engine
