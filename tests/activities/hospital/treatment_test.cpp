// SPDX-License-Identifier: GPL-3.0-or-later
// The leg treated through its nine steps, and what leaving the hospital does.
#include "hospital_fixture.h"

namespace {
// Walks the leg through the nine steps and checks the pictures, sounds and state after each, then
// checks what a departure in the middle of a step leaves behind. The steps build on one another:
// finishing one dims its tool and enables the next, so the helpers must be called in order. The
// sound tests read the recorded events, which events() counts by kind and file, with an empty file
// name matching any file. They tie a loop to its stop through the sound id.
int events(const nlohmann::json& sounds, const char* event, const std::string& file = {}) {
    int n = 0;
    for (const auto& e : sounds)
        if (e["event"] == event && (file.empty() || e["file"] == file)) ++n;
    return n;
}
}  // namespace

TEST_F(HospitalTest, StartsWithTheIceTrayEnabledAndTheLaterToolsHidden) {
    EXPECT_EQ(opacity("iceTray"), 255);
    for (const char* dimmed : {"cottonTop", "cottonPanel", "cottonBottom", "antisepticPanel"})
        EXPECT_EQ(opacity(dimmed), 150) << dimmed;
    for (const char* hidden : {"injectionPanel", "creamPanel", "cottonPads[1]", "bandagePanel", "xrayPanel",
                               "plasterPanel", "xrayPopup", "handHints[2]", "handHints[3]", "handHints[4]"})
        EXPECT_EQ(node(hidden).scaleX(), 0) << hidden;
    EXPECT_FLOAT_EQ(node("handHints[1]").scaleX(), 0.8f);
    EXPECT_EQ(node("handHints[1]").numberOfRunningActions(), 1);  // blinking
    // These nodes are used for hit testing and not shown, yet they still need a real bounding box,
    // which is why their sizes are checked further down.
    for (const char* probe : {"collider", "hitAreas[1]", "hitAreas[8]"}) {
        EXPECT_FALSE(node(probe).visible()) << probe;
        EXPECT_EQ(node(probe).zOrder(), -5) << probe;
    }
    EXPECT_FLOAT_EQ(node("collider").boundingBox().size.width, 72);  // 40 x 40 at 1.8
    EXPECT_FLOAT_EQ(node("hitAreas[1]").boundingBox().size.width, 20);
    EXPECT_EQ(plays("Particle_Sound.mp3"), 0);
    EXPECT_EQ(records("sounds").size(), 0u);  // the hospital has no greeting
}

