#include <SDL.h>

#include <fstream>

#include "engine/log.h"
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
