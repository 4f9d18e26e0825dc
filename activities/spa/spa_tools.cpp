// SPDX-License-Identifier: GPL-3.0-or-later
// The one gesture of every care step: pick a tool off the shelf, drag it, let go; the reset
// of the face care state; and the first step, washing.
#include "activities/spa/spa_layout.h"
#include "activities/spa/spa_view.h"
#include "engine/actions/action.h"
#include "engine/engine.h"
#include "game/mark.h"
#include "game/numbered.h"

using namespace engine::act;
using spa::besidePlate;
using spa::onShelf;
using spa::parked;
using spa::scaled;

namespace {
enum class Eyes {
    untouched,       // never shut by this tool, nor reopened at its release
    shut,            // shut at the pick, blinking again at the release
    shutWhileSlice,  // ... unless a slice lies on an eye
    shutWhilePouch,  // ... unless a pouch lies under an eye
};
constexpr float kFlightHome = 0.5f;
constexpr int kInHandZ = 1000, kHomeZ = 100;
}  // namespace

struct Spa_View::ToolRow {
    const char* tested;  // the shelf sprite the touch must hit; it leaves the shelf unless `shelf` says
    const char* inHand;  // the tested sprite itself for the steamer, which stays its own shelf sprite
    float scaleInHand;   // 0: keeps its shelf scale
    float pickLift;      // unscaled points above the touch
    Eyes eyes;
    bool widensCollider;
    engine::Vec2 home;
    void (Spa_View::*drag)(int tool);
    const char* pickSound = nullptr;  // the looping sound that starts with the pick ({}: none)
    engine::Vec2 (*homeAt)(float, float) = onShelf;
    const char* shelf = nullptr;  // the sprite that leaves the shelf when it is not the tested one
};

namespace {
using V = Spa_View;
constexpr const char *kShower = "Shower Effect.mp3", *kPowder = "Powder Sound.mp3";
}  // namespace

// In hit-test order; the id of a tool is its row number.
const std::array<Spa_View::ToolRow, 18> Spa_View::kTools = {{
    {"soapBar", "soapInHand", 1.5f, 0, Eyes::shut, true, {224, 181}, &V::dragSoap},
    {"showerIcons[1]", "showerHeads[1]", 1, 50, Eyes::shut, true, {475, 48}, &V::dragWashShower, kShower},
    {"orangeBrush", "orangeBrushInHand", 1, 0, Eyes::shut, false, {232, 180}, &V::dragBrush},
    {"showerIcons[2]", "showerHeads[2]", 1, 50, Eyes::shut, true, {475, 48}, &V::dragMaskShower, kShower},
    {"pimpleRemover", "pimpleRemoverInHand", 1, 0, Eyes::untouched, false, {247, 143}, &V::dragPimpleRemover},
    {"tweezer", "tweezerInHand", 1, 0, Eyes::shut, true, {532, 156}, &V::dragTweezer},
    {"greenBrush", "greenBrushInHand", 1, 0, Eyes::shut, false, {232, 180}, &V::dragBrush},
    {"showerIcons[3]", "showerHeads[3]", 1, 50, Eyes::shut, true, {475, 48}, &V::dragMaskShower, kShower},
    {"leftLemon", "leftLemonInHand", 1.3f, 50, Eyes::shutWhileSlice, false, {190, 156}, &V::dragSlice},
    {"rightLemon", "rightLemonInHand", 1.3f, 50, Eyes::shutWhileSlice, false, {268, 153}, &V::dragSlice},
    {"showerIcons[4]", "showerHeads[4]", 1, 50, Eyes::shut, true, {475, 48}, &V::dragSliceShower, kShower},
    {"leftPouch", "leftPouchInHand", 1, 50, Eyes::shutWhilePouch, false, {191, 159}, &V::dragPouch, {}, besidePlate},
    {"rightPouch", "rightPouchInHand", 1, 50, Eyes::shutWhilePouch, false, {266, 141}, &V::dragPouch, {}, besidePlate},
    {"noseStrip", "noseStripInHand", 1, 50, Eyes::untouched, false, {511, 144}, &V::dragNoseStrip},
    {"purpleBrush", "purpleBrushInHand", 1, 0, Eyes::shut, false, {232, 180}, &V::dragBrush},
    {"showerIcons[5]", "showerHeads[5]", 1, 50, Eyes::shut, true, {475, 48}, &V::dragMaskShower, kShower},
    {"steamer", "steamer", 0, 0, Eyes::shut, false, {248, 191}, &V::dragSteamer, "steam machine.mp3"},
    {"powderBox", "puffInHand", 1, 50, Eyes::shut, false, {534, 156}, &V::dragPuff, kPowder, onShelf, "puff"},
}};

