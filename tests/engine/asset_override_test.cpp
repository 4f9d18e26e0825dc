// SPDX-License-Identifier: GPL-3.0-or-later
// A folder given with --assets wins by file name; a file there that does not read is logged by
// name and replaced, and the game goes on.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "engine/audio/audio.h"
#include "engine/io/log.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "support.h"

// The test fills a folder with one good picture and several files that do not read, and starts an
// engine that searches it before the generated assets. Sizes then tell which file was used: the
// override's own, the placeholder's, or the generated art's. Last, the log is searched for each
// broken name. The folder has to be filled before the engine asks for any of these names.
TEST(AssetOverride, GoodFilesWinAndBrokenOnesAreLoggedAndReplaced) {
    engine::setLogEcho(false);
    TempFolder temp;
    const auto mine = temp.path() / "mine";
    std::filesystem::create_directories(mine);
    // 10 by 6 differs from the 64 by 64 placeholder, so the size alone proves that this file was
    // loaded.
    SDL_Surface* tiny = SDL_CreateRGBSurfaceWithFormat(0, 10, 6, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(tiny, (mine / "MS_Play.png").c_str()), 0);
    SDL_FreeSurface(tiny);
    for (const char* broken : {"Level_BG.png", "Let'sGo.mp3", "eventPartical1.plist"})
        std::ofstream(mine / broken) << "hand-made, but not what the name says";
    {  // a PNG cut short: its header reads, its pixels do not
        std::ifstream whole(std::filesystem::path(MOONPETAL_ASSET_DIR) / "MS_Share.png", std::ios::binary);
        // A PNG keeps its size in the first few dozen bytes, so 200 are enough to read the size
        // but not the pixels of the whole picture.
        std::string head(200, '\0');
        whole.read(head.data(), head.size());
        std::ofstream(mine / "MS_Share.png", std::ios::binary) << head;
    }

    engine::Engine::Options options;
    // The order is the priority: a name is taken from the first folder if it is there, and
    // otherwise from the generated assets.
    options.assetFolders = {mine, MOONPETAL_ASSET_DIR};
    options.writableDir = temp.path() / "w";
    options.mute = false;  // headless: the dummy device still decodes sounds
    engine::Engine e(options);
    engine::HeadlessFrontend frontend(e);

    EXPECT_EQ(engine::Sprite("MS_Play.png").contentSize(), (engine::Size{10, 6}));
    EXPECT_EQ(engine::Sprite("Level_BG.png").contentSize(), (engine::Size{64, 64})) << "the placeholder";
    EXPECT_GT(engine::Sprite("MS_Rate.png").contentSize().width, 10) << "the generated art fills in";
    e.stage().runWithScene(std::make_unique<engine::Scene>("Test"));
    auto* cut = e.stage().runningScene()->addChild(std::make_unique<engine::Sprite>("MS_Share.png"));
    // Placed in the middle of the 768 by 1024 screen so that the shot below has to draw it, which
    // is when its missing pixels matter.
    cut->setPosition(384, 512);
    EXPECT_GT(cut->contentSize().width, 64) << "the size comes from the header";
    EXPECT_TRUE(frontend.shot(temp.path() / "frame.png")) << "drawing goes on with the placeholder";
    e.audio().playEffect("Let'sGo.mp3");
    engine::ParticleSystem burst("eventPartical1.plist");
    frontend.runFrames(3);
    EXPECT_EQ(burst.liveParticles(), 0);

    for (const char* broken : {"Level_BG.png", "Let'sGo.mp3", "eventPartical1.plist", "MS_Share.png"}) {
        int lines = 0;
        // Each comparison adds 0 or 1, so this counts the log lines that mention the file. Exactly
        // one is expected, even for the cut picture, whose size is read before it is drawn.
        for (const auto& line : e.journal().channel("log"))
            lines += line["text"].get<std::string>().find(broken) != std::string::npos;
        EXPECT_EQ(lines, 1) << broken;
    }
}
