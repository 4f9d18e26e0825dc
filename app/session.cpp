// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "app/game_application.h"
#include "engine/io/log.h"
#include "engine/io/state.h"
#include "game/globals.h"
#include "game/language.h"
#include "game/look_state.h"
#include "game/translation.h"
#include "platform/plugins.h"
#include "platform/static_methods.h"
#include "platform/user_folders.h"
#include "screens/in_game_dialogs.h"
#include "screens/parent_gate.h"

using Phase = engine::InputDispatcher::TouchPhase;

// The resets come before the run's own values, so that musicBG and the language set here are what
// the run starts with. The constructor calls this before it makes the engine.
void beginRun(const RunSettings& run) {
    resetGlobals();
    resetLookState();
    useSettings(run.game, run.settingsFile, run.settingsWrites);
    musicBG = run.game.sound ? 1 : 0;
    ParentGate::seedQuestions(run.gateSeed);
    // A language given for the run is used as it stands; only an empty one leaves the choice to
    // chooseLanguage, which gets the run's settings to decide by.
    setLanguage(run.language.empty() ? chooseLanguage(run.game, "", {}) : run.language);
}

GameSession::GameSession(const RunSettings& settings) {
    beginRun(settings);
    platform::ads::reset();
    // The method table is a process-wide instance, so entries left by an earlier session go before
    // this one's host registers its own.
    platform::StaticMethods::instance().clear();
    engine::Engine::Options options;
    options.frameSize = settings.windowSize;
    options.assetFolders = settings.assetFolders;
    options.writableDir = settings.writableDir;
    options.headless = true;
    options.mute = settings.mute;
    engine_ = std::make_unique<engine::Engine>(options);
    reportUnreadableAssetFolders(settings.assetFolders);
    frontend_ = std::make_unique<engine::HeadlessFrontend>(*engine_);
    host_ = std::make_unique<platform::DesktopHost>(settings.writableDir, settings.picturesDir);
    host_->registerMethods(AppActivityClassName);
    // Comes last, since launching the first screen needs the engine, the frontend and the host's
    // methods in place.
    enterGame(settings.firstScreen).launch();
}

GameSession::~GameSession() {
    platform::StaticMethods::instance().clear();  // they call into the host that ends here
    // The frontend was built on *engine_, so it goes first. Resetting both here also ends the
    // engine before host_, which as the last declared member would otherwise be destroyed ahead of
    // them.
    frontend_.reset();
    engine_.reset();
}

void GameSession::wait(double seconds) { frontend_->advance(seconds); }

void GameSession::touch(Phase phase, float x, float y) {
    // Callers give design points while the queue takes view points. The frame run next belongs to
    // this touch alone, so a tap spans two frames, one for the press and one for the release.
    engine_->queueTouch(phase, engine_->stage().designToView({x, y}));
    frontend_->runFrames(1);
}

void GameSession::down(float x, float y) { touch(Phase::Began, x, y); }
void GameSession::move(float x, float y) { touch(Phase::Moved, x, y); }
void GameSession::up(float x, float y) { touch(Phase::Ended, x, y); }

void GameSession::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

