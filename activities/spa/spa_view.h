// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/render/render_texture.h"
#include "engine/scene/particle_system.h"
#include "game/numbered.h"
#include "look/tool_screen.h"

// The spa: the girl's face and a shelf of eighteen tools on eight pages. Every care step is
// one gesture (pick a tool off the shelf, drag it over the face, let go), or taps (see
// ToolScreen); the tools, the pages and the face's points are tables beside the code
// (spa_tools.cpp, spa_panel.cpp, spa_face.cpp). The files lean one way: spa_view.cpp builds
// the screen from the others, and the care steps use the face, which uses none of them.
class Spa_View : public ToolScreen {
public:
    static const ScreenSetup kSetup;
    Spa_View();
    ~Spa_View() override;

    // The face
    void CreateCharacter();
    void EyeBlink();
    void EyeBlink_Close();
    void EyeBlink_Open();
    void Layer_Scale();
    // The shelf
    void CreateMainPanel();
    void NextAction();
    void PrevAction();
    // The care steps
    void ResetAll();
    void Hidden_PointGet();
    void EyeClipper_Texture();

    // Face
    engine::Layer* characterLayer = nullptr;
    engine::Sprite *eyeWhite = nullptr, *eyeBall = nullptr, *girlBody = nullptr, *eyeLine = nullptr, *eyeLash = nullptr,
                   *eyeBrow = nullptr, *soapDirt = nullptr, *dirtySpot = nullptr, *leftEyeDirt = nullptr,
                   *rightEyeDirt = nullptr, *noseDirt = nullptr;
    engine::Sprite *orangeMask = nullptr, *purpleMask = nullptr, *greenMask = nullptr;
    std::array<engine::Sprite*, 9> pimples{}, pimpleTargets{};
    std::array<engine::Sprite*, 4> leftBrowHairs{}, rightBrowHairs{};
    engine::Sprite *towel = nullptr, *eyeClose = nullptr;
    std::array<engine::Sprite*, 33> foams{};

    // Shelf, targets and effects
    engine::Sprite *mainPanelLower = nullptr, *mainPanelUpper = nullptr;
    engine::Menu *prevMenu = nullptr, *nextMenu = nullptr;
    engine::MenuItem *prevButton = nullptr, *nextButton = nullptr;
    std::vector<engine::Vec2> hiddenPoints;
    std::array<engine::Sprite*, 94> hiddenPointMarks{};
    engine::RenderTexture* faceSnapshot = nullptr;
    engine::Sprite *collider = nullptr, *faceCentreTarget = nullptr;
    std::array<engine::Sprite*, 2> eyeTargets{}, underEyeTargets{};
    engine::Sprite *soapDish = nullptr, *soapBar = nullptr, *soapInHand = nullptr;
    engine::ParticleSystem *soapBubbles = nullptr, *showerSpray = nullptr, *steamCloud = nullptr, *puffGlow = nullptr;
    std::array<engine::Sprite*, 5> showerIcons{}, showerHeads{};
    engine::Sprite *orangeBottle = nullptr, *orangeBrush = nullptr, *orangeBrushInHand = nullptr;
    engine::Sprite *greenBottle = nullptr, *greenBrush = nullptr, *greenBrushInHand = nullptr;
    engine::Sprite *purpleBottle = nullptr, *purpleBrush = nullptr, *purpleBrushInHand = nullptr;
    engine::Sprite *pimpleRemover = nullptr, *pimpleRemoverInHand = nullptr, *tweezer = nullptr,
                   *tweezerInHand = nullptr;
    engine::Sprite *lemonPlate = nullptr, *leftLemon = nullptr, *leftLemonInHand = nullptr, *leftEyeLemon = nullptr,
                   *rightLemon = nullptr, *rightLemonInHand = nullptr, *rightEyeLemon = nullptr;
    engine::Sprite *pouchPlate = nullptr, *leftPouch = nullptr, *leftPouchInHand = nullptr, *leftEyePouch = nullptr,
                   *rightPouch = nullptr, *rightPouchInHand = nullptr, *rightEyePouch = nullptr;
    engine::Sprite *noseStrip = nullptr, *noseStripInHand = nullptr, *noseStripOnFace = nullptr, *noseTarget = nullptr;
    engine::Sprite *steamer = nullptr, *powderShadow = nullptr, *powderBox = nullptr, *puff = nullptr,
                   *puffInHand = nullptr;

