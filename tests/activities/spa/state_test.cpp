// SPDX-License-Identifier: GPL-3.0-or-later
// The spa's state and its pictures tell the same story at every step of every way through it:
// what the care steps decide by is what the player sees.
#include "activities/stepped_script.h"
#include "spa_fixture.h"

namespace {
using Stage = Spa_View::MaskStage;

// What a mask at its stage looks like.
bool shows(const engine::Sprite& mask, Stage stage) {
    const int o = mask.opacity();
    switch (stage) {
        case Stage::Bare: return o == 0 && !mask.visible();
        case Stage::Painting: return o == 255 && mask.visible();
        case Stage::Painted: return o == 254 && mask.visible();
        case Stage::Rinsing: return o > 0 && o < 254 && mask.visible();
    }
    return false;
}
}  // namespace

class SpaStateTest : public SpaTest, public testing::WithParamInterface<const char*> {
protected:
    void expectStateShown(const std::string& where) {
        const Spa_View& v = spa();
        const Spa_View::State& s = v.state;
        EXPECT_EQ(s.lathered, v.soapBar->opacity() == 150) << where;
        EXPECT_EQ(s.lathered, v.showerIcons[0]->opacity() == 255) << where;
        const engine::Sprite* masks[] = {v.orangeMask, v.greenMask, v.purpleMask};
        for (size_t m = 0; m < 3; ++m) EXPECT_TRUE(shows(*masks[m], s.masks[m])) << where << ", mask " << m + 1;
        for (size_t k = 0; k < s.pointsCovered.size(); ++k)
            ASSERT_EQ(s.pointsCovered[k], v.hiddenPointMarks[k]->opacity() == 150) << where << ", point " << k + 1;
        for (size_t k = 0; k < s.pimplesGone.size(); ++k)
            EXPECT_EQ(s.pimplesGone[k], v.pimples[k]->scaleX() == 0) << where << ", pimple " << k + 1;
        for (size_t k = 0; k < s.browPlucked.size(); ++k) {
            const engine::Sprite* hair = k < 4 ? v.leftBrowHairs[k] : v.rightBrowHairs[k - 4];
            EXPECT_EQ(s.browPlucked[k], hair->opacity() == 250) << where << ", hair " << k + 1;
        }
        const engine::Sprite* slices[] = {v.leftEyeLemon, v.rightEyeLemon};
        const engine::Sprite* pouches[] = {v.leftEyePouch, v.rightEyePouch};
        for (size_t eye = 0; eye < 2; ++eye) {
            EXPECT_EQ(s.slicesOn[eye], slices[eye]->scaleX() != 0) << where << ", slice " << eye + 1;
            EXPECT_EQ(s.pouchesOn[eye], pouches[eye]->scaleX() != 0) << where << ", pouch " << eye + 1;
        }
        EXPECT_EQ(s.noseStripOn, v.noseStripOnFace->scaleX() != 0) << where;
    }
};

// Every step, its rinses and its timed endings (the slices leave 1.6 s after the shower, the
// pouches and the nose strip after 0.5 s), by taps, keys and drags.
TEST_P(SpaStateTest, AgreesWithThePicturesThroughAScript) {
    playStepping(*game, __FILE__, GetParam(), [this](const std::string& where) { expectStateShown(where); });
    EXPECT_TRUE(spa().state.powderDone || std::string(GetParam()) == "full_wash.script");
}

INSTANTIATE_TEST_SUITE_P(Spa, SpaStateTest,
                         testing::Values("spa_by_taps.script", "spa_by_keys.script", "full_wash.script"));
