// SPDX-License-Identifier: GPL-3.0-or-later
// Where saved photos and the game's files go: the user's folders as the desktop names them, and
// never anywhere else, whatever the environment and user-dirs.dirs say.
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/user_folders.h"
#include "support.h"

namespace {
// Sets an environment variable for one test, and puts back what was there.
class ScopedVariable {
public:
    // An empty optional unsets the variable, while an empty string sets it to nothing; the cases
    // below need both.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        // Copied into a string, because the pointer from getenv may not stay valid once the
        // environment changes.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was not set before is removed again, not left behind as empty.
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

std::filesystem::path passwordHome() { return getpwuid(getuid())->pw_dir; }
}  // namespace

using namespace std::string_literals;

TEST(PicturesFolder, FollowsTheEnvironmentThenUserDirsThenPicturesInHome) {
    struct Case {
        const char* what;
        std::optional<std::string> environment;  // XDG_PICTURES_DIR
        std::optional<std::string> userDirs;     // the contents of user-dirs.dirs
        std::string expected;                    // under HOME when relative; HOME when empty
    };
    const std::vector<Case> cases = {
        {"the environment first", "/srv/photos", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/srv/photos"},
        {"a renamed folder", std::nullopt,
         "# written by "
         "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "Bilder"},
        {"an absolute path", std::nullopt, "  XDG_PICTURES_DIR=\"/media/family/Fotos\"\n", "/media/family/Fotos"},
        {"the last line wins", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", "New"},
        {"an escaped quote", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Pictures\"\n",
         "My \"Best\" Pictures"},
        {"the home folder itself", std::nullopt, "XDG_PICTURES_DIR=\"$HOME\"\n", ""},
        {"a commented-out line", std::nullopt, "#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Pictures"},
        {"a path neither absolute nor from HOME", std::nullopt, "XDG_PICTURES_DIR=\"Bilder\"\n", "Pictures"},
        {"no file", std::nullopt, std::nullopt, "Pictures"},
        {"an empty environment value", "", std::nullopt, "Pictures"},
        {"a relative environment value", "Fotos", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "Bilder"},
        // Cut at the NUL, the path would be the home folder itself, and the game's own folder lost.
        {"a NUL in the value", std::nullopt, "XDG_PICTURES_DIR=\"$HOME\0/Bilder\"\n"s, "Pictures"},
        {"a NUL in an earlier value", std::nullopt,
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_PICTURES_DIR=\"/tmp\0/x\"\n"s, "Bilder"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        const auto home = temp.path() / "home", config = temp.path() / "config";
        std::filesystem::create_directories(config);
        if (c.userDirs) std::ofstream(config / "user-dirs.dirs") << *c.userDirs;
        ScopedVariable homeVariable("HOME", home.string());
        ScopedVariable configHome("XDG_CONFIG_HOME", config.string());
        ScopedVariable pictures("XDG_PICTURES_DIR", c.environment);
        const std::filesystem::path expected = c.expected.empty()              ? home
                                               : c.expected.rfind("/", 0) == 0 ? std::filesystem::path(c.expected)
                                                                               : home / c.expected;
        EXPECT_EQ(platform::picturesFolder(), expected) << c.what;
        EXPECT_EQ(defaultPicturesDir(), platform::picturesFolder() / "MoonpetalGlowParlour") << c.what;
    }
    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    TempFolder temp;
    std::filesystem::create_directories(temp.path() / ".config");
    std::ofstream(temp.path() / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Imágenes\"\n";
    ScopedVariable homeVariable("HOME", temp.path().string());
    ScopedVariable configHome("XDG_CONFIG_HOME", std::nullopt);
    ScopedVariable pictures("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(platform::picturesFolder(), temp.path() / "Imágenes");
}

// Nothing lands in the working folder: a missing HOME is the password database's, and relative
// XDG paths count as unset.
TEST(PicturesFolder, AMissingHomeOrARelativeXdgPathNeverMeansTheWorkingFolder) {
    TempFolder temp;
    const auto kept = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    // A user-dirs.dirs under the relative folder would move the pictures folder if it were read.
    std::filesystem::create_directories("relative");
    std::ofstream("relative/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/planted\"\n";
    struct Case {
        const char* what;
        std::optional<std::string> home, configHome, dataHome;
        std::filesystem::path data, pictures;
    };
    const auto me = temp.path() / "me";
    const std::string noUserDirs = (temp.path() / "config").string();
    const Case cases[] = {
        {"HOME unset", std::nullopt, noUserDirs, std::nullopt, passwordHome() / ".local/share",
         passwordHome() / "Pictures"},
        {"HOME empty", "", noUserDirs, std::nullopt, passwordHome() / ".local/share", passwordHome() / "Pictures"},
        {"a relative XDG_DATA_HOME", me.string(), std::nullopt, "data", me / ".local/share", me / "Pictures"},
        {"a relative XDG_CONFIG_HOME", me.string(), "relative", std::nullopt, me / ".local/share", me / "Pictures"},
    };
    for (const Case& c : cases) {
        ScopedVariable home("HOME", c.home), config("XDG_CONFIG_HOME", c.configHome), data("XDG_DATA_HOME", c.dataHome);
        ScopedVariable pictures("XDG_PICTURES_DIR", std::nullopt);
        EXPECT_EQ(defaultWritableDir(), c.data / "MoonpetalGlowParlour") << c.what;
        EXPECT_EQ(defaultPicturesDir(), c.pictures / "MoonpetalGlowParlour") << c.what;
        EXPECT_TRUE(platform::homeFolder().is_absolute()) << c.what;
        EXPECT_TRUE(platform::configHome().is_absolute()) << c.what;
    }
    std::filesystem::current_path(kept);
}

// A user-dirs.dirs that is no plain small file is not read: the pictures go to ~/Pictures, with
// one warning naming the file.
class HostileUserDirs : public EngineTest {};

TEST_F(HostileUserDirs, APipeADeviceAFolderOrAHugeFileGiveTheDefaultAndAWarning) {
    const auto home = temp.path() / "home", config = temp.path() / "config", file = config / "user-dirs.dirs";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* problem;
    };
    const Case cases[] = {
        {"a pipe nobody writes to", [&] { ::mkfifo(file.c_str(), 0600); }, "it is not a regular file"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         "it is not a regular file"},
        {"a folder", [&] { std::filesystem::create_directory(file); }, "it is a folder"},
        {"a file past 64 kB",
         [&] { std::ofstream(file) << "XDG_PICTURES_DIR=\"$HOME/Big\"\n"
                                   << std::string(70000, '#'); },
         "it is larger than 64 kB"},
    };
    ScopedVariable homeVariable("HOME", home.string()), configHome("XDG_CONFIG_HOME", config.string());
    ScopedVariable pictures("XDG_PICTURES_DIR", std::nullopt);
    for (const Case& c : cases) {
        std::filesystem::remove_all(config);
        std::filesystem::create_directories(config);
        c.make();
        const size_t before = engine->journal().channel("log").size();
        EXPECT_EQ(platform::picturesFolder(), home / "Pictures") << c.what;
        const auto& log = engine->journal().channel("log");
        ASSERT_EQ(log.size(), before + 1) << c.what;
        const std::string text = log.back()["text"];
        EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        EXPECT_NE(text.find(c.problem), std::string::npos) << text;
    }
}

// The program reads user-dirs.dirs only for a run that saves photos into it: --help, --version
// and a headless run end at once, though the file is a pipe or a link to /dev/zero.
TEST(PicturesFolder, HelpVersionAndHeadlessRunsNeverWaitOnUserDirs) {
    TempFolder temp;
    const auto config = temp.path() / "config";
    std::filesystem::create_directories(config);
    for (const bool pipe : {true, false}) {
        std::filesystem::remove(config / "user-dirs.dirs");
        if (pipe)
            ::mkfifo((config / "user-dirs.dirs").c_str(), 0600);
        else
            std::filesystem::create_symlink("/dev/zero", config / "user-dirs.dirs");
        for (const char* arguments : {"--help", "--version", "--headless --mute --random-events 5 --seed 1"}) {
            // A program that hangs is ended by timeout with 124 (or killed with 137).
            const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" + config.string() +
                                        "' HOME='" + temp.path().string() + "' timeout -s KILL 60 '" +
                                        MOONPETAL_PROGRAM + "' " + arguments + " > /dev/null 2>&1";
            const int status = std::system(command.c_str());
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << arguments << (pipe ? " with a pipe" : " with /dev/zero") << ": status " << status;
        }
    }
}
