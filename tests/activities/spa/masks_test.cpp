// SPDX-License-Identifier: GPL-3.0-or-later
// The face masks: painted where the brush passes, finished when the whole face is covered,
// rinsed off with the page's shower.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include "spa_fixture.h"

namespace {
using engine::Vec2;
// The brush's working area is 65 left of and 75 above the finger, its erasing tip 65 and 65;
// the shower's working area 70 left and 120 above.
constexpr Vec2 kBrushReach{-65, 75}, kShowerReach{-70, 120};
constexpr Vec2 kFaceCentre{394, 605};

// The pixels of a shot, read back in the screen layer's own points.
class Shot {
public:
    explicit Shot(const std::filesystem::path& file) {
        SDL_Surface* read = IMG_Load(file.c_str());
        if (read) surface_ = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(read);
    }
    ~Shot() { SDL_FreeSurface(surface_); }
    bool valid() const { return surface_; }
    SDL_Color at(Vec2 layer) const {
        const float screenY = 512 + (layer.y - 512) * 0.8f;
        const int x = int(layer.x * surface_->w / 768), y = int((1024 - screenY) * surface_->h / 1024);
        SDL_Color c{};
        SDL_GetRGBA(static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x], surface_->format, &c.r,
                    &c.g, &c.b, &c.a);
        return c;
    }

private:
    SDL_Surface* surface_ = nullptr;
};
int difference(SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
}  // namespace

class MaskTest : public SpaTest {
protected:
    std::unique_ptr<Shot> shot(const char* name) {
        const auto file = temp.path() / name;
        EXPECT_TRUE(game->shot(file));
        return std::make_unique<Shot>(file);
    }
    // Brushes every hidden point of the face, leaving out those near `spared` (all when null).
    void paint(const Vec2* spared = nullptr) {
        for (engine::Sprite* mark : spa().hiddenPointMarks) {
            const Vec2 p = mark->position();
            if (spared && std::fabs(p.x - spared->x) < 60 && std::fabs(p.y - spared->y) < 60) continue;
            if (spa().state.toolInHand == 0) return;
            move(p - kBrushReach);
        }
    }
    void rinse(int events) { wiggle(kFaceCentre - kShowerReach, events); }
    int nodes() {
        int n = 0;
        spa().forEachInDrawOrder([&n](engine::Node&) { ++n; });
        return n;
    }
};

TEST_F(MaskTest, AFreshMaskShowsOnlyWhereTheBrushPassesAndWhollyWhenFinished) {
    turnTo(4);
    game->wait(3.5);
    pick("greenBrush");
    EXPECT_EQ(spa().greenMask->opacity(), 255);
    EXPECT_TRUE(spa().greenMask->visible());
    game->wait(1.0 / 60);
    EXPECT_TRUE(spa().characterLayer->visible());  // hidden for the frame of the snapshot
    EXPECT_TRUE(eyesBlinking());                   // the fresh mask's reset reopens the eyes

    const Vec2 onStroke{330, 545}, offStroke{330, 770};  // cheek and forehead
    const Vec2 strokeStart = onStroke - Vec2{-65, 65} - Vec2{40, 0};
    const int nodesBefore = nodes();
    move(strokeStart);
    wiggle(strokeStart, 6);  // a point apart: erases nothing
    auto covered = shot("covered.png");
    spa().greenMask->setVisible(false);
    auto bare = shot("bare.png");
    spa().greenMask->setVisible(true);
    ASSERT_TRUE(covered->valid() && bare->valid());
    for (Vec2 p : {onStroke, offStroke, Vec2{300, 480}, Vec2{450, 700}})
        EXPECT_LE(difference(covered->at(p), bare->at(p)), 6) << p.x << "," << p.y;

    for (int i = 1; i <= 4; ++i) move(strokeStart + Vec2{20.0f * float(i), 0});
    auto stroked = shot("stroked.png");
    EXPECT_GT(difference(stroked->at(onStroke), bare->at(onStroke)), 60);
    EXPECT_LE(difference(stroked->at(offStroke), bare->at(offStroke)), 6);
    EXPECT_EQ(loops("Mask Apply.mp3"), 1);
    EXPECT_EQ(nodes(), nodesBefore);  // the eraser never joins the scene

    const Vec2 last = spa().hiddenPointMarks[0]->position();
    paint(&last);
    EXPECT_LT(spa().coveredPoints(), 94);
    EXPECT_EQ(spa().greenMask->opacity(), 255);  // part of the face is never enough
    up();
    game->wait(0.6);
    const int covering = spa().coveredPoints();
    pick("greenBrush");  // picked again, the painting goes on
    EXPECT_EQ(spa().coveredPoints(), covering);
    EXPECT_EQ(spa().greenMask->opacity(), 255);
    const int chimes = plays("Particle_Sound.mp3");
    move(last - kBrushReach);
    EXPECT_EQ(spa().coveredPoints(), 94);
    EXPECT_EQ(spa().greenMask->opacity(), 254);
    EXPECT_EQ(spa().dirtySpot->scaleX(), 0);
    EXPECT_EQ(spa().state.toolInHand, 0);
    EXPECT_EQ(plays("Particle_Sound.mp3"), chimes + 1);
    EXPECT_EQ(spa().collider->position(), (Vec2{100000, 100000}));
    up();
    game->wait(0.6);
    EXPECT_EQ(spa().greenBrushInHand->scaleX(), 0);
    EXPECT_EQ(spa().greenBrush->scaleX(), 1.0f);
    auto finished = shot("finished.png");
    EXPECT_GT(difference(finished->at(offStroke), bare->at(offStroke)), 60);

    rinse(0);
    pick("showerIcons[3]");
    rinse(42);
    EXPECT_EQ(spa().greenMask->opacity(), 0);
    EXPECT_EQ(spa().dirtySpot->scaleX(), 0);  // the rinse does not bring it back
}

