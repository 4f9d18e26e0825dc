// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Process-wide values the screens share; read and written on the game thread only.
extern bool isIphone5;                    // tall layout: starts true and is never cleared
extern int I5_Height;                     // vertical offset of the tall layout, set by every screen
extern int musicBG;                       // 1 = background music on, 0 = off; lasts for the run
extern const char* AppActivityClassName;  // class path of the host activity

// Layout factors: window size over the design frame; 1 under the design resolution.
float fx();
float fy();
float uniformScale();

// A new run: what a fresh process starts with (tests start many runs in one process).
void resetGlobals();
