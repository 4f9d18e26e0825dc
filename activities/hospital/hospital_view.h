// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "game/mark.h"
#include "look/tool_screen.h"

// The hospital: the injured leg is treated in nine steps in a fixed order, each with its tool
// from the strip along the bottom. What the treatment decides by (which tools are usable, the
// tool in hand, the injection's course, the layers laid, the rolls out, the X-ray popup and its
// pieces) is kept in `state`; the sprites show it (usable or dimmed marks, the placed ones
// selected), and a tool not yet out sits at scale 0 (an empty box is never touched). A rubbed
// injury's opacity is the rub's progress itself and stays on its sprite.
// Every step plays by drags or by taps (see ToolScreen).
class Hospital_View : public ToolScreen {
public:
    static const ScreenSetup kSetup;
    Hospital_View() : ToolScreen(kSetup) {}
    ~Hospital_View() override;

    void Create_Playarea();
    void CreateMainPanel();
    void Xray_sound();
    void Popupclose_sound();

    // The injection is laid on the leg (marked selected), filled (drawn half full) and given
    // (full, then gone).
    enum class Injection { OnStrip, Placed, Drawn, Given };
    // The strip's tools, one a step, in the order of the treatment.
    enum class Step { Ice, Cotton, Antiseptic, Injection, Cream, Pads, Bandage, Xray, Plaster };
    static constexpr size_t kSteps = 9;
    // Layers laid one after another: the first `laid` stand whole, and the next may be growing;
    // the next one is laid only once the last stands whole.
    struct Laying {
        int count;
        int laid = 0;
        bool growing = false;
        int next() const { return growing || laid >= count ? -1 : laid; }  // -1 while none may be
    };
    // The X-ray popup is shut, growing or shrinking, or open with its puzzle.
    enum class Popup { Closed, Moving, Open };
    struct State {
        std::array<bool, kSteps> usable{};  // else dimmed
        int toolInHand = 0;                 // the code of what the current touch works with; 0 = nothing
        Injection injection = Injection::OnStrip;
        std::array<bool, 3> rubBegun{};  // the ice, the cotton, the antiseptic has rubbed its first spot
        Laying creams{3}, pads{3}, wraps{4}, plaster{4};        // the plaster's first four, laid by the roller
        bool bandageRollOut = false, plasterRollerOut = false;  // taken off the strip onto the leg
        Popup xray = Popup::Closed;
        std::array<bool, 4> piecesPlaced{};  // the X-ray pieces on their places, marked selected
    };
    State state;
    bool usable(Step step) const { return state.usable[size_t(step)]; }

    int rubSoundId = 0;
    bool rubSoundPlaying = false;
    engine::Sprite* collider = nullptr;  // invisible probe that travels with the dragged tool
    std::array<engine::Sprite*, 8> hitAreas{};
    std::array<engine::Sprite*, 4> handHints{};

    // The leg and what the treatment lays on it.
    engine::Sprite* legShadow = nullptr;
    engine::Sprite* leg = nullptr;
    std::array<engine::Sprite*, 4> iceInjuries{};
    engine::Sprite* dirt = nullptr;
    std::array<engine::Sprite*, 4> antisepticInjuries{};
    std::array<engine::Sprite*, 2> injectionInjuries{};
    std::array<engine::Sprite*, 3> creamInjuries{};
    std::array<engine::Sprite*, 3> appliedCreams{};
    std::array<engine::Sprite*, 3> legCottonPads{};

    // The tool strip.
    engine::Sprite* mainPanel = nullptr;
    engine::Sprite* iceTray = nullptr;
    std::array<engine::Sprite*, 4> iceCubes{};
    engine::Sprite* iceInHand = nullptr;
    engine::Sprite* cottonTop = nullptr;
    engine::Sprite* cottonPanel = nullptr;
    engine::Sprite* cottonBottom = nullptr;
    engine::Sprite* cottonInHand = nullptr;
    engine::Sprite* antisepticPanel = nullptr;
    engine::Sprite* antisepticInHand = nullptr;
    engine::Sprite* injectionPanel = nullptr;
    engine::Sprite* injectionInHand = nullptr;
    engine::Sprite* injectionHalf = nullptr;
    engine::Sprite* injectionFull = nullptr;
    engine::Sprite* creamPanel = nullptr;
    engine::Sprite* creamInHand = nullptr;
    std::array<engine::Sprite*, 3> cottonPads{};  // on the strip; pad 1 is the one carried
    engine::Sprite* bandagePanel = nullptr;
    engine::Sprite* bandageRoll = nullptr;
    std::array<engine::Sprite*, 4> bandageWraps{};
    engine::Sprite* xrayPanel = nullptr;
    engine::Layer* xrayPopup = nullptr;
    engine::Sprite* xrayBackdrop = nullptr;
    engine::Sprite* xrayFrame = nullptr;
    engine::Sprite* xrayViewer = nullptr;
    engine::Sprite* xrayLeg = nullptr;
    engine::Sprite* xrayTray = nullptr;
    std::array<engine::Sprite*, 4> xrayPieces{};
    engine::Sprite* plasterPanel = nullptr;
    engine::Sprite* plasterRoller = nullptr;
    std::array<engine::Sprite*, 5> plasterLayers{};

protected:
    void buildContent() override;

