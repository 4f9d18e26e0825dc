// SPDX-License-Identifier: GPL-3.0-or-later
// Picking tools and tapping on the leg (touch began), and dropping them (touch ended).
#include <algorithm>

#include "activities/hospital/hospital_view.h"
#include "engine/actions/action.h"
#include "game/globals.h"
#include "game/numbered.h"

using namespace engine::act;
using engine::Sprite;
using engine::Vec2;

namespace {
// Turns the start and end of a touch into steps of the treatment. pressTool asks touchRows what
// may be touched now, runs the action of the row that was hit and keeps the code it returns in
// state.toolInHand. Codes listed in handTools belong to tools carried by the finger; the other
// codes do all their work within the touch itself. releaseTool sends a carried tool home and
// clears the code. The actions change `state` partly at once and partly through delayed sequences,
// so their delays have to stay in step with each other.
constexpr const char* kPick = "Pick button.mp3";

// Each tap of the roll or the roller runs it from its start to its end point while the next
// layer grows; after 0.6 s it waits at the next tap's start.
struct RollerTap {
    Vec2 from, to;
};
constexpr std::array<RollerTap, 4> kBandageTaps = {{
    {{138, 550}, {423, 647}},
    {{155, 526}, {425, 595}},
    {{176, 469}, {420, 536}},
    {{186, 442}, {421, 504}},
}};
constexpr std::array<RollerTap, 4> kPlasterTaps = {{
    {{399, 896}, {100, 682}},
    {{411, 822}, {103, 658}},
    {{411, 761}, {119, 605}},
    {{406, 813}, {223, 751}},
}};
// rollOn adds the tap's index to this base, so the third wrap (index 2) gives 12. It also tells
// the bandage from the plaster by this exact value, so the touch row must pass the base and not a
// later tap's code.
constexpr int kBandageTapCode = 10;  // taps 1-4 set 10-13
constexpr int kPlasterTapCode = 20;  // and 20-23
constexpr Vec2 kPlasterRollerRest{411, 793};
}  // namespace

// The layer grows from its first step and counts as laid at its last.
ActionPtr Hospital_View::growLayer(Laying& laying, int layer, float seconds) {
    // `laying` is held by reference until the sequence ends, so it must outlive the action; the
    // callers pass members of `state`. While `growing` is set, next() gives -1 and the roller's
    // row is not ready, which keeps a second tap from starting the same layer.
    return sequence(call([&laying] { laying.growing = true; }), scaleTo(seconds, 1), call([&laying, layer] {
                        laying.growing = false;
                        // Layers count from 0 and `laid` is a count, so finishing layer 0 makes it
                        // 1.
                        laying.laid = layer + 1;
                    }));
}

// Built anew from the sprite members on each call, so the sprites must exist first. Tools with a
// separate sprite in the hand hide it at home; the pads and the pieces are their own panel and
// must stay in sight there.
std::array<Hospital_View::HandTool, 10> Hospital_View::handTools() const {
    const auto strip = [](float x, float y) { return Vec2{x, y - float(I5_Height)}; };
    const Vec2 rubFinger{0, 30}, rubProbe{0, 10}, carried{0, 45};
    auto tools = std::array<HandTool, 10>{{
        {.code = 1,
         .panel = iceTray,
         .inHand = iceInHand,
         .finger = rubFinger,
         .probe = rubProbe,
         .home = strip(146, 124),
         .hidesAtHome = true,
         .hint = handHints[0],
         .pickHidesHint = true},
        {.code = 2,
         .panel = cottonBottom,
         .inHand = cottonInHand,
         .finger = rubFinger,
         .probe = rubProbe,
         .home = strip(399, 182),
         .hidesAtHome = true,
         .hint = handHints[1],
         .pickHidesHint = true},
        {.code = 3,
         .panel = antisepticPanel,
         .inHand = antisepticInHand,
         .finger = rubFinger,
         .probe = rubProbe,
         .home = strip(643, 163),
         .hidesAtHome = true,
         .hint = handHints[2],
         .pickHidesHint = true},
        {.code = 4,
         .panel = injectionPanel,
         .inHand = injectionInHand,
         .finger = {50, 50},
         .probe = {-80, 0},
         .home = strip(91, 135),
         .hidesAtHome = true,
         .panelHides = true,
         .hint = handHints[3]},
        {.code = 7,
         .panel = creamPanel,
         .inHand = creamInHand,
         .finger = {0, 30},
         .probe = {-80, 60},
         .home = strip(290, 148),
         .hidesAtHome = true,
         .panelHides = true},
        {.code = 8,
         .panel = cottonPads[0],
         .inHand = cottonPads[0],
         .finger = carried,
         .probe = rubProbe,
         .home = strip(438, 152)},
    }};
    // The four pieces fill the slots after the six strip tools: piece 2 takes slot 8, code 17 and
    // the third place on the tray. The array's size has to grow with either group.
    for (size_t i = 0; i < xrayPieces.size(); ++i)
        tools[6 + i] = {.code = int(15 + i),
                        .panel = xrayPieces[i],
                        .inHand = xrayPieces[i],
                        .finger = carried,
                        .probe = {0, 0},
                        .home = kPieceTray[i]};
    return tools;
}