void Spa_View::resolveTools() {
    const auto sprite = [this](const char* name) {
        return name ? static_cast<engine::Sprite*>(findChild(name)) : nullptr;
    };
    for (size_t i = 0; i < kTools.size(); ++i) {
        const ToolRow& row = kTools[i];
        engine::Sprite* tested = sprite(row.tested);
        engine::Sprite* inHand = sprite(row.inHand);
        engine::Sprite* leaving = row.shelf ? sprite(row.shelf) : tested;
        toolSprites_[i] = {tested, leaving == inHand ? nullptr : leaving, inHand};
    }
}

engine::Vec2 Spa_View::toolHome(int tool) const {
    const ToolRow& row = numbered(kTools, tool);
    return row.homeAt(row.home.x, row.home.y);
}

Spa_View::Drag Spa_View::dragOf(int tool) const { return numbered(kTools, tool).drag; }

int Spa_View::toolOf(const engine::Sprite* tested) const {
    for (size_t i = 0; i < toolSprites_.size(); ++i)
        if (toolSprites_[i].tested == tested) return int(i) + 1;
    return 0;
}

bool Spa_View::meets(const engine::Node* node) const {
    return collider->boundingBox().intersectsRect(node->boundingBox());
}

// The soap while the face is not lathered, the first shower once it is; every other tool
// always.
bool Spa_View::usable(int tool) const {
    if (tool == kSoap) return !state.lathered;
    if (tool == kWashShower) return state.lathered;
    return true;
}

void Spa_View::setLathered(bool lathered) {
    state.lathered = lathered;
    setMark(*soapBar, lathered ? Mark::Dimmed : Mark::Usable);
    setMark(*soapDish, lathered ? Mark::Dimmed : Mark::Usable);
    setMark(*showerIcons[0], lathered ? Mark::Usable : Mark::Dimmed);
}

// The first usable tool the touch lands on leaves the shelf.
bool Spa_View::pressTool() {
    std::vector<engine::Node*> ready, others;
    std::vector<int> ids;
    for (int tool = 1; tool <= int(kTools.size()); ++tool) {
        engine::Sprite* tested = numbered(toolSprites_, tool).tested;
        if (!usable(tool)) {
            others.push_back(tested);  // a dimmed tool's own box stays its own
            continue;
        }
        ready.push_back(tested);
        ids.push_back(tool);
    }
    const int hit = touchedAmong(*this, ready, touchLocation, others);
    if (hit < 0) return false;
    pickTool(ids[size_t(hit)]);
    return true;
}

void Spa_View::pickTool(int tool) {
    const ToolRow& row = numbered(kTools, tool);
    const ToolSprites& sprites = numbered(toolSprites_, tool);
    // The powder box and the steamer stay touchable while their tool flies home; the flight
    // still running would fight the finger (and hide the puff in the hand).
    if (sprites.shelf) sprites.shelf->stopAllActions();
    sprites.inHand->stopAllActions();
    if (row.eyes != Eyes::untouched) EyeBlink_Close();
    playEffect("Pick button.mp3");
    if (sprites.shelf) sprites.shelf->setScale(0);
    if (row.scaleInHand > 0) sprites.inHand->setScale(row.scaleInHand);
    sprites.inHand->setZOrder(kInHandZ);
    sprites.inHand->setPosition(touchLocation + engine::Vec2{0, row.pickLift});
    if (row.widensCollider) collider->setScale(1.8f * fx(), 1.8f * fy());
    if (row.pickSound) startLoopSound(row.pickSound);
    if (row.drag == &Spa_View::dragBrush) pickBrush(tool);
    state.toolInHand = tool;
}

void Spa_View::dragTool() {
    if (state.toolInHand != 0) (this->*numbered(kTools, state.toolInHand).drag)(state.toolInHand);
}

void Spa_View::releaseTool() {
    parkEffects();
    stopLoopSound();
    if (state.toolInHand == 0) return;
    if (eyesReopenAtRelease(state.toolInHand)) EyeBlink();
    returnTool(state.toolInHand);
    state.toolInHand = 0;
}

// A tool picked by a tap waits, lifted, with its eyes shut as while it is dragged; what its
// drag set going stops until the next stroke.
void Spa_View::restTool() {
    parkEffects();
    stopLoopSound();
}

