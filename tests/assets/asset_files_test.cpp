// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the game loads by name is generated, and each one is readable.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "engine/scene/particle_system.h"
#include "support.h"

namespace {
// One row of the tab-separated asset list. The kind decides how the tests check the file.
struct Listed {
    std::string name, kind;
};
// Blank lines and lines starting with # are skipped, and columns after the second are ignored. A
// row without a second column keeps an empty kind, which the test below treats as a sound.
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
// A file that cannot be opened gives an empty string, which then fails whichever check it is
// passed to.
std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// Accepts an ID3 tag or a bare frame, which starts with eleven set bits: 0xff, then a byte whose
// top three bits are set, so 0xfb passes as 0xfb & 0xe0 is 0xe0. The casts matter where char is
// signed. Nothing past the third byte is looked at.
bool isMp3(const std::filesystem::path& p) {
    const std::string head = contents(p).substr(0, 3);
    return head == "ID3" || (head.size() == 3 && uint8_t(head[0]) == 0xff && (uint8_t(head[1]) & 0xe0) == 0xe0);
}
}  // namespace

TEST(AssetFiles, EveryListedFileExistsAndReads) {
    const auto assets = listedAssets();
    // An exact count, so adding or removing a row of the list means changing this number too.
    ASSERT_EQ(assets.size(), 593u);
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
            // Must stop the test on failure, since the next check reads the texture name out of
            // the parsed definition.
            ASSERT_TRUE(config) << a.name << ": " << error;
            EXPECT_TRUE(std::filesystem::is_regular_file(dir / config->texture))
                << a.name << " needs " << config->texture;
        } else {
            EXPECT_TRUE(isMp3(path)) << a.name << " is not an MP3";
        }
    }
}

// Each language of the table speaks every spoken line, under locale/<code>/ by the English file's
// name; English itself is the asset folder's root.
TEST(AssetFiles, EveryLanguageHasEverySpokenLine) {
    // Going up twice from the list file leads to the folder that holds both the list's own folder
    // and po.
    const auto languageTable =
        std::filesystem::path(MOONPETAL_ASSET_LIST).parent_path().parent_path() / "po" / "languages.tsv";
    std::ifstream in(languageTable);
    ASSERT_TRUE(in) << languageTable;
    std::vector<std::string> codes;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) codes.push_back(line.substr(0, line.find('\t')));
    // The first entry is the table's header row, so more than one entry means at least one
    // language, and the loop over languages starts at 1.
    ASSERT_GT(codes.size(), 1u);
    EXPECT_EQ(codes.front(), "code");
    const std::filesystem::path dir = MOONPETAL_ASSET_DIR;
    size_t lines = 0;
    for (const Listed& a : listedAssets()) {
        if (a.kind != "speech") continue;
        ++lines;
        for (size_t i = 1; i < codes.size(); ++i) {
            const auto path = codes[i] == "en" ? dir / a.name : dir / "locale" / codes[i] / a.name;
            EXPECT_TRUE(std::filesystem::is_regular_file(path) && isMp3(path))
                << codes[i] << ": " << a.name << " was not generated as an MP3";
        }
    }
    // Without this count the test would pass even if no row had the kind speech.
    EXPECT_EQ(lines, 17u);
}

TEST(AssetFiles, TheInvisibleHitTargetHasTheSizeTheGameAssumes) {
    int w = 0, h = 0;
    ASSERT_TRUE(pictureSize(std::filesystem::path(MOONPETAL_ASSET_DIR) / "CloseNormal.png", w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 40);
}
