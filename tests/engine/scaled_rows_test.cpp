// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/scaled_rows.h"

#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "pixman_images.h"

using namespace engine;

namespace {

class ScaledRowsTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 80, kHeight = 70;

    // A soft blob with an opaque middle, clear margins, a clear hole and, now and then, a
    // pixel whose colours exceed its alpha (the sums must saturate as pixman's do); or, opaque,
    // every pixel filled.
    Image picture(int w, int h, bool opaque) {
        Image image(pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h, nullptr, 0));
        const int stride = pixman_image_get_stride(image.get()) / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
                const double fade = std::clamp(1.7 - 4 * std::hypot(dx, dy), 0.0, 1.0);
                std::uint32_t a = opaque ? 255 : std::uint32_t(std::lround(fade * 255));
                if (!opaque && x == w / 2 && y == h / 3) a = 0;
                auto channel = [&] { return random_() % 97 == 0 ? 255u : std::uint32_t(random_() % (a + 1)); };
                pixelsOf(image.get())[y * stride + x] = a << 24 | channel() << 16 | channel() << 8 | channel();
            }
        return image;
    }

    Image target() { return randomTarget(kWidth, kHeight, random_); }

    // The picture stretched over `box` (mirrored where a scale is negative), its sampling moved
    // by a fraction of a pixel, as the renderer maps an upright quad back.
    static void place(UprightDraw& d, const PixelBox& box, double shiftX, double shiftY, bool mirrorX, bool mirrorY) {
        const int w = pixman_image_get_width(d.picture), h = pixman_image_get_height(d.picture);
        d.box = box;
        const double across = double(w) / (box.x1 - box.x0 + d.srcX), down = double(h) / (box.y1 - box.y0 + d.srcY);
        const double m[2][3] = {{mirrorX ? -across : across, 0, mirrorX ? w + shiftX : shiftX},
                                {0, mirrorY ? -down : down, mirrorY ? h + shiftY : shiftY}};
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) d.back[row][col] = pixman_double_to_fixed(m[row][col]);
    }

    // What compositing the picture with pixman writes.
    static void drawnByPixman(const UprightDraw& d, pixman_image_t* onto, const pixman_region32_t* clip) {
        const pixman_transform_t back{{{d.back[0][0], d.back[0][1], d.back[0][2]},
                                       {d.back[1][0], d.back[1][1], d.back[1][2]},
                                       {0, 0, pixman_fixed_1}}};
        pixman_image_set_transform(d.picture, &back);
        pixman_image_set_filter(d.picture, PIXMAN_FILTER_NEAREST, nullptr, 0);
        const pixman_color_t alpha{0, 0, 0, std::uint16_t(d.opacity * 257)};
        Image opacity(d.opacity < 255 ? pixman_image_create_solid_fill(&alpha) : nullptr);
        if (clip) pixman_image_set_clip_region32(onto, const_cast<pixman_region32_t*>(clip));
        pixman_image_composite32(d.additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, d.picture, opacity.get(), onto, d.srcX,
                                 d.srcY, 0, 0, d.box.x0, d.box.y0, d.box.x1 - d.box.x0, d.box.y1 - d.box.y0);
        pixman_image_set_clip_region32(onto, nullptr);
        pixman_image_set_transform(d.picture, nullptr);
    }

    // Draws with `rows` and with pixman onto copies of one target and compares every byte;
    // true when `rows` took the draw on. Not taken, the target must be as it was.
    bool sameAsPixman(ScaledRows& rows, const UprightDraw& d, const std::vector<pixman_box32_t>& clipBoxes,
                      const char* what) {
        Image want = target();
        Image got(pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, nullptr, 0));
        std::memcpy(pixelsOf(got.get()), pixelsOf(want.get()), size_t(wordsOf(want.get())) * 4);
        pixman_region32_t clip;
        pixman_region32_init_rects(&clip, clipBoxes.data(), int(clipBoxes.size()));
        const pixman_region32_t* clipped = clipBoxes.empty() ? nullptr : &clip;
        const bool drawn = rows.draw(d, got.get(), clipped);
        if (drawn) drawnByPixman(d, want.get(), clipped);
        int wrong = 0;
        for (int i = 0; i < wordsOf(got.get()) && wrong < 3; ++i)
            if (pixelsOf(got.get())[i] != pixelsOf(want.get())[i]) {
                ++wrong;
                ADD_FAILURE() << what << (drawn ? "" : " (not drawn, yet changed)") << ": pixel (" << i % kWidth << ", "
                              << i / kWidth << ") is " << std::hex << pixelsOf(got.get())[i] << ", not "
                              << pixelsOf(want.get())[i];
            }
        pixman_region32_fini(&clip);
        return drawn;
    }

    std::vector<pixman_box32_t> randomClip() {
        std::vector<pixman_box32_t> boxes;
        for (int b = int(random_() % 4); b > 0; --b) {
            const int x = int(random_() % kWidth), y = int(random_() % kHeight);
            boxes.push_back({x, y, x + 1 + int(random_() % 40), y + 1 + int(random_() % 30)});
        }
        return boxes;
    }

    std::mt19937 random_{4711};
};

