// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/software_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "support.h"

using namespace engine;

namespace {
SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::shared_ptr<Texture> plain(int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return Texture::fromSurface(s, "plain");
}

// A 2 x 2 picture: red, green on the top row; blue, white below.
std::shared_ptr<Texture> checks() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Color c[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i)
        static_cast<Uint32*>(s->pixels)[(i / 2) * (s->pitch / 4) + i % 2] =
            SDL_MapRGBA(s->format, c[i].r, c[i].g, c[i].b, c[i].a);
    return Texture::fromSurface(s, "checks");
}

void expectNear(SDL_Color got, SDL_Color want, const char* what) {
    EXPECT_LE(std::abs(got.r - want.r), 1) << what;
    EXPECT_LE(std::abs(got.g - want.g), 1) << what;
    EXPECT_LE(std::abs(got.b - want.b), 1) << what;
    EXPECT_LE(std::abs(got.a - want.a), 1) << what;
}

// A sprite anchored at its lower-left corner, drawn straight into the current target.
void draw(Renderer& r, std::shared_ptr<Texture> t, Vec2 at, float scale, Colour tint = {255, 255, 255},
          int opacity = 255, Blend blend = Blend::Normal, float rotation = 0) {
    Sprite s(std::move(t));
    s.setAnchor({0, 0});
    s.setPosition(at);
    s.setScale(scale);
    s.setRotation(rotation);
    s.setColour(tint);
    s.setOpacity(opacity);
    s.setBlend(blend);
    s.visit(r, Affine{});
}
}  // namespace

class SoftwareRendererTest : public EngineTest {
protected:
    // A 16 x 16 render target filled with one colour, to draw into and read back.
    void onTarget(Colour4 fill, const std::function<void(Renderer&)>& drawing) {
        Renderer& r = *engine->renderer();
        auto target = r.createTarget(16, 16);
        ASSERT_NE(target, nullptr);
        r.pushTarget(*target);
        r.clear(fill);
        drawing(r);
        SDL_FreeSurface(read);
        read = r.readPixels();
        r.popTarget();
    }
    void TearDown() override {
        SDL_FreeSurface(read);
        EngineTest::TearDown();
    }
    // Draws `steps` frames of `scene` onto the output, each after `before` (which may make the
    // next frame whole), and each must have the pixels of drawing the same scene in order into
    // a picture cleared to the frame's colour.
    void expectFramesAsDrawnInOrder(int steps, const std::function<Colour4(int)>& clearOf,
                                    const std::function<void(int)>& before, const std::function<void(int)>& scene) {
        Renderer& r = *engine->renderer();
        const Size size = r.outputSize();
        auto pixelsOf = [](SDL_Surface* s) {
            std::string bytes(static_cast<const char*>(s->pixels), std::size_t(s->pitch) * s->h);
            SDL_FreeSurface(s);
            return bytes;
        };
        auto reference = r.createTarget(int(size.width), int(size.height));
        ASSERT_NE(reference, nullptr);
        for (int step = 0; step < steps; ++step) {
            before(step);
            r.beginFrame(size, {{0, 0}, size}, clearOf(step));
            scene(step);
            const std::string frame = pixelsOf(r.readPixels());
            r.pushTarget(*reference);
            r.clear(clearOf(step));
            scene(step);
            const std::string drawnInOrder = pixelsOf(r.readPixels());
            r.popTarget();
            ASSERT_TRUE(frame == drawnInOrder) << "step " << step;
        }
    }
    SDL_Surface* read = nullptr;
};

