#include <SDL.h>

#include <fstream>

#include "engine/log.h"
#include "engine/picture_decoder.h"
#include "engine/sprite.h"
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
    std::ofstream(file, std::ios::binary) << "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) +
                                                 chunk("IDAT", std::string("\x78\x9c", 2)) + chunk("IEND", "");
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
