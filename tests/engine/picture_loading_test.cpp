// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>

#include <fstream>

#include "engine/io/file_writer.h"
#include "engine/io/log.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite.h"
#include "support.h"

class PictureLoadingTest : public EngineTest {
protected:
    int linesAbout(const std::string& name) {
        int lines = 0;
        for (const auto& line : engine->journal().channel("log"))
            lines += line["text"].get<std::string>().find(name) != std::string::npos;
        return lines;
    }
};

// Other image formats under a picture's name went to a general loader that sniffed the content,
// and its SVG reader leaked on text that only looked like SVG.
TEST_F(PictureLoadingTest, AFileThatIsNotAPngIsReportedOnceAndDrawnAsThePlaceholder) {
    const auto folder = temp.path() / "mine";
    std::filesystem::create_directories(folder);
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 10, 6, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(SDL_SaveBMP(bmp, (folder / "bitmap.png").c_str()), 0);
    SDL_FreeSurface(bmp);
    std::ofstream(folder / "vector.png") << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='6'><rect";
    std::ofstream(folder / "empty.png");
    engine->assets().setSearchPath({folder, MOONPETAL_ASSET_DIR});
    for (const char* name : {"bitmap.png", "vector.png", "empty.png"}) {
        engine::Sprite first(name), second(name);
        EXPECT_EQ(first.contentSize(), (engine::Size{64, 64})) << name;
        EXPECT_EQ(linesAbout(name), 1) << name;
    }
    EXPECT_TRUE(frontend->shot(temp.path() / "frame.png"));
}

namespace {
// A one-colour PNG file of that size.
void writePicture(const std::filesystem::path& file, int width, int height, Uint8 red) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, red, 0, 0, 255));
    ASSERT_EQ(engine::writePngFile(file, s), "");
    SDL_FreeSurface(s);
}
Uint8 redOf(engine::Texture& t) { return static_cast<const Uint8*>(t.pixels()->pixels)[0]; }

// A texture cache of its own over one folder of pictures.
struct OwnPictures {
    OwnPictures(const std::filesystem::path& at, std::size_t budget) : folder(at), cache(assets, decoder, budget) {
        std::filesystem::create_directories(folder);
        assets.setSearchPath({folder});
    }
    std::filesystem::path folder;
    engine::Assets assets;
    engine::PictureDecoder decoder;
    engine::TextureCache cache;
};
}  // namespace

// Emptying the texture cache (every screen change does) kept nothing, so a screen shown again
// decoded all its PNG files again.
TEST_F(PictureLoadingTest, DecodedPixelsOutliveTheTextureCacheWithinTheirBudget) {
    OwnPictures own(temp.path() / "mine", 3 * 8 * 8 * 4);  // room for three 8 x 8 pictures
    const auto& folder = own.folder;
    auto& cache = own.cache;
    const auto a = folder / "a.png";
    writePicture(a, 8, 8, 10);
    EXPECT_EQ(redOf(*cache.get("a.png")), 10);
    // The same file, as it was written: its kept pixels, not the file's new ones.
    const auto written = std::filesystem::last_write_time(a);
    writePicture(a, 8, 8, 20);
    std::filesystem::last_write_time(a, written);
    cache.removeAll();
    EXPECT_EQ(redOf(*cache.get("a.png")), 10) << "decoded again";
    // Written since: decoded afresh.
    std::filesystem::last_write_time(a, written + std::chrono::seconds(5));
    cache.removeAll();
    EXPECT_EQ(redOf(*cache.get("a.png")), 20) << "a changed file kept its old pixels";

    // A picture dropped before it was ever drawn still arrives when asked for again.
    writePicture(folder / "b.png", 8, 8, 30);
    cache.get("b.png");
    cache.removeAll();
    EXPECT_EQ(redOf(*cache.get("b.png")), 30);
    // Past the budget, the files used longest ago go first; too big a file is never kept.
    for (const char* name : {"c.png", "d.png"}) writePicture(folder / name, 8, 8, 40);
    writePicture(folder / "huge.png", 64, 64, 50);
    for (const char* name : {"c.png", "d.png", "huge.png"}) EXPECT_GT(redOf(*cache.get(name)), 0) << name;
    EXPECT_EQ(cache.decodedFiles(), 3u);  // b, c, d: a went first
    EXPECT_LE(cache.decodedBytes(), 3u * 8 * 8 * 4);
}