TEST_F(HospitalTest, TreatsTheLegThroughAllNineStepsInOrder) {
    rubIce();
    EXPECT_EQ(opacity("iceInjuries[4]"), 0);
    EXPECT_EQ(opacity("cottonBottom"), 255);
    EXPECT_EQ(opacity("iceTray"), 150);
    EXPECT_FLOAT_EQ(node("handHints[2]").scaleX(), 0.8f);
    // A finished hint is parked far off the screen rather than scaled to 0, so its position is
    // what tells that it is gone.
    EXPECT_EQ(node("handHints[1]").position().x, 1000000);

    rubDirt();
    EXPECT_EQ(opacity("dirt"), 0);
    EXPECT_EQ(opacity("antisepticPanel"), 255);
    EXPECT_EQ(opacity("cottonBottom"), 150);

    rubAntiseptic();
    EXPECT_EQ(opacity("antisepticInjuries[3]"), 0);
    EXPECT_EQ(node("iceTray").position().x, 100000);  // the first tools are put away
    EXPECT_EQ(node("antisepticPanel").position().x, 100000);
    for (const char* popped : {"injectionPanel", "creamPanel", "cottonPads[3]", "bandagePanel"})
        EXPECT_TRUE(full(popped)) << popped;
    EXPECT_EQ(opacity("injectionPanel"), 255);
    EXPECT_EQ(opacity("creamPanel"), 150);
    // The chime count is the running tally of finished steps. An exact number catches a step that
    // ends twice as well as one that never ends.
    EXPECT_EQ(plays("Particle_Sound.mp3"), 3);

    giveInjection();
    EXPECT_EQ(opacity("injectionInjuries[1]"), 0);
    EXPECT_EQ(node("injectionFull").scaleX(), 0);
    EXPECT_TRUE(full("injectionPanel"));
    EXPECT_EQ(opacity("injectionPanel"), 150);
    EXPECT_EQ(opacity("creamPanel"), 255);
    EXPECT_EQ(plays("injection suck.mp3"), 2);
    EXPECT_EQ(node("handHints[4]").position().x, 1000000);
    EXPECT_EQ(plays("Particle_Sound.mp3"), 4);

    dabCream();
    for (const char* cream : {"appliedCreams[1]", "appliedCreams[2]", "appliedCreams[3]"})
        EXPECT_TRUE(full(cream)) << cream;
    EXPECT_EQ(opacity("creamPanel"), 150);
    EXPECT_EQ(opacity("cottonPads[1]"), 255);
    EXPECT_EQ(plays("Cream Pour.mp3"), 3);

    padSpots();
    for (const char* pad : {"legCottonPads[1]", "legCottonPads[2]", "legCottonPads[3]"}) EXPECT_TRUE(full(pad)) << pad;
    EXPECT_EQ(opacity("cottonPads[1]"), 150);
    EXPECT_EQ(opacity("bandagePanel"), 255);
    EXPECT_TRUE(near("cottonPads[1]", {438, 82}));  // back on the strip, in sight
    EXPECT_TRUE(full("cottonPads[1]"));
    EXPECT_EQ(plays("Particle_Sound.mp3"), 6);

    bandage();
    EXPECT_EQ(plays("Bandage_apply.mp3"), 4);
    EXPECT_EQ(node("bandageRoll").scaleX(), 0);
    // Everything from the earlier steps is moved away together once the last wrap is on, creams
    // and pads on the leg included, which clears the view for the X-ray and the plaster.
    for (const char* parked : {"bandageWraps[4]", "appliedCreams[1]", "legCottonPads[2]", "creamInjuries[3]",
                               "injectionPanel", "bandagePanel", "cottonPads[1]"})
        EXPECT_EQ(node(parked).position(), (Vec2{100000, 100000})) << parked;
    EXPECT_TRUE(full("xrayPanel"));
    EXPECT_TRUE(full("plasterPanel"));
    EXPECT_EQ(opacity("plasterPanel"), 150);
    EXPECT_EQ(plays("Particle_Sound.mp3"), 7);

    xray();
    EXPECT_EQ(plays("pop up Window open.mp3"), 1);
    EXPECT_EQ(plays("pop up Window close.mp3"), 1);
    EXPECT_EQ(node("xrayPopup").scaleX(), 0);
    EXPECT_EQ(opacity("xrayPanel"), 150);
    EXPECT_EQ(opacity("plasterPanel"), 255);
    // The exact comparison holds because a placed piece snaps to its own place instead of staying
    // where the finger let go.
    EXPECT_EQ(node("xrayPieces[3]").position(), (Vec2{266, 716}));
    EXPECT_EQ(opacity("xrayPieces[3]"), 254);
    EXPECT_EQ(plays("Particle_Sound.mp3"), 8);

    plaster();
    for (const char* layer : {"plasterLayers[1]", "plasterLayers[2]", "plasterLayers[3]", "plasterLayers[5]"})
        EXPECT_TRUE(full(layer)) << layer;
    // The fourth layer goes back to scale 0 when the fifth takes its place, so a finished cast
    // shows layers 1, 2, 3 and 5.
    EXPECT_EQ(node("plasterLayers[4]").scaleX(), 0);
    EXPECT_EQ(node("plasterLayers[4]").scaleY(), 0);
    EXPECT_EQ(node("plasterRoller").scaleX(), 0);
    EXPECT_TRUE(full("plasterPanel"));
    EXPECT_EQ(opacity("plasterPanel"), 150);
    EXPECT_EQ(plays("Particle_Sound.mp3"), 9);
    int bursts = 0;  // one for each step, every one kept
    view().forEachInDrawOrder([&bursts](engine::Node& n) {
        auto* p = dynamic_cast<engine::ParticleSystem*>(&n);
        // The cast gives null for nodes that are not particle systems, so p is tested before its
        // definition is read. The resulting bool adds 0 or 1.
        bursts += p && p->definition() == "eventPartical1.plist";
    });
    EXPECT_EQ(bursts, 9);
    ASSERT_NE(view().sparkle, nullptr);
    EXPECT_EQ(view().sparkle->position(), (Vec2{225, 742}));
    EXPECT_EQ(view().sparkle->zOrder(), 2000);
    EXPECT_EQ(view().state.toolInHand, 0);
}

