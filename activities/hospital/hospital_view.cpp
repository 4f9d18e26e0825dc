// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/hospital/hospital_view.h"

#include <string>

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "game/globals.h"

using namespace engine::act;
using engine::Sprite;
using engine::Vec2;

namespace {
// Builds the leg, its injuries, the invisible touch areas and the hand hints, and holds the small
// helpers that the treatment's steps share. Create_Playarea describes most sprites as table rows,
// which addRows turns into sprites and stores in the class's members; the other methods read those
// members, so buildContent has to run before any gesture. The helpers at the end queue timed
// actions for hints, returning tools and leaving or arriving sprites, and probeMeets compares the
// probe with a target.
constexpr SparkleBurst kBursts[] = {
    {kTreatmentBurst, kTreatmentChime, {290, 550}, 2000},
    {"Injection_Particle", kTreatmentChime, {351, 881}, 2000},
    {"Plaster_Particle", kTreatmentChime, {225, 742}, 2000},
};
constexpr Vec2 kHiddenHint{1000000, 1000000};
constexpr float kHintScale = 0.8f;
}  // namespace

const ScreenSetup Hospital_View::kSetup =
    activitySetup({.className = "Hospital_View", .background = "Hospital_BG_iPad.png", .buttonPosition = {64, 960}},
                  {.bursts = kBursts});

// The back key switches input off, so a drag cut short by it never sees its touch end and the
// rub loop would play on over the next screens; leaving the screen stops it.
Hospital_View::~Hospital_View() {
    // stopRubSound goes through Engine::require(), so a current engine is checked for first.
    if (rubSoundPlaying && engine::Engine::current()) stopRubSound();
}

void Hospital_View::buildContent() {
    Create_Playarea();
    CreateMainPanel();
}

// The z values stack the treatment: injuries at 0 or 5, cream at 10, pads at 15, hints at 100. A
// pad thus covers the cream under it, and a tool in the hand at 1000 passes over them all.
void Hospital_View::Create_Playarea() {
    const SpriteRow rows[] = {
        {"legShadow", "Hospital_Leg_Shadow.png", {{231, 366}}, StartScale::Layout, 0, {&legShadow, 1}, false},
        {"leg", "Hospital_Leg.png", {{231, 366}}, StartScale::Layout, 0, {&leg, 1}, false},
        {"iceInjuries",
         "HV_Ice_Injury_0",
         {{260, 846}, {195, 816}, {149, 762}, {111, 717}},
         StartScale::One,
         0,
         iceInjuries},
        {"dirt", "HV_Cotton_Durt.png", {{257, 571}}, StartScale::Layout, 0, {&dirt, 1}, false},
        {"antisepticInjuries",
         "HV_Antiseptic_Injury_0",
         {{234, 617}, {352, 533}, {251, 445}, {215, 533}},
         StartScale::One,
         5,
         antisepticInjuries},
        {"injectionInjuries", "HV_Injection_Injury_0", {{351, 881}}, StartScale::One, 5, injectionInjuries},
        {"creamInjuries", "HV_Cream_Injury_0", {{218, 492}, {343, 474}, {323, 613}}, StartScale::One, 5, creamInjuries},
        {"appliedCreams",
         "HV_Applied_Cream_0",
         {{228, 492}, {340, 617}, {346, 482}},
         StartScale::Zero,
         10,
         appliedCreams},
        {"legCottonPads",
         "HV_Cream_Applied_Cotton_0",
         {{230, 496}, {337, 610}, {341, 481}},
         StartScale::Zero,
         15,
         legCottonPads},
    };
    addRows(rows);

    // Only the boxes of the probe and the targets matter, so they stay invisible.
    constexpr std::array<Vec2, 8> kHitAreas = {
        {{382, 925}, {226, 496}, {329, 619}, {345, 483}, {153, 751}, {252, 827}, {264, 732}, {282, 641}}};
    collider = addSprite("collider", "CloseNormal.png", kParked, -5);
    collider->setScale(1.8f * fx(), 1.8f * fy());
    collider->setVisible(false);
    // The order is fixed by the tools that use the areas: index 0 is for the injection, 1 to 3 for
    // the cream and the pads, 4 to 7 for the X-ray pieces. The names count from 1, so index 0 is
    // called hitAreas[1].
    for (size_t i = 0; i < kHitAreas.size(); ++i) {
        hitAreas[i] =
            addSprite(("hitAreas[" + std::to_string(i + 1) + "]").c_str(), "CloseNormal.png", kHitAreas[i], -5);
        hitAreas[i]->setScale(0.5f * fx(), 0.5f * fy());
        hitAreas[i]->setVisible(false);
    }

    constexpr std::array<Vec2, 4> kHints = {{{251, 766}, {339, 492}, {291, 557}, {440, 862}}};
    for (size_t i = 0; i < kHints.size(); ++i) {
        handHints[i] =
            addSprite(("handHints[" + std::to_string(i + 1) + "]").c_str(), "HV_Hand_Indication.png", kHints[i], 100);
        // Only the ice's hint shows at the start, as the ice is the first step.
        handHints[i]->setScale(i == 0 ? kHintScale : 0.0f);
        // The pulse never stops and owns the opacity, so hints are shown and hidden by scale or
        // position instead.
        handHints[i]->runAction(repeatForever(sequence(fadeTo(0.5f, 255), delay(0.5f), fadeTo(0.5f, 0))));
    }
}

