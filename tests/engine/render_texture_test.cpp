// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/render_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "engine/io/file_writer.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "support.h"

using namespace engine;

namespace {
// Draws nodes into an offscreen target, saves it as a PNG, reads the file back and checks single
// pixels, so drawing, blending and saving are tested together. A save may still be under way when
// saveToFile returns, so each test waits for the engine's files before it looks at the result.
// Positions count y upwards from the bottom while picture rows count from the top, hence the rows
// written as 32 minus y. Other tests take the failure paths, a folder that can't be written and a
// missing picture, and read the outcome from the engine's journal.
SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    SDL_Color c{};
    // The pitch is in bytes and may include padding, so it is divided by 4 to step in whole
    // pixels. This holds for 32-bit surfaces, which is why callers convert what they loaded first.
    const Uint32 value = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A 4 x 4 picture, opaque red on the left half and clear on the right.
std::shared_ptr<Texture> halfRed() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                x < 2 ? SDL_MapRGBA(s->format, 255, 0, 0, 255) : SDL_MapRGBA(s->format, 0, 0, 0, 0);
    return Texture::fromSurface(s, "half red");
}
}  // namespace

class RenderTextureTest : public EngineTest {};

TEST_F(RenderTextureTest, DrawsNodesAndSavesRgbaPngThatReadsBackTheSame) {
    RenderTexture target(64, 32);
    // An opaque blue ground tells the sprite's clear half, where blue must show through, from its
    // red half.
    target.clear({0, 0, 255, 255});
    Node root;
    auto sprite = std::make_unique<Sprite>(halfRed());
    sprite->setAnchor({0, 0});
    sprite->setPosition(8, 8);
    sprite->setScale(4);  // covers x 8..24, y 8..24; red on x 8..16
    root.addChild(std::move(sprite));
    target.begin();
    target.drawNode(root);
    target.end();
    target.saveToFile("capture.png");
    engine->files().waitForAll();

    SDL_Surface* read = IMG_Load((temp.path() / "writable" / "capture.png").c_str());
    ASSERT_NE(read, nullptr);
    // The loader picks a pixel layout to suit the file; pixelAt needs four bytes a pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 32);
    const SDL_Color red = pixelAt(rgba, 12, 32 - 16);      // design y 16 is row 16 from the top
    const SDL_Color through = pixelAt(rgba, 20, 32 - 16);  // the clear half shows the blue
    const SDL_Color outside = pixelAt(rgba, 40, 5);
    EXPECT_TRUE(red.r > 240 && red.b < 15 && red.a == 255);
    EXPECT_TRUE(through.b > 240 && through.r < 15);
    EXPECT_TRUE(outside.b > 240 && outside.r < 15);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(read);
    const auto& files = engine->journal().channel("files");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0]["written"].get<bool>());
}

TEST_F(RenderTextureTest, AnUnwritableFolderIsLoggedAndNothingElseFails) {
    // A plain file where the folder should be: no user can write below it.
    std::filesystem::create_directories(temp.path());
    { std::ofstream(temp.path() / "writable") << "not a folder"; }
    RenderTexture target(8, 8);
    target.saveToFile("capture.png");
    engine->files().waitForAll();
    const auto& files = engine->journal().channel("files");
    // A failed save still gets its entry, marked as not written.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(files[0]["written"].get<bool>());
    bool logged = false;
    for (const auto& line : engine->journal().channel("log"))
        logged |= line["text"].get<std::string>().find("cannot write") != std::string::npos;
    EXPECT_TRUE(logged);
    frames(5);  // the game goes on
}

TEST_F(RenderTextureTest, MissingPicturesAreReportedOnceAndDrawnAsPlaceholders) {
    Sprite a("no such picture.png");
    Sprite b("no such picture.png");
    EXPECT_GT(a.contentSize().width, 0);
    int lines = 0;
    for (const auto& line : engine->journal().channel("log"))
        lines += line["text"].get<std::string>().find("no such picture.png") != std::string::npos;
    // Both sprites asked for the same name, yet the second request must add no line.
    EXPECT_EQ(lines, 1);
}

TEST_F(RenderTextureTest, AClearSpriteUnderTheReplaceBlendErasesItsRectangle) {
    RenderTexture target(32, 32);
    target.clear({0, 0, 255, 255});
    Sprite eraser(halfRed());  // the picture's own clear half is erased as well
    eraser.setAnchor({0, 0});
    eraser.setPosition(4, 4);
    eraser.setScale(2);  // x and y 4..12
    eraser.setBlend(Blend::Replace);
    // At opacity 0 the source is fully clear: Replace writes that clearness over the blue, where
    // the normal blend would change nothing.
    eraser.setOpacity(0);
    Sprite ordinary(halfRed());
    ordinary.setOpacity(0);  // a clear sprite in the normal blend leaves the target alone
    ordinary.setPosition(24, 24);
    target.begin();
    target.drawNode(eraser);
    target.drawNode(ordinary);
    target.end();
    target.saveToFile("erased.png");
    engine->files().waitForAll();
    SDL_Surface* read = IMG_Load((temp.path() / "writable" / "erased.png").c_str());
    ASSERT_NE(read, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    // The eraser's red half covers x 4 to 8 and its clear half 8 to 12, so x 6 and x 10 test one
    // each. The next two checks must still find the ground, beside the eraser and under the
    // ordinary sprite.
    EXPECT_EQ(pixelAt(rgba, 6, 32 - 8).a, 0);
    EXPECT_EQ(pixelAt(rgba, 10, 32 - 8).a, 0);
    EXPECT_EQ(pixelAt(rgba, 20, 32 - 8).a, 255);
    EXPECT_EQ(pixelAt(rgba, 24, 32 - 24).a, 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(read);
}

TEST_F(RenderTextureTest, ATreeCanBeDrawnInItsParentsOwnSpace) {
    RenderTexture target(32, 32);
    Node squashed;
    squashed.setScale(0.5f);
    auto* sprite = squashed.addChild(std::make_unique<Sprite>(halfRed()));
    sprite->setAnchor({0, 0});
    sprite->setPosition(16, 16);
    sprite->setScale(4);  // red on x 16..24 in the parent's own space
    target.begin();
    // The identity given here stands in for the parent's transform, so the halving is left out.
    // With it, the red would cover x 8 to 12 and y 8 to 16, which is where the second check looks.
    target.drawNode(*sprite, Affine{});
    target.end();
    target.saveToFile("own_space.png");
    engine->files().waitForAll();
    SDL_Surface* read = IMG_Load((temp.path() / "writable" / "own_space.png").c_str());
    ASSERT_NE(read, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(pixelAt(rgba, 20, 32 - 20).a, 255);
    EXPECT_EQ(pixelAt(rgba, 10, 32 - 10).a, 0);  // where the world transform would have put it
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(read);
}