// Every draw a new picture, place, scale (from a quarter to four times, mirrored or not),
// opacity, blend and clip: the first fill of the rows.
TEST_F(ScaledRowsTest, WritesPixmansBytesForRandomScales) {
    std::uniform_real_distribution<double> unit(0, 1);
    const std::uint8_t opacities[] = {255, 128, 1};
    int drawn = 0;
    const int cases = 2000;
    for (int i = 0; i < cases && !HasFailure(); ++i) {
        const int w = 1 + int(random_() % 40), h = 1 + int(random_() % 40);
        Image art = picture(w, h, random_() % 4 == 0);
        const std::vector<RowSpan> spans = ScaledRows::spansOf(art.get());
        UprightDraw d{art.get(), &spans, {}, int(random_() % 3), int(random_() % 3), {}, 255, random_() % 3 == 0};
        d.opacity = random_() % 4 == 0 ? std::uint8_t(random_()) : opacities[random_() % 3];
        const int x0 = int(random_() % (kWidth + 20)) - 20, y0 = int(random_() % (kHeight + 20)) - 20;
        const int bw = 1 + int(w * std::exp(unit(random_) * 2.8 - 1.4)),
                  bh = 1 + int(h * std::exp(unit(random_) * 2.8 - 1.4));
        place(d, {x0, y0, x0 + bw, y0 + bh}, unit(random_) * 2 - 1, unit(random_) * 2 - 1, random_() % 4 == 0,
              random_() % 4 == 0);
        // Scales and shifts of whole and half pixels put pixel centres exactly on the picture's
        // pixel edges, where rounding decides.
        const std::int32_t exact[] = {0x8000, 0x10000, 0x20000, 0x30000, -0x10000, -0x20000};
        for (int axis = 0; axis < 2; ++axis)
            if (random_() % 3 == 0)
                d.back[axis][axis] = exact[random_() % 6], d.back[axis][2] = (int(random_() % 24) - 4) * 0x8000;
        ScaledRows rows;
        drawn += sameAsPixman(rows, d, randomClip(), "random");
    }
    EXPECT_EQ(drawn, cases);  // every upright scale is taken on
}

