// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/engine.h"
#include "engine/io/file_reader.h"
#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "platform/user_folders.h"

namespace {
using engine::LogLevel;
using nlohmann::json;
constexpr const char* kFolder = "MoonpetalGlowParlour";
constexpr const char* kFileName = "settings.json";
constexpr size_t kLargestFile = 64 * 1024;  // the game writes a few hundred bytes
constexpr int kDeepest = 16;                // the game's own keys go two deep

// What a settings file holds, read the safe way.
struct SettingsFile {
    enum class State {
        Absent,
        Unreadable,  // there, but not to be read: never replaced
        Invalid,     // read, but not a usable object: kept as .bad before it is replaced
        Object,
    };
    State state = State::Absent;
    json object;
    std::string text, problem;
};

// Whether brackets outside strings nest deeper than the limit. Looked at before parsing, so that
// no value that deep is ever built (its destruction and printing would recurse that deep).
bool nestedDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

SettingsFile readSettingsFile(const std::filesystem::path& file) {
    SettingsFile found;
    if (file.empty()) return found;
    engine::FileRead read = engine::readRegularFile(file, kLargestFile);
    if (read.status == engine::FileRead::Status::Absent) return found;
    found.problem = read.problem;
    found.state = SettingsFile::State::Unreadable;
    if (!read.read()) return found;
    found.text = std::move(read.text);
    found.state = SettingsFile::State::Invalid;
    if (nestedDeeperThan(found.text, kDeepest)) {
        found.problem = "it is nested deeper than " + std::to_string(kDeepest);
        return found;
    }
    json j = json::parse(found.text, nullptr, false, true);  // comments allowed, as in the example
    if (j.is_discarded()) {
        found.problem = "it is not valid JSON";
    } else if (!j.is_object()) {
        found.problem = "it is not a JSON object";
    } else {
        found.state = SettingsFile::State::Object;
        found.object = std::move(j);
    }
    return found;
}

// The keys of both files, checked and taken one by one.
struct Key {
    const char* name;
    enum Kind { Switch, WindowSize, Language, ScanSeconds } kind;
    bool GameSettings::*value;  // a switch's
    bool GameSettings::*lock;   // what a parent's value locks; nullptr: nothing
    bool player, parent;        // which files may set it
};
constexpr Key kKeys[] = {
    {"sound", Key::Switch, &GameSettings::sound, &GameSettings::soundLocked, true, true},
    {"fullscreen", Key::Switch, &GameSettings::fullscreen, &GameSettings::fullscreenLocked, true, true},
    {"window_size", Key::WindowSize, nullptr, nullptr, true, false},
    {"parent_gate", Key::Switch, &GameSettings::parentGate, nullptr, true, true},
    {"links", Key::Switch, &GameSettings::links, nullptr, false, true},
    {"quit", Key::Switch, &GameSettings::quit, nullptr, false, true},
    {"language", Key::Language, nullptr, &GameSettings::languageLocked, true, true},
    {"switch", Key::Switch, &GameSettings::switchAccess, nullptr, true, true},
    {"scan_seconds", Key::ScanSeconds, nullptr, nullptr, true, true},
    {"larger_targets", Key::Switch, &GameSettings::largerTargets, nullptr, true, true},
    {"reduced_motion", Key::Switch, &GameSettings::reducedMotion, nullptr, true, true},
};

// Empty when the value fits the key, else what it should be.
std::string problemWith(const Key& key, const json& v) {
    switch (key.kind) {
        case Key::Switch: return v.is_boolean() ? "" : "it is not true or false";
        case Key::WindowSize: {
            auto side = [](const json& n) { return n.is_number_integer() && n >= 16 && n <= 16384; };
            const bool ok = v.is_array() && v.size() == 2 && side(v[0]) && side(v[1]);
            return ok ? "" : "it is not [width, height] in pixels from 16 to 16384";
        }
        case Key::Language: return v.is_string() ? "" : "it is not a language code";
        case Key::ScanSeconds:
            return v.is_number() && v >= 0.25 && v <= 30 ? "" : "it is not a number of seconds from 0.25 to 30";
    }
    return "";
}

void take(const Key& key, const json& v, GameSettings& into) {
    switch (key.kind) {
        case Key::Switch: into.*key.value = v.get<bool>(); break;
        case Key::WindowSize: into.windowWidth = v[0], into.windowHeight = v[1]; break;
        case Key::Language: into.language = v.get<std::string>(); break;
        case Key::ScanSeconds: into.scanSeconds = v.get<double>(); break;
    }
}

std::string parentKeyList() {
    std::string list;
    for (const Key& key : kKeys)
        if (key.parent) list += (list.empty() ? "\"" : ", \"") + std::string(key.name) + "\"";
    return list;
}

// Takes every key of the file that fits; each one that does not is named in a warning. Keys the
// player's file may hold for newer versions of the game pass quietly; a parent's are all told.
void apply(const json& j, const std::filesystem::path& file, bool parent, GameSettings& into) {
    for (const auto& [name, v] : j.items()) {
        const Key* key = nullptr;
        for (const Key& k : kKeys)
            if (name == k.name && (parent ? k.parent : k.player)) key = &k;
        if (!key) {
            if (parent)
                engine::log(LogLevel::Warning, "ignoring the unknown key \"%s\" in %s; the keys there are %s",
                            name.c_str(), file.c_str(), parentKeyList().c_str());
            continue;
        }
        if (const std::string problem = problemWith(*key, v); !problem.empty()) {
            engine::log(LogLevel::Warning, "ignoring \"%s\" in %s: %s", key->name, file.c_str(), problem.c_str());
            continue;
        }
        take(*key, v, into);
        if (parent && key->lock) into.*key->lock = true;
    }
}

// Changes waiting to be written, shared with the writing work that may run on the file worker.
struct Pending {
    std::mutex mutex;
    json changes = json::object();  // the keys this run changed since its last write
    bool queued = false;            // a write is asked for and has not taken the changes yet
};

struct Run {
    GameSettings settings;
    std::filesystem::path playerFile;
    SettingsWrites writes = SettingsWrites::Now;
    std::shared_ptr<Pending> pending = std::make_shared<Pending>();
};
Run run;

// Held while a write reads the file again and replaces it, by every copy of the game: a lock
// file beside the settings, since the settings file itself is replaced by each write.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file) {
        const auto path = file.parent_path() / ("." + file.filename().string() + ".lock");
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd_ < 0) return;  // a folder that takes no files: the write says so
        // Another copy holds it only while it writes; one that hangs is not waited for long.
        for (int tries = 0; tries < 200; ++tries) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        warning_ = "another copy of the game held " + path.string() + " for two seconds; writing anyway";
    }
    ~WriteLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    const std::string& warning() const { return warning_; }

