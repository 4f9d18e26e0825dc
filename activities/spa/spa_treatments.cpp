// SPDX-License-Identifier: GPL-3.0-or-later
// The spot treatments: pimples, brow hairs, lemon slices, pouches, the nose strip, steam and
// powder. Each works once a visit unless it says otherwise.
#include <algorithm>

#include "activities/spa/spa_layout.h"
#include "activities/spa/spa_view.h"
#include "engine/actions/action.h"

using namespace engine::act;
using spa::at;
using spa::onShelf;
using spa::scaled;

namespace {
constexpr int kPlucked = 250;  // a plucked hair's opacity while it falls
constexpr float kSliceOnEye = 1.3f;
// Higher than the 1000 that pickTool gives a held tool.
constexpr int kPimplePopZ = 2000;
// Compares the boxes of the two nodes themselves, where meets() tests the collider that a drag has
// placed.
bool touches(const engine::Node* a, const engine::Node* b) { return a->boundingBox().intersectsRect(b->boundingBox()); }
bool all(const auto& flags) {
    return std::all_of(flags.begin(), flags.end(), [](bool b) { return b; });
}
// An action that waits first.
ActionPtr later(float seconds, ActionPtr then) { return sequence(delay(seconds), std::move(then)); }
// A piece that leaves the face after a while: its spot is free once it is gone.
ActionPtr leavesLater(float seconds, bool& lying) {
    // The flag is captured by reference, so it must outlive the action; callers pass members of
    // state. It stays true through the wait and clears after the piece has shrunk.
    return later(seconds, sequence(scaleTo(0, 0), call([&lying] { lying = false; })));
}
}  // namespace

void Spa_View::dragPimpleRemover(int) {
    pimpleRemoverInHand->setPosition(touchLocation);
    // This tool's row does not widen the collider at the pick, so its small working area is set
    // here on every drag event.
    collider->setScale(0.5f * fx(), 0.5f * fy());
    collider->setPosition(touchLocation + engine::Vec2{30, 130});
    for (size_t k = 0; k < pimples.size(); ++k) {
        // The collider must be placed before this test. There is no early return, so one event can
        // pop several pimples.
        if (!meets(pimpleTargets[k]) || state.pimplesGone[k]) continue;
        pimples[k]->setScale(0);
        state.pimplesGone[k] = true;
        playEffect("Pimple Remove.mp3");
        auto pop = std::make_unique<engine::ParticleSystem>("New_pimple.plist");
        pop->setName("pimplePop");
        pop->setPosition(pimples[k]->position());
        pop->setScale(fx(), fy());
        // The move leaves pop empty, so its name, position and scale are set beforehand; pimplePop
        // keeps a plain pointer to the latest one.
        pimplePop = addChild(std::move(pop), kPimplePopZ);
    }
    // The remover stays in the hand after the last pimple, so without pimplesDone each further
    // drag event would queue another reward.
    if (!all(state.pimplesGone) || state.pimplesDone) return;
    rewardAfter(1.0f, kTreatmentBurst);
    state.pimplesDone = true;
}

void Spa_View::dragTweezer(int tool) {
    tweezerInHand->setPosition(touchLocation.x, touchLocation.y + 30 * fy());
    collider->setPosition(tweezerInHand->position() + scaled(-125, 45));
    for (size_t k = 0; k < state.browPlucked.size(); ++k) {
        // Flags 0 to 3 are the left brow and 4 to 7 the right: k = 5 is rightBrowHairs[1].
        engine::Sprite* hair = k < 4 ? leftBrowHairs[k] : rightBrowHairs[k - 4];
        if (state.browPlucked[k] || !meets(hair)) continue;
        playEffect("tweezer.mp3");
        tweezerInHand->setPicture("SV_Twezzer_Closed.png");
        // The closed picture shows for a tenth of a second, then the callback opens the tweezer
        // again.
        after(0.1f, "EyeClipper_Texture", &Spa_View::EyeClipper_Texture);
        hair->setOpacity(kPlucked);
        // The hair springs up, then spins and falls off the bottom of the screen.
        hair->runAction(
            sequence(jumpBy(0.5f, {0, 0}, 10, 1), spawn(rotateBy(1.0f, 720), moveTo(1.0f, {touchLocation.x, -200}))));
        state.browPlucked[k] = true;
        // This also skips the test below, so the step finishes on the drag event after the one
        // that plucks the last hair.
        return;  // one hair an event
    }
    if (!all(state.browPlucked) || state.tweezerDone) return;
    finishStep(tool);
    state.tweezerDone = true;
}

void Spa_View::EyeClipper_Texture() { tweezerInHand->setPicture("SV_Tweezer_Opened.png"); }

// Tests the held sprite's own box and fills one spot at most, even when it touches both. The shelf
// sprite, hidden at the pick, is left for the caller to bring back.
void Spa_View::layOnFace(engine::Sprite* held, const std::array<FaceSpot, 2>& spots, float scale) {
    for (const FaceSpot& spot : spots) {
        if (!touches(held, spot.target) || *spot.taken) continue;
        held->setScale(0);
        spot.lying->setScale(scale);
        *spot.taken = true;
        spot.lying->setPosition(spot.point);
        playEffect("Cucumber put.mp3");
        // With the hand empty, the release that follows neither blinks the eyes open nor flies the
        // piece home.
        state.toolInHand = 0;
        return;
    }
}

