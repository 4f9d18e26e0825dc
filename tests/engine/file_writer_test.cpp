// Pictures written off the game thread: whole files, the latest request winning, and a
// headless frame that ends with its files on disk.
#include "engine/io/file_writer.h"

#include <fstream>

#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "support.h"

using namespace engine;

namespace {
// The target is destroyed when this returns, although the file may still be waiting to be written,
// so the write cannot lean on the texture.
void save(int width, int height, const char* name) {
    RenderTexture target(width, height);
    target.clear({200, 40, 90, 255});
    target.saveToFile(name);
}
}  // namespace

class FileWriterTest : public EngineTest {
protected:
    std::filesystem::path writable() const { return temp.path() / "writable"; }
    const nlohmann::json& files() { return engine->journal().channel("files"); }
};

// Both saves go to one name, so the picture's size is what tells them apart. In round 3 the first
// is 300 x 200 and the second 203 x 300, and the file must read back as 203 x 300.
TEST_F(FileWriterTest, OverlappingWritesOfOneNameBothSucceedAndTheLaterWins) {
    for (int round = 0; round < 10; ++round) {
        save(300, 200, "shot.png");
        save(200 + round, 300, "shot.png");  // asked for while the first is still being written
        EXPECT_EQ(engine->files().latest("shot.png"), FileWriter::Outcome::Pending);
        // Without this wait the file on disk could be missing or still the earlier picture.
        engine->files().waitForAll();
        int w = 0, h = 0;
        ASSERT_TRUE(pictureSize(writable() / "shot.png", w, h));
        EXPECT_EQ(w, 200 + round);
        EXPECT_EQ(h, 300);
        EXPECT_EQ(engine->files().latest("shot.png"), FileWriter::Outcome::Written);
    }
    // Ten rounds of two saves: the overtaken write gets its own record too, and it also counts as
    // written.
    ASSERT_EQ(files().size(), 20u);
    for (const auto& record : files()) EXPECT_TRUE(record["written"].get<bool>()) << record;
    int leftovers = 0;
    // Each entry other than shot.png adds one, so a temporary file left by a write would show up
    // here.
    for (const auto& entry : std::filesystem::directory_iterator(writable()))
        leftovers += entry.path() != writable() / "shot.png";
    EXPECT_EQ(leftovers, 0) << "no partial file stays behind";
    // A name that was not asked for gives an empty optional, which is distinct from Failed.
    EXPECT_FALSE(engine->files().latest("other.png").has_value());
}

TEST_F(FileWriterTest, AFailedLatestWriteIsKnownAsFailed) {
    // A plain file takes the folder's path, so nothing can be created below it. The unnamed stream
    // closes at the end of the statement, before the save starts.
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
    // The zero delay makes the capture run within the single frame below. There is no waitForAll
    // here on purpose: the frame itself has to finish the write.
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
    // The new width, 40 instead of 30, would expose a picture remembered from the first read.
    save(40, 10, "shot.png");
    engine->files().waitForAll();
    auto second = engine->textures().readFile(writable() / "shot.png");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->width(), 40);
    EXPECT_EQ(engine->textures().size(), 0u) << "kept out of the cache";
    // Both a missing file and an unreadable one give null here, not the placeholder that a sprite
    // would show.
    EXPECT_EQ(engine->textures().readFile(writable() / "none.png"), nullptr);
    std::ofstream(writable() / "text.png") << "not a picture";
    EXPECT_EQ(engine->textures().readFile(writable() / "text.png"), nullptr);
}
