// moonpetal in a browser page: the game on the page's canvas, with the page's script as the
// go-between (web/shell.js). The page's address may name the first screen (`scene=`), a script
// to play (`script=`, fetched by the page) and the compositor (`renderer=software`).
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "app/paced_script.h"
#include "app/screen_directory.h"
#include "app/session.h"
#include "engine/engine.h"
#include "engine/frontends/web.h"
#include "engine/io/log.h"
#include "engine/render/renderer.h"
#include "game/globals.h"
#include "game/language.h"
#include "game/translation.h"
#include "platform/static_methods.h"
#include "platform/web_host.h"

namespace {

// Where the page's script puts things: the packaged assets, and the folder kept in IndexedDB.
constexpr const char* kAssets = "/assets";
constexpr const char* kWritable = "/writable";

struct Page {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::WebFrontend> frontend;
    std::unique_ptr<platform::WebHost> host;
    std::optional<PacedScript> script;
    std::string lastDump;
};
Page page;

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
EMSCRIPTEN_KEEPALIVE double moonpetal_frames() { return page.frontend ? double(page.frontend->framesDrawn()) : 0; }
EMSCRIPTEN_KEEPALIVE double moonpetal_frame_ms() { return page.frontend ? page.frontend->meanFrameMs() : 0; }
EMSCRIPTEN_KEEPALIVE double moonpetal_work_ms() { return page.frontend ? page.frontend->meanWorkMs() : 0; }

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

// Starts playing a script on the page's clock; the page hears of its shots, dumps and end.
// Returns the problem with the script, empty when it runs.
EMSCRIPTEN_KEEPALIVE const char* moonpetal_play(const char* text) {
    static std::string problem;
    ScriptError error{};
    auto commands = parseScript(text, error);
    if (!commands) {
        problem = "line " + std::to_string(error.line) + ": " + error.problem;
        return problem.c_str();
    }
    problem.clear();
    page.script.emplace(*page.engine, std::move(*commands),
                        PacedScript::Outputs{[](const std::string& file) {
                                                 // Drawn again now, read in the same task.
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
// The language of the page's run: the one asked for (warned about when unknown), else the
// browser's first the game speaks; the page's <html lang> then names it.
void chooseLanguageOfPage(const std::string& asked, const std::string& browser) {
    std::vector<std::string> wishes;
    for (size_t start = 0; start < browser.size();) {
        const size_t colon = std::min(browser.find(':', start), browser.size());
        wishes.push_back(browser.substr(start, colon - start));
        start = colon + 1;
    }
    const std::string code = chooseLanguage(GameSettings{}, asked, wishes);
    setLanguage(code);
    EM_ASM({ document.documentElement.lang = UTF8ToString($0); }, code.c_str());
}
}  // namespace

// The page passes its size in CSS pixels, the first screen (or ""), the compositor, the
// language asked for (or "") and the browser's languages, separated by colons.
int main(int argc, char** argv) {
    const int width = argc > 1 ? std::atoi(argv[1]) : 540;
    const int height = argc > 2 ? std::atoi(argv[2]) : 960;
    std::string firstScreen = argc > 3 ? argv[3] : "";
    const bool software = argc > 4 && std::string(argv[4]) == "software";
    if (firstScreen.empty() || !isScreenClass(firstScreen)) {
        if (!firstScreen.empty())
            engine::log(engine::LogLevel::Warning, "unknown screen class \"%s\"", firstScreen.c_str());
        firstScreen = "Main_Screen";
    }
    resetGlobals();
    chooseLanguageOfPage(argc > 5 ? argv[5] : "", argc > 6 ? argv[6] : "");
    engine::Engine::Options options;
    // A wide page gets the portrait frame of its height, shown between bars, as a wide window does.
    options.frameSize = {width > height ? std::round(height * 9.0f / 16.0f) : float(width), float(height)};
    options.assetFolders = {kAssets};
    options.writableDir = kWritable;
    options.headless = false;
    page.engine = std::make_unique<engine::Engine>(options);
    page.engine->journal().keepLogOnly(false);  // a page's dumps tell what a headless one's do
    page.frontend = std::make_unique<engine::WebFrontend>(*page.engine, engine::WebFrontend::Options{software});
    page.host = std::make_unique<platform::WebHost>(kWritable, std::string(kWritable) + "/Pictures");
    page.host->registerMethods(AppActivityClassName);
    page.frontend->setBeforeFrame([] {
        if (page.script && page.script->step()) {
            page.script.reset();
            EM_ASM({ Module.moonpetalPlayed(); });
        }
    });
    page.frontend->run(enterGame(firstScreen));
    EM_ASM({ Module.moonpetalStarted(); });
    return 0;
}
