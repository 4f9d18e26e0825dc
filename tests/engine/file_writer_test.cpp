// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures written off the game thread: whole files, the latest request winning, and a
// headless frame that ends with its files on disk; files given new contents and files read
// safely.
#include "engine/io/file_writer.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/io/file_reader.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "support.h"

using namespace engine;

namespace {
// The size is the only thing that tells one request from another once it is on disk. The render
// target is destroyed on return while the write may still be pending, so the writer cannot depend
// on it.
void save(int width, int height, const char* name) {
    RenderTexture target(width, height);
    target.clear({200, 40, 90, 255});
    target.saveToFile(name);
}
}  // namespace

// Two things here are called files: engine->files() is the writer itself, asked for outcomes and
// waited on, while files() of this fixture is the journal channel that gets one record for each
// write.
class FileWriterTest : public EngineTest {
protected:
    std::filesystem::path writable() const { return temp.path() / "writable"; }
    const nlohmann::json& files() { return engine->journal().channel("files"); }
};

TEST_F(FileWriterTest, OverlappingWritesOfOneNameBothSucceedAndTheLaterWins) {
    // Repeated because the overlap depends on timing. The width grows with the round, so a picture
    // left from the round before cannot pass for the new one.
    for (int round = 0; round < 10; ++round) {
        save(300, 200, "shot.png");
        save(200 + round, 300, "shot.png");  // asked for while the first is still being written
        EXPECT_EQ(engine->files().latest("shot.png"), FileWriter::Outcome::Pending);
        // The file may be read only after this, as until then the write is still going on in
        // another thread.
        engine->files().waitForAll();
        int w = 0, h = 0;
        ASSERT_TRUE(pictureSize(writable() / "shot.png", w, h));
        EXPECT_EQ(w, 200 + round);
        EXPECT_EQ(h, 300);
        EXPECT_EQ(engine->files().latest("shot.png"), FileWriter::Outcome::Written);
    }
    // Ten rounds of two requests: the write that was overtaken is recorded as written too.
    ASSERT_EQ(files().size(), 20u);
    for (const auto& record : files()) EXPECT_TRUE(record["written"].get<bool>()) << record;
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(writable()))
        leftovers += entry.path() != writable() / "shot.png";
    EXPECT_EQ(leftovers, 0) << "no partial file stays behind";
    // A name that was never asked for has no outcome at all, which is not the same as a failed
    // one.
    EXPECT_FALSE(engine->files().latest("other.png").has_value());
}

TEST_F(FileWriterTest, AFailedLatestWriteIsKnownAsFailed) {
    // Creates a plain file at the path of the writable folder, so no file can be created beneath
    // it. This works only while the folder does not exist yet.
    std::ofstream(writable()) << "a file where the folder should be";
    save(8, 8, "shot.png");
    engine->files().waitForAll();
    EXPECT_EQ(engine->files().latest("shot.png"), FileWriter::Outcome::Failed);
    ASSERT_EQ(files().size(), 1u);
    EXPECT_FALSE(files()[0]["written"].get<bool>());
}

TEST_F(FileWriterTest, AHeadlessFrameEndsWithItsFilesWritten) {
    engine->stage().runWithScene(std::make_unique<Scene>("Test"));
    Node* root = engine->stage().runningScene();
    // The save is asked for from inside a frame, and the test does not call waitForAll, so the
    // frame itself must finish the write before it returns.
    root->scheduleOnce(
        "capture", [] { save(400, 400, "shot.png"); }, 0.0f);
    frames(1);
    ASSERT_EQ(files().size(), 1u);
    EXPECT_TRUE(files()[0]["written"].get<bool>());
    EXPECT_TRUE(std::filesystem::exists(writable() / "shot.png"));
}

TEST_F(FileWriterTest, AWrittenPictureIsReadAfreshEachTime) {
    save(30, 20, "shot.png");
    engine->files().waitForAll();
    auto first = engine->textures().readFile(writable() / "shot.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 30);
    // Same name, other size: a picture kept from the first read would still be 30 wide.
    save(40, 10, "shot.png");
    engine->files().waitForAll();
    auto second = engine->textures().readFile(writable() / "shot.png");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->width(), 40);
    EXPECT_EQ(engine->textures().size(), 0u) << "kept out of the cache";
    // Both a missing file and one that does not decode come back as null.
    EXPECT_EQ(engine->textures().readFile(writable() / "none.png"), nullptr);
    std::ofstream(writable() / "text.png") << "not a picture";
    EXPECT_EQ(engine->textures().readFile(writable() / "text.png"), nullptr);
}

