// SPDX-License-Identifier: GPL-3.0-or-later
// moonpetal: plays Moonpetal Glow Parlour in a window, or headless for scripts and QA.
#include <getopt.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/game_application.h"
#include "app/headless_tour.h"
#include "app/input_script.h"
#include "app/random_events.h"
#include "app/screen_directory.h"
#include "app/session.h"
#include "engine/frontends/window.h"
#include "engine/io/log.h"
#include "engine/system/scratch_folder.h"
#include "engine/system/stop_signals.h"
#include "game/globals.h"
#include "game/language.h"
#include "platform/plugins.h"
#include "platform/single_instance.h"
#include "platform/static_methods.h"

namespace {

// The window's class: the desktop matches it to the menu entry.
constexpr const char* kAppId = "org.moonpetal.glowparlour";

constexpr const char* kUsage = R"(Usage: moonpetal [options]
Plays Moonpetal Glow Parlour in a window; --headless plays without one.

  --headless              no window; a virtual clock
  --script FILE           run an input script (with --headless), then exit
  --random-events N       play N seeded random events (with --headless), checking the game's
                          invariants after each; prints one line: the events run and the
                          seed, or the event and the invariant it broke (status 1)
  --seed S                the seed of the random events (default: from the clock; printed)
                          and of the parent gate's questions (headless default: 1)
  --no-parent-gate        ways out of the game (More apps, Rate, Share, the guide's
                          links) go without the grown-up's question first
  --scene CLASS           start at a screen class instead of the title screen; with
                          --random-events, stay there: no back key, no menu button
  --assets DIR            look for asset files here first
  --writable-dir DIR      where the game writes its files
  --pictures-dir DIR      where saved pictures go
  --window-size WxH       window size in pixels (default 540x960)
  --fullscreen            fill the screen
  --software              draw on the processor even when a graphics card could
  --new-instance          open another window even when the game is running already
                          (a second start otherwise brings the running one to the front)
  --mute                  no sound device
  --lang CODE             play in this language (remembered): en, de, fr, ... as the
                          game names them; else the locale's (LANGUAGE, LC_ALL,
                          LC_MESSAGES, LANG), else English
  --switch                one-switch play: the ring steps over what can be touched,
                          every "scan_seconds" (1.5 s); Space, Enter or a mouse button taps
                          the ringed one
  --verbose               also write the engine's debug lines to the error output
  -h, --help, --version
Options take their value as "--option VALUE" or "--option=VALUE".

Keys: Tab and the arrows move a ring over what can be touched, Space or Enter taps there;
Escape or Backspace is back; M sound; F11 fullscreen. A gamepad: d-pad or stick move the
ring, A taps, B is back, Start plays from the title.
A script has one command a line: wait SECONDS, tap X Y, down X Y, move X Y, up X Y,
drag X1 Y1 X2 Y2 N, back, key NAME (space, enter, tab, left, right, up, down, escape),
pad BUTTON (a, b, start, left, right, up, down), shot FILE, dump FILE.

Settings are remembered in $XDG_CONFIG_HOME/MoonpetalGlowParlour/settings.json (default
~/.config/...): "sound", "fullscreen", "window_size" [w, h], "parent_gate". A parent's
settings.json in $XDG_CONFIG_DIRS/MoonpetalGlowParlour/ (default /etc/xdg/...) takes precedence
and fixes what it sets: "links": false (no way out of the game at all), "parent_gate",
"quit": false (the back key on the title does nothing), "sound": false, "fullscreen": true,
"language": "de" (over --lang and the locale).
Headless runs use only the parent's settings and remember nothing.
)";

struct CommandLine {
    bool headless = false, fullscreen = false, software = false, help = false, version = false;
    bool sceneGiven = false, writableGiven = false, picturesGiven = false, windowSizeGiven = false;
    bool noParentGate = false, verbose = false, newInstance = false, switchAccess = false;
    std::string script, assets, language;
    long long randomEvents = -1;
    std::optional<std::uint64_t> seed;
    RunSettings run;
};

bool readWhole(const std::string& text, unsigned long long& value) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text.c_str(), &end, 10);
    return errno == 0 && *end == 0;
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "moonpetal: %s\nSee 'moonpetal --help'.\n", message.c_str());
    return 2;
}

enum Option {
    kHeadless = 256,
    kScript,
    kRandomEvents,
    kSeed,
    kScene,
    kAssets,
    kWritableDir,
    kPicturesDir,
    kWindowSize,
    kFullscreen,
    kSoftware,
    kMute,
    kNoParentGate,
    kSwitch,
    kNewInstance,
    kLanguage,
    kVerbose,
    kVersion
};

