// A folder given with --assets wins by file name; a file there that does not read is logged by
// name and replaced, and the game goes on.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "support.h"

TEST(AssetOverride, GoodFilesWinAndBrokenOnesAreLoggedAndReplaced) {
    engine::setLogEcho(false);
    TempFolder temp;
    const auto mine = temp.path() / "mine";
    std::filesystem::create_directories(mine);
    SDL_Surface* tiny = SDL_CreateRGBSurfaceWithFormat(0, 10, 6, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(tiny, (mine / "MS_Play.png").c_str()), 0);
    SDL_FreeSurface(tiny);
    for (const char* broken : {"Level_BG.png", "Let'sGo.mp3", "eventPartical1.plist"})
        std::ofstream(mine / broken) << "hand-made, but not what the name says";

    engine::Engine::Options options;
    options.assetFolders = {mine, MOONPETAL_ASSET_DIR};
    options.writableDir = temp.path() / "w";
    options.mute = false;  // headless: the dummy device still decodes sounds
    engine::Engine e(options);
    engine::HeadlessFrontend frontend(e);

    EXPECT_EQ(engine::Sprite("MS_Play.png").contentSize(), (engine::Size{10, 6}));
    EXPECT_EQ(engine::Sprite("Level_BG.png").contentSize(), (engine::Size{64, 64})) << "the placeholder";
    EXPECT_GT(engine::Sprite("MS_Rate.png").contentSize().width, 10) << "the generated art fills in";
    e.audio().playEffect("Let'sGo.mp3");
    engine::ParticleSystem burst("eventPartical1.plist");
    frontend.runFrames(3);
    EXPECT_EQ(burst.liveParticles(), 0);

    for (const char* broken : {"Level_BG.png", "Let'sGo.mp3", "eventPartical1.plist"}) {
        int lines = 0;
        for (const auto& line : e.journal().channel("log"))
            lines += line["text"].get<std::string>().find(broken) != std::string::npos;
        EXPECT_EQ(lines, 1) << broken;
    }
}