// Gives nothing for an empty hand (0) and for codes that act at once, such as 5 or 12; heldTool
// and releaseTool rely on that. takeTool, carryTool and shelfOf use the result unchecked and need
// a code from the table.
std::optional<Hospital_View::HandTool> Hospital_View::handTool(int code) const {
    for (const HandTool& tool : handTools())
        if (tool.code == code) return tool;
    return std::nullopt;
}

// Readiness is worked out from `state` at the moment of the call, so the rows must not be kept
// across a change. Their order matters twice: pressTool favours the earlier row, and waitingTools
// points at the first ready one in sight.
std::vector<Hospital_View::TouchRow> Hospital_View::touchRows() const {
    // The pieces can be picked only once the popup has finished growing, not while it is Moving.
    const bool puzzleOpen = state.xray == Popup::Open;
    return {
        {iceTray, usable(Step::Ice), &Hospital_View::takeTool, 1},
        {cottonBottom, usable(Step::Cotton), &Hospital_View::takeTool, 2},
        {antisepticPanel, usable(Step::Antiseptic), &Hospital_View::takeTool, 3},
        {injectionPanel, usable(Step::Injection), &Hospital_View::takeTool, 4},
        // Once drawn, the laid injection is gone from sight and its box empty.
        {injectionInHand, state.injection >= Injection::Placed, &Hospital_View::drawInjection, 5},
        {injectionHalf, state.injection == Injection::Drawn, &Hospital_View::inject, 6},
        {creamPanel, usable(Step::Cream), &Hospital_View::takeTool, 7},
        {cottonPads[0], usable(Step::Pads), &Hospital_View::takeTool, 8},
        {bandagePanel, usable(Step::Bandage), &Hospital_View::takeRoller, 9},
        {bandageRoll, state.bandageRollOut && state.wraps.next() >= 0, &Hospital_View::rollOn, kBandageTapCode},
        {xrayPanel, usable(Step::Xray), &Hospital_View::openXray, 14},
        {xrayPieces[0], puzzleOpen && !state.piecesPlaced[0], &Hospital_View::takeTool, 15},
        {xrayPieces[1], puzzleOpen && !state.piecesPlaced[1], &Hospital_View::takeTool, 16},
        {xrayPieces[2], puzzleOpen && !state.piecesPlaced[2], &Hospital_View::takeTool, 17},
        {xrayPieces[3], puzzleOpen && !state.piecesPlaced[3], &Hospital_View::takeTool, 18},
        {plasterPanel, usable(Step::Plaster), &Hospital_View::takeRoller, 19},
        {plasterRoller, state.plasterRollerOut && state.plaster.next() >= 0, &Hospital_View::rollOn, kPlasterTapCode},
    };
}

// The first ready row the touch lands on acts.
bool Hospital_View::pressTool() {
    std::vector<engine::Node*> ready, others;
    // Runs parallel to `ready`: both get an entry for the same row, so the index touchedAmong
    // returns for one fits the other.
    std::vector<TouchRow> acting;
    for (const TouchRow& row : touchRows()) {
        if (!row.ready) {
            others.push_back(row.sprite);  // a dimmed tool's own box stays its own
            continue;
        }
        ready.push_back(row.sprite);
        acting.push_back(row);
    }
    const int hit = touchedAmong(*this, ready, touchLocation, others);
    if (hit < 0) return false;
    const TouchRow& row = acting[size_t(hit)];
    // The code comes from the action and not from the row, because rollOn returns a different one
    // for each tap.
    state.toolInHand = (this->*row.act)(row.code);
    return true;
}