// Either slice can lie on either eye; it stays there, and the eyes stay shut.
void Spa_View::dragSlice(int tool) {
    inHand(tool)->setPosition(touchLocation + engine::Vec2{0, 50});
    layOnFace(inHand(tool),
              {{{eyeTargets[0], leftEyeLemon, at(261, 627), &state.slicesOn[0]},
                {eyeTargets[1], rightEyeLemon, at(506, 627), &state.slicesOn[1]}}},
              kSliceOnEye);
}

void Spa_View::dragSliceShower(int tool) {
    placeShower(tool);
    // The spray over one eye is enough, but both slices must be lying.
    const bool overAnEye = meets(eyeTargets[0]) || meets(eyeTargets[1]);
    if (!overAnEye || !all(state.slicesOn)) return;
    const std::pair<engine::Sprite*, float> slices[] = {{leftEyeLemon, 263.0f}, {rightEyeLemon, 506.0f}};
    for (size_t eye = 0; eye < 2; ++eye) {
        auto [slice, x] = slices[eye];
        // The two actions run side by side: the move lasts from 0.5 to 1.5 seconds, and the slice
        // shrinks and frees its eye at 1.6, once it has arrived.
        slice->runAction(later(0.5f, moveTo(1.0f, onShelf(x, -300))));
        slice->runAction(leavesLater(1.6f, state.slicesOn[eye]));
    }
    burst(kTreatmentBurst);
    state.toolInHand = 0;
    EyeBlink();
    for (engine::Sprite* plated : {leftLemon, rightLemon}) plated->runAction(later(1.5f, scaleTo(0, 1.0f)));
    returnTool(tool);
}

// Both pouches under the eyes finish the step in the same movement; the dirt under the eyes
// goes for good, the pouches come back to the plate.
void Spa_View::dragPouch(int tool) {
    inHand(tool)->setPosition(touchLocation + engine::Vec2{0, 30});
    layOnFace(inHand(tool),
              {{{underEyeTargets[0], leftEyePouch, at(273, 585), &state.pouchesOn[0]},
                {underEyeTargets[1], rightEyePouch, at(504, 585), &state.pouchesOn[1]}}},
              1.0f);
    // Holds only in the event that lays the second pouch; after the first, the eyes stay shut and
    // the other pouch can be picked.
    if (!all(state.pouchesOn)) return;
    for (engine::Sprite* gone : {leftEyeDirt, rightEyeDirt}) gone->runAction(later(0.5f, scaleTo(0, 0)));
    // Both flags clear after the same half second that brings the pouches back to the plate, so
    // the step can be repeated.
    leftEyePouch->runAction(leavesLater(0.5f, state.pouchesOn[0]));
    rightEyePouch->runAction(leavesLater(0.5f, state.pouchesOn[1]));
    rewardAfter(0.5f, kTreatmentBurst);
    state.toolInHand = 0;
    // layOnFace has already emptied the hand, so the release will not do this.
    EyeBlink();
    for (engine::Sprite* plated : {leftPouch, rightPouch}) plated->runAction(later(0.5f, scaleTo(0, 1.0f)));
}

void Spa_View::dragNoseStrip(int) {
    noseStripInHand->setPosition(touchLocation + engine::Vec2{0, 30});
    // noseStripOn blocks a second strip while one lies there; it clears when that one leaves after
    // half a second.
    if (!touches(noseStripInHand, noseTarget) || state.noseStripOn) return;
    noseStripInHand->setScale(0);
    noseStripOnFace->setScale(1.0f);
    state.noseStripOn = true;
    noseStripOnFace->setPosition(at(386, 547));
    playEffect("Cucumber put.mp3");
    // No blink is needed here, since this tool's row leaves the eyes untouched.
    state.toolInHand = 0;
    noseDirt->runAction(later(0.5f, scaleTo(0, 0)));
    noseStripOnFace->runAction(leavesLater(0.5f, state.noseStripOn));
    rewardAfter(0.5f, kTreatmentBurst);
    noseStrip->runAction(later(0.5f, scaleTo(0, 1.0f)));
}

void Spa_View::dragSteamer(int) {
    steamer->setPosition(touchLocation);
    steamCloud->setPosition(touchLocation);
    // The steamer and its cloud follow the finger before this test, so they still move once the
    // reward is given. The tool stays in the hand until the release sends it home.
    if (state.steamDone || !touches(steamer, faceCentreTarget)) return;
    rewardAfter(1.0f, kTreatmentBurst);
    state.steamDone = true;
}

void Spa_View::dragPuff(int) {
    puffInHand->setPosition(touchLocation + engine::Vec2{0, 50});
    puffGlow->setPosition(puffInHand->position() + scaled(0, 50));
    // The puff's own box must reach the face centre; the glow above it does not count. powderDone
    // keeps later events from rewarding again.
    if (state.powderDone || !touches(puffInHand, faceCentreTarget)) return;
    rewardAfter(1.0f, kTreatmentBurst);
    state.powderDone = true;
}
