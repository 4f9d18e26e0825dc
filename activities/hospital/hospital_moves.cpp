// SPDX-License-Identifier: GPL-3.0-or-later
// Working with the tool in hand (touch moved): rubbing the injuries away, placing the
// injection, dabbing cream and pads on their spots, and laying the X-ray pieces.
#include <algorithm>

#include "activities/hospital/hospital_view.h"
#include "engine/actions/action.h"
#include "engine/engine.h"
#include "game/globals.h"
#include "game/numbered.h"

using namespace engine::act;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr const char* kPlace = "stone put.mp3";

// Steps 1-3: a rubbed target fades by a fixed step per overlapping move, and a last faint
// trace goes at once.
struct Rubbing {
    const char* loop;
    // Taken off the opacity for each move that overlaps the target, so the speed of healing
    // depends on the number of moves and not on time.
    int fade;  // the dirt: old - 0.5 cut to a whole number, one a move
};
constexpr std::array<Rubbing, 3> kRubbing = {{
    {"Mask Apply.mp3", 3},  // ice
    {"Towel Rub.mp3", 1},   // cotton
    {"Towel Rub.mp3", 3},   // antiseptic
}};
// From 255 with a fade of 3, 68 moves lead to 51, which is not yet below the limit; the 69th gives
// 48 and the 70th gives 0. The jump also keeps the subtraction from going below zero.
constexpr int kFaintest = 51;

// Cream and pads go on the spots in this order, each at its hit area.
constexpr std::array<size_t, 3> kSpotAreas = {2, 3, 4};  // A2, A3, A4

struct PieceTarget {
    // Numbered from 1, so the lookup in hitAreas takes one off.
    size_t hitArea;  // A5-A8
    Vec2 place;      // where it snaps, not the target's centre
};
constexpr std::array<PieceTarget, 4> kPieceTargets = {{
    {5, {153, 749}},
    {6, {253, 823}},
    {7, {266, 716}},
    {8, {284, 643}},
}};
}  // namespace

void Hospital_View::dragTool() {
    const auto tool = handTool(state.toolInHand);
    if (!tool) return;
    const Vec2 held = touchLocation + tool->finger;
    tool->inHand->setPosition(held);
    collider->setPosition(held.x + tool->probe.x * fx(), held.y + tool->probe.y * fy());
    switch (state.toolInHand) {
        case 1:
        case 2:
        case 3: rub(state.toolInHand); break;
        case 4: placeInjection(); break;
        case 7:
        case 8: dab(state.toolInHand); break;
        case 15:
        case 16:
        case 17:
        case 18: placePiece(size_t(state.toolInHand - 15)); break;
    }
}

void Hospital_View::rub(int code) {
    const Rubbing& rubbing = numbered(kRubbing, code);
    if (!rubSoundPlaying) {
        rubSoundPlaying = true;
        rubSoundId = engine::Engine::require().audio().playEffect(rubbing.loop, true);
    }
    const std::span<Sprite* const> targets = code == 1   ? std::span<Sprite* const>(iceInjuries)
                                             : code == 2 ? std::span<Sprite* const>(&dirt, 1)
                                                         : std::span<Sprite* const>(antisepticInjuries);
    for (Sprite* target : targets) {
        if (target->opacity() == 0 || !probeMeets(target)) continue;
        target->setOpacity(target->opacity() < kFaintest ? 0 : target->opacity() - rubbing.fade);
        if (target == targets.front()) numbered(state.rubBegun, code) = true;
    }
    if (std::all_of(targets.begin(), targets.end(), [](const Sprite* t) { return t->opacity() == 0; }))
        completeRubbing(code);
}

