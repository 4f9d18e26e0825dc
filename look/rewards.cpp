/*
 * Holds the tables of praise, greetings and bursts, and plays what they name. Praise is found by
 * its enum value, greetings by scene, and bursts by scene and function together; every sound goes
 * out through playOnce. A failed lookup aborts for praise and bursts, but is silent for greetings.
 * fireSparkle takes a row already found and adds the particles to the caller's layer.
 */
#include "look/rewards.h"

#include <cstdlib>

#include "engine/engine.h"
#include "engine/log.h"
#include "game/globals.h"

// The size in the type has to follow the rows: a spare entry would be zero-filled, a Praise::none
// with null names.
const std::array<PraiseVoice, 12> kPraiseVoices = {{
    {Praise::nice, "nice_vocal", "Nice.mp3"},
    {Praise::perfect, "perfect_vocal", "Perfect.mp3"},
    {Praise::wow, "wow_vocal", "Wow.mp3"},
    {Praise::suitsperfect, "suitsperfect_vocal", "Suitsperfect.mp3"},
    {Praise::thatsawesome, "thatsawesome_vocal", "That'sAwesome.mp3"},
    {Praise::thatsgreat, "thatsgreat_vocal", "That'sGreat.mp3"},
    {Praise::thatspretty, "thatspretty_vocal", "That'sPretty.mp3"},
    {Praise::adorable, "adorable_vocal", "Adorable.mp3"},
    {Praise::awesome, "awesome_vocal", "Awesome.mp3"},
    {Praise::cool, "cool_vocal", "Cool.mp3"},
    {Praise::beautiful, "beautiful_vocal", "Beautiful.mp3"},
    {Praise::youlookamazing, "youlookamazing_vocal", "Youlookamazing.mp3"},
}};

const std::array<Greeting, 4> kGreetings = {{
    {"MakeUpView", "SomeMakeupTime.mp3"},
    {"DressUpView", "It'sDressupTime.mp3"},
    {"Spa_View", "LetsDotheSpa.mp3"},
    {"PhotoShoot_View", "Let'sdoaphotosession.mp3"},
}};

namespace {
constexpr const char* kMakeupChime = "Makeup_Particle.mp3";
constexpr const char* kTreatmentChime = "Particle_Sound.mp3";
}  // namespace

// The scene is part of the key because function names repeat: kTreatmentBurst stands at (290, 550)
// in Hospital_View and at (384, 627) in Spa_View.
const std::array<SparkleBurst, 15> kSparkleBursts = {{
    {"MakeUpView", "Hair_Particle", kMakeupChime, {413, 889}, 1000},
    {"MakeUpView", "EyeBall_Particle", kMakeupChime, {411, 616}, 1000},
    {"MakeUpView", "Blush_Particle", kMakeupChime, {413, 508}, 1000},
    {"MakeUpView", "Lips_Particle", kMakeupChime, {411, 443}, 1000},
    {"MakeUpView", "Necklace_Particle", kMakeupChime, {404, 169}, 1000},
    {"DressUpView", "Dress_Particle", kMakeupChime, {314, 697}, 2000},
    {"DressUpView", "Bottom_Particle", kMakeupChime, {324, 519}, 2000},
    {"DressUpView", "Bracelet_Particle", kMakeupChime, {574, 704}, 2000},
    {"DressUpView", "Lengis_Particle", kMakeupChime, {351, 322}, 2000},
    {"DressUpView", "Shoes_Particle", kMakeupChime, {371, 211}, 2000},
    {"DressUpView", "HeadWear_Particle", kMakeupChime, {311, 898}, 2000},
    {"Hospital_View", kTreatmentBurst, kTreatmentChime, {290, 550}, 2000},
    {"Hospital_View", "Injection_Particle", kTreatmentChime, {351, 881}, 2000},
    {"Hospital_View", "Plaster_Particle", kTreatmentChime, {225, 742}, 2000},
    {"Spa_View", kTreatmentBurst, kTreatmentChime, {384, 627}, 2000},
}};

// Any value without a row aborts, none among them, so callers must filter none out first.
const PraiseVoice& praiseVoice(Praise praise) {
    for (const PraiseVoice& v : kPraiseVoices)
        if (v.praise == praise) return v;
    std::abort();
}

const SparkleBurst& sparkleBurst(std::string_view scene, std::string_view function) {
    for (const SparkleBurst& b : kSparkleBursts)
        if (scene == b.scene && function == b.function) return b;
    // A string_view need not end in a zero byte, so the lengths are passed along with the text.
    engine::log(engine::LogLevel::Error, "no sparkle burst %.*s::%.*s", int(scene.size()), scene.data(),
                int(function.size()), function.data());
    std::abort();
}

int playOnce(const char* sound) { return engine::Engine::require().audio().playEffect(sound, false, 1.0f, 0.0f, 1.0f); }

void playPraise(Praise praise) { playOnce(praiseVoice(praise).sound); }

void playGreeting(std::string_view scene) {
    // The loop does not stop at a match; a scene listed twice would play both sounds.
    for (const Greeting& g : kGreetings)
        if (scene == g.scene) playOnce(g.sound);
}

engine::ParticleSystem* fireSparkle(engine::Node& layer, const SparkleBurst& burst) {
    playOnce(burst.chime);
    auto system = std::make_unique<engine::ParticleSystem>("eventPartical1.plist");
    system->setName("sparkle");
    system->setScale(fx(), fy());
    // The point is scaled by axis when the burst fires. In a 1080 by 1920 window (413, 889)
    // becomes 413 × 1.40625 = 580.78 and 889 × 1.875 = 1666.88.
    system->setPosition(burst.position.x * fx(), burst.position.y * fy());
    // Ownership moves to the layer; the pointer returned is only good while the layer keeps the
    // child.
    return layer.addChild(std::move(system), burst.z);
}
