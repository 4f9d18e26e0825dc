// SPDX-License-Identifier: GPL-3.0-or-later
// The girl's face in the spa: her layers, what covers them, and her eyes.
#include <string>
#include <vector>

#include "activities/spa/spa_layout.h"
#include "activities/spa/spa_view.h"
#include "engine/actions/action.h"
#include "screens/blink.h"

using namespace engine::act;
using spa::at;
using spa::lifted;

namespace {
// CreateCharacter turns each row into a sprite under characterLayer and stores it through the
// member pointer, so a new face part needs only its field and a row here.
struct FaceRow {
    engine::Sprite* Spa_View::*member;
    const char* name;
    const char* picture;
    // Either at or lifted. The 50 points of lifted are added after scaling: with fx() and fy() at
    // 0.5, {385, 593} lands at (192.5, 346.5), whereas a table point of 643 under at would give
    // 321.5.
    engine::Vec2 (*place)(float, float);
    engine::Vec2 point;
};
// In drawing order; the body covers the eye white and eyeball, which show through its eyes.
const FaceRow kFace[] = {
    {&Spa_View::eyeWhite, "eyeWhite", "SV_Girl_eyewhitepart.png", lifted, {385, 593}},
    {&Spa_View::eyeBall, "eyeBall", "SV_Girl_EyeBall.png", lifted, {386, 598}},
    {&Spa_View::girlBody, "girlBody", "SV_Girl_Body.png", lifted, {359, 468}},
    {&Spa_View::eyeLine, "eyeLine", "SV_Girl_Eye_line.png", lifted, {385, 597}},
    {&Spa_View::eyeLash, "eyeLash", "SV_Girl_Eye_Lash.png", lifted, {384, 602}},
    {&Spa_View::eyeBrow, "eyeBrow", "SV_Character_eyebrow.png", lifted, {387, 658}},
    {&Spa_View::soapDirt, "soapDirt", "SV_Girl_Soap_Durt.png", at, {384, 617}},
    {&Spa_View::dirtySpot, "dirtySpot", "SV_Dirty_Spot.png", at, {382, 557}},
    {&Spa_View::leftEyeDirt, "leftEyeDirt", "SV_Left_EyeDurt.png", at, {262, 603}},
    {&Spa_View::rightEyeDirt, "rightEyeDirt", "SV_Right_EyeDurt.png", at, {511, 604}},
    {&Spa_View::noseDirt, "noseDirt", "SV_Nose_Durt.png", at, {384, 560}},
};
// No point is stored, because the three masks share one place over the face.
struct MaskSprite {
    engine::Sprite* Spa_View::*member;
    const char* name;
    const char* picture;
};
// Kept apart from kFace because pickBrush draws characterLayer into the snapshot as the bare face;
// a mask inside that layer would be captured with it.
const MaskSprite kMaskSprites[] = {
    {&Spa_View::orangeMask, "orangeMask", "SV_Girl_Orange_Mask.png"},
    {&Spa_View::purpleMask, "purpleMask", "SV_Girl_Purple_Mask.png"},
    {&Spa_View::greenMask, "greenMask", "SV_Girl_Green_Mask.png"},
};
constexpr engine::Vec2 kPimplePoints[9] = {{267, 772}, {479, 793}, {358, 695}, {259, 550}, {467, 545},
                                           {509, 477}, {412, 418}, {278, 470}, {399, 758}};
constexpr engine::Vec2 kLeftBrowHairPoints[4] = {{318, 711}, {287, 722}, {242, 729}, {204, 706}};
constexpr engine::Vec2 kRightBrowHairPoints[4] = {{455, 713}, {483, 723}, {525, 729}, {573, 707}};
// The outermost points also set where taps count, since zonesOf takes the box around all foams as
// the face.
constexpr engine::Vec2 kFoamPoints[33] = {
    {224, 567}, {250, 515}, {293, 464}, {347, 427}, {410, 418}, {474, 454}, {514, 503}, {547, 557}, {593, 604},
    {610, 674}, {176, 614}, {174, 683}, {210, 744}, {554, 727}, {511, 777}, {449, 803}, {386, 805}, {317, 800},
    {260, 781}, {472, 560}, {301, 561}, {440, 504}, {327, 518}, {281, 742}, {475, 733}, {353, 734}, {411, 733},
    {362, 662}, {420, 673}, {365, 592}, {413, 599}, {390, 530}, {430, 542}};
constexpr int kFoamPhaseGroups = 6;

// Names count from 1 while the arrays count from 0, so index 0 of pimples is named "pimples[1]".
std::string numberedName(const char* member, size_t index) {
    return std::string(member) + "[" + std::to_string(index + 1) + "]";
}
}  // namespace

