// SPDX-License-Identifier: GPL-3.0-or-later
// Bad input from outside, end to end: broken and missing asset files, folders that refuse
// writes, a disk that fills up during a write. Each gives one clear log line, the game goes on,
// and no picture already kept is overwritten or lost.
#include <sys/wait.h>

#include <fstream>

#include "app/random_events.h"
#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "game/bridge_class.h"
#include "support.h"

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class BadInput : public GameTest {
protected:
    void startWith(const std::vector<std::filesystem::path>& assets, const std::filesystem::path& writable,
                   const std::filesystem::path& pictures) {
        engine::setLogEcho(false);
        RunSettings settings;
        settings.assetFolders = assets;
        settings.writableDir = writable;
        settings.picturesDir = pictures;
        settings.mute = false;  // headless: a dummy device, but sounds are decoded
        settings.game.parentGate = false;
        game = std::make_unique<GameSession>(settings);
    }
    // Taps the middle of a node as it shows on screen.
    void tapNode(const std::string& name) {
        for (const NodeFacts& n : observeGame(*game).nodes)
            if (n.name == name && n.shown) {
                game->tap(n.box.origin.x + n.box.size.width / 2, n.box.origin.y + n.box.size.height / 2);
                return;
            }
        ADD_FAILURE() << name << " is not on screen";
    }
    // The log lines that mention a text, with their levels.
    std::vector<std::string> logLines(const std::string& mentioning) {
        std::vector<std::string> lines;
        for (const auto& l : records("log"))
            if (l["text"].get<std::string>().find(mentioning) != std::string::npos)
                lines.push_back(l["level"].get<std::string>() + ": " + l["text"].get<std::string>());
        return lines;
    }
    // Title screen, then the chooser, then the spa through its loading screen.
    void playToTheSpa() {
        waitUntil(2.2);
        game->back();  // the quit question's card, drawn from the broken files too
        tapDumped(*game, game->state()["dialog"]["buttons"]["No"]);
        tapNode("playButton");
        game->wait(1.2);
        ASSERT_EQ(scene(), "Level_Screen");
        game->wait(2.1);
        EXPECT_TRUE(game->shot(temp.path() / "chooser.png"));
        tapNode("levelIcons[1]");
        game->wait(1.8);
        ASSERT_EQ(scene(), "Spa_View");
    }
    std::filesystem::path generated = MOONPETAL_ASSET_DIR;
};

}  // namespace

TEST_F(BadInput, BrokenAndMissingAssetFilesAreEachLoggedOnceAndTheGameGoesOn) {
    // A full asset folder of its own, with some files missing, cut short or not what they claim.
    const auto assets = temp.path() / "assets";
    std::filesystem::create_directories(assets);
    const std::set<std::string> missing = {"MS_Rate.png", "Particle_Sound.mp3"};
    for (const auto& f : std::filesystem::directory_iterator(generated))
        if (!missing.count(f.path().filename().string()))
            std::filesystem::create_symlink(f.path(), assets / f.path().filename());
    auto replace = [&](const std::string& name, const std::string& bytes) {
        std::filesystem::remove(assets / name);
        writeFile(assets / name, bytes);
    };
    auto truncate = [&](const std::string& name, size_t keep) {
        replace(name, readFile(generated / name).substr(0, keep));
    };
    truncate("Level_BG.png", 200);
    truncate("Background_Moonpetal.mp3", 300);
    truncate("eventPartical1.plist", readFile(generated / "eventPartical1.plist").size() / 2);
    replace("Main_BG_iPad.png", "not a picture at all");
    replace("UI button.mp3", std::string(4096, '\x55'));
    replace("Let'sGo.mp3", "RIFF, but nothing after it");

    startWith({assets}, temp.path() / "w", temp.path() / "p");
    playToTheSpa();
    RandomEvents events(*game, 21);
    const auto fault = events.play(300);
    EXPECT_FALSE(fault) << randomRunOutcome(21, events.eventsRun(), fault);

    for (const char* name : {"MS_Rate.png", "Particle_Sound.mp3", "Level_BG.png", "Background_Moonpetal.mp3",
                             "eventPartical1.plist", "Main_BG_iPad.png", "UI button.mp3", "Let'sGo.mp3"}) {
        const auto lines = logLines(std::string("\"") + name + "\"");
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0].rfind("warning: ", 0), 0u) << lines[0];
    }
}

// Effects are decoded whole: a long one would take hundreds of megabytes.
TEST_F(BadInput, ASoundEffectLongerThanAMinuteIsRefusedWithItsLength) {
    const auto assets = temp.path() / "assets";
    std::filesystem::create_directories(assets);
    const std::uint32_t samples = 8000 * 61;  // 61 s of silence, 8 kHz, 8 bits, mono
    auto little = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += char(v >> (8 * i) & 255);
        return out;
    };
    writeFile(assets / "long.mp3", "RIFF" + little(36 + samples, 4) + "WAVEfmt " + little(16, 4) + little(1, 2) +
                                       little(1, 2) + little(8000, 4) + little(8000, 4) + little(1, 2) + little(8, 2) +
                                       "data" + little(samples, 4) + std::string(samples, '\x80'));
    startWith({assets, generated}, temp.path() / "w", temp.path() / "p");
    game->engine().audio().playEffect("long.mp3", false, 1, 0, 1);
    game->engine().audio().playEffect("long.mp3", false, 1, 0, 1);
    const auto lines = logLines("\"long.mp3\"");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sound effect of 61 s, longer than the 60 s"), std::string::npos) << lines[0];
}

