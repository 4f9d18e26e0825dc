// SPDX-License-Identifier: GPL-3.0-or-later
// The girl of the photo shoot, rebuilt from the whole look state: every item of every category
// exists as a hidden layer, and one layer per decided category is shown.
#include "activities/photoshoot/photo_shoot_view.h"
#include "game/globals.h"
#include "game/look_state.h"
#include "screens/blink.h"

namespace {
using L = StandingFigure::Layer;
// Bottom to top. The garments come after all the makeup, unlike in dress-up, so they stack over
// the hair.
constexpr std::array<L, StandingFigure::kLayers> kOrder = {{
    L::Body,     L::DefaultBottom, L::DefaultTop,  L::EyeWhite, L::DefaultEyeBall, L::Eyeballs,
    L::Face,     L::Blushes,       L::EyeShadows,  L::EyeLine,  L::DefaultEyeLash, L::EyeLashes,
    L::EyeClose, L::EyeBrow,       L::DefaultLips, L::Lips,     L::DefaultHair,    L::Hairs,
    L::EarRings, L::Necklaces,     L::Dresses,     L::Lengis,   L::Bottoms,        L::Tops,
    L::Gloves,   L::Bracelets,     L::Shoes,       L::HeadWear, L::Masks,
}};

// A design point with the tall layout's I5_Height taken off the y.
engine::Vec2 tall(engine::Vec2 design) { return {design.x, design.y - float(I5_Height)}; }
}  // namespace

void PhotoShoot_View::CreateCharacter_Maintain_Makeup_Dressup() {
    figure.build(*this, kOrder, tall);
    figure.wear(lookCategories);
    eyeHome = figure.defaultEyeBall->position();
    eyes_ = EyeTracker(figure.eyeballs(), eyeHome, StandingFigure::kEyeFactor);
    startBlinking(*figure.eyeClose);
}
