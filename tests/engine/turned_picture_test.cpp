// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/turned_picture.h"

#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/render/vector_unit.h"
#include "pixman_images.h"

using namespace engine;

namespace {

// Premultiplied pixels of random colours: a soft, clear-edged blob, or (opaque) every pixel
// filled; grey, each colour as its alpha (white, as particles are).
Image picture(int w, int h, bool opaque, std::mt19937& random, ContentBox& content, bool grey = false) {
    Image image(pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h, nullptr, 0));
    std::uint32_t* out = pixelsOf(image.get());
    const int stride = pixman_image_get_stride(image.get()) / 4;
    content = {w, h, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            const double fade = std::clamp(1.6 - 4 * std::hypot(dx, dy), 0.0, 1.0);
            // Smooth, as drawn art is, with an opaque middle a little uneven.
            const std::uint32_t a = opaque ? 255 : std::uint32_t(std::lround(fade * (255 - random() % 3)));
            auto channel = [&] { return a == 0 || grey ? a : std::uint32_t(random() % (a + 1)); };
            out[y * stride + x] = a << 24 | channel() << 16 | channel() << 8 | channel();
            if (a == 0) continue;
            content.x0 = std::min(content.x0, x), content.x1 = std::max(content.x1, x + 1);
            content.y0 = std::min(content.y0, y), content.y1 = std::max(content.y1, y + 1);
        }
    return image;
}

// A picture turned by `degrees` and scaled about a centre on the target, as the renderer
// places one: the box it may touch, and the mapping from the box's pixels back to the picture.
struct Turn {
    double degrees, scale, cx, cy;
};

// Fills in the box, source offset and inverse mapping; the picture must be set already, as its
// size is read here. For example, 21 x 24 pixels turned 90 degrees at scale 1 about (30, 30.5)
// cover x 18 to 42 and y 20 to 41, a box of 24 x 21.
void place(TurnedDraw& d, const Turn& t) {
    const int w = pixman_image_get_width(d.picture), h = pixman_image_get_height(d.picture);
    const double r = t.degrees * std::numbers::pi / 180, c = std::cos(r) * t.scale, s = std::sin(r) * t.scale;
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (double u : {-w / 2.0, w / 2.0})
        for (double v : {-h / 2.0, h / 2.0}) {
            const double x = t.cx + u * c - v * s, y = t.cy + u * s + v * c;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    d.box = {int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX)), int(std::ceil(maxY))};
    // The mapping below already starts at the box's corner, so no further offset is due.
    d.srcX = d.srcY = 0;
    // Inverse of the turn, from box-relative pixels to picture pixels.
    const double k = 1 / (t.scale * t.scale);
    const double ia = c * k, ib = s * k, ic = -s * k, id = c * k;
    const double ox = d.box.x0 - t.cx, oy = d.box.y0 - t.cy;
    const double m[2][3] = {{ia, ib, ia * ox + ib * oy + w / 2.0}, {ic, id, ic * ox + id * oy + h / 2.0}};
    // The conversion to 16.16 fixed point cuts off anything below 1/65536, so a very small turn
    // can lose its sine terms altogether.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) d.back[row][col] = pixman_double_to_fixed(m[row][col]);
}