private:
    int fd_ = -1;
    std::string warning_;
};

// Merges the changes into the file as it is now. What to tell the player, one warning a line;
// `written` says whether the changes are in the file.
std::string writeChanges(const std::filesystem::path& file, const json& changes, bool& written) {
    written = false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const WriteLock lock(file);
    std::string told = lock.warning().empty() ? "" : lock.warning() + "\n";
    SettingsFile found = readSettingsFile(file);
    const std::string cannot = "cannot remember the settings in " + file.string() + ": ";
    if (found.state == SettingsFile::State::Unreadable)
        return told + cannot + found.problem + ", so it is left as it is";
    if (found.state == SettingsFile::State::Invalid) {
        const auto kept = file.string() + ".bad";
        if (const std::string error = engine::replaceFile(kept, found.text, 0600); !error.empty())
            return told + cannot + found.problem + ", and it cannot be kept as " + kept + " (" + error + ")";
        told += file.string() + " could not be used (" + found.problem + "); it is kept as " + kept + "\n";
    }
    json merged = found.state == SettingsFile::State::Object ? found.object : json::object();
    for (const auto& [name, v] : changes.items()) merged[name] = v;
    if (found.state == SettingsFile::State::Object && merged == found.object) {
        written = true;
        return told;
    }
    const std::string error =
        engine::rewriteFile(file, merged.dump(-1, ' ', false, json::error_handler_t::replace) + "\n");
    if (!error.empty()) return told + cannot + error;
    written = true;
    return told;
}

// Takes the waiting changes and writes them; on failure they wait for the next write, unless
// changed again meanwhile.
std::string writePending(const std::filesystem::path& file, Pending& pending) {
    json changes;
    {
        std::lock_guard lock(pending.mutex);
        changes = std::exchange(pending.changes, json::object());
        pending.queued = false;
    }
    if (changes.empty()) return "";
    bool written = false;
    std::string told = writeChanges(file, changes, written);
    if (!written) {
        std::lock_guard lock(pending.mutex);
        for (const auto& [name, v] : changes.items())
            if (!pending.changes.contains(name)) pending.changes[name] = v;
    }
    return told;
}

