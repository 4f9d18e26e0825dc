// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>

#include "engine/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"

// Spoken praise and sparkle bursts: the small rewards every activity shares. Which greeting and
// which bursts a screen has, it says in its own ScreenSetup.

enum class Praise {
    none,
    nice,
    perfect,
    wow,
    suitsperfect,
    thatsawesome,
    thatsgreat,
    thatspretty,
    adorable,
    awesome,
    cool,
    beautiful,
    youlookamazing,
};

struct PraiseVoice {
    Praise praise;
    const char* function;  // the name it is scheduled under
    const char* sound;
};
extern const std::array<PraiseVoice, 12> kPraiseVoices;
const PraiseVoice& praiseVoice(Praise praise);  // praise must not be none

struct SparkleBurst {
    const char* function;
    const char* chime;
    engine::Vec2 position;  // design points; no tall-layout correction
    int z;
};
// What a screen says when it opens and the bursts it fires, in its own setup.
struct ScreenRewards {
    const char* greeting = nullptr;          // what Start_Vocal says; nullptr: nothing
    std::span<const SparkleBurst> bursts{};  // looked up by function name
};

// The chimes the bursts ring: for a look chosen, and for a care step finished.
inline constexpr const char* kMakeupChime = "Makeup_Particle.mp3";
inline constexpr const char* kTreatmentChime = "Particle_Sound.mp3";
// The burst of a finished care step, in the hospital and the spa alike.
inline constexpr const char* kTreatmentBurst = "particle_method";

// Plays a sound once with pitch 1.0, pan 0 and gain 1.0; returns the effect id.
int playOnce(const char* sound);
void playPraise(Praise praise);

// Chimes, creates "eventPartical1.plist" scaled (fx, fy) at the burst's point and adds it to
// the layer at the burst's z. The game keeps every burst until the scene ends.
engine::ParticleSystem* fireSparkle(engine::Node& layer, const SparkleBurst& burst);
