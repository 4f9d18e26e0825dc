// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>

#include "engine/io/file_writer.h"
#include "game/bridge_class.h"
#include "game/globals.h"
#include "platform/desktop_host.h"
#include "platform/plugins.h"
#include "platform/static_methods.h"
#include "support.h"

// Drives the desktop side of the game against a temporary folder: saving and sharing pictures, the
// bridge's calls to host methods, and ad callbacks. A test writes a snapshot into writable(), asks
// the host or the bridge to act on it, then checks the files in pictures() and the journal's
// "host_calls" and "log" channels. The method registry and the ads state outlive a single test, so
// SetUp clears the first and the ad tests reset the second. SetUp creates writable() but leaves
// pictures() absent, and tests that need that folder beforehand make it themselves.
class HostTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::StaticMethods::instance().clear();
        std::filesystem::create_directories(writable());
    }
    std::filesystem::path writable() const { return temp.path() / "writable"; }
    std::filesystem::path pictures() const { return temp.path() / "pictures"; }
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next call reads them. A second call replaces the earlier contents.
    void writeShot(const std::string& bytes) { std::ofstream(writable() / "ScreenShot.png") << bytes; }
};

TEST_F(HostTest, SavingNeverOverwritesAnEarlierPicture) {
    platform::DesktopHost host(writable(), pictures());
    writeShot("first");
    auto first = host.savePicture("ScreenShot.png");
    writeShot("second");
    auto second = host.savePicture("ScreenShot.png");  // same second: needs another name
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    std::ifstream a(*first), b(*second);
    std::string ta, tb;
    a >> ta;
    b >> tb;
    EXPECT_EQ(ta, "first");
    EXPECT_EQ(tb, "second");
}

// With the clock standing still every photo has the same time stamp: past _999 the names go on.
TEST_F(HostTest, PhotoNamesNeverRunOutUnderAClockThatStandsStill) {
    std::filesystem::create_directories(pictures());
    std::set<std::filesystem::path> names;
    // 1005 rounds go beyond the three-digit suffixes, so a search for a free name that gave up at
    // _999 would fail here.
    for (int i = 0; i < 1005; ++i) {
        engine::PartialFile photo(pictures(), "Moonpetal.png");
        ASSERT_EQ(photo.write(reinterpret_cast<const unsigned char*>("png"), 3), 0);
        std::filesystem::path published;
        ASSERT_EQ(platform::publishAsNewPhoto(photo, pictures(), "Moonpetal_2027-01-01_00-00-00", published), 0) << i;
        names.insert(published);
    }
    EXPECT_EQ(names.size(), 1005u);
    EXPECT_TRUE(names.count(pictures() / "Moonpetal_2027-01-01_00-00-00_999.png"));
    // Counting the folder's entries as well as the names shows that no partial file stays behind
    // beside the published photos.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures()), {}), 1005);
}

TEST_F(HostTest, RefusesNamesOutsideItsFolderAndMissingFiles) {
    platform::DesktopHost host(writable(), pictures());
    EXPECT_FALSE(host.savePicture("../secret.png"));
    EXPECT_FALSE(host.savePicture("ScreenShot.png"));  // not written yet
    // The folder may not exist at all, and is_empty throws on a missing path, so exists has to be
    // asked first.
    EXPECT_FALSE(std::filesystem::exists(pictures()) && !std::filesystem::is_empty(pictures()));
}

TEST_F(HostTest, BridgeCallsTheRegisteredMethodsWithThePictureName) {
    platform::DesktopHost host(writable(), pictures());
    host.registerMethods(AppActivityClassName);
    writeShot("picture");
    BridgeClass::SaveMyImage();
    BridgeClass::ShareMyImage();
    BridgeClass::exitGame();
    const auto& calls = engine->journal().channel("host_calls");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]["method"], "SaveImageAndroidJNI");
    EXPECT_EQ(calls[0]["argument"], "ScreenShot.png");
    EXPECT_TRUE(calls[0]["result"]["saved"].get<bool>());
    EXPECT_EQ(calls[1]["method"], "ShareImageAndroidJNI");
    EXPECT_EQ(calls[2]["method"], "popup1");
    std::vector<std::string> lines;
    for (const auto& l : engine->journal().channel("log")) lines.push_back(l["text"]);
    // The saved path holds a time stamp, so the expected line takes it from the recorded result.
    // exitGame adds a host call but no log line, which leaves four lines for three calls.
    EXPECT_EQ(lines, (std::vector<std::string>{"Save Image Android JNI",
                                               "picture saved to " + calls[0]["result"]["path"].get<std::string>(),
                                               "Share Image Android JNI", "Share Image Android"}));
}