// What compositing a tinted copy of the picture with pixman writes, as drawing did before.
void drawnByPixman(const TurnedDraw& d, pixman_image_t* onto, const pixman_region32_t* clip) {
    const int w = pixman_image_get_width(d.picture), h = pixman_image_get_height(d.picture);
    // The extra reference balances the release when source goes out of scope or is reset to the
    // tinted copy.
    Image source(pixman_image_ref(d.picture));
    if (d.tint != Colour{255, 255, 255}) {
        source.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0));
        // Times 257 widens 8 bits to 16 exactly: 255 becomes 65535 and 180 becomes 46260. Alpha is
        // kept whole, so the tint changes colour only.
        const pixman_color_t factors{std::uint16_t(d.tint.r * 257), std::uint16_t(d.tint.g * 257),
                                     std::uint16_t(d.tint.b * 257), 0xffff};
        Image channels(pixman_image_create_solid_fill(&factors));
        // Makes each channel of the fill multiply its own channel of the picture; otherwise only
        // the fill's alpha, here full, would count and the tint would be lost.
        pixman_image_set_component_alpha(channels.get(), 1);
        // The tinted copy must be made pixel for pixel; the turn is applied to the copy
        // afterwards, so tinting comes before filtering.
        pixman_image_set_transform(d.picture, nullptr);
        pixman_image_composite32(PIXMAN_OP_SRC, d.picture, channels.get(), source.get(), 0, 0, 0, 0, 0, 0, w, h);
    }
    const pixman_transform_t back{{{d.back[0][0], d.back[0][1], d.back[0][2]},
                                   {d.back[1][0], d.back[1][1], d.back[1][2]},
                                   {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(source.get(), &back);
    pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    const pixman_color_t alpha{0, 0, 0, std::uint16_t(d.opacity * 257)};
    // At full opacity there is no mask at all, and the empty pointer releases nothing.
    Image opacity(d.opacity < 255 ? pixman_image_create_solid_fill(&alpha) : nullptr);
    if (clip) pixman_image_set_clip_region32(onto, const_cast<pixman_region32_t*>(clip));
    pixman_image_composite32(d.additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, source.get(), opacity.get(), onto, d.srcX,
                             d.srcY, 0, 0, d.box.x0, d.box.y0, d.box.x1 - d.box.x0, d.box.y1 - d.box.y0);
    pixman_image_set_clip_region32(onto, nullptr);
    // Without a tint, source is the caller's own picture, so the turn set above has to be taken
    // off it again.
    pixman_image_set_transform(d.picture, nullptr);
}

// Every case runs on each vector unit the machine has, each form of the drawing in turn.
class TurnedPictureTest : public ::testing::TestWithParam<VectorUnit> {
protected:
    void SetUp() override {
        if (!useVectorUnit(GetParam())) GTEST_SKIP() << "this machine has no such vector unit";
    }
    void TearDown() override { useVectorUnit(machineVectorUnit()); }

    struct Case {
        const char* name;
        bool opaque;
        Turn turn;
        Colour tint;
        std::uint8_t opacity;
        bool additive;
        std::vector<pixman_box32_t> clip;  // none: the whole target
    };

    // Draws the case both ways onto the same target and compares every byte; true when the
    // one-pass drawing took it on.
    // A grey picture is drawn from its alphas.
    bool sameAsPixman(const Case& c, int pictureSize = 21, bool grey = false) {
        ContentBox content{};
        Image art = picture(pictureSize, pictureSize + 3, c.opaque && !grey, random_, content, grey);
        return sameAsPixman(c, art.get(), content, grey);
    }

    bool sameAsPixman(const Case& c, pixman_image_t* art, ContentBox content, bool grey) {
        const std::unique_ptr<CoverageQuads> alphas = grey ? CoverageQuads::of(art) : nullptr;
        if (grey && !alphas) ADD_FAILURE() << c.name << ": a grey picture has no alphas to draw from";
        Image want = randomTarget(kWidth, kHeight, random_);
        Image got(pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, nullptr, 0));
        std::memcpy(pixelsOf(got.get()), pixelsOf(want.get()), wordsOf(want.get()) * 4);
        TurnedDraw d{art, content, c.tint, c.opacity, c.additive, {}, 0, 0, {}};
        place(d, c.turn);
        d.coverage = alphas.get();
        pixman_region32_t clip;
        pixman_region32_init_rects(&clip, c.clip.data(), int(c.clip.size()));
        const pixman_region32_t* clipped = c.clip.empty() ? nullptr : &clip;
        const std::vector<std::uint32_t> before(pixelsOf(got.get()), pixelsOf(got.get()) + wordsOf(got.get()));
        const bool drawn = drawTurnedPicture(d, got.get(), clipped);
        if (drawn) drawnByPixman(d, want.get(), clipped);
        const std::uint32_t* expected = drawn ? pixelsOf(want.get()) : before.data();
        int wrong = 0;
        for (int i = 0; i < wordsOf(got.get()) && wrong < 3; ++i)
            if (pixelsOf(got.get())[i] != expected[i]) {
                ++wrong;
                ADD_FAILURE() << c.name << (drawn ? "" : " (not drawn, yet changed)") << ": pixel (" << i % kWidth
                              << ", " << i / kWidth << ") is " << std::hex << pixelsOf(got.get())[i] << ", not "
                              << expected[i];
            }
        pixman_region32_fini(&clip);
        return drawn;
    }

    Case randomCase() {
        std::uniform_real_distribution<double> unit(0, 1);
        const std::uint8_t opacities[] = {255, 128, 1};
        Case c{"random", random_() % 3 == 0, {}, {}, 0, random_() % 2 == 0, {}};
        c.turn = {unit(random_) * 720 - 360, std::exp(unit(random_) * 4 - 2.3), unit(random_) * 100 - 14,
                  unit(random_) * 90 - 13};
        c.tint = random_() % 4 == 0 ? Colour{}
                                    : Colour{std::uint8_t(random_()), std::uint8_t(random_()), std::uint8_t(random_())};
        c.opacity = random_() % 4 == 0 ? std::uint8_t(random_()) : opacities[random_() % 3];
        for (int b = int(random_() % 4); b > 0; --b) {
            const int x = int(random_() % kWidth), y = int(random_() % kHeight);
            c.clip.push_back({x, y, x + 1 + int(random_() % 40), y + 1 + int(random_() % 30)});
        }
        return c;
    }

    static constexpr int kWidth = 72, kHeight = 64;
    // The fixed seed repeats the same sequence for each test, as every test gets a new fixture.
    std::mt19937 random_{20240};
};

TEST_P(TurnedPictureTest, WritesPixmansBytesForHandPickedTurns) {
    const std::vector<pixman_box32_t> bands = {{0, 0, 72, 9}, {5, 9, 30, 40}, {41, 9, 60, 40}, {0, 50, 72, 64}};
    const Colour white{255, 255, 255}, rose{255, 180, 200}, dim{40, 90, 7};
    const Case cases[] = {
        {"quarter turn", false, {90, 1, 30.3, 29.7}, white, 255, false, {}},
        {"quarter turn on whole pixels", true, {90, 1, 30, 30.5}, white, 255, false, {}},
        {"tiny turn", false, {0.4, 1.3, 31.2, 30.9}, rose, 255, false, {}},
        {"turn too small for fixed point", false, {0.0005, 1, 31.2, 30.9}, rose, 255, false, {}},
        {"shrunk", false, {33, 0.35, 20.6, 40.1}, rose, 128, false, {}},
        {"grown", false, {-61, 2.7, 36.2, 33.3}, dim, 255, true, {}},
        {"opaque grown and faint", true, {17, 2.2, 36.7, 31.1}, white, 1, false, {}},
        {"opaque tinted, added", true, {125, 0.8, 40.4, 20.2}, dim, 128, true, {}},
        {"half a turn", false, {180.3, 1, 36, 32}, rose, 255, false, {}},
        {"partly off the target", false, {45, 1.9, 2.3, 61.4}, rose, 128, false, {}},
        {"off every edge", true, {200, 4.5, 36.1, 32.2}, dim, 255, true, {}},
        {"clipped to several boxes", false, {70, 2.1, 35.8, 30.4}, rose, 255, false, bands},
        {"opaque, clipped, faint", true, {-20, 1.6, 33.3, 28.8}, white, 1, false, bands},
        {"clipped, added", false, {310, 1.2, 20.9, 25.1}, dim, 128, true, bands},
    };
    int drawn = 0;
    for (const Case& c : cases) drawn += sameAsPixman(c);
    // All but the turns pixman would treat as plain scaling or nearest sampling.
    EXPECT_EQ(drawn, int(std::size(cases)) - 2);
}

TEST_P(TurnedPictureTest, WritesPixmansBytesForRandomTurns) {
    int drawn = 0, cases = 3000;
    for (int i = 0; i < cases && !HasFailure(); ++i) drawn += sameAsPixman(randomCase(), 2 + int(random_() % 40));
    EXPECT_GT(drawn, cases * 9 / 10);  // nearly all of them drawn in one pass, not handed back
}

// Particles: rows of every length against the eight-sample groups, every tint and opacity,
// laid over and added, at turns and scales from a dot to several times the picture.
TEST_P(TurnedPictureTest, WritesPixmansBytesDrawingAGreyPictureFromItsAlphas) {
    int drawn = 0, cases = 3000;
    for (int i = 0; i < cases && !HasFailure(); ++i) drawn += sameAsPixman(randomCase(), 2 + int(random_() % 40), true);
    EXPECT_GT(drawn, cases * 9 / 10);
}

// Grey pictures whose content lies against the edges of the box and of the octagon that
// rows are cut to and that decide a box's first and last rows drawn (a texel in each corner,
// the diagonals), or leaves the middle clear, each drawn at sizes from a few pixels across to
// several runs of eight, some reaching past the target's right edge.
TEST_P(TurnedPictureTest, WritesPixmansBytesForGreyPicturesAtTheirEdges) {
    struct Shape {
        const char* name;
        int width, height;
        bool (*inside)(int x, int y, int w, int h);
    };
    const Shape shapes[] = {
        {"texel top left", 9, 7, [](int x, int y, int, int) { return x == 0 && y == 0; }},
        {"texel bottom right", 12, 12, [](int x, int y, int w, int h) { return x == w - 1 && y == h - 1; }},
        {"texel top right", 5, 16, [](int x, int y, int w, int) { return x == w - 1 && y == 0; }},
        {"texel bottom left", 14, 6, [](int x, int y, int, int h) { return x == 0 && y == h - 1; }},
        {"diagonal", 17, 17, [](int x, int y, int, int) { return x == y; }},
        {"other diagonal", 23, 19, [](int x, int y, int w, int) { return x + y == w - 1; }},
        {"ring", 21, 21,
         [](int x, int y, int w, int h) {
             const int dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
             return std::abs(dx * dx + dy * dy - w * w / 2) < 4 * w;
         }},
        {"full", 8, 11, [](int, int, int, int) { return true; }},
    };
    std::uniform_real_distribution<double> unit(0, 1);
    for (const Shape& shape : shapes) {
        Image art(pixman_image_create_bits(PIXMAN_a8r8g8b8, shape.width, shape.height, nullptr, 0));
        const int stride = pixman_image_get_stride(art.get()) / 4;
        ContentBox content{shape.width, shape.height, 0, 0};
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x) {
                const std::uint32_t a = shape.inside(x, y, shape.width, shape.height) ? 128 + random_() % 128 : 0;
                pixelsOf(art.get())[y * stride + x] = a * 0x01010101u;
                if (a == 0) continue;
                content.x0 = std::min(content.x0, x), content.x1 = std::max(content.x1, x + 1);
                content.y0 = std::min(content.y0, y), content.y1 = std::max(content.y1, y + 1);
            }
        for (int i = 0; i < 300 && !HasFailure(); ++i) {
            Case c = randomCase();
            c.name = shape.name;
            const double across = 4 + unit(random_) * 44;  // pixels the picture spans on the target
            c.turn.scale = across / std::max(shape.width, shape.height);
            c.turn.cx = unit(random_) * (kWidth + 20) - 10;
            sameAsPixman(c, art.get(), content, true);
        }
    }
}

