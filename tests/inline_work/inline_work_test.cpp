// SPDX-License-Identifier: GPL-3.0-or-later
// The engine built without worker threads: pictures are written as they are asked for and
// decoded when first needed, on the calling thread, while their outcomes arrive as before.
#include <fstream>

#include "engine/io/file_writer.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/render_texture.h"
#include "support.h"

using namespace engine;

class InlineWorkTest : public EngineTest {};

TEST_F(InlineWorkTest, APictureIsOnDiskAsItIsAskedForAndItsOutcomeArrivesWithTheOthers) {
    RenderTexture target(12, 9);
    target.clear({10, 200, 30, 255});
    target.saveToFile("shot.png");
    int w = 0, h = 0;
    EXPECT_TRUE(pictureSize(temp.path() / "writable" / "shot.png", w, h));
    EXPECT_EQ(w, 12);
    EXPECT_EQ(engine->files().latest("shot.png"), FileWriter::Outcome::Pending);
    engine->files().deliverFinished();
    EXPECT_EQ(engine->files().latest("shot.png"), FileWriter::Outcome::Written);
}

TEST_F(InlineWorkTest, APictureIsDecodedOnlyWhenFirstWaitedFor) {
    const auto file = temp.path() / "late.png";
    PictureDecoder decoder;
    auto pending = decoder.decode(file);  // not there yet: nothing has read it
    RenderTexture target(7, 5);
    target.clear({1, 2, 3, 255});
    target.saveToFile("late.png");
    engine->files().waitForAll();
    std::filesystem::copy_file(temp.path() / "writable" / "late.png", file);
    const DecodedPicture& picture = pending->wait();
    EXPECT_EQ(picture.error, "");
    EXPECT_EQ(picture.width, 7);
    EXPECT_EQ(&pending->wait(), &picture) << "decoded once";
}
