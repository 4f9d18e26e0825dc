// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/blink.h"

using namespace engine::act;

// Loops a node through showing and hiding, starting from hidden.
ActionPtr blinking() { return repeatForever(sequence(delay(3.0f), show(), delay(0.3f), hide())); }

void startBlinking(engine::Node& eyelids) {
    // Without this the lids would stay closed until the first hide, 3.3 s in.
    eyelids.setVisible(false);
    eyelids.runAction(blinking());
}