// Moves are evenly spaced and the last lands on the end point: from x 0 to 100 in 4 moves they
// fall at 25, 50, 75 and 100. With moves at 0 the loop is skipped, so nothing is divided by zero
// and the finger lifts at the end point straight away.
void GameSession::drag(float x1, float y1, float x2, float y2, int moves) {
    down(x1, y1);
    for (int i = 1; i <= moves; ++i) {
        const float t = float(i) / float(moves);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    up(x2, y2);
}

void GameSession::back() { key(engine::KeyCode::Back); }

void GameSession::key(engine::KeyCode code) {
    engine_->queueKeyReleased(code);
    frontend_->runFrames(1);
}

bool GameSession::shot(const std::filesystem::path& file) { return frontend_->shot(file); }

nlohmann::json GameSession::state() { return gameState(*engine_); }

nlohmann::json gameState(engine::Engine& engine) {
    nlohmann::json j = engine::describeEngine(engine);
    j["language"] = languageInForce();
    nlohmann::json globals = {{"isIphone5", isIphone5}, {"I5_Height", I5_Height}, {"musicBG", musicBG}};
    for (const LookCategory& c : lookCategories)
        globals[c.name] = std::vector<int>(std::begin(*c.slots), std::end(*c.slots));
    j["globals"] = std::move(globals);
    j["parent_gate"] = ParentGate::describeOpen();
    j["dialog"] = InGameDialogs::describeOpen();
    return j;
}

bool GameSession::dump(const std::filesystem::path& file) {
    std::error_code ec;
    // An error here is not reported on its own: without the folder the stream fails to open, and
    // the check after close logs it and returns false.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file);
    out << state().dump(1) << '\n';
    out.close();  // what is still buffered can fail too, on a full disk
    if (!out) engine::log(engine::LogLevel::Error, "cannot write \"%s\"", file.c_str());
    return !out.fail();
}

bool GameSession::run(const std::vector<ScriptCommand>& commands, const std::filesystem::path& outputDir) {
    using Kind = ScriptCommand::Kind;
    bool ok = true;
    for (const ScriptCommand& c : commands) {
        // The numbers are read by position without a check, so a command must carry as many as its
        // kind uses: one for Wait, two for a touch, five for Drag.
        const auto& n = c.numbers;
        switch (c.kind) {
            case Kind::Wait: wait(n[0]); break;
            case Kind::Tap: tap(n[0], n[1]); break;
            case Kind::Down: down(n[0], n[1]); break;
            case Kind::Move: move(n[0], n[1]); break;
            case Kind::Up: up(n[0], n[1]); break;
            case Kind::Drag: drag(n[0], n[1], n[2], n[3], int(n[4])); break;
            case Kind::Back: back(); break;
            case Kind::Key:
            case Kind::Pad: key(c.key); break;
            // The call stands left of && so that it runs even after an earlier failure; one failed
            // file makes the result false but stops no later command.
            case Kind::Shot: ok = shot(outputDir / c.file) && ok; break;
            case Kind::Dump: ok = dump(outputDir / c.file) && ok; break;
        }
        // Tested after each command, so the one that ends the run is still completed. The rest are
        // skipped, and that alone does not make the result false.
        if (engine_->stage().endRequested() || stopSignal()) break;
    }
    return ok;
}

engine::Node* GameSession::screen() const {
    engine::Scene* scene = engine_->stage().runningScene();
    // The layer is taken to be the scene's first child; no running scene, or one without children,
    // gives null.
    return scene && !scene->children().empty() ? scene->children().front().get() : nullptr;
}

engine::Node* GameSession::find(const std::string& name) const {
    engine::Node* layer = screen();
    if (!layer) return nullptr;
    // The layer's own name is compared first, as findChild is asked only for what lies below it.
    return layer->name() == name ? layer : layer->findChild(name);
}

namespace {
// The game's own folder in one of the user's: empty when the user's is not known.
std::filesystem::path gameFolderIn(const std::filesystem::path& folder) {
    // An empty folder is passed on as it is, since appending to it would give a path relative to
    // the current directory.
    return folder.empty() ? folder : folder / "MoonpetalGlowParlour";
}
}  // namespace

std::filesystem::path defaultWritableDir() { return gameFolderIn(platform::dataHome()); }

std::filesystem::path defaultPicturesDir() { return gameFolderIn(platform::picturesFolder()); }

std::vector<std::filesystem::path> defaultAssetFolders(const std::filesystem::path& override) {
    std::vector<std::filesystem::path> folders;
    if (!override.empty()) folders.push_back(override);
    // Found beside the program, so an installed copy works wherever its prefix was moved, and
    // a build folder plays its freshly generated assets.
    std::error_code ec;
    // On Linux this link names the running executable. If it cannot be read, only the player's
    // folder is left, and without one the list is empty.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path here = program.parent_path();
        // lexically_normal folds ".." by text alone, so "/opt/bin" joined with "../share" becomes
        // "/opt/share" whether or not it exists.
        folders.push_back((here / MOONPETAL_INSTALLED_ASSETS).lexically_normal());
        folders.push_back((here / MOONPETAL_BUILD_ASSETS).lexically_normal());
    }
    return folders;
}

bool readableFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    // Opening the iterator shows that the folder exists and can be listed; X_OK adds the right to
    // reach files inside it. An empty folder passes.
    return !ec && access(folder.c_str(), R_OK | X_OK) == 0;
}

void reportUnreadableAssetFolders(const std::vector<std::filesystem::path>& folders) {
    // One readable folder is enough for silence. An empty list satisfies nothing, so it is
    // reported too, with "none" as the folders tried.
    if (std::any_of(folders.begin(), folders.end(), readableFolder)) return;
    std::string tried;
    for (const auto& folder : folders) tried += (tried.empty() ? "\"" : ", \"") + folder.string() + "\"";
    engine::log(engine::LogLevel::Error, "no asset folder can be read (tried %s): playing with placeholders",
                tried.empty() ? "none" : tried.c_str());
}
