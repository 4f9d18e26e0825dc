// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screens/reward_screen.h"

// A screen that speaks praise for what the child chose.
class PraisingScreen : public RewardScreen {
public:
    using RewardScreen::RewardScreen;

protected:
    // Plays the praise once after `seconds`, scheduled under its voice's name; Praise::none
    // schedules nothing.
    void schedulePraise(Praise praise, float seconds);
};
