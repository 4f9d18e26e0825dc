// SPDX-License-Identifier: GPL-3.0-or-later
#include "support.h"

#include <SDL_image.h>
#include <unistd.h>

#include <atomic>

#include "engine/io/log.h"

namespace {
// Sets up and takes down what the tests run on: scratch folders, a bare engine with a headless
// front end, and whole game sessions. start() builds a session from the fixture's fields, so these
// have to be set before it is called. The helpers then move that session's clock, tap in it or
// count its records. The files a run writes go to the fixture's scratch folder unless a test names
// another writable folder.
std::atomic<int> folderCount{0};
}

TempFolder::TempFolder() {
    // The process number keeps parallel test programs apart, and the counter keeps folders within
    // one program apart.
    path_ = std::filesystem::temp_directory_path() /
            ("moonpetal-test-" + std::to_string(::getpid()) + "-" + std::to_string(folderCount++));
    // Process numbers are reused, so a folder left behind by an earlier run may have the same
    // name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The form with an error code does not throw for a failed removal, which matters in a
    // destructor.
    std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
    engine::setLogEcho(false);
    engine::Engine::Options options;
    options.frameSize = {540, 960};
    options.assetFolders = {MOONPETAL_ASSET_DIR};
    options.writableDir = temp.path() / "writable";
    options.mute = true;
    engine = std::make_unique<engine::Engine>(options);
    frontend = std::make_unique<engine::HeadlessFrontend>(*engine);
    // Exact fit stretches each axis on its own: 540 / 768 is about 0.70 across and 960 / 1024
    // about 0.94 up, so view and design points differ.
    engine->stage().setDesignResolutionExactFit({768, 1024});
}

void EngineTest::TearDown() {
    // The front end was built on a reference to the engine, so it has to go first.
    frontend.reset();
    engine.reset();
}

void GameTest::start(const std::string& screen, const std::filesystem::path& writable) {
    engine::setLogEcho(false);
    RunSettings settings;
    settings.firstScreen = screen;
    settings.assetFolders = {MOONPETAL_ASSET_DIR};
    // Naming a folder lets a second session start on the files of an earlier one.
    settings.writableDir = writable.empty() ? temp.path() / "writable" : writable;
    settings.picturesDir = temp.path() / "pictures";
    settings.mute = true;
    // Copied here, so later changes to the fixture's settings wait for the next start().
    settings.game = gameSettings;
    settings.language = language;
    settings.windowSize = frameSize;
    // Ends the old session before the new one is built; the assignment alone would have both alive
    // for a while.
    game.reset();
    game = std::make_unique<GameSession>(settings);
}

int GameTest::plays(const std::string& file) {
    int n = 0;
    for (const auto& e : records("sounds"))
        if (e["event"] == "played" && e["file"] == file) ++n;
    return n;
}

void GameTest::tapLayer(engine::Vec2 layerPoint) {
    const engine::Vec2 p = onScreen(layerPoint);
    game->tap(p.x, p.y);
}

void GameTest::waitUntil(double t) {
    const double now = game->engine().time();
    // The time is absolute, so at 0.6 s waiting until 2.1 runs 1.5 s. A moment already past waits
    // for nothing.
    if (t > now) game->wait(t - now);
}

void tapDumped(GameSession& game, const nlohmann::json& point) {
    // A failed assertion returns from this helper only. The tap is left out, the test is marked as
    // failed, and the caller goes on.
    ASSERT_TRUE(point.is_array() && point.size() == 2) << "no such point: " << point.dump();
    game.tap(point[0].get<float>(), point[1].get<float>());
}

bool pictureSize(const std::filesystem::path& file, int& width, int& height) {
    SDL_Surface* s = IMG_Load(file.c_str());
    // On failure the caller's width and height keep their old values.
    if (!s) return false;
    width = s->w;
    height = s->h;
    SDL_FreeSurface(s);
    return true;
}

const std::vector<std::string>& playerAndParentTexts() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> texts = {
        // the chooser's pictures
        "Spa", "Hospital", "Makeup", "Dress Up", "Photo",
        // the dialogs
        "Do you want to leave the game?", "Yes", "No", "OK",
        // the parental guide
        "Parental Guide", "\"Parental Guide\"", "Terms of Use", "Privacy Policy",
        "Kitebloom respects the privacy of its users and is committed to protecting the user\u2019s information,be it "
        "your or your children\u2019s. We believe that you have right to know our practices. For more information "
        "please "
        "read our \"_____ __ ___\" and \"_______ ______.\"",
        // the parent gate
        "For grown-ups", "Type the answer, then tap \u2713.", "This opens the game's page in your browser.",
        "This opens the store page in your browser.", "This opens a web page in your browser.",
        "This shares the photo with another program.", "Please ask a grown-up.",
        "The grown-ups' door opens again in a little while."};
    return texts;
}
