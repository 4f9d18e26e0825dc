// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/reward_screen.h"

#include <cstdlib>
#include <string_view>

#include "engine/io/log.h"

// Plays the greeting if the setup has one, and fires sparkle bursts found by name in the setup, at
// once or after a delay.
void RewardScreen::Start_Vocal() {
    if (setup().rewards.greeting) playOnce(setup().rewards.greeting);
}

// A function the screen's setup does not list is a programming error.
void RewardScreen::burst(const char* function) {
    for (const SparkleBurst& b : setup().rewards.bursts)
        if (std::string_view(function) == b.function) {
            sparkle = fireSparkle(*this, b);
            return;
        }
    engine::log(engine::LogLevel::Error, "no sparkle burst %s::%s", setup().className, function);
    std::abort();
}

void RewardScreen::rewardAfter(float seconds, const char* function) {
    // The callback keeps only the pointer, so the name must outlive the delay, as a string literal
    // does.
    scheduleOnceMore(
        function, [this, function] { burst(function); }, seconds);
}