// For iceInjuries with i = 2 this makes "iceInjuries[3]" from "HV_Ice_Injury_03.png" at {149, 762}
// and stores it in slot 2. A row needs either a single place, shared by its sprites, or at least
// one per slot.
void Hospital_View::addRows(std::span<const SpriteRow> rows, engine::Node* parent) {
    for (const SpriteRow& row : rows) {
        for (size_t i = 0; i < row.slots.size(); ++i) {
            const std::string number = std::to_string(i + 1);
            const std::string name = row.numbered ? std::string(row.member) + "[" + number + "]" : row.member;
            const std::string picture = row.numbered ? row.picture + number + ".png" : row.picture;
            Sprite* sprite =
                addSprite(name.c_str(), picture, row.places[row.places.size() == 1 ? 0 : i], row.z, parent);
            switch (row.scale) {
                case StartScale::Layout: sprite->setScale(fx(), fy()); break;
                case StartScale::One: sprite->setScale(1); break;
                case StartScale::Zero: sprite->setScale(0); break;
                case StartScale::Unrolled: sprite->setScale(0, 1); break;
            }
            sprite->setAnchor(row.anchor);
            row.slots[i] = sprite;
        }
    }
}

void Hospital_View::Xray_sound() { playOnce("pop up Window open.mp3"); }
void Hospital_View::Popupclose_sound() { playOnce("pop up Window close.mp3"); }

void Hospital_View::stopRubSound() {
    engine::Engine::require().audio().stopEffect(rubSoundId);
    rubSoundPlaying = false;
}

// The delay matches the 0.5 s a dropped tool needs to get home.
void Hospital_View::showHint(Sprite* hint, bool delayed) {
    if (delayed)
        hint->runAction(sequence(delay(0.5f), scaleTo(0, kHintScale)));
    else
        hint->setScale(kHintScale);
}

// Final, unlike the scale of 0 that takeTool sets: showHint changes only the scale and can't bring
// a moved hint back.
void Hospital_View::hideHint(Sprite* hint) { hint->setPosition(kHiddenHint); }

// Both actions carry the kWayHome tag so that a new pick stops them together. Hiding waits as long
// as the move lasts, so the tool vanishes on arrival.
void Hospital_View::sendHome(Sprite* tool, Vec2 home, bool hides) {
    tool->runAction(easeBackIn(moveTo(0.5f, home)), kWayHome);
    if (hides) tool->runAction(sequence(delay(0.5f), scaleTo(0, 0)), kWayHome);
}

// Parked sprites still exist; waitingTools recognises them by this position and passes over them.
void Hospital_View::park(float seconds, std::span<Sprite* const> sprites) {
    for (Sprite* s : sprites) s->runAction(sequence(delay(seconds), place(kParked)));
}

void Hospital_View::popIn(float seconds, std::span<Sprite* const> sprites) {
    for (Sprite* s : sprites) s->runAction(sequence(delay(seconds), easeBackOut(scaleTo(0.3f, 1))));
}

// Compares bounding boxes and not the pictures' shapes, so transparent corners count as a meeting
// too.
bool Hospital_View::probeMeets(const Sprite* target) const {
    return collider->boundingBox().intersectsRect(target->boundingBox());
}
