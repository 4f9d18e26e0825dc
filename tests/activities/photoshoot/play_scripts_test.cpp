// SPDX-License-Identifier: GPL-3.0-or-later
// The photo shoot played to its saved and closed photo by taps alone, by keys alone and by one
// switch alone, through the real program.
#include "activities/play_script.h"

namespace {
// The script dumps the photo once taken and again once closed.
struct PhotoRun : ScriptRun {
    const char* closed;
};
void PrintTo(const PhotoRun& run, std::ostream* os) { *os << run.script; }

void expectPhotoTakenAndShown(const DumpedState& run) {
    EXPECT_EQ(run.state["scene"], "PhotoShoot_View");
    EXPECT_EQ(run.nodes.at("photoBackgrounds[2]")["scale_x"], 1.0);
    EXPECT_EQ(run.played("Camera_sound.mp3"), 1);
    ASSERT_EQ(run.state["host_calls"].size(), 1u);
    EXPECT_TRUE(run.state["host_calls"][0]["result"]["saved"].get<bool>());
    EXPECT_EQ(run.nodes.at("closeButton")["scale_x"], 1.0);  // the photo is shown in its frame
}

void expectPhotoClosed(const DumpedState& after) {
    EXPECT_EQ(after.nodes.at("closeButton")["scale_x"], 0.0);
    EXPECT_EQ(after.state["scene"], "PhotoShoot_View");  // closed, not left by the menu button
}

class PhotoShootPlayScript : public testing::TestWithParam<PhotoRun> {};

const PhotoRun kRuns[] = {
    {{"photo_by_taps.script", PlayedBy::Taps, "photo_by_taps.json"}, "photo_closed_by_taps.json"},
    {{"photo_by_keys.script", PlayedBy::Keys, "photo_by_keys.json"}, "photo_closed_by_keys.json"},
    {{"photo_by_switch.script", PlayedBy::Switch, "photo_by_switch.json"}, "photo_closed_by_switch.json"},
};
}  // namespace

TEST_P(PhotoShootPlayScript, TakesShowsKeepsAndClosesAPhoto) {
    TempFolder temp;
    const DumpedState run = playToTheEnd(temp, __FILE__, "PhotoShoot_View", GetParam());
    expectPhotoTakenAndShown(run);
    if (GetParam().by == PlayedBy::Taps) {
        EXPECT_EQ(run.nodes.at("bgChangeButton")["opacity"], 254);  // taken before the second backdrop
    } else {
        EXPECT_EQ(run.state["focus"]["name"], "closeButton");
    }
    expectPhotoClosed(readDump(temp, GetParam().closed));
}

INSTANTIATE_TEST_SUITE_P(PhotoShoot, PhotoShootPlayScript, testing::ValuesIn(kRuns), playedByName<PhotoRun>);
