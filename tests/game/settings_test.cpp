// The settings the game remembers and the ones a parent's file fixes.
#include "game/settings.h"

#include <sys/stat.h>

#include <fstream>

#include "engine/log.h"
#include "engine/sprite.h"
#include "game/globals.h"
#include "support.h"

namespace {
// Creates the folders first, because an output stream does not make them. The stream is a
// temporary, so the text is flushed and the file closed when the statement ends; an earlier file
// is replaced, not added to.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}
// Gives the whole file, white space included; a file that cannot be opened gives an empty string.
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// What useSettings installs outlives the test object, so TearDown puts it back before the next
// test reads settings().
class SettingsTest : public EngineTest {  // an engine for the log
protected:
    void TearDown() override {
        resetSettings();
        EngineTest::TearDown();
    }
    // Names the two paths, the player's first and the parent's second, without creating either; a
    // file exists once a test writes it.
    SettingsFiles files() const { return {temp.path() / "home/settings.json", temp.path() / "etc/settings.json"}; }
    // The warnings logged since the last call.
    std::vector<std::string> warnings() {
        std::vector<std::string> lines;
        const auto& log = engine->journal().channel("log");
        for (size_t i = seen_; i < log.size(); ++i)
            if (log[i]["level"] == "warning") lines.push_back(log[i]["text"]);
        // Entries of other levels are passed over but still counted here, so the next call starts
        // at the first entry not yet looked at.
        seen_ = log.size();
        return lines;
    }
    size_t seen_ = 0;
};

// Loads the same player's file twice, first without a parent's file and then with one. A key in
// the parent's file wins, and sound and fullscreen are then locked; links in the player's file has
// no effect.
TEST_F(SettingsTest, TheParentsFileTakesPrecedenceAndLocksWhatItSets) {
    write(files().player, R"({"sound": false, "fullscreen": true, "window_size": [600, 1000], "links": false})");
    GameSettings s = loadSettings(files());
    EXPECT_FALSE(s.sound);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.windowWidth, 600);
    EXPECT_TRUE(s.links) << "the ways out are a parent's to close";
    EXPECT_FALSE(s.soundLocked);

    write(files().parent,
          R"({"links": false, "parent_gate": false, "quit": false, "sound": true, "fullscreen": false})");
    s = loadSettings(files());
    EXPECT_FALSE(s.links);
    EXPECT_FALSE(s.parentGate);
    EXPECT_FALSE(s.quit);
    // The two files disagree on both switches, so this shows which one wins, and that a switch can
    // be locked on as well as off.
    EXPECT_TRUE(s.sound && s.soundLocked);
    EXPECT_TRUE(!s.fullscreen && s.fullscreenLocked);
    EXPECT_EQ(s.windowWidth, 600) << "what the parent leaves alone stays the player's";

    useSettings(s, files().player);
    EXPECT_FALSE(rememberSound(false));
    // Fullscreen is locked and 600 by 1000 is the size already loaded, so nothing is left to
    // remember.
    EXPECT_FALSE(rememberWindow(true, 600, 1000));
    EXPECT_TRUE(settings().sound);
    // Sound is now true in force but false in the player's file; had the locked value been
    // written, the file would say true.
    EXPECT_NE(read(files().player).find("\"sound\": false"), std::string::npos) << "locked values are not written";
    EXPECT_TRUE(warnings().empty());
}