TEST_F(SoftwareRendererTest, BlendsTintOpacityAndAddsAsSdlDoes) {
    // Tinted red at half opacity over blue: each channel of the tint, weighted by opacity.
    onTarget({0, 0, 255, 255}, [](Renderer& r) {
        draw(r, plain(4, 4, {255, 255, 255, 255}), {0, 0}, 1, {255, 0, 0}, 128);
    });
    expectNear(pixelAt(read, 1, 14), {128, 0, 127, 255}, "tinted, half opacity");
    expectNear(pixelAt(read, 8, 8), {0, 0, 255, 255}, "outside the picture");

    // Additive adds the picture's colour times its alpha.
    onTarget({100, 100, 100, 255}, [](Renderer& r) {
        draw(r, plain(4, 4, {50, 60, 200, 255}), {0, 0}, 1, {255, 255, 255}, 255, Blend::Additive);
    });
    expectNear(pixelAt(read, 1, 14), {150, 160, 255, 255}, "additive, saturated in blue");

    // A half-transparent picture on a clear target reads back straight, not premultiplied.
    onTarget({0, 0, 0, 0}, [](Renderer& r) { draw(r, plain(4, 4, {255, 0, 0, 128}), {0, 0}, 1); });
    expectNear(pixelAt(read, 1, 14), {255, 0, 0, 128}, "straight alpha");
    expectNear(pixelAt(read, 8, 8), {0, 0, 0, 0}, "still clear");
}

TEST_F(SoftwareRendererTest, ScalesByWholePixelsAndKeepsATintedCopyPerColour) {
    const auto picture = checks();
    onTarget({0, 0, 0, 255}, [&](Renderer& r) { draw(r, picture, {0, 0}, 4); });  // 8 x 8 at the bottom left
    expectNear(pixelAt(read, 0, 8), {255, 0, 0, 255}, "top-left block");
    expectNear(pixelAt(read, 3, 11), {255, 0, 0, 255}, "top-left block, its far corner");
    expectNear(pixelAt(read, 4, 8), {0, 255, 0, 255}, "top-right block");
    expectNear(pixelAt(read, 3, 12), {0, 0, 255, 255}, "bottom-left block");
    expectNear(pixelAt(read, 7, 15), {255, 255, 255, 255}, "bottom-right block");
    // The same picture in two colours in one frame: each draw gets its own colour.
    onTarget({0, 0, 0, 255}, [&](Renderer& r) {
        draw(r, picture, {0, 0}, 4, {0, 255, 255});
        draw(r, picture, {8, 0}, 4, {255, 255, 0});
    });
    expectNear(pixelAt(read, 7, 15), {0, 255, 255, 255}, "white in cyan");
    expectNear(pixelAt(read, 15, 15), {255, 255, 0, 255}, "white in yellow");
    expectNear(pixelAt(read, 8, 8), {255, 0, 0, 255}, "red stays red under yellow");
}

// A picture drawn the same way again is copied from pixels scaled once; each draw must give
// exactly the pixels a picture drawn for the first time gives.
TEST_F(SoftwareRendererTest, APictureDrawnAgainGivesThePixelsOfItsFirstDraw) {
    // 5 x 3 of colours and alphas that all differ, clear along its top row.
    auto picture = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGBA32);
        for (int i = 0; i < 15; ++i)
            static_cast<Uint32*>(s->pixels)[(i / 5) * (s->pitch / 4) + i % 5] = SDL_MapRGBA(
                s->format, Uint8(i * 17), Uint8(255 - i * 9), Uint8(i * 40), Uint8(i < 5 ? 0 : 60 + i * 13));
        return Texture::fromSurface(s, "varied");
    };
    struct Case {
        Vec2 at;
        float scale;
        Colour tint;
        int opacity;
        Blend blend;
    };
    const Case cases[] = {
        {{0.3f, 0.6f}, 2.7f, {255, 255, 255}, 255, Blend::Normal},
        {{1.75f, 2.2f}, 1.3f, {200, 90, 255}, 180, Blend::Normal},
        {{-3.4f, 9.1f}, 3.1f, {255, 255, 255}, 255, Blend::Additive},  // partly off the target
        {{4.5f, 4.5f}, 0.7f, {10, 255, 128}, 255, Blend::Replace},
        {{2, 3}, 1, {255, 255, 255}, 90, Blend::Normal},  // one pixel a point: a plain copy
    };
    for (const Case& c : cases) {
        auto drawnBy = [&](const std::shared_ptr<Texture>& texture) {
            onTarget({30, 60, 90, 200},
                     [&](Renderer& r) { draw(r, texture, c.at, c.scale, c.tint, c.opacity, c.blend); });
            return std::string(static_cast<const char*>(read->pixels), std::size_t(read->pitch) * read->h);
        };
        const std::string fresh = drawnBy(picture());
        const auto kept = picture();
        for (int time = 1; time <= 3; ++time)
            EXPECT_EQ(drawnBy(kept), fresh) << "scale " << c.scale << ", draw " << time;
    }
}