    // State. The logic reads and writes it; the sprites show it. A foam's opacity and a
    // rinsing mask's fade are the progress itself and stay on their sprites.
    enum class MaskStage {
        Bare,      // not on the face
        Painting,  // the brush uncovers it (marked usable)
        Painted,   // every hidden point covered (marked selected)
        Rinsing,   // the shower fades it off
    };
    // A flag for each sprite of an array, in its order.
    template <typename Sprites>
    using FlagEach = std::array<bool, std::tuple_size_v<Sprites>>;
    struct State {
        int toolInHand = 0;                // the kTools number of the tool the touch works with; 0: none
        bool lathered = false;             // the soap has foamed the whole face: the first shower's turn
        std::array<MaskStage, 3> masks{};  // in kMasks order
        FlagEach<decltype(hiddenPointMarks)> pointsCovered{};  // the hidden points the brush has passed
        FlagEach<decltype(pimples)> pimplesGone{};
        std::array<bool, 2 * std::tuple_size_v<decltype(leftBrowHairs)>> browPlucked{};  // left, then right
        std::array<bool, 2> slicesOn{}, pouchesOn{};  // on the left and right eye, under them
        bool noseStripOn = false;
        bool pimplesDone = false, tweezerDone = false, steamDone = false, powderDone = false;
    };
    State state;
    int toolPage = 1;
    bool loopSoundPlaying = false;
    int loopSoundId = kNoSound;
    engine::ParticleSystem* pimplePop = nullptr;
    int coveredPoints() const;

    static constexpr int kNoSound = 0;  // no effect id is 0

private:
    struct ToolRow;
    struct ToolSprites {
        engine::Sprite* tested;  // the shelf sprite a touch must hit
        engine::Sprite* shelf;   // the shelf sprite that leaves the shelf (nullptr: the steamer stays)
        engine::Sprite* inHand;
    };
    struct MaskRow;
    struct StrokeRow;
    static const std::array<ToolRow, 18> kTools;
    static const std::array<StrokeRow, 12> kStrokes;
    static const std::array<MaskRow, 3> kMasks;

    void buildContent() override;
    void scheduleOwnCallbacks() override;

    // The gestures, by drag or by taps (spa_tools.cpp).
    bool pressTool() override;
    void dragTool() override;
    void releaseTool() override;
    int heldTool() const override { return state.toolInHand; }
    void restTool() override;
    void strokeBegins(int tool) override;
    void carryTool(int tool) override;
    std::vector<ToolZone> zonesOf(int tool) const override;
    const engine::Node* probeOf(int tool) const override;
    const engine::Node* shelfOf(int tool) const override { return numbered(toolSprites_, tool).tested; }
    std::vector<WaitingTool> waitingTools() const override;
    const StrokeRow* strokeOf(int tool) const;

    // spa_panel.cpp
    engine::Sprite* panelSprite(const char* member, const char* picture, engine::Vec2 at, float startScale, int z);
    engine::Sprite* target(const char* member, engine::Vec2 at, float scale, int z);
    engine::ParticleSystem* effect(const char* member, const char* file, int z);
    void buildShelf();
    engine::Sprite* addShower(int number);  // the shower's shelf icon and its head; returns the icon
    void turnPage(int step);
    void showMenuOpacities();

    // spa_tools.cpp
    static constexpr int kSoap = 1, kWashShower = 2;  // kTools rows
    bool usable(int tool) const;
    void setLathered(bool lathered);
    void resolveTools();
    void pickTool(int tool);
    engine::Vec2 toolHome(int tool) const;
    using Drag = void (Spa_View::*)(int tool);
    Drag dragOf(int tool) const;
    int toolOf(const engine::Sprite* tested) const;  // the tool whose shelf sprite a touch tests
    void returnTool(int tool);                       // the flight home shared by the release and every finish
    bool eyesReopenAtRelease(int tool) const;
    void finishStep(int tool);                   // blink, sparkle, hand empty, the tool home
    bool meets(const engine::Node* node) const;  // the working area touches it
    void startLoopSound(const char* sound);
    void stopLoopSound();
    void parkEffects();
    void dragSoap(int tool);
    void dragWashShower(int tool);
    void placeShower(int tool);
    engine::Sprite* inHand(int tool) const { return numbered(toolSprites_, tool).inHand; }

    // spa_masks.cpp
    void pickBrush(int tool);
    void dragBrush(int tool);
    void dragMaskShower(int tool);
    void eraseStroke(engine::Vec2 from, engine::Vec2 to);
    const MaskRow& maskOf(int tool) const;
    engine::Sprite* maskSprite(const MaskRow& mask) const;
    MaskStage& stageOf(const MaskRow& mask);
    void setMaskStage(const MaskRow& mask, MaskStage stage);
    void clearMasks();

    // spa_treatments.cpp
    struct FaceSpot {
        engine::Sprite* target;  // where the piece must touch
        engine::Sprite* lying;   // the piece lying there, shown while `taken` holds
        engine::Vec2 point;
        bool* taken;  // the state's flag of the piece lying there
    };
    // Lays the held piece on the first free spot it touches.
    void layOnFace(engine::Sprite* held, const std::array<FaceSpot, 2>& spots, float scale);
    void dragPimpleRemover(int tool);
    void dragTweezer(int tool);
    void dragSlice(int tool);
    void dragSliceShower(int tool);
    void dragPouch(int tool);
    void dragNoseStrip(int tool);
    void dragSteamer(int tool);
    void dragPuff(int tool);

    std::array<ToolSprites, 18> toolSprites_{};
    std::array<std::vector<std::pair<engine::Sprite*, float>>, 8> pageItems_;
    // The one eraser dot, drawn over every point of a stroke. It never joins the scene, so the
    // screen owns it; a new dot for each point would never be freed.
    std::unique_ptr<engine::Sprite> strokeDot_;
};