constexpr option kOptions[] = {
    {"headless", no_argument, nullptr, kHeadless},
    {"script", required_argument, nullptr, kScript},
    {"random-events", required_argument, nullptr, kRandomEvents},
    {"seed", required_argument, nullptr, kSeed},
    {"scene", required_argument, nullptr, kScene},
    {"assets", required_argument, nullptr, kAssets},
    {"writable-dir", required_argument, nullptr, kWritableDir},
    {"pictures-dir", required_argument, nullptr, kPicturesDir},
    {"window-size", required_argument, nullptr, kWindowSize},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"software", no_argument, nullptr, kSoftware},
    {"mute", no_argument, nullptr, kMute},
    {"no-parent-gate", no_argument, nullptr, kNoParentGate},
    {"switch", no_argument, nullptr, kSwitch},
    {"new-instance", no_argument, nullptr, kNewInstance},
    {"lang", required_argument, nullptr, kLanguage},
    {"verbose", no_argument, nullptr, kVerbose},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// What an option's value must be, named when it is missing.
const char* valueNeeded(int id) {
    switch (id) {
        case kScript: return "--script needs a file";
        case kRandomEvents: return "--random-events needs a number of events, for example 100000";
        case kSeed: return "--seed needs a whole number, 0 or more";
        case kScene: return "--scene needs a screen class";
        case kAssets: return "--assets needs a folder";
        case kWritableDir: return "--writable-dir needs a folder";
        case kPicturesDir: return "--pictures-dir needs a folder";
        case kWindowSize: return "--window-size needs WIDTHxHEIGHT from 16 to 16384 pixels, for example 540x960";
        case kLanguage: return "--lang needs a language code, for example de";
    }
    return "a value is missing";
}

