// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "engine/engine.h"
#include "engine/frontends/headless.h"
#include "game/settings.h"
#include "platform/desktop_host.h"

class GameApplication;

// Headless runs ask the same parent-gate questions every time unless given another seed.
inline constexpr std::uint64_t kDefaultGateSeed = 1;

struct RunSettings {
    std::string firstScreen = "Main_Screen";
    std::vector<std::filesystem::path> assetFolders;
    std::filesystem::path writableDir;
    std::filesystem::path picturesDir;
    engine::Size windowSize{540, 960};
    bool mute = false;
    GameSettings game;                   // this run's settings, a parent's included
    std::filesystem::path settingsFile;  // where changes are remembered; empty: nowhere
    SettingsWrites settingsWrites = SettingsWrites::Now;
    std::uint64_t gateSeed = kDefaultGateSeed;
    std::string language;  // a code of the language table; "": a parent's or the remembered one, else English
};

// Starts a run's game-wide state afresh: the globals, the settings, the gate's questions.
void beginRun(const RunSettings& run);

// One headless run of the game in this process, driven like a player would: touches in design
// points, the back key, waiting, pictures and state dumps. Scripts and tests both use it.
class GameSession {
public:
    explicit GameSession(const RunSettings& settings);
    ~GameSession();

    void wait(double seconds);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, int moves);
    void back();
    void key(engine::KeyCode code);  // a key or a pad's button, down and up
    bool shot(const std::filesystem::path& file);
    nlohmann::json state();
    bool dump(const std::filesystem::path& file);
    // Runs parsed commands; file names are taken relative to outputDir.
    bool run(const std::vector<ScriptCommand>& commands, const std::filesystem::path& outputDir);

    // SIGINT or SIGTERM when one ended the run (nothing more runs then), else 0.
    int stopSignal() const { return frontend_->stopSignal(); }

    engine::Engine& engine() { return *engine_; }
    engine::Node* screen() const;  // the running screen's layer
    engine::Node* find(const std::string& name) const;

private:
    void touch(engine::InputDispatcher::TouchPhase phase, float x, float y);

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessFrontend> frontend_;
    std::unique_ptr<platform::DesktopHost> host_;
};

// The state of a run as a dump writes it: the engine's, and the game's globals.
nlohmann::json gameState(engine::Engine& engine);

// The standard folders of the desktop build: the game's own folder in the user's data folder and
// in the user's pictures folder. Empty when the user's folder is not known.
std::filesystem::path defaultWritableDir();
std::filesystem::path defaultPicturesDir();
// The asset search path: the folder given by the player first, then the installed assets and
// the build folder's, both found from the program's own location.
std::vector<std::filesystem::path> defaultAssetFolders(const std::filesystem::path& override);
bool readableFolder(const std::filesystem::path& folder);
// Logs one error naming every folder tried when none can be read; the game goes on without.
void reportUnreadableAssetFolders(const std::vector<std::filesystem::path>& folders);