// Order matters in two places: the pimples must exist before their targets copy their positions,
// and eyeClose before EyeBlink runs an action on it.
void Spa_View::CreateCharacter() {
    auto layer = std::make_unique<engine::Layer>();
    layer->setName("characterLayer");
    characterLayer = addChild(std::move(layer), 0);
    for (const FaceRow& row : kFace) {
        engine::Sprite* sprite =
            addSprite(row.name, row.picture, row.place(row.point.x, row.point.y), 1, characterLayer);
        sprite->setScale(fx(), fy());
        this->*row.member = sprite;
    }
    for (const MaskSprite& row : kMaskSprites) {
        engine::Sprite* mask = addSprite(row.name, row.picture, at(390, 652));
        mask->setScale(fx(), fy());
        // The same hidden state that setMaskStage gives a Bare mask; entering Painting makes the
        // sprite visible again.
        mask->setOpacity(0);
        mask->setVisible(false);
        this->*row.member = mask;
    }
    for (size_t k = 0; k < pimples.size(); ++k) {
        const engine::Vec2 point = at(kPimplePoints[k].x, kPimplePoints[k].y);
        pimples[k] = addSprite(numberedName("pimples", k).c_str(), "SV_Girl_Pimple.png", point, 1, characterLayer);
    }
    for (size_t k = 0; k < pimpleTargets.size(); ++k) {
        // An unseen box at the pimple's own position, with the same index; these boxes, not the
        // pimples, are what the remover's strokes aim at.
        pimpleTargets[k] =
            addSprite(numberedName("pimpleTargets", k).c_str(), "CloseNormal.png", pimples[k]->position(), 10000);
        pimpleTargets[k]->setScale(0.1f);
        pimpleTargets[k]->setVisible(false);
    }
    // Both parameters are fixed at four entries, so a table of another length won't compile. Side
    // "Left" with k = 0 loads SV_Eye_Brow_Left_01.png.
    const auto addHairs = [this](std::array<engine::Sprite*, 4>& hairs, const char* member, const char* side,
                                 const engine::Vec2(&points)[4]) {
        for (size_t k = 0; k < hairs.size(); ++k) {
            const std::string picture = "SV_Eye_Brow_" + std::string(side) + "_0" + std::to_string(k + 1) + ".png";
            hairs[k] =
                addSprite(numberedName(member, k).c_str(), picture, at(points[k].x, points[k].y), 2, characterLayer);
        }
    };
    addHairs(leftBrowHairs, "leftBrowHairs", "Left", kLeftBrowHairPoints);
    addHairs(rightBrowHairs, "rightBrowHairs", "Right", kRightBrowHairPoints);
    towel = addSprite("towel", "SV_Girl_Towel.png", lifted(373, 854), 10);
    towel->setScale(fx(), fy());
    eyeClose = addSprite("eyeClose", "SV_Girl_EyeClose.png", lifted(383, 595), 10);
    eyeClose->setScale(fx(), fy());
    eyeClose->setVisible(false);
    EyeBlink();
    for (size_t k = 0; k < foams.size(); ++k) {
        foams[k] = addSprite(numberedName("foams", k).c_str(), "SV_Soap_Foam.png",
                             at(kFoamPoints[k].x, kFoamPoints[k].y), 100);
        foams[k]->setScale(fx(), fy());
        // Opacity records the lathering: waitingTools takes the first foam whose opacity is not
        // 255 as the patch still to be soaped.
        foams[k]->setOpacity(0);
        // Six phase groups, each waiting its turn in every beat, so the foam never pulses as one.
        const float phase = 0.1f * float(k % kFoamPhaseGroups);
        std::vector<ActionPtr> beat;
        // The delay is inside the repeated sequence, so it is spent again on every round. Foam 8
        // falls in group 2 and waits 0.2 seconds each time, while group 0 goes straight on; the
        // groups therefore drift apart instead of keeping a fixed offset.
        if (phase > 0) beat.push_back(delay(phase));
        beat.push_back(idle(scaleTo(0.3f, 0.9f)));
        beat.push_back(idle(scaleTo(0.3f, 1.0f)));
        foams[k]->runAction(repeatForever(sequence(std::move(beat))));
    }
}

// Besides the start, dragBrush and dragMaskShower call this when a mask is completely painted or
// rinsed away.
void Spa_View::EyeBlink() { eyeClose->runAction(blinking()); }

// The running actions are stopped first, so that a blink in progress can't go on changing the lid
// after it is shown.
void Spa_View::EyeBlink_Close() {
    eyeClose->stopAllActions();
    eyeClose->setVisible(true);
}

// Leaves the eyes open and still; blinking resumes only with another call to EyeBlink.
void Spa_View::EyeBlink_Open() {
    eyeClose->stopAllActions();
    eyeClose->setVisible(false);
}

// Second half of pickBrush, which hides the layer once it is drawn into faceSnapshot and schedules
// this call. The live face returns at z 0, below the snapshot at z 1, so erasing the snapshot
// uncovers the mask with the face still behind it.
void Spa_View::Layer_Scale() {
    characterLayer->setVisible(true);
    characterLayer->setScaleY(1.0f);
}