void tell(const std::string& lines) {
    for (size_t start = 0; start < lines.size();) {
        const size_t end = lines.find('\n', start);
        const std::string line = lines.substr(start, end - start);
        if (!line.empty()) engine::log(LogLevel::Warning, "%s", line.c_str());
        start = end == std::string::npos ? lines.size() : end + 1;
    }
}

void remember(const char* key, json value) {
    if (run.playerFile.empty()) return;
    {
        std::lock_guard lock(run.pending->mutex);
        run.pending->changes[key] = std::move(value);
        if (std::exchange(run.pending->queued, true)) return;  // the write asked for takes this too
    }
    engine::Engine* engine = engine::Engine::current();
    if (run.writes == SettingsWrites::InBackground && engine) {
        engine->files().runTask([file = run.playerFile, pending = run.pending] { return writePending(file, *pending); },
                                tell);
        return;
    }
    tell(writePending(run.playerFile, *run.pending));
}

}  // namespace

SettingsFiles findSettingsFiles() {
    SettingsFiles files;
    if (const auto home = platform::configHome(); !home.empty()) files.player = home / kFolder / kFileName;
    for (const auto& dir : platform::configDirs()) {
        const auto candidate = dir / kFolder / kFileName;
        // A file that is there in any form, or one the system will not say about, is the parent's.
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR)) {
            files.parent = candidate;
            break;
        }
    }
    return files;
}

GameSettings loadSettings(const SettingsFiles& files) {
    GameSettings s;
    const SettingsFile player = readSettingsFile(files.player);
    if (player.state == SettingsFile::State::Object)
        apply(player.object, files.player, false, s);
    else if (player.state != SettingsFile::State::Absent)
        engine::log(LogLevel::Warning, "cannot use the settings in %s: %s; using the defaults", files.player.c_str(),
                    player.problem.c_str());
    const SettingsFile parent = readSettingsFile(files.parent);
    if (parent.state == SettingsFile::State::Object) {
        apply(parent.object, files.parent, true, s);
    } else if (parent.state != SettingsFile::State::Absent) {
        // What the parent closed cannot be known: everything that leads out of the game is.
        s.links = false, s.quit = false, s.parentGate = true;
        engine::log(LogLevel::Warning,
                    "cannot use the parent's settings in %s: %s; every way out of the game stays closed (no "
                    "links, no quitting, the parent gate on)",
                    files.parent.c_str(), parent.problem.c_str());
    }
    return s;
}

void useSettings(const GameSettings& settings, const std::filesystem::path& playerFile, SettingsWrites writes) {
    flushSettings();
    run = {settings, playerFile, writes, std::make_shared<Pending>()};
    if (playerFile.empty()) return;
    // Writes that a crash or a kill cut short leave their partial files here, or by a link's target.
    engine::PartialFile::removeStale(playerFile.parent_path());
    if (const auto target = engine::linkTarget(playerFile); !target.empty() && target != playerFile)
        engine::PartialFile::removeStale(target.parent_path());
}

const GameSettings& settings() { return run.settings; }

void resetSettings() { useSettings({}, {}); }

void flushSettings() {
    if (engine::Engine* engine = engine::Engine::current(); engine && run.writes == SettingsWrites::InBackground)
        engine->files().waitForAll();
}

bool rememberSound(bool on) {
    if (run.settings.soundLocked || run.settings.sound == on) return false;
    run.settings.sound = on;
    remember("sound", on);
    return true;
}

bool rememberWindow(bool fullscreen, int width, int height) {
    GameSettings& s = run.settings;
    const bool fullscreenChanges = !s.fullscreenLocked && s.fullscreen != fullscreen;
    const bool sizeChanges = width >= 16 && height >= 16 && (s.windowWidth != width || s.windowHeight != height);
    if (!fullscreenChanges && !sizeChanges) return false;
    if (fullscreenChanges) remember("fullscreen", s.fullscreen = fullscreen);
    if (sizeChanges) {
        s.windowWidth = width, s.windowHeight = height;
        remember("window_size", {width, height});
    }
    return true;
}

bool rememberLanguage(const std::string& code) {
    if (run.settings.languageLocked || run.settings.language == code) return false;
    remember("language", run.settings.language = code);
    return true;
}
