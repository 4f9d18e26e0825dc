// Every file the game loads by name is generated, and each one is readable.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "engine/scene/particle_system.h"
#include "support.h"

namespace {
struct Listed {
    std::string name, kind;
};
std::vector<Listed> listedAssets() {
    std::vector<Listed> all;
    std::ifstream in(MOONPETAL_ASSET_LIST);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Listed l;
        std::getline(fields, l.name, '\t');
        std::getline(fields, l.kind, '\t');
        all.push_back(l);
    }
    return all;
}
std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(AssetFiles, EveryListedFileExistsAndReads) {
    const auto assets = listedAssets();
    ASSERT_EQ(assets.size(), 592u);
    const std::filesystem::path dir = MOONPETAL_ASSET_DIR;
    for (const Listed& a : assets) {
        const auto path = dir / a.name;
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << a.name << " was not generated";
        if (a.kind == "picture") {
            SDL_Surface* s = IMG_Load(path.c_str());
            EXPECT_NE(s, nullptr) << a.name << " does not decode";
            if (s) SDL_FreeSurface(s);
        } else if (a.kind == "particle definition") {
            std::string error;
            auto config = engine::ParticleConfig::parse(contents(path), error);
            ASSERT_TRUE(config) << a.name << ": " << error;
            EXPECT_TRUE(std::filesystem::is_regular_file(dir / config->texture))
                << a.name << " needs " << config->texture;
        } else {
            const std::string head = contents(path).substr(0, 3);
            EXPECT_TRUE(head == "ID3" || (uint8_t(head[0]) == 0xff && (uint8_t(head[1]) & 0xe0) == 0xe0))
                << a.name << " is not an MP3";
        }
    }
}

TEST(AssetFiles, TheInvisibleHitTargetHasTheSizeTheGameAssumes) {
    int w = 0, h = 0;
    ASSERT_TRUE(pictureSize(std::filesystem::path(MOONPETAL_ASSET_DIR) / "CloseNormal.png", w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 40);
}
