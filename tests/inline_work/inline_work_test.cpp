// SPDX-License-Identifier: GPL-3.0-or-later
// The engine built without worker threads: pictures are written as they are asked for and
// decoded when first needed, on the calling thread, while their outcomes arrive as before.
#include <SDL.h>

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

// The page decodes what a screen asked for in the time its frames leave over: the first asked
// for of those that fit, never one drawn already or no longer wanted; decoded ahead, a picture
// needs its file no more.
TEST_F(InlineWorkTest, PicturesAskedForAreDecodedAheadFirstComeFirstWithinTheSizeGiven) {
    auto png = [this](const char* name, int side) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pixels, nullptr, 0xff336699u);
        EXPECT_EQ(writePngFile(temp.path() / name, pixels), "");
        SDL_FreeSurface(pixels);
        return temp.path() / name;
    };
    PictureDecoder decoder;
    auto left = decoder.decode(png("left.png", 3));
    auto drawn = decoder.decode(png("drawn.png", 2));
    auto large = decoder.decode(png("large.png", 20));
    auto small = decoder.decode(png("small.png", 4));
    auto next = decoder.decode(png("next.png", 5));
    left->abandon();
    drawn->wait();
    EXPECT_EQ(decoder.decodeOneAhead(100), 16u) << "the left and drawn ones skipped, the large one too large";
    EXPECT_EQ(decoder.decodeOneAhead(100), 25u);
    EXPECT_EQ(decoder.decodeOneAhead(100), 0u);
    EXPECT_EQ(decoder.decodeOneAhead(400), 400u);
    EXPECT_EQ(decoder.decodeOneAhead(1u << 30), 0u) << "none left: the left one is not decoded";
    std::filesystem::remove(temp.path() / "small.png");
    const DecodedPicture& picture = small->wait();
    EXPECT_EQ(picture.error, "");
    EXPECT_EQ(picture.width, 4);
    ASSERT_EQ(picture.rgba.size(), 4u * 4 * 4);
    EXPECT_EQ(std::vector<unsigned char>(picture.rgba.end() - 4, picture.rgba.end()),
              (std::vector<unsigned char>{0x99, 0x66, 0x33, 0xff}))
        << "the pixels written, read back";
}
