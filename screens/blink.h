// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/actions/action.h"
#include "engine/scene/node.h"

// Closed eyelids shown for a moment every few seconds, forever: wait 3 s, show, wait 0.3 s, hide.
engine::act::ActionPtr blinking();
// The closed lids start hidden and blink.
void startBlinking(engine::Node& eyelids);
