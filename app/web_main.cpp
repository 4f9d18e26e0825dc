// SPDX-License-Identifier: GPL-3.0-or-later
// moonpetal in a browser page: the game on the page's canvas, with the page's script as the
// go-between (web/shell.js). The page's address may name the first screen (`scene=`), a script
// to play (`script=`, fetched by the page), the compositor (`renderer=software`) and the
// language (`lang=`).
//
// The page starts with the title screen's files; the rest arrive while the title shows. A
// screen asked for before then is opened when they are in, the title staying as it is
// meanwhile, so a tap on Play is carried out late rather than lost.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_application.h"
#include "app/input_script.h"
#include "app/paced_script.h"
#include "app/screen_directory.h"
#include "app/session.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/frontends/web.h"
#include "engine/io/log.h"
#include "engine/render/renderer.h"
#include "game/globals.h"
#include "game/language.h"
#include "game/translation.h"
#include "game/screen_registry.h"
#include "platform/static_methods.h"
#include "platform/web_host.h"

namespace {

// Where the page's script puts things: the packaged assets, and the folder kept in IndexedDB.
constexpr const char* kAssets = "/assets";
constexpr const char* kWritable = "/writable";
// The one screen whose files all come in the title's package.
constexpr const char* kTitleScreen = "Main_Screen";
// The frame the game is laid out for on every page, whatever the page's shape: the page shows
// it whole, in device pixels, with margins around it.
constexpr engine::Size kFrame{540, 960};

struct Page {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::WebFrontend> frontend;
    std::unique_ptr<platform::WebHost> host;
    std::optional<PacedScript> script;
    std::string lastDump;
    bool allFilesIn = false;  // every package is unpacked
    std::string waitingFor;   // the screen to open once they are
    std::string language;     // the language the page chose, for the catalogue to follow
    std::set<std::string> effectsExpected;  // the sounds handed to the game to decode ahead
};
Page page;

// The screens by class name, but for one asked for before its files are in: that one is kept
// and opened when they arrive, and the running screen goes on until then.
struct WaitingDirectory : ScreenRegistry {
    std::unique_ptr<engine::Scene> open(const std::string& className) const override {
        if (page.allFilesIn || className == kTitleScreen) return screenDirectory().open(className);
        page.waitingFor = className;
        EM_ASM({ Module.moonpetalWaiting(1); });
        return nullptr;
    }
};
const WaitingDirectory waitingDirectory;

// A package carries a file once for all its names: its list .same-NAME gives each other name
// with the first's ("OTHER<tab>FIRST" a line), made links here once the package is in.
void linkSameFiles() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets, ec)) {
        if (entry.path().filename().string().rfind(".same-", 0) != 0) continue;
        std::ifstream list(entry.path());
        for (std::string line; std::getline(list, line);) {
            const auto tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const std::filesystem::path other = std::filesystem::path(kAssets) / line.substr(0, tab);
            if (!std::filesystem::exists(other, ec)) std::filesystem::create_symlink(line.substr(tab + 1), other, ec);
        }
    }
}

// Each package lists the sound effects and spoken lines it carries in its .effects-NAME, by the
// names the game plays them by (a language's, in its folder). Every one in is handed to the
// game to decode ahead: the first play of each then costs no more than a later one.
void expectCarriedEffects() {
    std::error_code ec;
    std::vector<std::filesystem::path> folders{kAssets};
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(kAssets) / "locale", ec))
        if (entry.is_directory(ec)) folders.push_back(entry.path());
    for (const auto& folder : folders)
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.path().filename().string().rfind(".effects-", 0) != 0) continue;
            std::ifstream list(entry.path());
            for (std::string name; std::getline(list, name);)
                if (!name.empty() && page.effectsExpected.insert(name).second) page.engine->audio().expectEffect(name);
        }
}

void openWaitingScreen() {
    if (!page.allFilesIn || page.waitingFor.empty()) return;
    const std::string className = std::exchange(page.waitingFor, {});
    page.engine->stage().replaceScene(screenDirectory().open(className));
    EM_ASM({ Module.moonpetalWaiting(0); });
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void moonpetal_pointer(int phase, int id, float x, float y) {
    if (page.frontend) page.frontend->pointer(phase, id, x, y);
}
EMSCRIPTEN_KEEPALIVE void moonpetal_back() {
    if (page.frontend) page.frontend->back();
}
EMSCRIPTEN_KEEPALIVE void moonpetal_resize(int width, int height) {
    if (page.frontend) page.frontend->resize(width, height);
}
EMSCRIPTEN_KEEPALIVE void moonpetal_hidden(int hidden) {
    if (page.frontend) page.frontend->setHidden(hidden != 0);
}
// The page's packages are all unpacked: a screen kept waiting opens on the next frame.
EMSCRIPTEN_KEEPALIVE void moonpetal_all_files_in() {
    linkSameFiles();
    page.allFilesIn = true;
    if (page.engine) expectCarriedEffects();
}
EMSCRIPTEN_KEEPALIVE double moonpetal_frames() { return page.frontend ? double(page.frontend->framesDrawn()) : 0; }
EMSCRIPTEN_KEEPALIVE double moonpetal_frame_ms() { return page.frontend ? page.frontend->meanFrameMs() : 0; }
EMSCRIPTEN_KEEPALIVE double moonpetal_work_ms() { return page.frontend ? page.frontend->meanWorkMs() : 0; }
EMSCRIPTEN_KEEPALIVE double moonpetal_steps() { return page.engine ? double(page.engine->frames()) : 0; }
EMSCRIPTEN_KEEPALIVE double moonpetal_effects_to_decode() {
    return page.engine ? double(page.engine->audio().effectsToDecode()) : 0;
}
EMSCRIPTEN_KEEPALIVE int moonpetal_still() { return page.frontend && page.frontend->still() ? 1 : 0; }

// Where a design point shows on the canvas, in canvas pixels (x, then y).
EMSCRIPTEN_KEEPALIVE double moonpetal_design_to_page(float x, float y, int axis) {
    if (!page.engine) return 0;
    const engine::Vec2 at = page.engine->stage().designToView({x, y});
    return axis == 0 ? at.x : at.y;
}

// The state as a headless dump writes it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* moonpetal_dump() {
    page.lastDump = page.engine ? gameState(*page.engine).dump(1) : "{}";
    return page.lastDump.c_str();
}

