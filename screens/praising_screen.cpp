// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/praising_screen.h"

// Hands a delayed praise to the scheduler, with its value copied into the callback.
void PraisingScreen::schedulePraise(Praise praise, float seconds) {
    if (praise == Praise::none) return;
    scheduleOnce(
        praiseVoice(praise).function, [praise] { playPraise(praise); }, seconds);
}