std::string nameOf(const ::testing::TestParamInfo<VectorUnit>& info) {
    const char* const names[] = {"Plain", "Avx2", "Avx512"};
    return names[int(info.param)];
}
INSTANTIATE_TEST_SUITE_P(EachVectorUnit, TurnedPictureTest,
                         ::testing::Values(VectorUnit::Plain, VectorUnit::Avx2, VectorUnit::Avx512), nameOf);

TEST(CoverageQuadsTest, TakesOnlyGreyPicturesOfTheirSize) {
    struct Kind {
        const char* name;
        pixman_format_code_t format;
        int size;
        std::uint32_t pixel;
        bool taken;
    };
    const Kind kinds[] = {
        {"grey", PIXMAN_a8r8g8b8, 64, 0x80808080, true},
        {"clear", PIXMAN_a8r8g8b8, 64, 0, true},
        {"largest grey", PIXMAN_a8r8g8b8, CoverageQuads::kLargest, 0xffffffff, true},
        {"tinted", PIXMAN_a8r8g8b8, 64, 0x80808070, false},
        {"opaque format", PIXMAN_x8r8g8b8, 64, 0xffffffff, false},
        {"too large", PIXMAN_a8r8g8b8, CoverageQuads::kLargest + 1, 0xffffffff, false},
    };
    for (const Kind& k : kinds) {
        Image image(pixman_image_create_bits(k.format, k.size, 3, nullptr, 0));
        std::fill_n(pixelsOf(image.get()), wordsOf(image.get()), k.pixel);
        pixelsOf(image.get())[0] = 0;  // a clear pixel is grey too
        EXPECT_EQ(CoverageQuads::of(image.get()) != nullptr, k.taken) << k.name;
    }
}

}  // namespace