TEST_F(SoftwareRendererTest, ReplaceErasesWhatThePictureCoversAndNothingElse) {
    const auto clear = plain(8, 8, {0, 0, 0, 0});
    onTarget({255, 0, 0, 255}, [&](Renderer& r) {
        draw(r, clear, {12, 12}, 0.5f, {255, 255, 255}, 255, Blend::Replace);  // pixels x 12-15, rows 0-3
        // Turned 45 degrees about its corner at (8, 0): a diamond centred at (8, 5.66), whose
        // bounding box is twice its size.
        draw(r, clear, {8, 0}, 1, {255, 255, 255}, 255, Blend::Replace, -45);
    });
    EXPECT_EQ(pixelAt(read, 13, 2).a, 0) << "erased";
    EXPECT_EQ(pixelAt(read, 10, 2).a, 255) << "beside it, untouched";
    EXPECT_EQ(pixelAt(read, 8, 10).a, 0) << "inside the diamond";
    EXPECT_EQ(pixelAt(read, 3, 15).a, 255) << "in its box, outside the diamond";
    EXPECT_EQ(pixelAt(read, 13, 5).a, 255) << "in its box, outside the diamond";
}

TEST_F(SoftwareRendererTest, AFrameIsClearedUnlessAnOpaquePictureCoversAllOfIt) {
    Renderer& r = *engine->renderer();
    const Size design{768, 1024};
    const Rect all{{0, 0}, r.outputSize()};
    auto frameAt = [&](int x, int y) {
        SDL_Surface* s = r.readPixels();
        const SDL_Color c = pixelAt(s, x, y);
        SDL_FreeSurface(s);
        return c;
    };
    r.beginFrame(design, all, {255, 0, 0, 255});
    draw(r, plain(8, 8, {0, 255, 0, 255}), {-1, -1}, 200);  // opaque, over all of it
    expectNear(frameAt(270, 480), {0, 255, 0, 255}, "the covering picture");
    r.beginFrame(design, all, {255, 0, 0, 255});
    draw(r, plain(8, 8, {0, 255, 0, 255}), {0, 0}, 10);  // opaque, but only a corner
    expectNear(frameAt(270, 480), {255, 0, 0, 255}, "cleared, nothing left of the last frame");
    expectNear(frameAt(20, 955), {0, 255, 0, 255}, "the corner");
    r.beginFrame(design, all, {0, 0, 255, 255});
    draw(r, plain(8, 8, {0, 255, 0, 128}), {-1, -1}, 200);  // over all of it, but see-through
    expectNear(frameAt(270, 480), {0, 128, 127, 255}, "blended over the clear colour");
}

// Soft at its edges, opaque in its middle, in colours that vary across it.
std::shared_ptr<Texture> blob(int w, int h, std::uint8_t red) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            const auto a = Uint8(std::lround(std::clamp(1.8 - 4 * std::hypot(dx, dy), 0.0, 1.0) * 255));
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, red, Uint8(x * 255 / w), Uint8(y * 255 / h), a);
        }
    return Texture::fromSurface(s, "blob");
}

