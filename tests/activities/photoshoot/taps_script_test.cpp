// SPDX-License-Identifier: GPL-3.0-or-later
// The photo shoot played to its saved photo by taps alone, through the real program.
#include "activities/taps_script.h"

TEST(PhotoShootTapsScript, APhotoBeforeTheSecondBackdropIsTakenShownAndKeptByTapsAlone) {
    TempFolder temp;
    playTapsScript(temp, __FILE__, "photo_by_taps.script", "PhotoShoot_View");
    const TapsRun run = readDump(temp, "photo_by_taps.json");
    EXPECT_EQ(run.state["scene"], "PhotoShoot_View");
    EXPECT_EQ(run.nodes.at("bgChangeButton")["opacity"], 254);
    EXPECT_EQ(run.nodes.at("photoBackgrounds[2]")["scale_x"], 1.0);
    EXPECT_EQ(run.played("Camera_sound.mp3"), 1);
    ASSERT_EQ(run.state["host_calls"].size(), 1u);
    EXPECT_TRUE(run.state["host_calls"][0]["result"]["saved"].get<bool>());
    EXPECT_EQ(run.nodes.at("closeButton")["scale_x"], 1.0);  // the photo is shown in its frame

    const TapsRun closed = readDump(temp, "photo_closed_by_taps.json");
    EXPECT_EQ(closed.nodes.at("closeButton")["scale_x"], 0.0);
}