// The compositor's converted pixels are kept in place of the decoded ones: a screen shown
// again converts nothing, and a changed file is still read afresh.
TEST_F(PictureLoadingTest, ConvertedPixelsOutliveTheTextureCacheUntilTheFileChanges) {
    OwnPictures own(temp.path() / "mine", engine::TextureCache::kDecodedBudget);
    auto& cache = own.cache;
    const auto a = own.folder / "a.png";
    writePicture(a, 8, 8, 10);
    engine::Renderer& renderer = *engine->renderer();
    auto drawn = [&](const std::shared_ptr<engine::Texture>& texture) {
        auto target = renderer.createTarget(8, 8);
        renderer.pushTarget(*target);
        renderer.drawPicture(*texture, engine::Affine{}, texture->size(), {255, 255, 255}, 255);
        SDL_Surface* read = renderer.readPixels();
        renderer.popTarget();
        const Uint8 red = static_cast<const Uint8*>(read->pixels)[0];
        SDL_FreeSurface(read);
        return red;
    };
    auto first = cache.get("a.png");
    EXPECT_EQ(drawn(first), 10);
    const engine::RendererPicture* converted = first->rendered();
    first.reset();
    cache.removeUnused();
    auto again = cache.get("a.png");
    EXPECT_EQ(again->rendered(), converted) << "converted again";
    EXPECT_EQ(drawn(again), 10);
    EXPECT_EQ(cache.decodedBytes(), 8u * 8 * 4) << "kept twice";

    writePicture(a, 8, 8, 20);
    std::filesystem::last_write_time(a, std::filesystem::last_write_time(a) + std::chrono::seconds(5));
    again.reset();
    cache.removeAll();
    auto changed = cache.get("a.png");
    EXPECT_EQ(changed->rendered(), nullptr);
    EXPECT_EQ(drawn(changed), 20);
}

namespace {
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffff;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}
std::string bigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16 & 255), char(v >> 8 & 255), char(v & 255)};
}
std::string chunk(const std::string& type, const std::string& data) {
    return bigEndian(std::uint32_t(data.size())) + type + data + bigEndian(crc32(type + data));
}
// A few dozen bytes whose header claims a picture of that size, with no pixels after it.
void writeBomb(const std::filesystem::path& file, std::uint32_t w, std::uint32_t h) {
    const std::string header = bigEndian(w) + bigEndian(h) + std::string("\x08\x06\x00\x00\x00", 5);
    std::ofstream(file, std::ios::binary)
        << "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", std::string("\x78\x9c", 2)) + chunk("IEND", "");
}
}  // namespace

TEST_F(PictureLoadingTest, APictureLargerThanTheDecodeLimitIsRefusedFromItsHeader) {
    const auto folder = temp.path() / "mine";
    std::filesystem::create_directories(folder);
    writeBomb(folder / "bomb.png", 16384, 16384);
    const engine::DecodedPicture decoded = engine::PictureDecoder::decodePng(folder / "bomb.png");
    EXPECT_TRUE(decoded.rgba.empty());
    EXPECT_EQ(decoded.error, "it is 16384 × 16384, larger than 4096 × 4096");
    writeBomb(folder / "tall.png", 8193, 2049);  // in pixels, not in sides
    EXPECT_NE(engine::PictureDecoder::decodePng(folder / "tall.png").error.find("larger than"), std::string::npos);
}
