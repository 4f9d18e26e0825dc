#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/particle_system.h"

// Spoken praise, greetings and sparkle bursts: the small rewards every activity shares.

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

struct Greeting {
    const char* scene;
    const char* sound;
};
extern const std::array<Greeting, 4> kGreetings;

struct SparkleBurst {
    const char* scene;
    const char* function;
    const char* chime;
    engine::Vec2 position;  // design points; no tall-layout correction
    int z;
};
extern const std::array<SparkleBurst, 15> kSparkleBursts;
// The burst of a finished care step, in the hospital and the spa alike.
inline constexpr const char* kTreatmentBurst = "particle_method";
// The burst a scene's function fires; an unknown pair is a programming error and aborts.
const SparkleBurst& sparkleBurst(std::string_view scene, std::string_view function);

// Plays a sound once with pitch 1.0, pan 0 and gain 1.0; returns the effect id.
int playOnce(const char* sound);
void playPraise(Praise praise);
// Plays the greeting of a scene class; scenes without one stay silent.
void playGreeting(std::string_view scene);

// Chimes, creates "eventPartical1.plist" scaled (fx, fy) at the burst's point and adds it to
// the layer at the burst's z. The game keeps every burst until the scene ends.
engine::ParticleSystem* fireSparkle(engine::Node& layer, const SparkleBurst& burst);
