// Where saved photos go: the user's pictures folder as the desktop names it.
#include <cstdlib>
#include <fstream>
#include <optional>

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
}  // namespace

TEST(PicturesFolder, FollowsTheEnvironmentThenUserDirsThenPicturesInHome) {
    // Without a value, environment means the variable is unset and userDirs means no file is
    // written.
    struct Case {
        const char* what;
        std::optional<std::string> environment;  // XDG_PICTURES_DIR
        std::optional<std::string> userDirs;     // the contents of user-dirs.dirs
        std::string expected;                    // under HOME when relative; HOME when empty
    };
    // Each case changes the outcome by one rule: for example, the first has both sources and the
    // environment wins, while the last has an empty variable and no file, and falls back to
    // Pictures.
    const std::vector<Case> cases = {
        {"the environment first", "/srv/photos", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/srv/photos"},
        {"a renamed folder", std::nullopt,
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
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
    };
    for (const Case& c : cases) {
        // Declared before the variables, so it is destroyed after them and the environment is
        // restored while the folder object still exists.
        TempFolder temp;
        const auto home = temp.path() / "home", config = temp.path() / "config";
        std::filesystem::create_directories(config);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the lookup reads it.
        if (c.userDirs) std::ofstream(config / "user-dirs.dirs") << *c.userDirs;
        ScopedVariable homeVariable("HOME", home.string());
        ScopedVariable configHome("XDG_CONFIG_HOME", config.string());
        ScopedVariable pictures("XDG_PICTURES_DIR", c.environment);
        // A leading slash keeps the path as it is, and "Bilder" becomes home / "Bilder". Empty is
        // handled apart because home / "" would end in a separator and compare unequal to home.
        const std::filesystem::path expected = c.expected.empty()                 ? home
                                               : c.expected.rfind("/", 0) == 0 ? std::filesystem::path(c.expected)
                                                                                : home / c.expected;
        EXPECT_EQ(userPicturesDir(), expected) << c.what;
        // Holds for every case: the default is always a subfolder of whatever the lookup returned.
        EXPECT_EQ(defaultPicturesDir(), userPicturesDir() / "MoonpetalGlowParlour") << c.what;
    }
    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    TempFolder temp;
    std::filesystem::create_directories(temp.path() / ".config");
    std::ofstream(temp.path() / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Imágenes\"\n";
    ScopedVariable homeVariable("HOME", temp.path().string());
    ScopedVariable configHome("XDG_CONFIG_HOME", std::nullopt);
    // Unset as well, since a value from the shell running the tests would win over the file.
    ScopedVariable pictures("XDG_PICTURES_DIR", std::nullopt);
    EXPECT_EQ(userPicturesDir(), temp.path() / "Imágenes");
}
