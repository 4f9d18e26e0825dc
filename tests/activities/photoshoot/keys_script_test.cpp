// SPDX-License-Identifier: GPL-3.0-or-later
// The photo shoot played to its saved and closed photo by keys alone and by one switch alone,
// through the real program.
#include "activities/keys_script.h"

namespace {
void expectPhotoTakenShownAndClosed(const TempFolder& temp, const char* script, PlayedBy by, const char* taken,
                                    const char* closed) {
    playKeysScript(temp, __FILE__, script, "PhotoShoot_View", by);
    const TapsRun run = readDump(temp, taken);
    EXPECT_EQ(run.state["scene"], "PhotoShoot_View");
    EXPECT_EQ(run.nodes.at("photoBackgrounds[2]")["scale_x"], 1.0);
    EXPECT_EQ(run.played("Camera_sound.mp3"), 1);
    ASSERT_EQ(run.state["host_calls"].size(), 1u);
    EXPECT_TRUE(run.state["host_calls"][0]["result"]["saved"].get<bool>());
    EXPECT_EQ(run.nodes.at("closeButton")["scale_x"], 1.0);  // the photo is shown in its frame
    EXPECT_EQ(run.state["focus"]["name"], "closeButton");

    const TapsRun after = readDump(temp, closed);
    EXPECT_EQ(after.nodes.at("closeButton")["scale_x"], 0.0);
    EXPECT_EQ(after.state["scene"], "PhotoShoot_View");  // closed, not left by the menu button
}
}  // namespace

TEST(PhotoShootKeysScript, APhotoIsTakenShownAndClosedByKeysAlone) {
    TempFolder temp;
    expectPhotoTakenShownAndClosed(temp, "photo_by_keys.script", PlayedBy::Keys, "photo_by_keys.json",
                                   "photo_closed_by_keys.json");
}

TEST(PhotoShootKeysScript, APhotoIsTakenShownAndClosedByOneSwitchAlone) {
    TempFolder temp;
    expectPhotoTakenShownAndClosed(temp, "photo_by_switch.script", PlayedBy::Switch, "photo_by_switch.json",
                                   "photo_closed_by_switch.json");
}
