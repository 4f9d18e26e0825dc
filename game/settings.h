// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

// What the game remembers between runs, and what a parent's settings fix.
//
// The player's settings.json lies in $XDG_CONFIG_HOME/MoonpetalGlowParlour/ and holds sound,
// fullscreen and window_size (and parent_gate, for a grown-up's own account). A parent's
// settings.json in the first folder of $XDG_CONFIG_DIRS that has one takes precedence: every
// key it sets is fixed at its value for the run. Its keys: links, parent_gate, quit, sound,
// fullscreen, language, switch, scan_seconds, larger_targets, reduced_motion.
//
// Either file is read only when it is a regular file of at most 64 kB holding a JSON object
// nested no deeper than 16; each key with a bad value is dropped with a warning naming it, and
// the rest is used. A parent's file that is there but cannot be used closes every way out of
// the game (no links, no quitting, the parent gate on).
struct GameSettings {
    bool sound = true;
    bool fullscreen = false;
    int windowWidth = 0, windowHeight = 0;  // 0: none remembered
    bool links = true;                      // false: no way out of the game at all
    bool parentGate = true;                 // every way out asks a grown-up's question first
    bool quit = true;                       // false: the back key on the title asks nothing (a kiosk)
    bool soundLocked = false;
    bool fullscreenLocked = false;
    std::string language;         // "": follow --lang, then the system's locale
    bool languageLocked = false;  // a parent's "language" wins over everything
    bool switchAccess = false;    // "switch": one-switch scanning
    double scanSeconds = 1.5;     // "scan_seconds": how long the scan rests on each target
    bool largerTargets = false;   // "larger_targets": touch areas widened by half their size
    bool reducedMotion = false;   // "reduced_motion": idle wobbles and ripples kept still
};

struct SettingsFiles {
    std::filesystem::path player;  // empty: nothing is remembered
    std::filesystem::path parent;  // empty: no parent's settings
};

// The player's file, and the parent's from the first folder of $XDG_CONFIG_DIRS that holds one.
SettingsFiles findSettingsFiles();

// Reads the player's file, then the parent's over it. A player's file that cannot be used gives
// one warning naming it and the reason, and counts as absent; a parent's closes the ways out.
GameSettings loadSettings(const SettingsFiles& files);

// Writing a change: at once (headless runs and tests, so that a run is the same every time), or
// on the engine's file worker (a window, so that a slow disk never holds up a frame).
enum class SettingsWrites { Now, InBackground };

// The settings of this run, and where changes are remembered (empty: nowhere).
void useSettings(const GameSettings& settings, const std::filesystem::path& playerFile,
                 SettingsWrites writes = SettingsWrites::Now);
const GameSettings& settings();
void resetSettings();  // a new run that remembers nothing, with the defaults
// Waits until every change asked for is written (or has failed, with a warning).
void flushSettings();

// Changes the player asks for; a locked value stays as it is. True when the value changed.
//
// Each change is written to the player's file under a lock shared with other copies of the game:
// the file is read again and only the keys this run changed since are set, so that two windows
// lose nothing of each other's. A file that cannot be read (not a regular file, too large, not
// permitted) is left as it is; one that is not valid JSON is first kept as settings.json.bad.
// Keys the game does not know are kept; a link stays a link, and the file keeps its mode.
bool rememberSound(bool on);
bool rememberWindow(bool fullscreen, int width, int height);
bool rememberLanguage(const std::string& code);
