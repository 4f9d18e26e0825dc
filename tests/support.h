// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/engine.h"
#include "engine/frontends/headless.h"

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A bare engine with the headless front end and the generated assets.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void frames(long long n) { frontend->runFrames(n); }
    TempFolder temp;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessFrontend> frontend;
};

// The whole game, headless, started at a screen class.
class GameTest : public ::testing::Test {
protected:
    void start(const std::string& screen = "Main_Screen", const std::filesystem::path& writable = {});
    GameSettings gameSettings;  // what start() runs with
    std::string language;       // of the run; "": English
    engine::Size frameSize{540, 960};
    void TearDown() override { game.reset(); }
    std::string scene() { return game->state()["scene"]; }
    bool inputOn() { return game->engine().input().enabled(); }
    // One channel of the run's records, by value so that loops over it stay valid.
    nlohmann::json records(const char* channel) { return game->state()[channel]; }
    // How many times an effect was played (not looped) since the start.
    int plays(const std::string& file);
    // Where a point of the screen layer's own space shows on screen.
    static engine::Vec2 onScreen(engine::Vec2 layerPoint) { return {layerPoint.x, 512 + (layerPoint.y - 512) * 0.8f}; }
    void tapLayer(engine::Vec2 layerPoint);
    // Waits until the clock reads t seconds since the start.
    void waitUntil(double t);
    TempFolder temp;
    std::unique_ptr<GameSession> game;
};

// Every text a player or a parent reads, in English as the code writes it (the catalogues' keys).
const std::vector<std::string>& playerAndParentTexts();

// Taps a point as state dumps give it: [x, y] in screen design points.
void tapDumped(GameSession& game, const nlohmann::json& point);

// The size of a file's picture.
bool pictureSize(const std::filesystem::path& file, int& width, int& height);