void Hospital_View::completeRubbing(int code) {
    struct Completion {
        Vec2 burstAt;
        Sprite* hideHint;
        Sprite* showHint;
        std::vector<Step> enable, dim;
        std::vector<Sprite*> parkLater = {}, popInLater = {};  // at 0.7 s and 0.8 s
    };
    const Completion rows[] = {
        {{178, 810}, handHints[0], handHints[1], {Step::Cotton}, {Step::Ice}},
        {{257, 571}, handHints[1], handHints[2], {Step::Antiseptic}, {Step::Cotton}},
        {{257, 571},
         handHints[2],
         handHints[3],
         {},
         {Step::Antiseptic},
         {antisepticPanel, iceTray, iceCubes[0], iceCubes[1], iceCubes[2], iceCubes[3], cottonBottom, cottonTop,
          cottonPanel},
         {injectionPanel, creamPanel, cottonPads[0], cottonPads[1], cottonPads[2], bandagePanel}},
    };
    const Completion& done = numbered(rows, code);
    sparkle = fireSparkle(*this, {"completeRubbing", kTreatmentChime, done.burstAt, 2000});
    hideHint(done.hideHint);
    showHint(done.showHint, false);
    for (Step step : done.enable) setUsable(step, true);
    for (Step step : done.dim) setUsable(step, false);
    park(0.7f, done.parkLater);
    popIn(0.8f, done.popInLater);
    const HandTool tool = *handTool(code);
    state.toolInHand = 0;
    sendHome(tool.inHand, tool.home, true);
}

void Hospital_View::placeInjection() {
    if (!probeMeets(hitAreas[0]) || state.injection != Injection::OnStrip) return;
    playOnce(kPlace);
    injectionInHand->setPosition(523, 932);
    setInjection(Injection::Placed);
    hideHint(handHints[3]);
    state.toolInHand = 0;
}

void Hospital_View::dab(int code) {
    const bool cream = code == 7;
    const std::span<Sprite* const> spots = cream ? appliedCreams : legCottonPads;
    Laying& laying = cream ? state.creams : state.pads;
    const int next = laying.next();
    if (next < 0 || !probeMeets(hitAreas[kSpotAreas[size_t(next)] - 1])) return;
    const HandTool tool = *handTool(code);
    if (cream) {
        playOnce("Cream Pour.mp3");
        spots[size_t(next)]->runAction(growLayer(laying, next, 1.5f));
        creamInHand->runAction(moveTo(0.5f, tool.home));
        creamInHand->runAction(sequence(delay(0.5f), scaleTo(0, 0)));
        creamPanel->runAction(sequence(delay(0.5f), scaleTo(0, 1)));
    } else {
        playOnce(kPlace);
        spots[size_t(next)]->setScale(1);
        laying.laid = next + 1;
        cottonPads[0]->runAction(moveTo(0.5f, tool.home), kWayHome);  // and stays in sight on the strip
    }
    state.toolInHand = 0;
    if (size_t(next) + 1 < spots.size()) return;
    if (cream) {
        setUsableLater(0.5f, Step::Cream, false);
        setUsableLater(0.5f, Step::Pads, true);
    } else {
        setUsableLater(0.5f, Step::Pads, false);
        setUsableLater(0.5f, Step::Bandage, true);
    }
    rewardAfter(0.5f, kTreatmentBurst);
}

void Hospital_View::placePiece(size_t piece) {
    const PieceTarget& target = kPieceTargets[piece];
    Sprite* sprite = xrayPieces[piece];
    if (!probeMeets(numbered(hitAreas, target.hitArea)) || state.piecesPlaced[piece]) return;
    playOnce(kPlace);
    sprite->setPosition(target.place);
    state.toolInHand = 0;
    setPiecePlaced(piece);
}

void Hospital_View::setPiecePlaced(size_t piece) {
    state.piecesPlaced[piece] = true;
    setMark(*xrayPieces[piece], Mark::Selected);
}

// Each stage shows one of the three injection sprites; the laid one keeps its mark.
void Hospital_View::setInjection(Injection stage) {
    state.injection = stage;
    if (stage == Injection::Placed) setMark(*injectionInHand, Mark::Selected);
    if (stage >= Injection::Drawn) injectionInHand->setScale(0);
    injectionHalf->setScale(stage == Injection::Drawn ? 1 : 0);
    injectionFull->setScale(stage == Injection::Given ? 1 : 0);
}
