// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine/input/focus_ring.h"

// What the focus ring goes over on the running screen, in reading order: the enabled buttons
// of its menus and the touchable nodes its row of the table names; only the buttons of an
// open card, while one is open.
std::vector<engine::FocusTarget> focusTargets();

// Gives the engine's focus ring the game's targets, and scanning when the settings ask for
// one switch.
void startFocusRing();