// No host registers its methods here and SetUp has emptied the registry, so the bridge finds
// nothing to call and must neither fail nor record a call.
TEST_F(HostTest, WithoutTheHostMethodsTheBridgeIsSilent) {
    BridgeClass::SaveMyImage();
    BridgeClass::ShareMyImage();
    BridgeClass::exitGame();
    EXPECT_TRUE(engine->journal().channel("host_calls").empty());
}

namespace {
struct CountingListener : platform::AdListener {
    std::vector<std::string> loaded;
    void onAdLoaded(const std::string& p) override { loaded.push_back(p); }
};
}  // namespace

// Loading is reported on a later frame, not from inside showBanner. Two requests for "home" in one
// frame give one report, and a third after it has loaded gives none, so the later frames add just
// "gameover".
TEST_F(HostTest, AdsReportEachPlacementLoadedOnceOnTheNextFrame) {
    platform::ads::reset();
    engine->stage().runWithScene(std::make_unique<engine::Scene>("Test"));
    CountingListener listener;
    platform::ads::setListener(&listener);
    platform::ads::showBanner("home");
    platform::ads::showBanner("home");
    EXPECT_TRUE(listener.loaded.empty());
    frames(1);
    EXPECT_EQ(listener.loaded, (std::vector<std::string>{"home"}));
    platform::ads::showBanner("home");
    platform::ads::showBanner("gameover");
    frames(3);
    EXPECT_EQ(listener.loaded, (std::vector<std::string>{"home", "gameover"}));
}

TEST_F(HostTest, AListenerThatGoesAwayIsNotCalled) {
    platform::ads::reset();
    {
        CountingListener gone;
        platform::ads::setListener(&gone);
        // The request is still pending when the listener is destroyed at the end of this block.
        // Its destruction has to clear the registered pointer, or the next frame would call
        // through it.
        platform::ads::showBanner("home");
    }
    frames(2);  // would touch freed memory if the listener were kept
    EXPECT_EQ(platform::ads::listener(), nullptr);
}

