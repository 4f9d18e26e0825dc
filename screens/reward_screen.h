// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/scene/particle_system.h"
#include "screens/rewards.h"
#include "screens/screen.h"

// A screen that greets the player and rewards with the sparkle bursts its setup lists.
class RewardScreen : public Screen {
public:
    using Screen::Screen;

    void Start_Vocal();  // the scene's greeting, if it has one

    engine::ParticleSystem* sparkle = nullptr;  // the latest burst

protected:
    // Fires this scene's burst of that function name and keeps it in `sparkle`.
    void burst(const char* function);
    // Schedules a burst once, under its function's name, beside any still pending: rewards
    // earned close together each sparkle and chime.
    void rewardAfter(float seconds, const char* function);
};