// One picture drawn again and again, as a screen's sprite is: bobbing (its rows only change),
// breathing (a few columns change), pulsing (most change: handed back, taken once seen twice),
// its box a pixel wider (the held columns grow), sliding across, flipped, fading and added.
TEST_F(ScaledRowsTest, WritesPixmansBytesAsAPictureMovesFromDrawToDraw) {
    std::uniform_real_distribution<double> unit(0, 1);
    for (const bool opaque : {false, true}) {
        Image art = picture(37, 41, opaque);
        const std::vector<RowSpan> spans = ScaledRows::spansOf(art.get());
        ScaledRows rows;
        UprightDraw d{art.get(), &spans, {}, 1, 0, {}, 255, false};
        auto at = [&](PixelBox box, double shiftY, std::int32_t widthChange = 0, bool mirrored = false,
                      const std::vector<pixman_box32_t>& clip = {}) {
            place(d, box, 0.25, shiftY, mirrored, false);
            d.back[0][0] += widthChange;
            return sameAsPixman(rows, d, clip, opaque ? "opaque" : "soft");
        };
        for (int frame = 0; frame < 12; ++frame)
            EXPECT_TRUE(at({10, 5 + frame / 3, 40, 50}, unit(random_), 0, false, randomClip()));
        for (int frame = 0; frame < 12; ++frame) EXPECT_TRUE(at({10, 5, 40, 50}, 0.3, frame * 7));
        EXPECT_FALSE(at({10, 5, 40, 50}, 0.3, 0x3000)) << "a quarter narrower at once";
        EXPECT_TRUE(at({10, 5, 40, 50}, 0.3, 0x3000)) << "the same width again";
        EXPECT_TRUE(at({9, 5, 41, 50}, 0.3)) << "a pixel wider";
        for (int frame = 0; frame < 12; ++frame) at({frame * 4 - 20, 5, frame * 4 + 40, 50}, 0.7);
        EXPECT_TRUE(at({1, 2, 60, 66}, 0.1, 0, true));
        EXPECT_TRUE(at({1, 2, 60, 66}, 0.4, 0, true));
        d.opacity = 77, d.additive = true;
        EXPECT_TRUE(at({1, 2, 60, 66}, 0.4, 0, true));
    }
}

TEST_F(ScaledRowsTest, HandsBackWhatItCannotMatch) {
    Image art = picture(20, 20, false);
    Image mask(pixman_image_create_bits(PIXMAN_a8, 20, 20, nullptr, 0));
    const std::vector<RowSpan> spans = ScaledRows::spansOf(art.get());
    struct Case {
        const char* name;
        pixman_image_t* picture;
        std::int32_t turn, stretch;
        int boxX;
    };
    const Case cases[] = {
        {"turned", art.get(), 0x100, 0x10000, 0},
        {"no width", art.get(), 0, 0, 0},
        {"a8 picture", mask.get(), 0, 0x10000, 0},
        {"beyond fixed point", art.get(), 0, 0x7fff0000, 0},
        {"far beyond the target", art.get(), 0, 0x10000, -40000},
    };
    for (const Case& c : cases) {
        UprightDraw d{c.picture, &spans, {{c.stretch, c.turn, 0}, {0, 0x10000, 0}}, 0, 0, {c.boxX, 0, 30, 30},
                      255,       false};
        ScaledRows rows;
        EXPECT_FALSE(sameAsPixman(rows, d, {}, c.name)) << c.name;
    }
}

TEST(RowSpansTest, FindsEachRowsContentAndLongestOpaqueRun) {
    Image image(pixman_image_create_bits(PIXMAN_a8r8g8b8, 8, 3, nullptr, 0));
    const std::uint32_t rows[3][8] = {
        {0, 0x80404040, 0xff000000, 0xff112233, 0x10101010, 0xff000000, 0xff000000, 0xff000000},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0x00000010, 0, 0, 0, 0, 0x80000000, 0},  // a colour without alpha still adds
    };
    const int stride = pixman_image_get_stride(image.get()) / 4;
    for (int y = 0; y < 3; ++y) std::memcpy(pixelsOf(image.get()) + y * stride, rows[y], sizeof rows[y]);
    const std::vector<RowSpan> spans = ScaledRows::spansOf(image.get());
    ASSERT_EQ(spans.size(), 3u);
    auto same = [](const RowSpan& a, const RowSpan& b) {
        return a.first == b.first && a.last == b.last && a.opaqueFirst == b.opaqueFirst && a.opaqueLast == b.opaqueLast;
    };
    EXPECT_TRUE(same(spans[0], {1, 8, 5, 8}));
    EXPECT_EQ(spans[1].first, spans[1].last);
    EXPECT_TRUE(same(spans[2], {1, 7, 1, 1}));
    Image opaque(pixman_image_create_bits(PIXMAN_x8r8g8b8, 5, 2, nullptr, 0));
    EXPECT_TRUE(same(ScaledRows::spansOf(opaque.get())[1], {0, 5, 0, 5}));
}

}  // namespace