    // The gestures, by drag or by taps.
    bool pressTool() override;  // hospital_touch.cpp
    void dragTool() override;   // hospital_moves.cpp
    void releaseTool() override;
    int heldTool() const override { return handTool(state.toolInHand) ? state.toolInHand : 0; }
    void restTool() override;
    void carryTool(int code) override { handTool(code)->inHand->setPosition(touchLocation); }
    std::vector<ToolZone> zonesOf(int code) const override;  // hospital_taps.cpp
    const engine::Node* probeOf(int) const override { return collider; }
    const engine::Node* shelfOf(int code) const override { return handTool(code)->panel; }
    std::vector<WaitingTool> waitingTools() const override;

private:
    // What a tool runs on its way back to the strip, and a pick stops.
    static constexpr const char* kWayHome = "wayHome";
    // The X-ray pieces wait on the tray here and go back here when dropped off their place.
    static constexpr std::array<engine::Vec2, 4> kPieceTray = {{{205, 223}, {312, 223}, {434, 220}, {570, 220}}};

    // How a sprite starts: (fx, fy), 1, 0, or unrolled (x 0, y 1) to grow from its anchor.
    enum class StartScale { Layout, One, Zero, Unrolled };
    // Sprites made from one table row: one member, or a numbered group sharing a picture stem.
    struct SpriteRow {
        const char* member;
        const char* picture;               // numbered rows: the stem the number and ".png" are added to
        std::vector<engine::Vec2> places;  // one place for all, or one each
        StartScale scale;
        int z;
        std::span<engine::Sprite*> slots;
        bool numbered = true;
        engine::Vec2 anchor{0.5f, 0.5f};
    };
    void addRows(std::span<const SpriteRow> rows, engine::Node* parent = nullptr);

    // A tool carried by the finger, by the code it puts in the hand when picked.
    struct HandTool {
        int code;
        engine::Sprite* panel;   // touched to pick it
        engine::Sprite* inHand;  // follows the finger; the panel itself for pads and pieces
        engine::Vec2 finger;     // where it sits from the finger
        engine::Vec2 probe;      // where the collider sits from it, in layout units
        engine::Vec2 home;       // where it returns when dropped or done
        bool hidesAtHome = false;
        bool panelHides = false;         // the panel leaves while the tool is out
        engine::Sprite* hint = nullptr;  // shown again on a drop while its spot is untreated
        bool pickHidesHint = false;
    };
    std::array<HandTool, 10> handTools() const;
    std::optional<HandTool> handTool(int code) const;

    // Touch-began rows; each returns the code it puts in the hand.
    struct TouchRow {
        engine::Sprite* sprite;  // must be touched
        bool ready;              // and this must hold
        int (Hospital_View::*act)(int code);
        int code;
    };
    std::vector<TouchRow> touchRows() const;
    int takeTool(int code);
    int drawInjection(int code);
    int inject(int code);
    int takeRoller(int code);
    int rollOn(int code);
    int openXray(int code);
    void finishBandage();
    void finishPlaster();

    // Touch-moved steps.
    void rub(int code);
    void completeRubbing(int code);
    void placeInjection();
    void setInjection(Injection stage);
    void dab(int code);
    void placePiece(size_t piece);
    void setPiecePlaced(size_t piece);

    std::vector<engine::Sprite*> stepSprites(Step step) const;  // marked together
    void setUsable(Step step, bool usable);
    void setUsableLater(float seconds, Step step, bool usable);
    void dropTool(const HandTool& tool);
    void closeXray();
    void stopRubSound();

    // The shared words of the treatment.
    static void showHint(engine::Sprite* hint, bool delayed);
    static void hideHint(engine::Sprite* hint);
    static void sendHome(engine::Sprite* tool, engine::Vec2 home, bool hides);
    static void park(float seconds, std::span<engine::Sprite* const> sprites);
    static void popIn(float seconds, std::span<engine::Sprite* const> sprites);
    // Grows `laying`'s layer number `layer` (from 0) to its whole size.
    static engine::act::ActionPtr growLayer(Laying& laying, int layer, float seconds);
    bool hintedSpotTreated(int code) const;
    bool probeMeets(const engine::Sprite* target) const;
};