// The four texts fail in different ways: JSON that breaks off, valid JSON that is not an object, a
// string where a switch belongs, and a width of 0. Each must cost one warning and leave the file
// alone until a changed value is remembered.
TEST_F(SettingsTest, AMalformedFileGivesOneMessageAndTheDefaultsAndStaysUntilAValidOneIsWritten) {
    const char* broken[] = {"{\"sound\": fal", "[true]", R"({"sound": "off"})", R"({"window_size": [0, 960]})"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // Drops the warnings of the round before, so the count below belongs to this load.
        warnings();
        write(files().player, text);
        const GameSettings s = loadSettings(files());
        EXPECT_TRUE(s.sound);
        EXPECT_EQ(s.windowWidth, 0);
        const auto lines = warnings();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(files().player.string()), std::string::npos) << lines[0];
        useSettings(s, files().player);
        // These are the values the defaults already hold, so the broken text must survive byte for
        // byte.
        rememberWindow(false, 0, 0);  // nothing to remember
        EXPECT_EQ(read(files().player), text);
        ASSERT_TRUE(rememberSound(false));
        // The new file holds just the changed key, neither the remaining defaults nor anything of
        // the broken text.
        EXPECT_EQ(nlohmann::json::parse(read(files().player)), (nlohmann::json{{"sound", false}}));
    }
    write(files().parent, "not json");
    warnings();
    // The last round left a valid player's file, so the one warning counted next comes from the
    // parent's.
    EXPECT_TRUE(loadSettings(files()).links);
    EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(SettingsTest, WritingKeepsWhatItDoesNotKnowAndReplacesTheFileWhole) {
    write(files().player, R"({"sound": true, "colour_scheme": "moon"})");
    // The unknown key has no field in GameSettings, so it can survive only if writing starts from
    // what the file holds.
    useSettings(loadSettings(files()), files().player);
    ASSERT_TRUE(rememberWindow(true, 700, 1100));
    const auto j = nlohmann::json::parse(read(files().player));
    EXPECT_EQ(j["colour_scheme"], "moon");
    EXPECT_EQ(j["fullscreen"], true);
    EXPECT_EQ(j["window_size"], (nlohmann::json{700, 1100}));
    for (const auto& e : std::filesystem::directory_iterator(files().player.parent_path()))
        EXPECT_EQ(e.path().filename(), "settings.json") << "no temporary file is left";
    // A folder that takes no files: the old file stays as it was.
    const std::string before = read(files().player);
    ::chmod(files().player.parent_path().c_str(), 0500);
    // Mode 0500 takes away the right to create files in the folder, but root passes the check
    // regardless, so for root this part is skipped.
    if (::access(files().player.parent_path().c_str(), W_OK) != 0) {  // root writes anywhere
        // True tells that the choice was taken, not that it reached the disk: the write fails, the
        // old file stays and one warning is logged.
        EXPECT_TRUE(rememberSound(false));
        EXPECT_EQ(read(files().player), before);
        EXPECT_EQ(warnings().size(), 1u);
    }
    ::chmod(files().player.parent_path().c_str(), 0700);
}

// The player's path is returned whether or not the file exists. The parent's path is the first in
// the list of folders where the file exists, or empty if there is none; here parentB alone has
// one.
TEST_F(SettingsTest, TheFilesAreFoundWhereTheDesktopKeepsThem) {
    const std::string home = (temp.path() / "me").string(), config = (temp.path() / "config").string();
    const auto parentA = temp.path() / "a", parentB = temp.path() / "b";
    write(parentB / "MoonpetalGlowParlour/settings.json", "{}");
    struct Case {
        // A bare pointer, so the string behind it must live as long as the table, as config does.
        const char* configHome;
        std::string configDirs;
        std::filesystem::path player, parent;
    };
    // In turn: nothing set, which falls back to .config under HOME; a relative config folder,
    // which is ignored, with a first entry that has no file; and an absolute config folder, which
    // is used.
    const Case cases[] = {
        {"", "", home + "/.config/MoonpetalGlowParlour/settings.json", ""},
        {"relative/ignored", parentA.string() + ":" + parentB.string(),
         home + "/.config/MoonpetalGlowParlour/settings.json", parentB / "MoonpetalGlowParlour/settings.json"},
        {config.c_str(), parentB.string() + ":" + parentA.string(), config + "/MoonpetalGlowParlour/settings.json",
         parentB / "MoonpetalGlowParlour/settings.json"},
    };
    const std::string keptHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases) {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", c.configHome, 1);
        // An empty list is replaced by a folder that does not exist, so a settings file on the
        // machine running the test cannot be found.
        setenv("XDG_CONFIG_DIRS", c.configDirs.empty() ? (temp.path() / "none").c_str() : c.configDirs.c_str(), 1);
        const SettingsFiles found = findSettingsFiles();
        EXPECT_EQ(found.player, c.player) << c.configHome;
        EXPECT_EQ(found.parent, c.parent) << c.configDirs;
    }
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
