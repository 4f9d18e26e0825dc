// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/rewards.h"

#include <cstdlib>

#include "engine/engine.h"
#include "game/globals.h"

// Turns rewards into sound and sparkle. Praise passes from its enum value through this table to a
// file that is played once. A burst rings its chime first, then puts a particle system on the
// layer, scaled by fx() and fy().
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

const PraiseVoice& praiseVoice(Praise praise) {
    for (const PraiseVoice& v : kPraiseVoices)
        if (v.praise == praise) return v;
    // Praise::none has no row, so asking for its voice ends the process here.
    std::abort();
}

int playOnce(const char* sound) { return engine::Engine::require().audio().playEffect(sound, false, 1.0f, 0.0f, 1.0f); }

void playPraise(Praise praise) { playOnce(praiseVoice(praise).sound); }

engine::ParticleSystem* fireSparkle(engine::Node& layer, const SparkleBurst& burst) {
    playOnce(burst.chime);
    auto system = std::make_unique<engine::ParticleSystem>("eventPartical1.plist");
    system->setName("sparkle");
    system->setScale(fx(), fy());
    // Each axis scales by its own factor: with fx() at 2, a burst at x 314 lands at 628. The layer
    // takes ownership, and the returned pointer is only borrowed.
    system->setPosition(burst.position.x * fx(), burst.position.y * fy());
    return layer.addChild(std::move(system), burst.z);
}
