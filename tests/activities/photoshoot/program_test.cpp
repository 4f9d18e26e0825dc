// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted photo through the moonpetal program, as QA runs it.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "photo_shoot_test.h"

namespace {
// Runs the committed photo script in `temp`; the exit status.
int runPhotoScript(const TempFolder& temp) {
    // The script is found beside this source file, so the source tree must still be in place when
    // the test runs.
    const auto script = std::filesystem::path(__FILE__).parent_path() / "take_photo.script";
    // The shell changes into `temp` first, so out.txt and the JSON dumps the tests read land in
    // that run's own folder. Both display variables are removed to keep the run from reaching a
    // desktop session.
    const std::string command = "cd '" + temp.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" +
                                MOONPETAL_PROGRAM + "' --headless --mute --scene PhotoShoot_View --script '" +
                                script.string() + "' --writable-dir '" + (temp.path() / "w").string() +
                                "' --pictures-dir '" + (temp.path() / "p").string() + "' > out.txt 2>&1";
    const int status = std::system(command.c_str());
    // system() returns a wait status, not an exit code. A run ended by a signal becomes -1, which
    // the callers' comparison with 0 rejects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
std::string bytes(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(PhotoShootProgram, AScriptedPhotoEndsUpInThePicturesFolder) {
    TempFolder temp;
    const auto writable = temp.path() / "w", pictures = temp.path() / "p";
    // On failure the program's captured output is printed, as it is otherwise lost with the
    // redirect.
    ASSERT_EQ(runPhotoScript(temp), 0) << bytes(temp.path() / "out.txt");

    std::vector<std::filesystem::path> saved;
    for (const auto& f : std::filesystem::directory_iterator(pictures)) saved.push_back(f.path());
    // An ASSERT, because saved[0] is read below.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".png");
    int w = 0, h = 0;
    ASSERT_TRUE(pictureSize(saved[0], w, h));
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 1112);
    // The picture in the folder must be a byte-for-byte copy of the one in the writable folder,
    // not a second encoding.
    EXPECT_EQ(bytes(saved[0]), bytes(writable / "ScreenShot.png"));

    const auto framed = nlohmann::json::parse(std::ifstream(temp.path() / "framed.json"));
    ASSERT_EQ(framed["host_calls"].size(), 1u);
    EXPECT_EQ(framed["host_calls"][0]["result"]["path"], saved[0].string());
    const auto& files = framed["files"];
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0]["written"].get<bool>());
    std::string frame;  // the framed photo, found by name in the node tree
    // Held in a std::function captured by reference so that the lambda can call itself for each
    // child. `frame` stays empty if no photoSprite is found, which fails the comparison below.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& n) {
        if (n["name"] == "photoSprite") frame = n["picture"];
        for (const auto& c : n["children"]) visit(c);
    };
    visit(framed["nodes"][0]);
    EXPECT_EQ(frame, (writable / "ScreenShot.png").string());

    const auto closed = nlohmann::json::parse(std::ifstream(temp.path() / "closed.json"));
    int closes = 0;
    // The comparison adds 1 for each matching sound, so a second close would fail as well as none.
    for (const auto& s : closed["sounds"]) closes += s["file"] == "UI button.mp3";
    EXPECT_EQ(closes, 1) << "the close button answered where the player sees it";
}

TEST(PhotoShootProgram, TheSameScriptGivesTheSamePhotoAndRecords) {
    TempFolder first, second;
    ASSERT_EQ(runPhotoScript(first), 0);
    ASSERT_EQ(runPhotoScript(second), 0);
    EXPECT_EQ(bytes(first.path() / "w" / "ScreenShot.png"), bytes(second.path() / "w" / "ScreenShot.png"));
    auto records = [](const TempFolder& run) {
        auto files = nlohmann::json::parse(std::ifstream(run.path() / "closed.json"))["files"];
        // The path must go before comparing, since it differs between the two temporary folders.
        // Whatever else a file record holds has to match.
        for (auto& f : files) f.erase("path");  // each run has its own folder
        return files;
    };
    EXPECT_EQ(records(first), records(second));
}
