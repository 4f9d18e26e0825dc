// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/focus_ring.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "listening_layer.h"

using namespace engine;
using Phase = InputDispatcher::TouchPhase;

// Three targets, two along the top and one at the bottom left, over a layer that logs the
// touches and keys that reach it.
class FocusRingTest : public ListeningLayerTest {
protected:
    void SetUp() override {
        ListeningLayerTest::SetUp();
        engine->focus().setLister([this] { return targets; });
        frames(1);
    }
    void touched(const char* phase, const Touch& t) override { touches.push_back({phase, t.location()}); }
    void pressed(KeyCode k) override { keys.push_back(k); }
    static FocusTarget at(const char* name, Vec2 p) { return {name, {{p.x - 40, p.y - 40}, {80, 80}}, p}; }
    void key(KeyCode k) {
        engine->queueKeyReleased(k);
        frames(3);  // the key, then a tap's down and up
    }
    void touch(Vec2 p) {
        engine->queueTouch(Phase::Began, engine->stage().designToView(p));
        engine->queueTouch(Phase::Ended, engine->stage().designToView(p));
        frames(3);
    }
    std::string ringed() {
        const auto r = engine->focus().ringed();
        return r ? r->name : "none";
    }
    // Whether the ring's bright band shows at a design point, in a frame drawn now.
    bool ringShowsAt(Vec2 design) {
        engine->draw();
        SDL_Surface* pixels = engine->renderer()->readPixels();
        const Size frame = engine->stage().frameSize(), designSize = engine->stage().windowSize();
        const int x = int(design.x * frame.width / designSize.width);
        const int y = int(frame.height - design.y * frame.height / designSize.height);
        const auto* p = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4;
        const bool bright = p[0] > 240 && p[1] > 200 && p[1] < 230 && p[2] < 90;
        SDL_FreeSurface(pixels);
        return bright;
    }
    struct Seen {
        std::string phase;
        Vec2 at;
    };
    std::vector<FocusTarget> targets = {at("a", {100, 900}), at("b", {600, 900}), at("c", {100, 100})};
    std::vector<Seen> touches;
    std::vector<KeyCode> keys;
};

TEST_F(FocusRingTest, TheRingShowsOnceAKeyMovedItTapsWhereItIsAndGoesOnATouch) {
    key(KeyCode::Enter);  // no ring yet: Enter keeps its meaning, a question's yes
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Enter});
    EXPECT_EQ(ringed(), "none");
    EXPECT_FALSE(ringShowsAt({100, 900 + 40 + 4 + 3}));

    key(KeyCode::Tab);  // the first key shows the ring on the first target
    EXPECT_EQ(ringed(), "a");
    EXPECT_TRUE(ringShowsAt({100, 900 + 40 + 4 + 3}));
    key(KeyCode::Tab);
    EXPECT_EQ(ringed(), "b");
    key(KeyCode::Space);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, "began");
    EXPECT_EQ(touches[1].phase, "ended");
    EXPECT_NEAR(touches[1].at.x, 600, 1);
    EXPECT_NEAR(touches[1].at.y, 900, 1);
    key(KeyCode::Enter);  // with the ring, Enter taps too
    EXPECT_EQ(touches.size(), 4u);
    key(KeyCode::Back);  // the back key is never the ring's
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Enter, KeyCode::Back}));

    touch({400, 500});  // a finger: the ring goes, the touch lands where it was
    EXPECT_EQ(ringed(), "none");
    EXPECT_NEAR(touches.back().at.x, 400, 1);
    EXPECT_FALSE(ringShowsAt({600, 900 + 40 + 4 + 3}));
    key(KeyCode::Down);  // shows the ring where it was, without moving it
    EXPECT_EQ(ringed(), "b");
}

TEST_F(FocusRingTest, ArrowsGoToTheNearestTargetThatWayAndRowsReadFromTheTopLeft) {
    std::vector<FocusTarget> list = {at("low", {50, 100}), at("right", {700, 905}), at("left", {60, 880}),
                                     at("middle", {400, 500})};
    FocusRing::sortInReadingOrder(list);
    std::vector<std::string> order;
    for (const auto& t : list) order.push_back(t.name);
    EXPECT_EQ(order, (std::vector<std::string>{"left", "right", "middle", "low"}));

    targets = list;
    key(KeyCode::Tab);
    EXPECT_EQ(ringed(), "left");
    const std::pair<KeyCode, const char*> moves[] = {
        {KeyCode::Down, "low"},  // straight below, though "middle" is nearer
        {KeyCode::Down, "low"},  // nothing further down: it stays
        {KeyCode::Up, "left"},      {KeyCode::Right, "right"},
        {KeyCode::Right, "middle"},  // nothing right of it: on in reading order
        {KeyCode::Left, "left"},     // nothing in the narrow wedge: the nearest that way
        {KeyCode::Tab, "right"},    {KeyCode::Up, "right"},
        {KeyCode::Down, "middle"},
    };
    for (const auto& [k, expected] : moves) {
        key(k);
        EXPECT_EQ(ringed(), expected) << int(k);
    }
    targets.erase(targets.begin() + 2);  // "middle" goes (a page turned): the nearest is ringed
    key(KeyCode::Space);
    EXPECT_EQ(ringed(), "right");
    EXPECT_NEAR(touches.back().at.x, 700, 1);
}

TEST_F(FocusRingTest, AScanStepsEveryIntervalAndAnyPressTapsTheRingedTarget) {
    engine->focus().setScanning(1.5, engine->time());
    EXPECT_EQ(ringed(), "a");  // shown from the start
    frontend->advance(1.4);
    EXPECT_EQ(ringed(), "a");
    frontend->advance(0.2);
    EXPECT_EQ(ringed(), "b");
    touch({100, 100});  // a mouse button is the switch: it taps the ringed target, not under itself
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_NEAR(touches[0].at.x, 600, 1);
    frontend->advance(1.4);  // the press starts the rest again
    EXPECT_EQ(ringed(), "b");
    frontend->advance(0.2);
    EXPECT_EQ(ringed(), "c");
    key(KeyCode::Space);
    EXPECT_NEAR(touches.back().at.y, 100, 1);
    targets = {at("d", {300, 300}), at("e", {500, 300})};  // what a tap brought: scanned from its first
    EXPECT_EQ(ringed(), "d");
}

TEST_F(FocusRingTest, PlacesThatComeWithAPickedToolTakeTheRingOnceAndTheScanGoesOverThemFirst) {
    key(KeyCode::Tab);
    key(KeyCode::Tab);
    ASSERT_EQ(ringed(), "b");
    FocusTarget face = at("face", {400, 500});
    face.place = true;
    targets.insert(targets.begin() + 2, face);  // b was a tool, and is picked: where it goes comes
    frames(1);
    EXPECT_EQ(ringed(), "face");
    key(KeyCode::Tab);  // the keys may still leave the places, for another tool
    EXPECT_EQ(ringed(), "c");
    frames(5);
    EXPECT_EQ(ringed(), "c");
    targets.erase(targets.begin() + 2);  // put back
    frames(1);
    targets.insert(targets.begin() + 2, face);  // picked again
    frames(1);
    EXPECT_EQ(ringed(), "face");

    engine->focus().setScanning(1.5, engine->time());
    frontend->advance(1.6);
    EXPECT_EQ(ringed(), "c") << "the scan goes on from the place in reading order";
}
