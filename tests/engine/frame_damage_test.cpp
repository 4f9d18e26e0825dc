// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/frame_damage.h"

#include <gtest/gtest.h>

#include <random>

using namespace engine;

namespace {
constexpr int kWidth = 540, kHeight = 960;

// Which pixels a list of boxes covers.
std::vector<bool> paint(const std::vector<PixelBox>& boxes) {
    std::vector<bool> covered(kWidth * kHeight, false);
    for (const PixelBox& b : boxes)
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) covered[y * kWidth + x] = true;
    return covered;
}
}  // namespace

TEST(ChangedArea, AFewBoxesStayAsTheyAreAndACloudBecomesAHandfulOfTilesCoveringIt) {
    ChangedArea few(kWidth, kHeight);
    few.add({10, 20, 30, 40});
    few.add({-5, 950, 8, 1000});  // cut to the output
    few.add({100, 100, 100, 120});  // empty: dropped
    const std::vector<PixelBox> kept = few.cover();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(paint(kept), paint({{10, 20, 30, 40}, {0, 950, 8, 960}}));

    // Two frames of a particle cloud: thousands of small boxes.
    std::mt19937 random(7);
    std::vector<PixelBox> cloud;
    ChangedArea area(kWidth, kHeight);
    for (int i = 0; i < 2880; ++i) {
        const int x = int(random() % (kWidth - 20)), y = int(random() % 600) + 100, size = 4 + int(random() % 30);
        cloud.push_back({x, y, x + size, y + size});
        area.add(cloud.back());
    }
    const std::vector<PixelBox> tiles = area.cover();
    EXPECT_LE(tiles.size(), 40u);  // about one rectangle a row of tiles
    const std::vector<bool> changed = paint(cloud), covered = paint(tiles);
    long missed = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) missed += changed[i] && !covered[i];
    EXPECT_EQ(missed, 0);
    // Rows the cloud never reaches stay out of it.
    for (int x = 0; x < kWidth; ++x) EXPECT_FALSE(covered[50 * kWidth + x] || covered[800 * kWidth + x]) << x;
}