// What a later quad covers with opaque pixels is not drawn at all, and a change beneath a card
// that stays is not drawn again; every frame must still have the pixels of drawing all of it,
// in order, as drawing into a picture does.
TEST_F(SoftwareRendererTest, WhatALaterOpaquePictureCoversIsLeftOutWithTheSamePixels) {
    Renderer& r = *engine->renderer();
    const auto figure = blob(40, 90, 200), card = plain(30, 25, {30, 90, 140, 255}), veil = plain(4, 4, {255, 255, 255, 90});
    // The card and what lies over it stay still from the 12th step on: whole frames then copy
    // them where the card covers.
    // From the 24th the card is gone: nothing may be left of what it covered.
    auto scene = [&](float bob, float breath, float overBob, bool withCard) {
        draw(r, figure, {200.3f, 300 + bob}, 2.01f * breath);
        if (withCard) draw(r, card, {150.6f, 330.2f}, 14.2f);
        draw(r, figure, {360.7f, 420 - overBob}, 0.9f, {255, 200, 90});  // over the card's edge
        draw(r, veil, {180, 280}, 30, {255, 255, 255}, 200);
    };
    auto stepScene = [&](int step) {
        scene(0.37f * step, 1 + 0.0005f * step, 0.41f * std::min(step, 12), step < 24);
    };
    expectFramesAsDrawnInOrder(
        28, [](int) { return Colour4{40, 50, 60, 255}; },
        [&](int step) {
            if (step % 6 == 5 || step >= 26) r.clear({255, 0, 255, 128});  // outside a frame: all of the next is drawn
        },
        stepScene);
}

// Still pictures drawn after one that moves are kept composited beneath it while it reaches
// none of them: one it lies under, one it comes to cover, one it leaves behind, and a cloud of
// sparkles drawn in one call that moves with it. Every frame, whole or only what changed, must
// have the pixels of drawing all of it in order.
TEST_F(SoftwareRendererTest, StillPicturesAfterAMovingOneKeepTheirPlaceAboveIt) {
    Renderer& r = *engine->renderer();
    const auto ground = plain(8, 8, {90, 120, 60, 255}), figure = blob(40, 90, 200), badge = blob(30, 30, 60),
               spark = plain(3, 3, {255, 240, 200, 160});
    auto scene = [&](float x) {
        draw(r, ground, {0, 0}, 200);
        draw(r, figure, {x, 300}, 1.5f);
        draw(r, badge, {x + 20, 340}, 1.2f);  // over it, moving with it: never kept
        draw(r, badge, {110, 420}, 1.4f);     // left behind as it moves on
        draw(r, badge, {330, 380}, 1.1f);     // reached as it comes on
        draw(r, badge, {600, 800}, 1.3f);     // never reached
        std::vector<Renderer::Quad> sparks;
        for (int i = 0; i < 6; ++i) {
            const float sx = x + 10 * i, sy = 330 + 12 * i;
            sparks.push_back({{{sx, sy}, {sx + 6, sy}, {sx + 6, sy + 6}, {sx, sy + 6}}, {255, 255, 255, 200}});
        }
        r.drawQuads(*spark, sparks, Blend::Normal);
        draw(r, badge, {360, 600}, 1.0f);  // after the cloud, clear of it
    };
    auto* software = dynamic_cast<SoftwareRenderer*>(&r);
    ASSERT_NE(software, nullptr);
    // Past the first two seconds the still ones are settled and join the still layers.
    expectFramesAsDrawnInOrder(
        260, [](int) { return Colour4{40, 50, 60, 255}; },
        [&](int step) {
            if (step % 3 == 0) software->forgetLastFrame();
        },
        [&](int step) { scene(60 + 1.25f * float(step)); });
}

// A whole frame under a still card copies the card and, where what lies beneath is drawn as when
// the card was kept, the rest of the scene too: a balloon that hops from place to place beneath
// must show only where it is now, and a picture that comes beneath, or another clear colour,
// spoils that copy outside the card.
TEST_F(SoftwareRendererTest, AWholeFrameUnderAStillCardRedrawsWhatChangedBeneathItThenAndNow) {
    Renderer& r = *engine->renderer();
    const auto ground = blob(60, 80, 30), balloon = blob(30, 40, 220), card = plain(30, 25, {30, 90, 140, 255}),
               label = blob(20, 10, 120);
    const Vec2 hops[] = {{40, 100}, {400, 120}, {60, 800}, {420, 860}};
    auto scene = [&](int step) {
        draw(r, ground, {0, 0}, 13);
        draw(r, balloon, hops[(step / 3) % 4], 1.6f);
        draw(r, label, {30, 40}, 3);                        // still, clear of the card
        if (step >= 20) draw(r, balloon, {40, 700}, 1.2f);  // one more beneath
        draw(r, card, {150.6f, 330.2f}, 14.2f);
        draw(r, label, {200, 400}, 5);
    };
    auto* software = dynamic_cast<SoftwareRenderer*>(&r);
    ASSERT_NE(software, nullptr);
    expectFramesAsDrawnInOrder(
        28,
        [](int step) { return step >= 14 && step < 18 ? Colour4{70, 20, 20, 255} : Colour4{40, 50, 60, 255}; },
        [&](int) { software->forgetLastFrame(); }, scene);
}

