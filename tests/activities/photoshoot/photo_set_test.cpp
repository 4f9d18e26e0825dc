// SPDX-License-Identifier: GPL-3.0-or-later
// The photo set: what opens, the backdrop chooser and the eyes that follow the finger.
#include "photo_shoot_test.h"

namespace {
// Names come back in child order, so comparing the result checks the order of siblings sharing a
// z-order as well as their presence.
std::vector<std::string> namesAtZ(engine::Node* layer, int z) {
    std::vector<std::string> names;
    for (const auto& c : layer->children())
        if (c->zOrder() == z) names.push_back(c->name());
    return names;
}
}  // namespace

TEST_F(PhotoShootTest, OpensWithItsSetInOrderAndTheButtonsSlidingIn) {
    // Started directly and not through open(), which returns only after 2.05 s, when the buttons
    // have already slid in.
    start("PhotoShoot_View");
    engine::Node* layer = game->screen();
    const auto z0 = namesAtZ(layer, 0);
    const std::vector<std::string> set = {"background",
                                          "photoBackgrounds[1]",
                                          "photoBackgrounds[2]",
                                          "photoBackgrounds[3]",
                                          "photoBackgrounds[4]",
                                          "photoBackgrounds[5]",
                                          "photoBackgrounds[6]",
                                          "photoBackgrounds[7]",
                                          "bgChangeButton",
                                          "cameraMenu",
                                          "girlBody"};
    // Must be an ASSERT: the next line builds a range of set.size() names from z0, which would run
    // past the end if there were fewer.
    ASSERT_GE(z0.size(), set.size());
    // Only the leading names are compared. The rest of the figure's layers follow girlBody at the
    // same z-order.
    EXPECT_EQ(std::vector<std::string>(z0.begin(), z0.begin() + long(set.size())), set);
    EXPECT_EQ(namesAtZ(layer, 4900), std::vector<std::string>{"frameBackSprite"});
    EXPECT_EQ(namesAtZ(layer, 5000), (std::vector<std::string>{"menuButtonMenu", "frameSprite"}));
    EXPECT_EQ(namesAtZ(layer, 5100), std::vector<std::string>{"closeMenu"});
    for (int n = 1; n <= 7; ++n) {
        auto* b = dynamic_cast<engine::Sprite*>(node("photoBackgrounds[" + std::to_string(n) + "]"));
        EXPECT_EQ(b->picture(), "PS_BG_0" + std::to_string(n) + ".png");
        EXPECT_EQ(b->position(), (engine::Vec2{384, 512}));
    }
    EXPECT_EQ(shownBackdrop(), 0);
    EXPECT_EQ(node("closeButton")->scaleX(), 0.0f);
    EXPECT_EQ(node("closeMenu")->position(), (engine::Vec2{662, 941}));
    EXPECT_EQ(node("frameSprite")->position(), kParked);
    EXPECT_EQ(node("frameBackSprite")->position(), kParked);
    EXPECT_EQ(node("frameBackSprite")->scaleX(), 1.5f);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("frameSprite"))->picture(), "PS_Frame copy.png");

    // Both buttons wait at the left, then ease in: the background button by 1.8 s, the camera by 1.9 s.
    waitUntil(0.98);
    EXPECT_EQ(node("bgChangeButton")->position(), (engine::Vec2{-200, 166}));
    EXPECT_EQ(node("cameraMenu")->position(), (engine::Vec2{-200, 166}));
    waitUntil(1.81);
    EXPECT_EQ(node("bgChangeButton")->position(), (engine::Vec2{82, 96}));
    // At 1.81 s the background button has arrived but the camera must still be moving, which pins
    // the 0.1 s between their arrivals.
    EXPECT_NE(node("cameraMenu")->position(), (engine::Vec2{689, 96}));
    waitUntil(1.91);
    EXPECT_EQ(node("cameraMenu")->position(), (engine::Vec2{689, 96}));
    // Input stays off even after both buttons have arrived, and comes on between 1.91 s and 2.01
    // s.
    EXPECT_FALSE(inputOn());
    waitUntil(2.01);
    EXPECT_TRUE(inputOn());

    int greetings = 0;
    for (const auto& s : records("sounds"))
        if (s["file"] == "Let'sdoaphotosession.mp3") {
            ++greetings;
            // The sound may start up to one 60 Hz frame away from 0.5 s.
            EXPECT_NEAR(s["time"].get<double>(), 0.5, 1.0 / 60);
        }
    // The count also catches a greeting that never played, for which the loop above would check
    // nothing.
    EXPECT_EQ(greetings, 1);
}

