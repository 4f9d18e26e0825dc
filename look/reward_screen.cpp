/*
 * Looks up greetings and bursts under the class name from setup(), which must match the scene
 * names in the reward tables.
 */
#include "look/reward_screen.h"

void RewardScreen::Start_Vocal() { playGreeting(setup().className); }

void RewardScreen::burst(const char* function) { sparkle = fireSparkle(*this, sparkleBurst(setup().className, function)); }

// The pointer itself is captured, so the name must live until the delay ends, as a literal does.
// An unknown name aborts only then.
void RewardScreen::rewardAfter(float seconds, const char* function) {
    scheduleOnceMore(function, [this, function] { burst(function); }, seconds);
}