// Picks up a strip tool or an X-ray piece. The way home has to stop before the tool is shown and
// placed, or its remaining steps would pull it out of the hand and shrink it to nothing.
int Hospital_View::takeTool(int code) {
    const HandTool tool = *handTool(code);
    playOnce(kPick);
    if (tool.pickHidesHint) tool.hint->setScale(0);
    if (tool.panelHides) tool.panel->setScale(0);
    // Picked again while still going home: it stays in the hand. Only the way home stops, so
    // a piece still popping up on the tray, or the pads dimming after the last, carry on.
    tool.inHand->stopActions(kWayHome);
    // Pads and pieces are their own panel and keep their scale; a piece stands at 1.3 after
    // openXray and would shrink if set to 1 here.
    if (tool.inHand != tool.panel) tool.inHand->setScale(1);
    tool.inHand->setZOrder(1000);
    tool.inHand->setPosition(touchLocation);
    collider->setScale(1.8f * fx(), 1.8f * fy());
    return code;
}

// Second stage of the injection, after it is laid on the leg. Code 5 is no carried tool, so
// letting go moves nothing.
int Hospital_View::drawInjection(int code) {
    playOnce("injection suck.mp3");
    setInjection(Injection::Drawn);
    for (Sprite* injury : injectionInjuries) setMark(*injury, Mark::Dimmed);
    return code;
}

int Hospital_View::inject(int code) {
    playOnce("injection suck.mp3");
    setInjection(Injection::Given);
    for (Sprite* injury : injectionInjuries) injury->setOpacity(0);
    rewardAfter(0.2f, "Injection_Particle");
    injectionFull->runAction(sequence(delay(0.2f), scaleTo(0, 0)));
    // takeTool hid the box when the injection was picked; it comes back as the full syringe
    // vanishes, and its step ends. The cream turns usable after the same 0.2 s.
    injectionPanel->runAction(
        sequence(delay(0.2f), scaleTo(0, 1), call([this] { setUsable(Step::Injection, false); })));
    setUsableLater(0.2f, Step::Cream, true);
    return code;
}

// Setting the roll-out flag makes the rollOn row ready. The step itself stays usable until the
// last layer, but its panel at scale 0 can't be touched again.
int Hospital_View::takeRoller(int code) {
    playOnce(kPick);
    const bool bandage = code == 9;
    (bandage ? bandagePanel : plasterPanel)->setScale(0);
    (bandage ? bandageRoll : plasterRoller)->setScale(1);
    (bandage ? state.bandageRollOut : state.plasterRollerOut) = true;
    return code;
}

// One tap lays one layer. With two wraps laid, next() gives 2: the roll starts at {176, 469},
// bandageWraps[2] grows and the code returned is 12.
int Hospital_View::rollOn(int code) {
    const bool bandage = code == kBandageTapCode;
    Sprite* roller = bandage ? bandageRoll : plasterRoller;
    Laying& laying = bandage ? state.wraps : state.plaster;
    const auto& taps = bandage ? kBandageTaps : kPlasterTaps;
    // Relies on the row's check that next() is not negative; a -1 would turn into a huge index
    // here.
    const size_t tap = size_t(laying.next());
    Sprite* layer = bandage ? bandageWraps[tap] : plasterLayers[tap];
    playOnce("Bandage_apply.mp3");
    roller->setPosition(taps[tap].from);
    // The last tap has no following start to wait at, and reading one would run past the table.
    if (tap + 1 < taps.size())
        roller->runAction(sequence(moveTo(0.5f, taps[tap].to), delay(0.1f), place(taps[tap + 1].from)));
    else
        roller->runAction(moveTo(0.5f, taps[tap].to));
    // Takes as long as the roller's move, so the layer is whole when the roller arrives.
    layer->runAction(growLayer(laying, int(tap), 0.5f));
    if (tap + 1 < taps.size()) return code + int(tap);
    if (bandage)
        finishBandage();
    else
        finishPlaster();
    return code + int(tap);
}

// Runs at the fourth tap, while the last wrap still has 0.5 s to grow; the dressings therefore
// leave only after 1.0 s. The new panels start at 0.8 s and are full at 1.1 s, so they overlap the
// change.
void Hospital_View::finishBandage() {
    bandageRoll->setScale(0);
    state.bandageRollOut = false;
    bandagePanel->setScale(1);
    setUsable(Step::Bandage, false);
    rewardAfter(1.0f, kTreatmentBurst);
    // The first dressings make way for the X-ray and the cast.
    park(1.0f, std::array{injectionPanel, creamPanel, bandagePanel});
    park(1.0f, cottonPads);
    park(1.0f, bandageWraps);
    park(1.0f, legCottonPads);
    park(1.0f, appliedCreams);
    park(1.0f, creamInjuries);
    popIn(0.8f, std::array{xrayPanel, plasterPanel});
}

