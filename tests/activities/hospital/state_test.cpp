// SPDX-License-Identifier: GPL-3.0-or-later
// The hospital's state and its pictures tell the same story at every step of every way through
// it: what the treatment decides by is what the player sees.
#include <span>

#include "activities/stepped_script.h"
#include "hospital_fixture.h"

namespace {
using Laying = Hospital_View::Laying;

// The laid layers stand whole, the next grows while the laying says so, the rest wait unrolled.
void expectLaid(const Laying& laying, std::span<engine::Sprite* const> layers, const std::string& where) {
    for (int i = 0; i < laying.count; ++i) {
        const float x = layers[size_t(i)]->scaleX();
        if (i < laying.laid)
            EXPECT_EQ(x, 1) << where << ", layer " << i + 1;
        else if (i == laying.laid && laying.growing)
            EXPECT_TRUE(x > 0 && x < 1) << where << ", layer " << i + 1 << " at " << x;
        else
            EXPECT_EQ(x, 0) << where << ", layer " << i + 1;
    }
}
}  // namespace

class HospitalStateTest : public HospitalTest, public testing::WithParamInterface<const char*> {
protected:
    void expectStateShown(const std::string& where) {
        Hospital_View& v = view();
        const Hospital_View::State& s = v.state;
        EXPECT_EQ(s.rubBegun[0], v.iceInjuries[0]->opacity() != 255) << where;
        EXPECT_EQ(s.rubBegun[1], v.dirt->opacity() != 255) << where;
        EXPECT_EQ(s.rubBegun[2], v.antisepticInjuries[0]->opacity() != 255) << where;
        expectLaid(s.creams, v.appliedCreams, where + ", creams");
        expectLaid(s.pads, v.legCottonPads, where + ", pads");
        expectLaid(s.wraps, v.bandageWraps, where + ", wraps");
        // The finished cast shows its last layer in place of the fourth.
        if (v.plasterLayers[4]->scaleX() == 0) expectLaid(s.plaster, v.plasterLayers, where + ", plaster");
        EXPECT_EQ(s.bandageRollOut, v.bandageRoll->scaleX() != 0) << where;
        EXPECT_EQ(s.plasterRollerOut, v.plasterRoller->scaleX() != 0) << where;
        using Popup = Hospital_View::Popup;
        EXPECT_EQ(s.xray == Popup::Closed, v.xrayPopup->scaleX() == 0) << where;
        // The shrink's first frame may still round to the whole size.
        EXPECT_TRUE(s.xray != Popup::Open || (v.xrayPopup->scaleX() == 1 && v.xrayPopup->scaleY() == 1)) << where;
        for (size_t k = 0; k < s.piecesPlaced.size(); ++k)
            EXPECT_EQ(s.piecesPlaced[k], v.xrayPieces[k]->opacity() == 254) << where << ", piece " << k + 1;
    }
};

// All nine steps with their timed endings (the cream growing for 1.5 s, the popup opening and
// closing, the roller put away 0.6 s after the cast), by taps, keys and drags.
TEST_P(HospitalStateTest, AgreesWithThePicturesThroughAScript) {
    playStepping(*game, __FILE__, GetParam(), [this](const std::string& where) { expectStateShown(where); });
    EXPECT_EQ(view().state.plaster.laid, 4);
    EXPECT_FALSE(view().state.plasterRollerOut);
}

INSTANTIATE_TEST_SUITE_P(Hospital, HospitalStateTest,
                         testing::Values("treat_by_taps.script", "treat_by_keys.script", "treat_the_leg.script"));