void Spa_View::carryTool(int tool) {
    inHand(tool)->setPosition(touchLocation + engine::Vec2{0, numbered(kTools, tool).pickLift});
}

void Spa_View::strokeBegins(int tool) {
    if (const char* sound = numbered(kTools, tool).pickSound) startLoopSound(sound);
}

bool Spa_View::eyesReopenAtRelease(int tool) const {
    switch (numbered(kTools, tool).eyes) {
        case Eyes::untouched: return false;
        case Eyes::shut: return true;
        case Eyes::shutWhileSlice: return !state.slicesOn[0] && !state.slicesOn[1];
        case Eyes::shutWhilePouch: return !state.pouchesOn[0] && !state.pouchesOn[1];
    }
    return true;
}

void Spa_View::returnTool(int tool) {
    const ToolSprites& sprites = numbered(toolSprites_, tool);
    sprites.inHand->setZOrder(kHomeZ);
    sprites.inHand->runAction(easeBackIn(moveTo(kFlightHome, toolHome(tool))));
    if (!sprites.shelf) return;  // the steamer only flies home
    sprites.shelf->runAction(sequence(delay(kFlightHome), scaleTo(0, 1.0f)));
    sprites.inHand->runAction(sequence(delay(kFlightHome), scaleTo(0, 0)));
}

void Spa_View::finishStep(int tool) {
    EyeBlink();
    burst(kTreatmentBurst);
    state.toolInHand = 0;
    returnTool(tool);
}

void Spa_View::parkEffects() {
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{collider, soapBubbles, showerSpray, steamCloud, puffGlow})
        node->setPosition(parked());
}

void Spa_View::startLoopSound(const char* sound) {
    if (loopSoundPlaying) return;
    loopSoundPlaying = true;
    loopSoundId = engine::Engine::require().audio().playEffect(sound, true);
}

// Only a sound that is playing is stopped: a release without one has no id to stop.
void Spa_View::stopLoopSound() {
    if (!loopSoundPlaying) return;
    engine::Engine::require().audio().stopEffect(loopSoundId);
    loopSoundPlaying = false;
    loopSoundId = kNoSound;
}

void Spa_View::ResetAll() {
    collider->setScale(1.8f * fx(), 1.8f * fy());
    for (engine::Sprite* foam : foams) foam->setOpacity(0);
    setLathered(false);
    faceSnapshot->clear({0, 0, 0, 0});
    state.pointsCovered = {};
    for (engine::Sprite* mark : hiddenPointMarks) setMark(*mark, Mark::Usable);
    clearMasks();
    leftEyeLemon->setScale(0);
    rightEyeLemon->setScale(0);
    state.slicesOn = {};
    EyeBlink_Open();
    EyeBlink();
}

// Washing: the soap lathers every foam it meets, 5 opacity a drag event, until all are full.
void Spa_View::dragSoap(int tool) {
    startLoopSound("Soap Rub.mp3");
    soapInHand->setPosition(touchLocation + engine::Vec2{0, 30});
    collider->setPosition(soapInHand->position() + scaled(0, 20));
    soapBubbles->setPosition(soapInHand->position() + scaled(0, 30));
    bool lathered = true;
    for (engine::Sprite* foam : foams) {
        const int o = foam->opacity();
        if (o != 255 && meets(foam)) foam->setOpacity(o <= 252 ? o + 5 : 255);
        lathered &= foam->opacity() == 255;
    }
    if (!lathered) return;
    finishStep(tool);
    soapDirt->setScale(0);
    setLathered(true);
}

void Spa_View::placeShower(int tool) {
    engine::Sprite* head = inHand(tool);
    head->setPosition(touchLocation + engine::Vec2{0, 50});
    showerSpray->setPosition(head->position() + scaled(-10, 120));
    collider->setPosition(head->position() + scaled(-70, 70));
}

// Washing: the page-1 shower rinses the foam it meets until the face is clear.
void Spa_View::dragWashShower(int tool) {
    placeShower(tool);
    bool rinsed = true;
    for (engine::Sprite* foam : foams) {
        const int o = foam->opacity();
        if (o != 0 && meets(foam)) foam->setOpacity(o <= 50 ? 0 : o - 5);
        rinsed &= foam->opacity() == 0;
    }
    if (!rinsed) return;
    setLathered(false);
    showerSpray->setPosition(parked());
    finishStep(tool);
}
