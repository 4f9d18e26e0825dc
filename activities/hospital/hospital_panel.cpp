// SPDX-License-Identifier: GPL-3.0-or-later
// The tool strip along the bottom and the X-ray popup with its four-piece puzzle.
#include "activities/hospital/hospital_view.h"
#include "game/globals.h"

using engine::Vec2;

void Hospital_View::CreateMainPanel() {
    const float low = -float(I5_Height);  // the strip sits lower on the tall layout
    const auto strip = [low](float x, float y) { return Vec2{x, y + low}; };
    using S = StartScale;
    const SpriteRow tools[] = {
        {"mainPanel", "HV_Main_Panel.png", {strip(385, 21)}, S::Layout, 50, {&mainPanel, 1}, false},
        {"iceTray", "HV_Ice_Tray.png", {strip(141, 137)}, S::Layout, 50, {&iceTray, 1}, false},
        {"iceCubes",
         "HV_Ice_0",
         {strip(110, 161), strip(179, 162), strip(130, 138), strip(189, 137)},
         S::One,
         100,
         iceCubes},
        {"iceInHand", "HV_Ice_Use.png", {strip(399, 182)}, S::Zero, 100, {&iceInHand, 1}, false},
        {"cottonTop", "HV_Cotton_top.png", {strip(399, 182)}, S::Layout, 50, {&cottonTop, 1}, false},
        {"cottonPanel", "HV_Cotton_Panel.png", {strip(399, 182)}, S::Layout, 50, {&cottonPanel, 1}, false},
        {"cottonBottom", "HV_Cotton_bottom.png", {strip(399, 182)}, S::Layout, 50, {&cottonBottom, 1}, false},
        {"cottonInHand", "HV_Cotton_Use.png", {strip(399, 182)}, S::Zero, 100, {&cottonInHand, 1}, false},
        {"antisepticPanel", "HV_Antiseptic_Panel.png", {strip(643, 163)}, S::Layout, 50, {&antisepticPanel, 1}, false},
        {"antisepticInHand", "HV_Antiseptic_Use.png", {strip(643, 163)}, S::Zero, 100, {&antisepticInHand, 1}, false},
        {"injectionPanel", "HV_Injection_Panel.png", {strip(91, 135)}, S::Zero, 50, {&injectionPanel, 1}, false},
        {"injectionInHand", "HV_Injection_Use.png", {strip(91, 135)}, S::Zero, 100, {&injectionInHand, 1}, false},
        {"injectionHalf", "HV_Injection_Half.png", {{523, 932}}, S::Zero, 100, {&injectionHalf, 1}, false},
        {"injectionFull", "HV_Injection_Full.png", {{523, 932}}, S::Zero, 100, {&injectionFull, 1}, false},
        {"creamPanel", "HV_Cream_Panel.png", {strip(290, 148)}, S::Zero, 50, {&creamPanel, 1}, false},
        {"creamInHand", "HV_Cream_Use.png", {strip(290, 148)}, S::Zero, 100, {&creamInHand, 1}, false},
        {"cottonPads",
         "HV_Cream_Cotton_array_0",
         {strip(438, 152), strip(519, 149), strip(476, 130)},
         S::Zero,
         100,
         cottonPads},
        {"bandagePanel", "HV_Bandage_Panel.png", {strip(675, 152)}, S::Zero, 50, {&bandagePanel, 1}, false},
        {"bandageRoll", "HV_Use_Bandage.png", {{138, 550}}, S::Zero, 1000, {&bandageRoll, 1}, false},
        // Wraps grow from their left edge, plaster layers from their right edge.
        {"bandageWraps", "HV_Applied_Bandage_0", {{112, 541}}, S::Unrolled, 100, bandageWraps, true, {0, 0.5f}},
        {"xrayPanel", "HV_X_Ray_Panel.png", {strip(257, 205)}, S::Zero, 50, {&xrayPanel, 1}, false},
    };
    addRows(tools);

    // Closed by scale 0; open at scale 1 its pieces share the screen layer's coordinates.
    auto popup = std::make_unique<engine::Layer>();
    popup->setName("xrayPopup");
    popup->setScale(0);
    xrayPopup = addChild(std::move(popup), 1000);
    const SpriteRow puzzle[] = {
        {"xrayBackdrop", "HV_Transparent_bg.png", {{384, 512}}, S::Layout, 100, {&xrayBackdrop, 1}, false},
        {"xrayFrame", "HV_Red_bg.png", {{378, 550}}, S::Layout, 100, {&xrayFrame, 1}, false},
        {"xrayViewer", "HV_Black_Big.png", {{378, 550}}, S::Layout, 101, {&xrayViewer, 1}, false},
        {"xrayLeg", "HV_X_Ray_Leg.png", {{264, 628}}, S::Layout, 101, {&xrayLeg, 1}, false},
        {"xrayTray", "HV_Black_Small.png", {{378, 221}}, S::Layout, 101, {&xrayTray, 1}, false},
        {"xrayPieces", "HV_X_Ray_Pieces_0", {kPieceTray.begin(), kPieceTray.end()}, S::Zero, 102, xrayPieces},
    };
    addRows(puzzle, xrayPopup);

    const SpriteRow plaster[] = {
        {"plasterPanel", "HV_Plaster_Bandage.png", {strip(572, 197)}, S::Zero, 50, {&plasterPanel, 1}, false},
        {"plasterRoller", "HV_Roller_Plaster.png", {{399, 896}}, S::Zero, 1000, {&plasterRoller, 1}, false},
        {"plasterLayers", "HV_Applied_Plaster_0", {{429, 757}}, S::Unrolled, 100, plasterLayers, true, {1, 0.5f}},
    };
    addRows(plaster);

    // The ice comes first; the injection and the X-ray are usable as soon as they pop in.
    for (size_t step = 0; step < kSteps; ++step)
        setUsable(Step(step), Step(step) == Step::Ice || Step(step) == Step::Injection || Step(step) == Step::Xray);
}

std::vector<engine::Sprite*> Hospital_View::stepSprites(Step step) const {
    switch (step) {
        case Step::Ice: return {iceTray, iceCubes[0], iceCubes[1], iceCubes[2], iceCubes[3]};
        case Step::Cotton: return {cottonTop, cottonPanel, cottonBottom};
        case Step::Antiseptic: return {antisepticPanel};
        case Step::Injection: return {injectionPanel};
        case Step::Cream: return {creamPanel};
        case Step::Pads: return {cottonPads.begin(), cottonPads.end()};
        case Step::Bandage: return {bandagePanel};
        case Step::Xray: return {xrayPanel};
        case Step::Plaster: return {plasterPanel};
    }
    return {};
}

void Hospital_View::setUsable(Step step, bool usable) {
    state.usable[size_t(step)] = usable;
    for (engine::Sprite* sprite : stepSprites(step)) setMark(*sprite, usable ? Mark::Usable : Mark::Dimmed);
}

// On the step's first sprite, so that it waits as the fades it replaces did.
void Hospital_View::setUsableLater(float seconds, Step step, bool usable) {
    stepSprites(step).front()->runAction(engine::act::sequence(
        engine::act::delay(seconds), engine::act::call([this, step, usable] { setUsable(step, usable); })));
}
