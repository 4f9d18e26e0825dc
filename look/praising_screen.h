#pragma once

#include "look/reward_screen.h"

// A screen with the twelve praise voices, each a member that can be scheduled by its name.
class PraisingScreen : public RewardScreen {
public:
    using RewardScreen::RewardScreen;

    void nice_vocal();
    void perfect_vocal();
    void wow_vocal();
    void suitsperfect_vocal();
    void thatsawesome_vocal();
    void thatsgreat_vocal();
    void thatspretty_vocal();
    void adorable_vocal();
    void awesome_vocal();
    void cool_vocal();
    void beautiful_vocal();
    void youlookamazing_vocal();

protected:
    // Runs the praise's member once after `seconds`, scheduled under the member's name;
    // Praise::none schedules nothing.
    void schedulePraise(Praise praise, float seconds);
};