TEST_F(HostTest, AfterAFailedWriteTheOlderPictureIsNotSavedInItsPlace) {
    platform::DesktopHost host(writable(), pictures());
    writeShot("an older picture");
    // The null surface makes this write fail while the older file stays on disk. The file's
    // existence therefore proves nothing, and savePicture has to go by the outcome of the latest
    // write of that name.
    engine->files().savePng("ScreenShot.png", nullptr);  // the newest write of that name fails
    EXPECT_FALSE(host.savePicture("ScreenShot.png"));
    EXPECT_FALSE(std::filesystem::exists(pictures()) && !std::filesystem::is_empty(pictures()));
    bool told = false;
    for (const auto& l : engine->journal().channel("log"))
        told |= l["text"].get<std::string>().find("could not be written") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(HostTest, AnUnwritablePicturesFolderIsLoggedWithItsReason) {
    // A plain file takes the folder's path before the host is built, so both the constructor and
    // the save meet it. The system's reason, "Not a directory", must end up in the last log line.
    std::ofstream(pictures()) << "a file where the folder should be";
    platform::DesktopHost host(writable(), pictures());
    writeShot("picture");
    EXPECT_FALSE(host.savePicture("ScreenShot.png"));
    const auto& log = engine->journal().channel("log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back()["text"], "cannot save the picture into " + pictures().string() + ": Not a directory");
}

// Partial files once had names made of the process id and a counter, opened without O_EXCL: a
// link planted at such a name made the game write its picture over the link's target.
TEST_F(HostTest, APictureIsNeverWrittenThroughALinkPlantedAtAPartialName) {
    const auto victim = temp.path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    // The links cover counter values 1 to 20 under this process's own id. Opening one of them for
    // writing would follow it and change victim.txt.
    for (int n = 1; n <= 20; ++n)
        std::filesystem::create_symlink(victim, writable() / (".ScreenShot.png." + std::to_string(getpid()) + "-" +
                                                              std::to_string(n) + ".partial"));
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(engine::writePngFile(writable() / "ScreenShot.png", pixels), "");
    SDL_FreeSurface(pixels);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    // The victim being unchanged is not enough: the picture must also have arrived under its final
    // name as a readable image.
    int w = 0, h = 0;
    EXPECT_TRUE(pictureSize(writable() / "ScreenShot.png", w, h));
}

// Two games sharing one folder (a parent's window and a child's) each write ScreenShot.png:
// the photo saved is the one this game took, whatever lies in the file by then.
TEST_F(HostTest, TheSavedPhotoIsThisGamesOwnCaptureNotTheSharedFile) {
    platform::DesktopHost host(writable(), pictures());
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    engine->files().savePng("ScreenShot.png", pixels);
    // The file is read back as this game's own capture, so pending writes have to finish first.
    // Only then is it overwritten, as the other game would do.
    engine->files().waitForAll();
    std::ifstream mine(writable() / "ScreenShot.png", std::ios::binary);
    const std::string own{std::istreambuf_iterator<char>(mine), {}};
    writeShot("the other game's picture");
    const auto saved = host.savePicture("ScreenShot.png");
    ASSERT_TRUE(saved);
    std::ifstream in(*saved, std::ios::binary);
    // Comparing inside EXPECT_TRUE keeps the raw image bytes out of a failure message, where
    // EXPECT_EQ would print both strings.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == own);
}

TEST_F(HostTest, PartialFilesLeftByEarlierRunsAreClearedAtTheStartAndNothingElse) {
    std::filesystem::create_directories(pictures());
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    const auto victim = temp.path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    struct Case {
        std::string name;
        bool stale, link, cleared;
    };
    const Case cases[] = {
        {".Moonpetal.png.a1B2c3.partial", true, false, true},
        {".Moonpetal.png.123-4.partial", true, false, true},     // the earlier pattern
        {".Moonpetal.png.d4E5f6.partial", false, false, false},  // a write under way in another game
        {".Moonpetal.png.g7H8i9.partial", true, true, false},    // links are not ours
        {"Moonpetal_2024.png", true, false, false},
    };
    for (const Case& c : cases) {
        const auto file = pictures() / c.name;
        if (c.link) {
            // The loop moves on at once because both later steps follow links: the stream would
            // overwrite victim.txt and last_write_time would change its date.
            std::filesystem::create_symlink(victim, file);
            continue;
        }
        std::ofstream(file) << "half";
        if (c.stale) std::filesystem::last_write_time(file, old);
    }
    // Clearing happens in the constructor, so the files must be in place and dated before this
    // line. Five minutes counts as left over, while a file just written may still be in use.
    platform::DesktopHost host(writable(), pictures());
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::is_symlink(pictures() / c.name) || std::filesystem::exists(pictures() / c.name),
                  !c.cleared)
            << c.name;
    EXPECT_TRUE(std::filesystem::exists(victim));
}

TEST_F(HostTest, ShareHandsOnTheNewestSavedPhotoElseTheSnapshot) {
    platform::DesktopHost host(writable(), pictures());
    writeShot("title");
    EXPECT_EQ(host.pictureToShare("ScreenShot.png"), writable() / "ScreenShot.png") << "nothing saved yet";
    std::filesystem::create_directories(pictures());
    std::ofstream(pictures() / "Moonpetal_2026-01-01_10-00-00.png") << "old";
    std::ofstream(pictures() / "holiday.png") << "not the game's";
    writeShot("photo");
    const auto saved = host.savePicture("ScreenShot.png");
    ASSERT_TRUE(saved);
    // The files are written moments apart, so their times are set explicitly around the saved
    // photo: the older one an hour before, holiday.png an hour after. holiday.png is then the
    // newest in the folder and must lose by its name alone.
    std::filesystem::last_write_time(pictures() / "Moonpetal_2026-01-01_10-00-00.png",
                                     std::filesystem::last_write_time(*saved) - std::chrono::hours(1));
    std::filesystem::last_write_time(pictures() / "holiday.png",
                                     std::filesystem::last_write_time(*saved) + std::chrono::hours(1));
    // The snapshot is now newer than the saved photo, yet the photo is still the one shared. The
    // snapshot serves only while no photo has been saved.
    writeShot("title again");  // the title's snapshot, written after the photo
    EXPECT_EQ(host.pictureToShare("ScreenShot.png"), *saved);
    host.sharePicture("ScreenShot.png");
    const auto& calls = engine->journal().channel("host_calls");
    EXPECT_EQ(calls.back()["result"]["path"], saved->string());
}