TEST_F(PhotoShootTest, TheBackdropButtonStepsThroughAllEightAndLocksForHalfASecond) {
    open();
    for (int touch = 1; touch <= 8; ++touch) {
        SCOPED_TRACE(touch);
        tapBackdropButton();
        EXPECT_FALSE(inputOn());
        EXPECT_EQ(plays("Pick button.mp3"), touch);
        // The eighth touch wraps round: touches 1 to 7 show backdrops 1 to 7, and 8 % 8 gives 0,
        // the default.
        EXPECT_EQ(shownBackdrop(), touch % 8);
        // The opacity goes with the backdrop: 254 while a numbered one shows, 255 once the eighth
        // touch is back at the default.
        EXPECT_EQ(node("bgChangeButton")->opacity(), touch == 8 ? 255 : 254);
        if (touch == 1) {
            tapBackdropButton();  // within 0.5 s: not delivered
            EXPECT_EQ(plays("Pick button.mp3"), 1);
            EXPECT_EQ(shownBackdrop(), 1);
            EXPECT_LT(node("bgChangeButton")->scaleX(), 1.0f) << "pressed";
        }
        // Waits out the 0.5 s lock. With a shorter wait the next pass's tap would not be delivered
        // and the counts would fall behind `touch`.
        game->wait(0.55);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(node("bgChangeButton")->scaleX(), 1.0f);
    }
    // A touch elsewhere changes nothing.
    tapLayer({384, 600});
    EXPECT_EQ(shownBackdrop(), 0);
    EXPECT_EQ(plays("Pick button.mp3"), 8);
    EXPECT_TRUE(inputOn());
}

TEST_F(PhotoShootTest, EyesFollowAMovingFingerOnlyAndGlideHomeOnLift) {
    open();
    engine::Node* eyes = node("defaultEyeBall");
    const engine::Vec2 home{318, 770};
    ASSERT_EQ(eyes->position(), home);
    const engine::Vec2 corner = onScreen({0, 1024});
    game->down(corner.x, corner.y);
    EXPECT_EQ(eyes->position(), home) << "a touch beginning leaves the eyes alone";
    game->move(corner.x, corner.y);
    // The eyes shift by 0.007 of the finger's distance from {384, 522}. For the corner {0, 1024}
    // that is -384 * 0.007 = -2.688 across and 502 * 0.007 = 3.514 up.
    EXPECT_NEAR(eyes->position().x, home.x - 2.688f, 1e-3);
    EXPECT_NEAR(eyes->position().y, home.y + 3.514f, 1e-3);
    game->up(corner.x, corner.y);
    // The lift is logged in the set's own coordinates, not the screen's, with x padded to three
    // places.
    EXPECT_EQ(logLines().back(), "Vec2(POSX*  0,POSY*1024)");
    game->wait(0.2);
    EXPECT_EQ(eyes->position(), home);
}

TEST_F(PhotoShootTest, AWornEyeballItemIsTheOneThatFollows) {
    open([] {
        resetMakeup();
        chooseLook(EyeBall_Array, kMakeupPlainSlot, 4);
    });
    engine::Node* worn = node("useLayers.EyeBall[4]");
    // 100 to the right of the point the eyes measure from and level with it, so the shift is 100 *
    // 0.007 = 0.7 across and nothing up or down.
    const engine::Vec2 at = onScreen({384 + 100, 522});
    game->down(at.x, at.y);
    game->move(at.x, at.y);
    EXPECT_NEAR(worn->position().x, 318 + 0.7f, 1e-3);
    // The default eyeball must stay at home while an item is worn; only the worn one moves.
    EXPECT_EQ(node("defaultEyeBall")->position(), (engine::Vec2{318, 770}));
    game->up(at.x, at.y);
}
