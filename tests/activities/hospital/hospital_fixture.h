// SPDX-License-Identifier: GPL-3.0-or-later
// The hospital played through touches, with each treatment step as one helper.
#pragma once

#include <cmath>

#include "activities/hospital/hospital_view.h"
#include "support.h"

class HospitalTest : public GameTest {
protected:
    using Vec2 = engine::Vec2;

    void SetUp() override { enter(); }
    void enter() {
        start("Hospital_View");
        waitUntil(2.1);  // input comes on at 2.0 s
    }
    Hospital_View& view() { return *dynamic_cast<Hospital_View*>(game->screen()); }
    engine::Node& node(const std::string& name) {
        engine::Node* n = game->find(name);
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    int opacity(const std::string& name) { return node(name).opacity(); }
    bool full(const std::string& name) { return node(name).scaleX() == 1 && node(name).scaleY() == 1; }
    // Within a hundredth of a point: glides end on their end point up to float rounding.
    bool near(const std::string& name, Vec2 p) {
        const Vec2 at = node(name).position();
        return std::abs(at.x - p.x) < 0.01f && std::abs(at.y - p.y) < 0.01f;
    }

    // Touches at points of the screen layer's own space.
    void press(Vec2 p) {
        const Vec2 s = onScreen(p);
        game->down(s.x, s.y);
    }
    void slide(Vec2 p) {
        const Vec2 s = onScreen(p);
        game->move(s.x, s.y);
    }
    void lift(Vec2 p) {
        const Vec2 s = onScreen(p);
        game->up(s.x, s.y);
    }
    // n moves that keep the finger at p, a hair to either side so each is a real move.
    void rubAt(Vec2 p, int moves) {
        for (int i = 0; i < moves; ++i) slide({p.x + float(i % 2), p.y});
    }
    // Drags a tool from where it is picked to where the finger puts it down, and lifts.
    void carry(Vec2 from, Vec2 to) {
        press(from);
        slide(to);
        lift(to);
    }

    // The rubbing tools sit 40 points below the probe: to work on a spot the finger is there.
    static Vec2 rubFinger(Vec2 spot) { return {spot.x, spot.y - 40}; }

    // Where the strip's tools are picked (the tall layout lowers the strip by 70).
    static constexpr Vec2 kIceTray{141, 67}, kCotton{399, 112}, kAntiseptic{643, 93}, kInjectionPanel{91, 65},
        kCreamPanel{290, 78}, kPad{438, 82}, kBandagePanel{675, 82}, kXrayPanel{257, 135}, kPlasterPanel{572, 127};
    // Each of these finger points puts the probe on two injuries at once.
    static constexpr Vec2 kIcePairs[2] = {{228, 791}, {130, 700}};
    static constexpr Vec2 kDirt{257, 531};
    static constexpr Vec2 kAntisepticPairs[2] = {{234, 535}, {300, 460}};
    static constexpr Vec2 kInjectionSite{412, 875};  // the probe on A1
    static constexpr Vec2 kPlacedInjection{523, 932};
    static constexpr Vec2 kCreamSpots[3] = {{306, 406}, {409, 529}, {425, 393}};  // A2-A4
    static constexpr Vec2 kPadSpots[3] = {{226, 441}, {329, 564}, {345, 428}};
    static constexpr Vec2 kRollTaps[4] = {{138, 550}, {155, 526}, {176, 469}, {186, 442}};
    static constexpr Vec2 kPieceTray[4] = {{205, 223}, {312, 223}, {434, 220}, {570, 220}};
    static constexpr Vec2 kPieceSites[4] = {{153, 706}, {252, 782}, {264, 687}, {282, 596}};  // A5-A8
    static constexpr Vec2 kRollerTaps[4] = {{399, 896}, {411, 822}, {411, 761}, {406, 813}};

    void rubIce() {
        press(kIceTray);
        for (Vec2 p : kIcePairs) rubAt(p, 70);
        lift(kIcePairs[1]);
    }
    void rubDirt() {
        press(kCotton);
        rubAt(kDirt, 206);
        lift(kDirt);
    }
    void rubAntiseptic() {
        press(kAntiseptic);
        for (Vec2 p : kAntisepticPairs) rubAt(p, 70);
        lift(kAntisepticPairs[1]);
        game->wait(1.2);  // the next row pops in at 0.8 s, over 0.3 s
    }
    void giveInjection() {
        carry(kInjectionPanel, kInjectionSite);
        tapLayer(kPlacedInjection);
        tapLayer(kPlacedInjection);
        game->wait(0.3);
    }
    void dabCream() {
        for (Vec2 spot : kCreamSpots) {
            carry(kCreamPanel, spot);
            game->wait(1.6);  // each cream grows for 1.5 s
        }
    }
    void padSpots() {
        for (Vec2 spot : kPadSpots) {
            carry(kPad, spot);
            game->wait(0.6);  // pad 1 glides home
        }
    }
    void bandage() {
        tapLayer(kBandagePanel);
        for (Vec2 tap : kRollTaps) {
            tapLayer(tap);
            game->wait(0.65);
        }
        game->wait(0.6);
    }
    void openXray() {
        tapLayer(kXrayPanel);
        game->wait(1.7);  // the popup opens, then the pieces pop up on the tray
    }
    void xray() {
        openXray();
        for (size_t i = 0; i < 4; ++i) carry(kPieceTray[i], kPieceSites[i]);
        game->wait(0.9);  // the popup closes
    }
    void plaster() {
        tapLayer(kPlasterPanel);
        for (Vec2 tap : kRollerTaps) {
            tapLayer(tap);
            game->wait(0.65);
        }
        game->wait(0.5);
    }
    // Treats the leg through the first `steps` steps.
    void treatThrough(int steps) {
        using Step = void (*)(HospitalTest&);
        const Step order[] = {
            [](HospitalTest& t) { t.rubIce(); },        [](HospitalTest& t) { t.rubDirt(); },
            [](HospitalTest& t) { t.rubAntiseptic(); }, [](HospitalTest& t) { t.giveInjection(); },
            [](HospitalTest& t) { t.dabCream(); },      [](HospitalTest& t) { t.padSpots(); },
            [](HospitalTest& t) { t.bandage(); },       [](HospitalTest& t) { t.xray(); },
            [](HospitalTest& t) { t.plaster(); },
        };
        for (int i = 0; i < steps; ++i) order[i](*this);
    }
};