std::string screenClassList() {
    std::string names;
    for (const std::string& name : screenClassNames()) names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Applies one option and its value; returns 0, or the exit status for a value it cannot read.
int apply(int id, const std::string& v, CommandLine& cl) {
    unsigned long long n = 0;
    switch (id) {
        case kHeadless: cl.headless = true; break;
        case kFullscreen: cl.fullscreen = true; break;
        case kSoftware: cl.software = true; break;
        case kMute: cl.run.mute = true; break;
        case kNoParentGate: cl.noParentGate = true; break;
        case kSwitch: cl.switchAccess = true; break;
        case kNewInstance: cl.newInstance = true; break;
        case kVerbose: cl.verbose = true; break;
        case 'h': cl.help = true; break;
        case kVersion: cl.version = true; break;
        case kScript: cl.script = v; break;
        case kAssets: cl.assets = v; break;
        case kLanguage:
            if (v.empty()) return usageError(valueNeeded(id));
            cl.language = v;
            break;
        case kRandomEvents:
            if (!readWhole(v, n) || n > 1'000'000'000'000ull) return usageError(valueNeeded(id));
            cl.randomEvents = (long long)n;
            break;
        case kSeed:
            if (!readWhole(v, n)) return usageError(valueNeeded(id));
            cl.seed = n;
            break;
        case kScene:
            cl.run.firstScreen = v;
            cl.sceneGiven = true;
            if (!isScreenClass(v))
                return usageError("unknown screen class \"" + v + "\"; the screen classes are " + screenClassList());
            break;
        case kWritableDir:
            cl.run.writableDir = v;
            cl.writableGiven = true;
            break;
        case kPicturesDir:
            cl.run.picturesDir = v;
            cl.picturesGiven = true;
            break;
        case kWindowSize: {
            unsigned w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(v.c_str(), "%ux%u%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 16384 || h > 16384)
                return usageError(std::string(valueNeeded(id)) + "; got \"" + v + "\"");
            cl.run.windowSize = {float(w), float(h)};
            cl.windowSizeGiven = true;
            break;
        }
    }
    return 0;
}

// Returns 0 when the line was understood, else the exit status.
int parse(int argc, char** argv, CommandLine& cl) {
    opterr = 0;  // the messages below say more
    optind = 1;
    for (int id; (id = getopt_long(argc, argv, ":h", kOptions, nullptr)) != -1;) {
        if (id == ':') return usageError(valueNeeded(optopt));
        if (id == '?') {
            const std::string arg = argv[optind - 1];
            if (optopt >= kHeadless) return usageError(arg.substr(0, arg.find('=')) + " takes no value");
            return usageError("unknown option \"" + (optopt ? std::string("-") + char(optopt) : arg) + "\"");
        }
        if (int status = apply(id, optarg ? optarg : "", cl)) return status;
    }
    if (optind < argc) return usageError("unexpected argument \"" + std::string(argv[optind]) + "\"");
    if (!cl.script.empty() && !cl.headless) return usageError("--script runs only with --headless");
    if (cl.randomEvents >= 0 && !cl.headless) return usageError("--random-events runs only with --headless");
    if (cl.randomEvents >= 0 && !cl.script.empty()) return usageError("--random-events and --script do not mix");
    if (!cl.assets.empty() && !readableFolder(cl.assets))
        std::fprintf(stderr, "moonpetal: cannot read the asset folder \"%s\"; using the game's own\n",
                     cl.assets.c_str());
    cl.run.assetFolders = defaultAssetFolders(cl.assets);
    return 0;
}

// The standard folders, looked up only where the run needs them: --help and --version read no
// file, and a headless run keeps its photos in a folder of its own. 0, or the exit status.
int chooseFolders(CommandLine& cl) {
    const bool scratchWritable = cl.randomEvents >= 0;  // see runRandomEvents
    if (!cl.writableGiven && !scratchWritable) cl.run.writableDir = defaultWritableDir();
    if (!cl.picturesGiven && !cl.headless) cl.run.picturesDir = defaultPicturesDir();
    if ((cl.run.writableDir.empty() && !scratchWritable) || (cl.run.picturesDir.empty() && !cl.headless)) {
        std::fprintf(stderr,
                     "moonpetal: no home folder is known (HOME is not set and the password database has none); "
                     "give --writable-dir and --pictures-dir\n");
        return 1;
    }
    return 0;
}

// The window remembers and is fixed by the settings files; a headless run only follows a
// parent's, so that a script plays the same on every account and changes nothing there.
void chooseSettings(CommandLine& cl) {
    SettingsFiles files = findSettingsFiles();
    if (cl.headless) files.player.clear();
    cl.run.game = loadSettings(files);
    cl.run.settingsFile = files.player;
    if (cl.noParentGate) cl.run.game.parentGate = false;
    if (cl.switchAccess) cl.run.game.switchAccess = true;
    cl.run.gateSeed = cl.seed ? *cl.seed : cl.headless ? kDefaultGateSeed : std::random_device{}();
    cl.run.language = chooseLanguage(cl.run.game, cl.language, localeWishes());
    if (cl.headless) return;
    cl.run.settingsWrites = SettingsWrites::InBackground;
    GameSettings& game = cl.run.game;
    if (!cl.windowSizeGiven && game.windowWidth > 0)
        cl.run.windowSize = {float(game.windowWidth), float(game.windowHeight)};
    // What the window starts with, so that only changes made while playing are remembered.
    game.windowWidth = int(cl.run.windowSize.width), game.windowHeight = int(cl.run.windowSize.height);
    if (!game.fullscreenLocked) game.fullscreen = game.fullscreen || cl.fullscreen;
}

// Writes to the standard output and makes sure it got there: a closed output, a full disk or
// a reader that left is said on the error output, with what could not be written.
bool say(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return true;
    const int error = errno;
    std::clearerr(stdout);
    std::fprintf(stderr, "moonpetal: cannot write to the standard output (%s): %s", std::strerror(error), text.c_str());
    return false;
}

// The status of a run that went well but could not say so is a failure too.
int withOutput(int status, bool said) { return status == 0 && !said ? 1 : status; }

// Headless runs put the photos they save into a folder of their own, removed at the end,
// unless a pictures folder is given: no run leaves photos in the player's pictures folder.
std::unique_ptr<engine::ScratchFolder> scratchForPictures(CommandLine& cl, bool writableToo) {
    if (cl.picturesGiven && (!writableToo || cl.writableGiven)) return nullptr;
    auto scratch = std::make_unique<engine::ScratchFolder>("moonpetal-run");
    if (!cl.picturesGiven) cl.run.picturesDir = scratch->path() / "pictures";
    if (writableToo && !cl.writableGiven) cl.run.writableDir = scratch->path() / "writable";
    return scratch;
}

int runScript(const std::string& text, const std::string& fileName, CommandLine cl,
              const std::filesystem::path& outputDir) {
    ScriptError error{};
    auto commands = parseScript(text, error);
    if (!commands) {
        std::fprintf(stderr, "moonpetal: %s:%d: %s\n", fileName.c_str(), error.line, error.problem.c_str());
        return 2;
    }
    const auto scratch = scratchForPictures(cl, false);
    GameSession session(cl.run);
    if (scratch)  // once the session is there to record it in its log
        engine::log(engine::LogLevel::Info, "saved pictures go to the temporary folder %s, removed at the end",
                    cl.run.picturesDir.c_str());
    const bool ok = session.run(*commands, outputDir);
    if (int signal = session.stopSignal()) return 128 + signal;
    return ok ? 0 : 1;
}

// Random runs also keep the game's files in that folder unless told otherwise, so that a
// million events leave nothing behind.
int runRandomEvents(CommandLine cl) {
    const std::uint64_t seed =
        cl.seed.value_or(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) % 1'000'000'000);
    const auto scratch = scratchForPictures(cl, true);
    cl.run.game.quit = false;   // the run's own taps never end it; the quit question has tests of its own
    engine::setLogEcho(false);  // the run's log stays in its records; the outcome is one line
    GameSession session(cl.run);
    RandomEvents events(session, seed, cl.sceneGiven);
    const auto fault = events.play(cl.randomEvents);
    if (int signal = session.stopSignal()) {
        say("random events: stopped by signal " + std::to_string(signal) + " after " +
            std::to_string(events.eventsRun()) + " events with seed " + std::to_string(seed) + "\n");
        return 128 + signal;
    }
    return withOutput(fault ? 1 : 0, say(randomRunOutcome(seed, events.eventsRun(), fault) + "\n"));
}

int runTour(const CommandLine& cl) {
    const auto outputDir = cl.run.writableDir / "tour";
    const int status = runScript(headlessTourScript(), "headless tour", cl, outputDir);
    return withOutput(status, say("The headless tour wrote its pictures to " + outputDir.string() + "\n"));
}

// Regular files of a sane size only: a device or a pipe that never ends, or a folder, is not a script.
int runScriptFile(const CommandLine& cl) {
    std::string problem;
    const auto text = readScriptFile(cl.script, problem);
    if (!text) {
        std::fprintf(stderr, "moonpetal: cannot read the script \"%s\": %s\n", cl.script.c_str(), problem.c_str());
        return 2;
    }
    return runScript(*text, cl.script, cl, std::filesystem::current_path());
}

// The display may sleep on the title screen (after a minute without a touch), never in play.
bool onTheTitle() {
    const engine::Scene* scene = engine::Engine::require().stage().runningScene();
    return scene && scene->screenClass() == "Main_Screen";
}

int playInWindow(const CommandLine& cl) {
    std::optional<platform::SingleInstance> instance;
    if (!cl.newInstance) {
        instance.emplace(kAppId);
        if (instance->raised()) return withOutput(0, say("moonpetal: the game is running already; here it is\n"));
        if (!instance->first()) {
            std::fprintf(stderr,
                         "moonpetal: the game is running already but does not answer; "
                         "'moonpetal --new-instance' opens another window\n");
            return 1;
        }
    }
    beginRun(cl.run);
    // The language asked for is the player's from now on, as a sound switched off is.
    if (!cl.language.empty() && languageOf(cl.language)) rememberLanguage(cl.run.language);
    engine::Engine::Options options;
    options.frameSize = cl.run.windowSize;
    options.assetFolders = cl.run.assetFolders;
    options.writableDir = cl.run.writableDir;
    options.headless = false;
    options.mute = cl.run.mute;
    engine::Engine engine(options);
    reportUnreadableAssetFolders(options.assetFolders);
    const GameSettings& game = settings();
    engine::WindowFrontend window(engine, {game.fullscreen, cl.software, "Moonpetal Glow Parlour", "moonpetal-icon.png",
                                           kAppId, game.fullscreenLocked,
                                           [](bool fullscreen, engine::Size windowed) {
                                               rememberWindow(fullscreen, int(windowed.width), int(windowed.height));
                                           },
                                           !cl.windowSizeGiven, onTheTitle});
    if (instance) instance->listen(engine::WindowFrontend::requestRaise);
    platform::DesktopHost host(cl.run.writableDir, cl.run.picturesDir);
    host.registerMethods(AppActivityClassName);
    window.run(enterGame(cl.run.firstScreen));
    instance.reset();  // no knock may reach the window once it starts closing
    flushSettings();
    if (int signal = window.stopSignal()) return 128 + signal;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const engine::StopSignals signals;  // for the whole run, so that even --help meets no SIGPIPE
    CommandLine cl;
    if (int status = parse(argc, argv, cl)) return status;
    engine::setLogVerbose(cl.verbose);
    if (cl.help) return withOutput(0, say(kUsage));
    if (cl.version) return withOutput(0, say(std::string("moonpetal ") + MOONPETAL_VERSION + "\n"));
    if (int status = chooseFolders(cl)) return status;
    chooseSettings(cl);
    try {
        if (!cl.script.empty()) return runScriptFile(cl);
        if (cl.randomEvents >= 0) return runRandomEvents(cl);
        if (cl.headless) return runTour(cl);
        if (const std::string problem = engine::WindowFrontend::displayProblem(kAppId); !problem.empty()) {
            std::fprintf(stderr,
                         "moonpetal: %s, so no window can open.\nTo play without one, run 'moonpetal --headless'.\n",
                         problem.c_str());
            return 1;
        }
        return playInWindow(cl);
    } catch (const std::filesystem::filesystem_error& e) {  // no temporary folder can be made
        std::fprintf(stderr, "moonpetal: %s\n", e.what());
        return 1;
    }
}