// New contents for a file keep what the file is: a link stays a link, the mode stays, and a file
// of several names stays one file. What is no regular file is left alone.
TEST(RewriteFile, KeepsLinksModesAndOtherNames) {
    TempFolder temp;
    const auto target = temp.path() / "dotfiles/settings.json", link = temp.path() / "config/settings.json";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::create_directories(link.parent_path());
    // The target gets mode 0600 next, which differs from the 0644 of a new file, so a target that
    // was replaced rather than rewritten would show.
    std::ofstream(target) << "old";
    ::chmod(target.c_str(), 0600);
    std::filesystem::create_symlink(target, link);
    auto contents = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // stat follows links, and the mask drops the file type bits, leaving the permissions to
    // compare. If stat fails, the zeroed struct gives 0.
    auto mode = [](const std::filesystem::path& file) {
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_mode & 0777;
    };
    // An empty string means success; otherwise the result says what was wrong.
    ASSERT_EQ(rewriteFile(link, "through the link"), "");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(contents(target), "through the link");
    EXPECT_EQ(mode(target), 0600u);

    const auto second = temp.path() / "second-name.json";
    // Two names for one file. Putting a new file in place of one name would leave the other with
    // the old text and bring the link count down to 1.
    std::filesystem::create_hard_link(target, second);
    ASSERT_EQ(rewriteFile(second, "both names"), "");
    EXPECT_EQ(contents(target), "both names");
    EXPECT_EQ(std::filesystem::hard_link_count(target), 2u);
    // Shorter than the text before it: written over it without cutting, the file would read
    // shortnames.
    ASSERT_EQ(rewriteFile(second, "short"), "");
    EXPECT_EQ(contents(target), "short") << "cut to its new length";
    EXPECT_EQ(mode(second), 0600u);

    const auto fresh = temp.path() / "fresh.json";
    ASSERT_EQ(rewriteFile(fresh, "new"), "");
    EXPECT_EQ(mode(fresh), 0644u);

    // Neither may be written to. Opening a pipe for writing would normally wait for a reader, and
    // there is none here, so the type has to be found out without such a wait.
    const auto dangling = temp.path() / "dangling.json", pipe = temp.path() / "pipe";
    std::filesystem::create_symlink(temp.path() / "nowhere", dangling);
    ::mkfifo(pipe.c_str(), 0600);
    EXPECT_EQ(rewriteFile(dangling, "x"), "it is a link to nothing");
    EXPECT_TRUE(std::filesystem::is_symlink(dangling));
    EXPECT_EQ(rewriteFile(pipe, "x"), "it is not a regular file");
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    // Searches the folders of the link and of its target as well, since a temporary file could
    // have been left in either.
    for (const auto& e : std::filesystem::recursive_directory_iterator(temp.path()))
        EXPECT_NE(e.path().extension(), ".partial") << e.path() << " left behind";
}

// A file the game did not ship is read without waiting, and only when it is a small regular file.
TEST(ReadRegularFile, RefusesWhatIsNoSmallRegularFileWithoutWaiting) {
    TempFolder temp;
    const auto file = temp.path() / "file";
    // make builds the thing to be read at the shared path; it runs inside the loop, after the path
    // has been cleared.
    struct Case {
        const char* what;
        std::function<void()> make;
        FileRead::Status status;
        std::string text, problem;
    };
    // The limit itself is allowed: 1024 bytes are read, 1025 are refused. A plain read of the pipe
    // could wait for a writer that never comes, and one of /dev/zero would never reach an end, so
    // both must be refused by type. The link is judged by what it leads to.
    const Case cases[] = {
        {"nothing there", [] {}, FileRead::Status::Absent, "", "No such file or directory"},
        {"a small file", [&] { std::ofstream(file) << "hello"; }, FileRead::Status::Read, "hello", ""},
        {"a file of the limit", [&] { std::ofstream(file) << std::string(1024, 'x'); }, FileRead::Status::Read,
         std::string(1024, 'x'), ""},
        {"one byte more", [&] { std::ofstream(file) << std::string(1025, 'x'); }, FileRead::Status::Refused, "",
         "it is larger than 1 kB"},
        {"a pipe nobody writes to", [&] { ::mkfifo(file.c_str(), 0600); }, FileRead::Status::Refused, "",
         "it is not a regular file"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }, FileRead::Status::Refused,
         "", "it is not a regular file"},
        {"a folder", [&] { std::filesystem::create_directory(file); }, FileRead::Status::Refused, "", "it is a folder"},
    };
    for (const Case& c : cases) {
        // The cases share one path, so each must start with nothing there. For a link this removes
        // the link and not what it points to.
        std::filesystem::remove_all(file);
        c.make();
        const FileRead read = readRegularFile(file, 1024);
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_EQ(read.text, c.text) << c.what;
        EXPECT_EQ(read.problem, c.problem) << c.what;
    }
    EXPECT_EQ(sizeText(64 * 1024), "64 kB");
    EXPECT_EQ(sizeText(4 * 1024 * 1024), "4 MB");
}
