#include "game/settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/io/file_writer.h"
#include "engine/io/log.h"

namespace {
using engine::LogLevel;
constexpr const char* kFolder = "MoonpetalGlowParlour";
constexpr const char* kFileName = "settings.json";

struct Run {
    GameSettings settings;
    std::filesystem::path playerFile;
    nlohmann::json playerJson = nlohmann::json::object();  // keys we do not know are kept
};
Run run;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void warn(const std::filesystem::path& file, const std::string& problem, bool quiet) {
    if (!quiet)
        engine::log(LogLevel::Warning, "cannot use the settings in %s: %s; using the defaults", file.c_str(),
                    problem.c_str());
}

// The file's object, or null (with a warning unless quiet) when it exists but cannot be used.
nlohmann::json readObject(const std::filesystem::path& file, bool quiet) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return nullptr;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string problem;
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false, true);  // comments allowed
    if (!in)
        problem = std::strerror(errno);
    else if (j.is_discarded())
        problem = "it is not valid JSON";
    else if (!j.is_object())
        problem = "it is not a JSON object";
    if (problem.empty()) return j;
    warn(file, problem, quiet);
    return nullptr;
}

struct Switch {
    const char* key;
    bool GameSettings::*value;
    bool GameSettings::*lock;  // nullptr: nothing to lock
    bool player;               // the player's file may set it too
};
constexpr Switch kSwitches[] = {
    {"sound", &GameSettings::sound, &GameSettings::soundLocked, true},
    {"fullscreen", &GameSettings::fullscreen, &GameSettings::fullscreenLocked, true},
    {"parent_gate", &GameSettings::parentGate, nullptr, true},
    {"links", &GameSettings::links, nullptr, false},
    {"quit", &GameSettings::quit, nullptr, false},
    {"switch", &GameSettings::switchAccess, nullptr, true},
    {"larger_targets", &GameSettings::largerTargets, nullptr, true},
    {"reduced_motion", &GameSettings::reducedMotion, nullptr, true},
};

// Checks every key it knows before taking any, so that a file is used whole or not at all.
bool apply(const nlohmann::json& j, const std::filesystem::path& file, bool parent, GameSettings& into,
           bool quiet = false) {
    std::string problem;
    for (const Switch& s : kSwitches)
        if (j.contains(s.key) && !j[s.key].is_boolean())
            problem = std::string("\"") + s.key + "\" is not true or false";
    const bool sized = !parent && j.contains("window_size");
    if (sized) {
        const auto& size = j["window_size"];
        const bool ok = size.is_array() && size.size() == 2 && size[0].is_number_integer() &&
                        size[1].is_number_integer() && size[0] >= 16 && size[1] >= 16 && size[0] <= 16384 &&
                        size[1] <= 16384;
        if (!ok) problem = "\"window_size\" is not [width, height] in pixels from 16 to 16384";
    }
    if (j.contains("language") && !j["language"].is_string()) problem = "\"language\" is not a language code";
    if (j.contains("scan_seconds") && !(j["scan_seconds"].is_number() && j["scan_seconds"] >= 0.25 &&
                                        j["scan_seconds"] <= 30))
        problem = "\"scan_seconds\" is not a number of seconds from 0.25 to 30";
    if (!problem.empty()) {
        warn(file, problem, quiet);
        return false;
    }
    for (const Switch& s : kSwitches) {
        if (!j.contains(s.key) || !(parent || s.player)) continue;
        into.*s.value = j[s.key].get<bool>();
        if (parent && s.lock) into.*s.lock = true;
    }
    if (j.contains("language")) {
        into.language = j["language"].get<std::string>();
        if (parent) into.languageLocked = true;
    }
    if (j.contains("scan_seconds")) into.scanSeconds = j["scan_seconds"].get<double>();
    if (sized) {
        into.windowWidth = j["window_size"][0];
        into.windowHeight = j["window_size"][1];
    }
    return true;
}

bool writePlayerFile() {
    if (run.playerFile.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(run.playerFile.parent_path(), ec);
    // Whole or not at all, so that a full disk or a crash never leaves half a file.
    const std::string error = engine::replaceFile(run.playerFile, run.playerJson.dump(2) + "\n");
    if (!error.empty())
        engine::log(LogLevel::Warning, "cannot remember the settings in %s: %s", run.playerFile.c_str(), error.c_str());
    return error.empty();
}
}  // namespace

SettingsFiles findSettingsFiles() {
    SettingsFiles files;
    std::filesystem::path home = environment("XDG_CONFIG_HOME");
    if (home.empty() || home.is_relative()) {  // relative paths are to be ignored
        const std::string user = environment("HOME");
        home = user.empty() ? std::filesystem::path() : std::filesystem::path(user) / ".config";
    }
    if (!home.empty()) files.player = home / kFolder / kFileName;
    std::string dirs = environment("XDG_CONFIG_DIRS");
    if (dirs.empty()) dirs = "/etc/xdg";
    std::stringstream list(dirs);
    for (std::string dir; std::getline(list, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / kFolder / kFileName;
        std::error_code ec;
        if (!dir.empty() && std::filesystem::path(dir).is_absolute() && std::filesystem::exists(candidate, ec)) {
            files.parent = candidate;
            break;
        }
    }
    return files;
}

GameSettings loadSettings(const SettingsFiles& files) {
    GameSettings s;
    if (nlohmann::json player = readObject(files.player, false); !player.is_null())
        apply(player, files.player, false, s);
    if (nlohmann::json parent = readObject(files.parent, false); !parent.is_null()) {
        GameSettings withParent = s;
        if (apply(parent, files.parent, true, withParent)) s = withParent;
    }
    return s;
}

void useSettings(const GameSettings& settings, const std::filesystem::path& playerFile) {
    run = {settings, playerFile, nlohmann::json::object()};
    // Kept as found, so that writing back loses nothing; a file that cannot be used is left
    // alone until there is something to write, and then replaced by a whole, valid one.
    GameSettings check;
    if (nlohmann::json found = readObject(playerFile, true);
        !found.is_null() && apply(found, playerFile, false, check, true))
        run.playerJson = std::move(found);
}

const GameSettings& settings() { return run.settings; }

void resetSettings() { run = {}; }

bool rememberSound(bool on) {
    if (run.settings.soundLocked || run.settings.sound == on) return false;
    run.settings.sound = on;
    run.playerJson["sound"] = on;
    writePlayerFile();
    return true;
}

bool rememberWindow(bool fullscreen, int width, int height) {
    GameSettings& s = run.settings;
    const bool fullscreenChanges = !s.fullscreenLocked && s.fullscreen != fullscreen;
    const bool sizeChanges = width >= 16 && height >= 16 && (s.windowWidth != width || s.windowHeight != height);
    if (!fullscreenChanges && !sizeChanges) return false;
    if (fullscreenChanges) run.playerJson["fullscreen"] = s.fullscreen = fullscreen;
    if (sizeChanges) {
        s.windowWidth = width, s.windowHeight = height;
        run.playerJson["window_size"] = {width, height};
    }
    writePlayerFile();
    return true;
}

bool rememberLanguage(const std::string& code) {
    if (run.settings.languageLocked || run.settings.language == code) return false;
    run.playerJson["language"] = run.settings.language = code;
    writePlayerFile();
    return true;
}