// Found by fuzzing particle definitions: geometry out of every range once overflowed the
// compositor's fixed-point numbers.
TEST_F(SoftwareRendererTest, GeometryOutOfAnyRangeDrawsNothingAndBreaksNothing) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const auto picture = plain(4, 4, {255, 255, 255, 255});
    onTarget({0, 0, 0, 255}, [&](Renderer& r) {
        for (Vec2 at : {Vec2{-3.6e9f, 5}, Vec2{5, 3e9f}, Vec2{nan, 5}, Vec2{inf, -inf}})
            for (float scale : {1.0f, 1e-9f}) draw(r, picture, at, scale, {255, 255, 255}, 255, Blend::Normal, 30);
        draw(r, picture, {8, 8}, 1e-7f);
        draw(r, picture, {8, 8}, nan);
    });
    expectNear(pixelAt(read, 8, 7), {0, 0, 0, 255}, "nothing drawn");
    // Edges of a huge picture on the target lie beyond any int: the float checks of the
    // sanitizer build catch a conversion made before clamping.
    onTarget({0, 0, 0, 255}, [&](Renderer& r) {
        for (float scale : {1e30f, -1e30f, 3e9f}) draw(r, picture, {8, 8}, scale);
    });
    // The same held in a frame of the main output, whose box of changed pixels is worked out
    // before drawing: a corner that is not a number once left that box at 1e30.
    Renderer& r = *engine->renderer();
    r.beginFrame({768, 1024}, {{0, 0}, r.outputSize()}, {0, 0, 0, 255});
    for (Vec2 at : {Vec2{nan, 5}, Vec2{inf, -inf}, Vec2{3e30f, 3e30f}})
        for (float scale : {1.0f, 1e30f}) draw(r, picture, at, scale, {255, 255, 255}, 255, Blend::Normal, 30);
    draw(r, picture, {8, 8}, 1, {255, 255, 255}, 255, Blend::Normal, nan);
    r.endFrame();
}

TEST_F(SoftwareRendererTest, TheSameSceneDrawsTheSamePixelsEveryTime) {
    engine->stage().runWithScene(std::make_unique<Scene>("Test"));
    Scene* scene = engine->stage().runningScene();
    auto* background = scene->addChild(std::make_unique<Sprite>("Main_BG_iPad.png"));
    background->setPosition(384, 512);
    auto* turned = scene->addChild(std::make_unique<Sprite>("MS_Play.png"));
    turned->setPosition(300, 400);
    turned->setRotation(17);
    turned->setScale(1.3f);
    turned->setColour({200, 120, 255});
    turned->setOpacity(190);
    auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    ASSERT_TRUE(frontend->shot(temp.path() / "first.png"));
    frames(3);
    ASSERT_TRUE(frontend->shot(temp.path() / "second.png"));
    EXPECT_EQ(bytes(temp.path() / "first.png"), bytes(temp.path() / "second.png"));
}

