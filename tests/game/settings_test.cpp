// SPDX-License-Identifier: GPL-3.0-or-later
// The settings the game remembers and the ones a parent's file fixes, and how both files are
// read and written when they are broken, huge, linked, shared or not files at all.
#include "game/settings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "engine/scene/sprite.h"
#include "game/globals.h"
#include "support.h"

namespace {
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
nlohmann::json readJson(const std::filesystem::path& file) { return nlohmann::json::parse(read(file)); }
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }
unsigned modeOf(const std::filesystem::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 0777;
}
}  // namespace

class SettingsTest : public EngineTest {  // an engine for the log
protected:
    void TearDown() override {
        resetSettings();
        EngineTest::TearDown();
    }
    SettingsFiles files() const { return {temp.path() / "home/settings.json", temp.path() / "etc/settings.json"}; }
    std::filesystem::path player() const { return files().player; }
    std::filesystem::path parent() const { return files().parent; }
    // The warnings logged since the last call.
    std::vector<std::string> warnings() {
        std::vector<std::string> lines;
        const auto& log = engine->journal().channel("log");
        for (size_t i = seen_; i < log.size(); ++i)
            if (log[i]["level"] == "warning") lines.push_back(log[i]["text"]);
        seen_ = log.size();
        return lines;
    }
    void start() { useSettings(loadSettings(files()), player()); }
    // The names in the settings folder.
    std::set<std::string> folder() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(player().parent_path()))
            names.insert(e.path().filename().string());
        return names;
    }
    size_t seen_ = 0;
};

// The lines are one a group, each holding every text of its group.
testing::AssertionResult tells(const std::vector<std::string>& lines,
                               const std::vector<std::vector<std::string>>& groups) {
    std::string all;
    for (const auto& line : lines) all += "\n  " + line;
    if (lines.size() != groups.size())
        return testing::AssertionFailure() << lines.size() << " lines, not " << groups.size() << ":" << all;
    for (size_t i = 0; i < lines.size(); ++i)
        for (const std::string& text : groups[i])
            if (lines[i].find(text) == std::string::npos)
                return testing::AssertionFailure() << "line " << i << " lacks \"" << text << "\":" << all;
    return testing::AssertionSuccess();
}

TEST_F(SettingsTest, TheParentsFileTakesPrecedenceAndLocksWhatItSets) {
    write(player(), R"({"sound": false, "fullscreen": true, "window_size": [600, 1000], "links": false})");
    GameSettings s = loadSettings(files());
    EXPECT_FALSE(s.sound);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.windowWidth, 600);
    EXPECT_TRUE(s.links) << "the ways out are a parent's to close";
    EXPECT_FALSE(s.soundLocked);

    write(parent(), R"({"links": false, "parent_gate": false, "quit": false, "sound": true, "fullscreen": false,
                        "language": "fr", "scan_seconds": 3})");
    s = loadSettings(files());
    EXPECT_FALSE(s.links);
    EXPECT_FALSE(s.parentGate);
    EXPECT_FALSE(s.quit);
    EXPECT_TRUE(s.sound && s.soundLocked);
    EXPECT_TRUE(!s.fullscreen && s.fullscreenLocked);
    EXPECT_TRUE(s.language == "fr" && s.languageLocked);
    EXPECT_EQ(s.scanSeconds, 3);
    EXPECT_EQ(s.windowWidth, 600) << "what the parent leaves alone stays the player's";

    useSettings(s, player());
    EXPECT_FALSE(rememberSound(false));
    EXPECT_FALSE(rememberWindow(true, 600, 1000));
    EXPECT_FALSE(rememberLanguage("de"));
    EXPECT_TRUE(settings().sound);
    EXPECT_EQ(readJson(player())["sound"], false) << "locked values are not written";
    EXPECT_TRUE(warnings().empty());
}

// Each bad key is dropped on its own, with a warning naming it; the file's other keys hold.
TEST_F(SettingsTest, ABadValueDropsOnlyItsKeyInEitherFile) {
    write(player(), R"({"sound": "off", "fullscreen": true, "window_size": [0, 960], "scan_seconds": 2})");
    GameSettings s = loadSettings(files());
    EXPECT_TRUE(s.sound);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.windowWidth, 0);
    EXPECT_EQ(s.scanSeconds, 2);
    EXPECT_TRUE(tells(warnings(), {{"\"sound\"", player().string()}, {"\"window_size\""}}));

    write(parent(), R"({"links": "no", "quit": false, "sound": false, "scan_seconds": 99, "colour": "moon"})");
    s = loadSettings(files());
    EXPECT_TRUE(s.links) << "dropped";
    EXPECT_FALSE(s.quit);
    EXPECT_TRUE(!s.sound && s.soundLocked);
    EXPECT_EQ(s.scanSeconds, 2);
    // The player's two again, then the parent's in the order of their keys, the unknown one with
    // the keys there are.
    EXPECT_TRUE(tells(
        warnings(), {{"\"sound\""},
                     {"\"window_size\""},
                     {"unknown key \"colour\"", "keys there are \"sound\", \"fullscreen\", \"parent_gate\", \"links\""},
                     {"\"links\"", "true or false", parent().string()},
                     {"\"scan_seconds\"", "0.25 to 30"}}));
}

