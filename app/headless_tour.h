// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tour a run without a display plays: every screen, one picture of each.
const char* headlessTourScript();
