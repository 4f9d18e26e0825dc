// SPDX-License-Identifier: GPL-3.0-or-later
// The standing girl: body, default clothes, the face in the makeup of the last makeup visit,
// and every garment waiting as a hidden layer.
#include "activities/dressup/dress_up_view.h"
#include "game/globals.h"
#include "game/look_state.h"
#include "screens/blink.h"

namespace {
using L = StandingFigure::Layer;
// Bottom to top: the dress and the leggings under the default clothes, the other garments over
// the face.
constexpr std::array<L, StandingFigure::kLayers> kOrder = {{
    L::Body,        L::Dresses,   L::Lengis,         L::DefaultBottom, L::Bottoms,  L::DefaultTop,
    L::Tops,        L::EyeWhite,  L::DefaultEyeBall, L::Eyeballs,      L::Face,     L::Blushes,
    L::EyeShadows,  L::EyeLine,   L::DefaultEyeLash, L::EyeLashes,     L::EyeClose, L::EyeBrow,
    L::DefaultLips, L::Lips,      L::DefaultHair,    L::Hairs,         L::EarRings, L::Necklaces,
    L::Gloves,      L::Bracelets, L::Shoes,          L::HeadWear,      L::Masks,
}};

// A design point scaled to the window, y dropped by the tall layout.
engine::Vec2 figurePoint(engine::Vec2 design) { return {design.x * fx(), design.y * fy() - I5_Height}; }
}  // namespace

void DressUpView::CreateCharacter_Maintain_Makeup() {
    figure.build(*this, kOrder, figurePoint);
    eyeHome = figure.defaultEyeBall->position();
    eyes = EyeTracker(figure.eyeballs(), eyeHome, StandingFigure::kEyeFactor);
    // The garments were just reset: what shows is the makeup, anything undecided plain.
    figure.wear(lookCategories);
    startBlinking(*figure.eyeClose);
}