// A parent's file that is there but cannot be used might have closed anything: every way out
// of the game stays closed.
TEST_F(SettingsTest, AParentsFileThatCannotBeUsedClosesEveryWayOut) {
    write(player(), R"({"parent_gate": false, "sound": false})");
    const struct Case {
        const char* what;
        std::function<void()> make;
        const char* problem;
    } cases[] = {
        {"a trailing comma", [&] { write(parent(), R"({"links": true, "quit": true,})"); }, "not valid JSON"},
        {"not an object", [&] { write(parent(), "[false]"); }, "not a JSON object"},
        {"nested too deep", [&] { write(parent(), "{\"a\": " + nested(20) + "}"); }, "deeper than 16"},
        {"a pipe", [&] { ::mkfifo(parent().c_str(), 0644); }, "not a regular file"},
        {"a link to /dev/urandom", [&] { std::filesystem::create_symlink("/dev/urandom", parent()); },
         "not a regular file"},
        {"a folder", [&] { std::filesystem::create_directories(parent()); }, "a folder"},
        {"past 64 kB", [&] { write(parent(), R"({"links": true})" + std::string(70000, ' ')); }, "larger than 64 kB"},
        {"mode 000",
         [&] {
             write(parent(), R"({"links": true})");
             ::chmod(parent().c_str(), 0);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(parent().parent_path());
        std::filesystem::create_directories(parent().parent_path());
        c.make();
        if (std::string(c.what) == "mode 000" && ::access(parent().c_str(), R_OK) == 0) continue;  // root reads it
        warnings();
        const GameSettings s = loadSettings(files());
        EXPECT_FALSE(s.links) << c.what;
        EXPECT_FALSE(s.quit) << c.what;
        EXPECT_TRUE(s.parentGate) << c.what << ": over the player's own false";
        EXPECT_FALSE(s.sound) << c.what << ": the player's settings hold otherwise";
        EXPECT_TRUE(tells(warnings(), {{parent().string(), c.problem, "closed"}})) << c.what;
    }
    // Found when the system will not say whether it is there.
    std::filesystem::remove_all(parent().parent_path());
    setenv("XDG_CONFIG_DIRS", temp.path().c_str(), 1);
    std::filesystem::create_directories(temp.path() / "MoonpetalGlowParlour");
    ::chmod((temp.path() / "MoonpetalGlowParlour").c_str(), 0);
    if (::access((temp.path() / "MoonpetalGlowParlour").c_str(), X_OK) != 0) {
        EXPECT_EQ(findSettingsFiles().parent, temp.path() / "MoonpetalGlowParlour/settings.json");
    }
    ::chmod((temp.path() / "MoonpetalGlowParlour").c_str(), 0700);
    unsetenv("XDG_CONFIG_DIRS");
}

// The player's file that is no file to read gives the defaults and one warning; and it is never
// replaced, so that nothing is written into a device, a pipe or a file the game may not read.
TEST_F(SettingsTest, APlayersFileThatCannotBeReadIsNeverReplaced) {
    const struct Case {
        const char* what;
        std::function<void()> make;
        const char* problem;
    } cases[] = {
        {"a pipe", [&] { ::mkfifo(player().c_str(), 0644); }, "not a regular file"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", player()); }, "not a regular file"},
        {"a folder", [&] { std::filesystem::create_directories(player()); }, "a folder"},
        // As sparse as it is large: 100 MB that take no disk.
        {"100 MB", [&] { write(player(), "{}"), std::filesystem::resize_file(player(), 100 << 20); },
         "larger than 64 kB"},
        // 200 kB nested 10^5 deep, which the parser would have built and printed recursing as deep.
        {"nested 100000 deep", [&] { write(player(), "{\"a\": " + nested(100000) + "}"); }, "larger than 64 kB"},
        {"mode 000",
         [&] {
             write(player(), R"({"sound": true, "fullscreen": true})");
             ::chmod(player().c_str(), 0);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(player().parent_path());
        std::filesystem::create_directories(player().parent_path());
        c.make();
        if (std::string(c.what) == "mode 000" && ::access(player().c_str(), R_OK) == 0) continue;  // root reads it
        struct stat before {};
        ::lstat(player().c_str(), &before);
        warnings();
        const GameSettings s = loadSettings(files());
        EXPECT_TRUE(s.sound && !s.fullscreen) << c.what;
        EXPECT_TRUE(tells(warnings(), {{player().string(), c.problem}})) << c.what;
        useSettings(s, player());
        EXPECT_TRUE(rememberSound(false)) << c.what << ": this run goes on without sound";
        EXPECT_TRUE(tells(warnings(), {{"left as it is", c.problem}})) << c.what;
        struct stat after {};
        ::lstat(player().c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_size, before.st_size) << c.what;
        EXPECT_EQ(folder(), (std::set<std::string>{".settings.json.lock", "settings.json"})) << c.what;
    }
}

// A file read whole that is no usable settings is kept beside as settings.json.bad before the
// first change replaces it.
TEST_F(SettingsTest, AnInvalidPlayersFileIsKeptAsBadBeforeTheFirstWrite) {
    const std::string deep = "{\"sound\": false, \"a\": " + nested(10000) + "}";  // 20 kB
    for (const std::string& text : {std::string("{\"sound\": fal"), std::string("[true]"), deep}) {
        SCOPED_TRACE(text.substr(0, 20));
        std::filesystem::remove_all(player().parent_path());
        write(player(), text);
        ::chmod(player().c_str(), 0640);
        warnings();
        const GameSettings s = loadSettings(files());
        EXPECT_TRUE(s.sound);
        EXPECT_EQ(warnings().size(), 1u);
        useSettings(s, player());
        rememberWindow(false, 0, 0);  // nothing to remember
        EXPECT_EQ(read(player()), text);
        ASSERT_TRUE(rememberSound(false));
        EXPECT_EQ(read(player().string() + ".bad"), text);
        EXPECT_EQ(readJson(player()), (nlohmann::json{{"sound", false}}));
        EXPECT_EQ(modeOf(player()), 0640u);
        EXPECT_TRUE(tells(warnings(), {{"kept as " + player().string() + ".bad"}}));
        ASSERT_TRUE(rememberSound(true));
        EXPECT_EQ(read(player().string() + ".bad"), text) << "kept once: the file is valid now";
        EXPECT_TRUE(warnings().empty());
    }
}

// What is written is compact and holds the known keys and the unknown top-level ones read; JSON
// nested deeper than 16 is refused before it is built.
TEST_F(SettingsTest, WritingKeepsWhatItDoesNotKnowCompactAndWhole) {
    write(player(), R"({"sound": true, "colour_scheme": {"moon": [1, [2, [3]]]}, "window_size": "big"})");
    start();
    ASSERT_TRUE(rememberWindow(true, 700, 1100));
    const std::string text = read(player());
    EXPECT_EQ(text, R"({"colour_scheme":{"moon":[1,[2,[3]]]},"fullscreen":true,"sound":true,"window_size":[700,1100]})"
                    "\n");
    EXPECT_EQ(folder(), (std::set<std::string>{".settings.json.lock", "settings.json"})) << "no partial file is left";
    // Sixteen deep is read; seventeen is not, whatever brackets sit in strings.
    write(player(), "{\"sound\": false, \"s\": \"[[[[[[[[[[[[[[[[[[[[\", \"a\": " + nested(15) + "}");
    EXPECT_FALSE(loadSettings(files()).sound);
    write(player(), "{\"sound\": false, \"a\": " + nested(16) + "}");
    warnings();
    EXPECT_TRUE(loadSettings(files()).sound);
    EXPECT_TRUE(tells(warnings(), {{"nested deeper than 16"}}));
    // A folder that takes no files: the old file stays as it was.
    write(player(), R"({"sound": true})");
    start();
    const std::string before = read(player());
    ::chmod(player().parent_path().c_str(), 0500);
    if (::access(player().parent_path().c_str(), W_OK) != 0) {  // root writes anywhere
        EXPECT_TRUE(rememberSound(false));
        EXPECT_EQ(read(player()), before);
        EXPECT_EQ(warnings().size(), 1u);
    }
    ::chmod(player().parent_path().c_str(), 0700);
}

// Two windows of the game share the file: each write reads it again and sets only what this run
// changed since its last write.
TEST_F(SettingsTest, TwoRunsSharingTheFileLoseNothingOfEachOthers) {
    write(player(), R"({"sound": true, "fullscreen": false})");
    start();  // window A
    // Window B starts too, and goes fullscreen: its write, as the file then holds it.
    write(player(), R"({"sound": true, "fullscreen": true})");
    ASSERT_TRUE(rememberSound(false));  // A presses M
    EXPECT_EQ(readJson(player()), (nlohmann::json{{"sound", false}, {"fullscreen", true}}));
    // B turns the sound on again; A's next change is its window only.
    write(player(), R"({"sound": true, "fullscreen": true})");
    ASSERT_TRUE(rememberWindow(false, 800, 1000));
    EXPECT_EQ(readJson(player()),
              (nlohmann::json{{"sound", true}, {"fullscreen", true}, {"window_size", {800, 1000}}}));
}

// In a window the writes go to the file worker: changes asked for while one waits are written
// together, and a flush finds them all on disk.
TEST_F(SettingsTest, WritesInTheBackgroundCoalesceAndAreFlushed) {
    useSettings({}, player(), SettingsWrites::InBackground);
    for (int i = 0; i <= 50; ++i) rememberSound(i % 2 == 0);
    rememberWindow(true, 640, 1000);
    flushSettings();
    EXPECT_EQ(readJson(player()),
              (nlohmann::json{{"sound", true}, {"fullscreen", true}, {"window_size", {640, 1000}}}));
    // A change that could not be written is written with the next.
    std::filesystem::remove_all(player());
    std::filesystem::create_directories(player());
    rememberSound(false);
    flushSettings();
    EXPECT_EQ(warnings().size(), 1u);
    std::filesystem::remove_all(player());
    rememberLanguage("de");
    flushSettings();
    EXPECT_EQ(readJson(player()), (nlohmann::json{{"sound", false}, {"language", "de"}}));
}

// A link stays a link and a file keeps its mode and its other names.
TEST_F(SettingsTest, LinksAndModesOfTheFileAreKept) {
    const auto elsewhere = temp.path() / "dotfiles/moonpetal.json";
    write(elsewhere, R"({"sound": true})");
    ::chmod(elsewhere.c_str(), 0600);
    std::filesystem::create_directories(player().parent_path());
    std::filesystem::create_symlink(elsewhere, player());
    start();
    ASSERT_TRUE(rememberSound(false));
    EXPECT_TRUE(std::filesystem::is_symlink(player()));
    EXPECT_EQ(readJson(elsewhere), (nlohmann::json{{"sound", false}}));
    EXPECT_EQ(modeOf(elsewhere), 0600u);

    std::filesystem::remove(player());
    std::filesystem::create_hard_link(elsewhere, player());
    start();
    ASSERT_TRUE(rememberSound(true));
    EXPECT_EQ(std::filesystem::hard_link_count(player()), 2u);
    EXPECT_EQ(readJson(elsewhere), (nlohmann::json{{"sound", true}}));
    EXPECT_EQ(modeOf(player()), 0600u);
    EXPECT_TRUE(warnings().empty());
}

// A write cut short by a kill leaves its partial file; the next start removes it, beside the file
// and beside a link's target, once it is old enough not to be another run's write.
TEST_F(SettingsTest, PartialFilesOfAKilledWriteAreRemovedAtTheNextStart) {
    const auto elsewhere = temp.path() / "dotfiles/moonpetal.json";
    write(elsewhere, "{}");
    std::filesystem::create_directories(player().parent_path());
    std::filesystem::create_symlink(elsewhere, player());
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    const std::filesystem::path partials[] = {player().parent_path() / ".settings.json.a1B2c3.partial",
                                              elsewhere.parent_path() / ".moonpetal.json.x9Y8z7.partial"};
    for (const auto& partial : partials) {
        write(partial, "{\"sound\":");
        std::filesystem::last_write_time(partial, old);
    }
    const auto fresh = player().parent_path() / ".settings.json.q1W2e3.partial";  // another run's, writing now
    write(fresh, "{");
    start();
    for (const auto& partial : partials) EXPECT_FALSE(std::filesystem::exists(partial)) << partial;
    EXPECT_TRUE(std::filesystem::exists(fresh));
}

TEST_F(SettingsTest, TheFilesAreFoundWhereTheDesktopKeepsThem) {
    const std::string home = (temp.path() / "me").string(), config = (temp.path() / "config").string();
    const std::string passwordHome = getpwuid(getuid())->pw_dir;
    const auto parentA = temp.path() / "a", parentB = temp.path() / "b";
    write(parentB / "MoonpetalGlowParlour/settings.json", "{}");
    // A relative folder of XDG_CONFIG_DIRS is ignored, though the working folder has the file.
    const auto kept = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    struct Case {
        std::optional<std::string> home;
        const char* configHome;
        std::string configDirs;
        std::filesystem::path player, parent;
    };
    const Case cases[] = {
        {home, "", "", home + "/.config/MoonpetalGlowParlour/settings.json", ""},
        {home, "relative/ignored", parentA.string() + ":" + parentB.string(),
         home + "/.config/MoonpetalGlowParlour/settings.json", parentB / "MoonpetalGlowParlour/settings.json"},
        {home, config.c_str(), parentB.string() + ":" + parentA.string(),
         config + "/MoonpetalGlowParlour/settings.json", parentB / "MoonpetalGlowParlour/settings.json"},
        {home, "", "b:" + parentA.string(), home + "/.config/MoonpetalGlowParlour/settings.json", ""},
        {std::nullopt, "", "", passwordHome + "/.config/MoonpetalGlowParlour/settings.json", ""},
        {"", "", "", passwordHome + "/.config/MoonpetalGlowParlour/settings.json", ""},
    };
    const std::string keptHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases) {
        if (c.home)
            setenv("HOME", c.home->c_str(), 1);
        else
            unsetenv("HOME");
        setenv("XDG_CONFIG_HOME", c.configHome, 1);
        setenv("XDG_CONFIG_DIRS", c.configDirs.empty() ? (temp.path() / "none").c_str() : c.configDirs.c_str(), 1);
        const SettingsFiles found = findSettingsFiles();
        EXPECT_EQ(found.player, c.player) << c.configHome;
        EXPECT_EQ(found.parent, c.parent) << c.configDirs;
    }
    std::filesystem::current_path(kept);
    setenv("HOME", keptHome.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CONFIG_DIRS");
}

// The sound switch, the M key and a parent's lock, played through the game.
class RememberedSound : public GameTest {
protected:
    // Stands in for a fresh start of the game: the settings are loaded from the files again, so a
    // choice carries over only if it was written.
    void play() {
        engine::setLogEcho(false);
        RunSettings run;
        run.assetFolders = {MOONPETAL_ASSET_DIR};
        run.writableDir = temp.path() / "writable";
        run.picturesDir = temp.path() / "pictures";
        run.mute = true;
        run.game = loadSettings({file(), parent()});
        run.settingsFile = file();
        // The old session must be gone before the next is built; assigning alone would construct
        // the new one while the old still lived.
        game.reset();
        game = std::make_unique<GameSession>(run);
        waitUntil(2.3);
    }
    std::filesystem::path file() const { return temp.path() / "config/settings.json"; }
    std::filesystem::path parent() const { return temp.path() / "etc/settings.json"; }
    // The release alone is queued, with no press before it, and the wait gives the game time to
    // act on it.
    void m() {
        game->engine().queueKeyReleased(engine::KeyCode::M);
        game->wait(0.6);
    }
    std::string soundPicture() { return static_cast<engine::Sprite*>(game->find("soundButton"))->picture(); }
};

// Sound starts on, as no file exists. The tap writes false, the second start reads it, M turns
// sound on in the title, M turns it off in the chooser, and the third start finds it off.
TEST_F(RememberedSound, TheButtonAndTheMKeyAreRememberedForTheNextStart) {
    play();
    game->tap(391, 383.2f);
    EXPECT_EQ(nlohmann::json::parse(read(file()))["sound"], false);
    play();
    EXPECT_EQ(musicBG, 0);
    EXPECT_EQ(soundPicture(), "MS_Sound_Off_Button.png");
    m();
    EXPECT_EQ(musicBG, 1);
    EXPECT_EQ(soundPicture(), "MS_Sound_On_Button.png") << "the title's button shows the key's work";
    game->tap(541, 492);  // on to the chooser, where M works too
    game->wait(3.2);
    // Stops here if the chooser was not reached, since the next key press would then prove nothing
    // about it.
    ASSERT_EQ(scene(), "Level_Screen");
    m();
    EXPECT_EQ(musicBG, 0);
    play();
    EXPECT_EQ(musicBG, 0);
}

// The button is drawn dimmed, and neither the tap nor the key has an effect: no click is heard and
// no player's file is created.
TEST_F(RememberedSound, AParentsSoundOffCannotBeTurnedOn) {
    write(parent(), R"({"sound": false})");
    play();
    EXPECT_EQ(musicBG, 0);
    EXPECT_LT(game->find("soundButton")->opacity(), 255);
    game->tap(391, 383.2f);
    m();
    EXPECT_EQ(musicBG, 0);
    EXPECT_EQ(plays("UI button.mp3"), 0);
    EXPECT_FALSE(std::filesystem::exists(file()));
}