TEST_F(MaskTest, ARinseTakes42EventsFromAFinishedOrAPaintedMask) {
    struct Case {
        bool finishFirst;
        int after41;
    };
    for (const Case c : {Case{true, 49}, Case{false, 50}}) {
        SCOPED_TRACE(c.finishFirst);
        start("Spa_View");
        waitUntil(2.1);
        turnTo(2);
        pick("orangeBrush");
        if (c.finishFirst) paint();
        up();
        game->wait(0.6);
        EXPECT_EQ(spa().orangeMask->opacity(), c.finishFirst ? 254 : 255);
        pick("showerIcons[2]");
        wiggle({700, 300}, 5);  // away from the face centre: nothing
        EXPECT_EQ(spa().orangeMask->opacity(), c.finishFirst ? 254 : 255);
        rinse(41);
        EXPECT_EQ(spa().orangeMask->opacity(), c.after41);
        const int chimes = plays("Particle_Sound.mp3");
        rinse(1);
        EXPECT_EQ(spa().orangeMask->opacity(), 0);
        EXPECT_FALSE(spa().orangeMask->visible());
        EXPECT_EQ(spa().state.toolInHand, 0);
        EXPECT_EQ(spa().showerHeads[1]->zOrder(), 100);
        EXPECT_EQ(plays("Particle_Sound.mp3"), chimes + 1);
        EXPECT_TRUE(eyesBlinking());
        up();
        game->wait(0.6);
        pick("showerIcons[2]");  // no mask: the shower does nothing
        rinse(50);
        EXPECT_EQ(spa().state.toolInHand, 4);
        up();
    }
}

TEST_F(MaskTest, OneMaskAtATimeAndAPageTurnOrAFreshBrushEndsIt) {
    turnTo(2);
    pick("orangeBrush");
    paint();
    up();
    game->wait(0.6);
    pick("showerIcons[2]");
    rinse(10);
    up();
    game->wait(0.6);
    EXPECT_EQ(spa().orangeMask->opacity(), 204);
    pick("orangeBrush");  // while rinsing: a fresh mask
    EXPECT_EQ(spa().orangeMask->opacity(), 255);
    EXPECT_EQ(spa().coveredPoints(), 0);
    move(kFaceCentre - kBrushReach);
    EXPECT_GT(spa().coveredPoints(), 0);
    up();
    turnTo(4);
    EXPECT_EQ(spa().orangeMask->opacity(), 0);
    EXPECT_FALSE(spa().orangeMask->visible());
    EXPECT_EQ(spa().coveredPoints(), 0);
    for (engine::Sprite* mark : spa().hiddenPointMarks) EXPECT_EQ(mark->opacity(), 255);
    EXPECT_EQ(spa().dirtySpot->scaleX(), 1.0f);  // only a finished green mask takes it
}