TEST_F(BadInput, AnUnwritableWritableFolderIsOneLineAndNothingElseStops) {
    writeFile(temp.path() / "blocker", "a file where a folder should be");
    const auto writable = temp.path() / "blocker" / "w";
    startWith({generated}, writable, temp.path() / "p");
    waitUntil(1.0);
    game->engine().files().waitForAll();  // the title screen has tried to write its snapshot
    const auto lines = logLines("ScreenShot.png");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("error: cannot write", 0), 0u) << lines[0];
    waitUntil(2.2);
    tapNode("playButton");
    game->wait(1.2);
    EXPECT_EQ(scene(), "Level_Screen");
}

TEST_F(BadInput, AnUnwritablePicturesFolderIsOneLineAndTheSnapshotStays) {
    writeFile(temp.path() / "blocker", "a file where a folder should be");
    const auto writable = temp.path() / "w";
    startWith({generated}, writable, temp.path() / "blocker" / "p");
    waitUntil(1.0);
    game->engine().files().waitForAll();
    const std::string snapshot = readFile(writable / "ScreenShot.png");
    ASSERT_FALSE(snapshot.empty());
    BridgeClass::SaveMyImage();  // what the photo shoot's frame asks for
    const auto lines = logLines("cannot save the picture");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("error: ", 0), 0u) << lines[0];
    EXPECT_TRUE(readFile(writable / "ScreenShot.png") == snapshot);
    waitUntil(2.2);
    tapNode("playButton");
    game->wait(1.2);
    EXPECT_EQ(scene(), "Level_Screen");
}

// A file-size limit stands in for a full disk: writes past it fail as they would on one.
TEST(BadInputProgram, ADiskThatFillsDuringAWriteKeepsEveryEarlierPictureWhole) {
    struct Case {
        const char* scene;
        const char* script;  // a dump at the end does not fit either
    };
    const Case cases[] = {
        {"Main_Screen", "wait 1.5\n"},  // the title screen's snapshot
        {"PhotoShoot_View", "wait 2.2\ntap 689 179  # the camera\nwait 2.5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TempFolder temp;
        const auto writable = temp.path() / "w", pictures = temp.path() / "p";
        std::filesystem::create_directories(writable);
        std::filesystem::create_directories(pictures);
        const auto earlier = std::filesystem::path(MOONPETAL_ASSET_DIR) / "Main_BG_iPad.png";
        std::filesystem::copy_file(earlier, writable / "ScreenShot.png");
        std::filesystem::copy_file(earlier, pictures / "Moonpetal_kept.png");
        const auto script = temp.path() / "s.txt";
        writeFile(script, c.script + ("dump " + (temp.path() / "state.json").string() + "\n"));
        // No trap: the game itself keeps SIGXFSZ from ending it, and sees the write fail.
        const std::string command = "ulimit -f 16; exec '" + std::string(MOONPETAL_PROGRAM) +
                                    "' --headless --mute --scene " + c.scene + " --script '" + script.string() +
                                    "' --writable-dir '" + writable.string() + "' --pictures-dir '" +
                                    pictures.string() + "' 2> '" + (temp.path() / "err.txt").string() + "'";
        const int status = std::system(command.c_str());  // through sh, which sets the limit
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << "the failed dump is the script's failure";
        const std::string err = readFile(temp.path() / "err.txt");
        for (const char* file : {"ScreenShot.png", "state.json"}) {
            size_t lines = 0;
            for (size_t at = err.find("cannot write"); at != std::string::npos; at = err.find("cannot write", at + 1))
                lines += err.substr(at, err.find('\n', at) - at).find(file) != std::string::npos;
            EXPECT_EQ(lines, 1u) << file << "\n" << err;
        }
        EXPECT_TRUE(readFile(writable / "ScreenShot.png") == readFile(earlier)) << "the earlier picture stays whole";
        for (const auto& f : std::filesystem::directory_iterator(writable))
            EXPECT_EQ(f.path().filename(), "ScreenShot.png") << "no half-written file is left behind";
        std::vector<std::filesystem::path> kept;
        for (const auto& f : std::filesystem::directory_iterator(pictures)) kept.push_back(f.path());
        ASSERT_EQ(kept.size(), 1u) << "the older picture is not saved again as a new photo";
        EXPECT_TRUE(readFile(pictures / "Moonpetal_kept.png") == readFile(earlier));
    }
}