TEST_F(HospitalTest, ComingBackAfterLeavingMidStepShowsTheUntreatedLeg) {
    treatThrough(1);
    press(kCotton);
    // Twenty moves at 1 each bring the dirt from 255 to 235, a partial fade that would be visible
    // on return if the scene kept its old state.
    rubAt(kDirt, 20);
    lift(kDirt);
    game->back();
    game->wait(0.6);
    ASSERT_EQ(scene(), "Level_Screen");
    game->wait(2.0);
    game->tap(616, 788);  // the hospital's picture
    game->wait(1.6);
    ASSERT_EQ(scene(), "Hospital_View");
    EXPECT_EQ(opacity("iceInjuries[1]"), 255);
    EXPECT_EQ(opacity("dirt"), 255);
    EXPECT_EQ(opacity("iceTray"), 255);
    EXPECT_EQ(opacity("cottonBottom"), 150);
    EXPECT_FLOAT_EQ(node("handHints[1]").scaleX(), 0.8f);
    EXPECT_EQ(node("handHints[1]").numberOfRunningActions(), 1);
    EXPECT_EQ(view().state.toolInHand, 0);
}

// The back key switches input off mid-drag, so no touch end ever comes for that drag.
TEST_F(HospitalTest, LeavingDuringARubStopsTheRubLoop) {
    press(kIceTray);
    rubAt(kIcePairs[0], 5);
    const auto looped = records("sounds");
    // Asserted before the id is taken, since the next line relies on the loop being the latest
    // sound recorded.
    ASSERT_EQ(events(looped, "looped", "Mask Apply.mp3"), 1);
    const int id = looped.back()["id"];
    game->back();
    game->wait(0.6);
    ASSERT_EQ(scene(), "Level_Screen");
    int stops = 0;
    for (const auto& e : records("sounds")) stops += e["event"] == "stopped" && e["id"] == id;
    // Exactly one stop for this id: zero would leave the loop sounding on the level screen, and
    // two would mean that both the leaving and some other path stopped it.
    EXPECT_EQ(stops, 1);
}

TEST_F(HospitalTest, EachDragStartsOneRubLoopAndItsLiftStopsIt) {
    for (int drag = 1; drag <= 2; ++drag) {
        press(kIceTray);
        rubAt(kIcePairs[1], 10);
        const auto sounds = records("sounds");
        // The count equals the number of drags so far, so the ten moves within a drag do not start
        // further loops.
        EXPECT_EQ(events(sounds, "looped", "Mask Apply.mp3"), drag);
        EXPECT_TRUE(view().rubSoundPlaying);
        // The id is copied while the loop is running, so the stop recorded after the lift can be
        // matched to this very loop and not just to any sound.
        const int id = view().rubSoundId;
        lift(kIcePairs[1]);
        EXPECT_FALSE(view().rubSoundPlaying);
        EXPECT_EQ(records("sounds").back()["event"], "stopped");
        EXPECT_EQ(records("sounds").back()["id"], id);
        game->wait(0.6);
    }
}