// Everything delayed by 0.6 s waits out the last 0.5 s stroke. A shorter wait than the stroke
// would let the growing fourth layer scale itself back up after being hidden.
void Hospital_View::finishPlaster() {
    plasterRoller->runAction(sequence(delay(0.6f), place(kPlasterRollerRest), scaleTo(0, 0),
                                      call([this] { state.plasterRollerOut = false; })));
    plasterLayers[3]->runAction(sequence(delay(0.6f), scaleTo(0, 0)));
    // The fifth layer takes the fourth's place at the same moment. It is not among the four that
    // `state.plaster` counts.
    plasterLayers[4]->runAction(sequence(delay(0.6f), scaleTo(0, 1)));
    plasterPanel->setScale(1);
    setUsable(Step::Plaster, false);
    rewardAfter(1.0f, "Plaster_Particle");
}

// The popup starts to grow at 0.5 s and is Open at 0.8 s. The pieces follow one by one from 1.0 s
// to 1.3 s, the last at full size at 1.6 s.
int Hospital_View::openXray(int code) {
    playOnce(kPick);
    setUsableLater(0.6f, Step::Xray, false);
    after(0.5f, "Xray_sound", &Hospital_View::Xray_sound);
    xrayPopup->runAction(sequence(delay(0.5f), call([this] { state.xray = Popup::Moving; }),
                                  easeBackOut(scaleTo(0.3f, 1)), call([this] { state.xray = Popup::Open; })));
    for (size_t i = 0; i < xrayPieces.size(); ++i)
        xrayPieces[i]->runAction(sequence(delay(1.0f + 0.1f * float(i)), easeBackOut(scaleTo(0.3f, 1.3f))));
    return code;
}

// The finished puzzle closes here, when the finger lifts, and not at the moment the last piece is
// placed. The tool is looked up before its code is cleared.
void Hospital_View::releaseTool() {
    collider->setPosition(kParked);
    stopRubSound();
    const bool allPlaced = std::all_of(state.piecesPlaced.begin(), state.piecesPlaced.end(), [](bool p) { return p; });
    if (allPlaced && state.xray == Popup::Open) closeXray();
    if (const auto tool = handTool(state.toolInHand)) dropTool(*tool);
    state.toolInHand = 0;
}

// The popup is Closed 0.8 s after the call. The plaster turns usable at 0.5 s, but waitingTools
// names no tool until the popup is shut.
void Hospital_View::closeXray() {
    xrayPopup->runAction(sequence(delay(0.5f), call([this] { state.xray = Popup::Moving; }),
                                  easeBackIn(scaleTo(0.3f, 0)), call([this] { state.xray = Popup::Closed; })));
    after(0.5f, "Popupclose_sound", &Hospital_View::Popupclose_sound);
    burst(kTreatmentBurst);
    setUsableLater(0.5f, Step::Plaster, true);
}

// A tool picked by a tap waits where it was taken; a rub's loop stops until the next stroke.
void Hospital_View::restTool() {
    collider->setPosition(kParked);
    if (rubSoundPlaying) stopRubSound();
}

// The spot a hand hint points at has been worked on: rubbed at all, or the injection laid there.
bool Hospital_View::hintedSpotTreated(int code) const {
    // Meant for the hinted tools, codes 1 to 4; dropTool checks for a hint first, since other
    // codes have no entry in `rubBegun`.
    return code == 4 ? state.injection != Injection::OnStrip : numbered(state.rubBegun, code);
}

// A tool let go before its work is done goes back to the strip.
void Hospital_View::dropTool(const HandTool& tool) {
    if (tool.hint && !hintedSpotTreated(tool.code)) showHint(tool.hint, true);
    sendHome(tool.inHand, tool.home, tool.hidesAtHome);
    // Waits for sendHome's 0.5 s, so the panel reappears just as the tool in the hand vanishes at
    // home.
    if (tool.panelHides) tool.panel->runAction(sequence(delay(0.5f), scaleTo(0, 1)));
}