// Mostly clear pictures (the figures' full-size layers) are drawn only around what they show;
// the cut must keep every pixel of it, at any scale: the same dot on a faint, never-clear
// ground (nothing to cut) lands on exactly the same pixels.
TEST_F(SoftwareRendererTest, AMostlyClearPictureKeepsEveryPixelItShows) {
    auto dotOn = [](Uint8 groundAlpha) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, groundAlpha));
        const SDL_Rect dot{4, 3, 2, 3};  // columns 4–5, rows 3–5 from the top
        SDL_FillRect(s, &dot, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        return Texture::fromSurface(s, "dot");
    };
    auto redPixels = [this] {
        std::vector<int> red;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (pixelAt(read, x, y).r >= 250) red.push_back(y * 16 + x);
        return red;
    };
    auto clearGround = dotOn(0), faintGround = dotOn(1);
    for (float scale : {1.0f, 1.5f, 0.8f, 0.55f}) {
        SCOPED_TRACE(scale);
        onTarget({0, 0, 255, 255}, [&](Renderer& r) { draw(r, clearGround, {1.3f, 0.7f}, scale); });
        const std::vector<int> cut = redPixels();
        onTarget({0, 0, 255, 255}, [&](Renderer& r) { draw(r, faintGround, {1.3f, 0.7f}, scale); });
        EXPECT_FALSE(cut.empty());
        EXPECT_EQ(cut, redPixels());
    }
}

// A figure drawn again a little larger or elsewhere, as breathing and bobbing do, is drawn
// again only in the rows and columns that show other picture pixels: every frame still has
// the pixels of a whole redraw, and a breath redraws a small part of the figure.
TEST_F(SoftwareRendererTest, AFigureDrawnAgainSlightlyOtherwiseRedrawsOnlyWhatShowsOtherPixels) {
    engine->stage().runWithScene(std::make_unique<Scene>("Test"));
    Scene* scene = engine->stage().runningScene();
    scene->addChild(std::make_unique<Sprite>("Main_BG_iPad.png"))->setPosition(384, 512);
    auto* figure = scene->addChild(std::make_unique<Sprite>("MS_Girl_Eye_Open.png"));
    figure->setAnchor({0.5f, 0.0f});
    auto* over = scene->addChild(std::make_unique<Sprite>("MS_Play.png"));  // drawn over the figure
    over->setPosition(300, 500);
    auto& software = dynamic_cast<SoftwareRenderer&>(*engine->renderer());
    long presented = 0;
    software.setPresenter([&presented](const SoftwareRenderer&, const std::vector<PixelBox>& changed) {
        for (const PixelBox& b : changed) presented += long(b.x1 - b.x0) * (b.y1 - b.y0);
    });
    auto frame = [&] {
        engine->draw();
        const std::uint32_t* p = software.outputPixels();
        return std::vector<std::uint32_t>(p, p + std::size_t(software.outputStride() / 4) * 960);
    };
    struct Step {
        float scaleX, scaleY, x, y;
    };
    std::vector<Step> steps;
    for (int i = 0; i <= 60; ++i) steps.push_back({1 + 0.003f * i / 60, 1 + 0.003f * i / 60, 285, -81});  // a breath
    const long breath = [&] {
        figure->setScale(1);
        figure->setPosition(285, -81);
        frame();
        presented = 0;
        for (const Step& s : steps) {
            figure->setScale(s.scaleX, s.scaleY);
            frame();
            software.present();
        }
        return presented;
    }();
    // 330 x 900 design points at 540 x 960 pixels: about 218 x 844 pixels a frame if drawn whole.
    EXPECT_LT(breath, 61L * 218 * 844 / 8);
    // Flipped, moved by fractions of a pixel, grown and shrunk by other steps on each axis.
    const Step others[] = {{1.003f, 1, 285.3f, -81}, {-1.003f, 1, 285.3f, -81}, {-1, 1.01f, 285.7f, -80.6f},
                           {-1, 0.97f, 290.2f, -80.6f}, {0.5f, 0.5f, 290.2f, 300.25f}, {0.502f, 0.5f, 290.9f, 300.5f},
                           {1.5f, 1.49f, 150, 0}, {1.5f, 1.5f, 151, 0}, {1, 1, 151, 0}};
    steps.insert(steps.end(), std::begin(others), std::end(others));
    for (const Step& s : steps) {
        figure->setScale(s.scaleX, s.scaleY);
        figure->setPosition(s.x, s.y);
        const auto changedOnly = frame();
        software.forgetLastFrame();
        ASSERT_EQ(changedOnly, frame()) << "scale " << s.scaleX << " x " << s.scaleY << " at " << s.x << ", " << s.y;
    }
}