// Starts playing a script of `length` bytes on the page's clock; the page hears of its shots,
// dumps and end. Returns the problem with the script, empty when it runs.
EMSCRIPTEN_KEEPALIVE const char* moonpetal_play(const char* text, double length) {
    static std::string problem;
    if (!page.engine || !text || length < 0) {
        problem = "the game is not running";
        return problem.c_str();
    }
    if (length > double(kLargestScript)) {
        problem = "the script is larger than " + std::to_string(kLargestScript / (1024 * 1024)) + " MB";
        return problem.c_str();
    }
    ScriptError error{};
    auto commands = parseScript(std::string(text, size_t(length)), error);
    if (!commands) {
        problem = "line " + std::to_string(error.line) + ": " + error.problem;
        return problem.c_str();
    }
    problem.clear();
    page.script.emplace(*page.engine, std::move(*commands),
                        PacedScript::Outputs{[](const std::string& file) {
                                                 // Drawn again now, read in the same task.
                                                 if (!page.engine->renderer()) return;
                                                 page.engine->draw();
                                                 page.engine->renderer()->present();
                                                 EM_ASM({ Module.moonpetalShot(UTF8ToString($0)); }, file.c_str());
                                             },
                                             [](const std::string& file) {
                                                 EM_ASM({ Module.moonpetalDumped(UTF8ToString($0), UTF8ToString($1)); },
                                                        file.c_str(), moonpetal_dump());
                                             }});
    return problem.c_str();
}

}  // extern "C"

namespace {
// The language of the page's run, as the page chose it (it loads that language's package before
// the program starts); the page's <html lang> then names it.
void chooseLanguageOfPage(const std::string& chosen) {
    const std::string code = chooseLanguage(GameSettings{}, chosen, {});
    setLanguage(code);
    EM_ASM({ document.documentElement.lang = UTF8ToString($0); }, code.c_str());
}
}  // namespace

// The page passes its canvas's size in pixels, the first screen (or ""), the compositor, the
// language it chose and whether every package is in already.
int main(int argc, char** argv) {
    const int width = argc > 1 ? std::max(1, std::atoi(argv[1])) : int(kFrame.width);
    const int height = argc > 2 ? std::max(1, std::atoi(argv[2])) : int(kFrame.height);
    std::string firstScreen = argc > 3 ? argv[3] : "";
    const bool software = argc > 4 && std::string(argv[4]) == "software";
    page.language = argc > 5 ? argv[5] : "";
    page.allFilesIn = argc > 6 && std::string(argv[6]) == "1";
    if (firstScreen.empty() || !isScreenClass(firstScreen)) {
        if (!firstScreen.empty())
            engine::log(engine::LogLevel::Warning, "unknown screen class \"%s\"", firstScreen.c_str());
        firstScreen = "Main_Screen";
    }
    linkSameFiles();  // the title's package is in, and the rest's too when it came first
    resetGlobals();
    chooseLanguageOfPage(page.language);
    engine::Engine::Options options;
    options.frameSize = kFrame;
    options.assetFolders = {kAssets};
    options.writableDir = kWritable;
    options.headless = false;
    page.engine = std::make_unique<engine::Engine>(options);
    // The page carries its sounds as Opus under the game's MP3 names (web/make-site.py).
    page.engine->assets().setCarriedForm(".mp3", ".opus");
    expectCarriedEffects();
    page.engine->journal().keepLogOnly(false);  // a page's dumps tell what a headless one's do
    page.frontend = std::make_unique<engine::WebFrontend>(
        *page.engine, engine::WebFrontend::Options{software, {float(width), float(height)}});
    page.host = std::make_unique<platform::WebHost>(kWritable, std::string(kWritable) + "/Pictures");
    page.host->registerMethods(AppActivityClassName);
    page.frontend->setBeforeFrame([] {
        openWaitingScreen();
        if (page.script && page.script->step()) {
            page.script.reset();
            EM_ASM({ Module.moonpetalPlayed(); });
        }
    });
    GameApplication& game = enterGame(firstScreen);
    useScreenRegistry(waitingDirectory);
    page.frontend->run(game);
    EM_ASM({ Module.moonpetalStarted(); });
    return 0;
}
