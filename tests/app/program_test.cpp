// The moonpetal program as a user starts it.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "support.h"

namespace {
int run(const std::string& arguments, const TempFolder& temp) {
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + MOONPETAL_PROGRAM + "' " +
                                arguments + " --writable-dir '" + (temp.path() / "w").string() + "' --pictures-dir '" +
                                (temp.path() / "p").string() + "' > '" + (temp.path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
std::string output(const TempFolder& temp) {
    std::ifstream in(temp.path() / "out.txt");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(Program, UnknownOptionsAndBadValuesPointToHelp) {
    TempFolder temp;
    for (const char* args : {"--bogus", "--scene Nowhere_Screen", "--window-size big", "--window-size 0x0",
                             "--window-size abc", "--window-size 540x960x2", "--window-size", "--script"}) {
        EXPECT_EQ(run(args, temp), 2) << args;
        EXPECT_NE(output(temp).find("--help"), std::string::npos) << args;
    }
}

TEST(Program, ABrokenScriptRunsNothingAndNamesFileAndLine) {
    TempFolder temp;
    const auto script = temp.path() / "broken.txt";
    std::ofstream(script) << "wait 1\ndump before.json\ntap 1 two\n";
    EXPECT_EQ(run("--headless --script '" + script.string() + "'", temp), 2);
    EXPECT_NE(output(temp).find("broken.txt:3:"), std::string::npos) << output(temp);
    EXPECT_FALSE(std::filesystem::exists("before.json"));
}

TEST(Program, AScriptWritesPicturesAndState) {
    TempFolder temp;
    const auto script = temp.path() / "walk.txt";
    std::ofstream(script) << "wait 2.2\nshot " << (temp.path() / "title.png").string() << "\ndump "
                          << (temp.path() / "state.json").string() << "\n";
    ASSERT_EQ(run("--headless --mute --scene Level_Screen --script '" + script.string() + "'", temp), 0)
        << output(temp);
    int w = 0, h = 0;
    ASSERT_TRUE(pictureSize(temp.path() / "title.png", w, h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::ifstream in(temp.path() / "state.json");
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "Level_Screen");
    for (const char* key : {"time", "input_enabled", "globals", "nodes", "sounds", "music", "host_calls",
                            "plugin_calls", "urls", "files", "log"})
        EXPECT_TRUE(state.contains(key)) << key;
    EXPECT_EQ(state["globals"]["Mask_Array"].size(), 20u);
}

TEST(Program, WithoutADisplayItRunsTheTourAndSaysWhereThePicturesAre) {
    TempFolder temp;
    ASSERT_EQ(run("--mute", temp), 0) << output(temp);  // DISPLAY is unset under ctest below
    EXPECT_NE(output(temp).find((temp.path() / "w" / "tour").string()), std::string::npos);
    int pictures = 0;
    for (const auto& f : std::filesystem::directory_iterator(temp.path() / "w" / "tour"))
        pictures += f.path().extension() == ".png";
    EXPECT_EQ(pictures, 13);
}
