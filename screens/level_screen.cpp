// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/level_screen.h"

#include <string>

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "game/globals.h"
#include "game/numbered.h"
#include "game/translation.h"

using namespace engine::act;

// Shows five pictures and moves from a tapped one to its loading screen. Create_Playarea builds
// sprites and labels from kChoices, onTouchBegan tests the sprites in the same order and schedules
// the row's operation, and that operation calls openChoice with the row's number, counted from 1.
// The move comes 1 s after the tap, which leaves time for the pulse, the sound and the particle
// burst. Meanwhile Level_effect sends a ripple over the pictures every 3 s.
const ScreenSetup Level_Screen::kSetup = {.className = "Level_Screen",
                                          .background = "Level_BG.png",
                                          .buttonPicture = "Home_Button.png",
                                          .buttonPosition = {378, 960},
                                          .leadsTo = "Main_Screen",
                                          .backKey = ScreenSetup::BackKey::Leave,
                                          .inputOnAfter = 1.0f,
                                          .gameoverBanner = true};

namespace {
// One picture and what a tap on it starts: operation runs after the delay, scheduled under
// operationName, and loadingScreen is where openChoice then goes.
struct Choice {
    engine::Vec2 position;
    const char* label;
    void (Level_Screen::*operation)();
    const char* operationName;
    const char* loadingScreen;
};
// In choice order: where two pictures overlap, the lower number wins.
constexpr std::array<Choice, 5> kChoices = {{
    {{147, 857}, "Spa", &Level_Screen::Class_One, "Class_One", "Loading_Spa"},
    {{616, 857}, "Hospital", &Level_Screen::Class_Two, "Class_Two", "Loading_Hospital"},
    {{389, 562}, "Makeup", &Level_Screen::Class_Three, "Class_Three", "Loading_Makeup"},
    {{147, 264}, "Dress Up", &Level_Screen::Class_Four, "Class_Four", "Loading_Dressup"},
    {{616, 264}, "Photo", &Level_Screen::Class_Five, "Class_Five", "Loading_Photoshoot"},
}};
constexpr engine::Vec2 kFarAway{1000000, 1000000};

// The word on each picture's ribbon, in the lettering the pictures use: bold, white, with a
// plum outline. In the picture's own pixels: the ribbon's middle and the room the word has.
constexpr const char* kLabelFont = "Arial:bold";  // Liberation Sans Bold, as the pictures had
constexpr int kLabelSize = 32, kLabelOutline = 4;
constexpr engine::Size kLabelRoom{168, 43};
constexpr engine::Vec2 kRibbonMiddle{135, 39.6f};
constexpr engine::Colour kLabelOutlineColour{0x6b, 0x3a, 0x4a};
constexpr float kLayerSquash = 0.8f;
}  // namespace

// The lettering stands upright as the pictures' did: drawn for the screen as the player sees
// it, so the layer's squash and the frame's stretch (design points onto the window, axis by
// axis) are undone.
void Level_Screen::labelIcon(size_t i) {
    auto label = std::make_unique<engine::Label>(tr(kChoices[i].label), kLabelFont, kLabelSize);
    label->setName("levelLabels[" + std::to_string(i + 1) + "]");
    label->setOutline(kLabelOutline, kLabelOutlineColour);
    const engine::Stage& stage = engine::Engine::require().stage();
    const engine::Size design = stage.windowSize(), frame = stage.frameSize();
    // With frame and design of the same shape this is 1 / 0.8 = 1.25, which the layer's 0.8 brings
    // back to 1. On a frame stretched to twice the width it is 2.5, so the letters grow in height
    // as much as the frame widens them.
    const float upright = (frame.width / design.width) / (frame.height / design.height) / kLayerSquash;
    label->setFitWidth(int(kLabelRoom.width));
    // The label is scaled by upright afterwards, so the room is divided by it first: 43 / 1.25 =
    // 34.4, cut to 34, which stands 42.5 high on the picture.
    label->setFitHeight(int(kLabelRoom.height / upright));
    label->setPosition(kRibbonMiddle);
    label->setScale(1.0f, upright);
    // As a child of the icon the word hops, pulses and ripples with it, and its position counts in
    // the picture's own pixels.
    levelLabels[i] = levelIcons[i]->addChild(std::move(label), 1);
}

void Level_Screen::Create_Playarea() {
    for (size_t i = 0; i < kChoices.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        auto icon = std::make_unique<engine::Sprite>("Level_array_" + number + ".png");
        icon->setName("levelIcons[" + number + "]");
        icon->setPosition(kFarAway);
        icon->setScale(1.0f);
        levelIcons[i] = addChild(std::move(icon), 100);
        // A jump over no distance, so each hop ends where it began.
        levelIcons[i]->runAction(repeatForever(idle(jumpBy(2.0f, {0, 0}, 10, 1))));
        labelIcon(i);
    }
    // The icons wait at kFarAway until all are built and labelled, then take their places
    // together.
    for (size_t i = 0; i < kChoices.size(); ++i) levelIcons[i]->setPosition(kChoices[i].position);
}

void Level_Screen::scheduleOwnCallbacks() {
    scheduleRepeat(
        "Level_effect", [this] { Level_effect(); }, 3.0f);
}

void Level_Screen::Level_effect() {
    // Each picture starts 0.5 s after the one before. The fifth waits 2.0 s and swells and shrinks
    // for 0.6 s, ending at 2.6 s, before the next round at 3 s.
    for (size_t i = 0; i < levelIcons.size(); ++i)
        levelIcons[i]->runAction(sequence(delay(0.5f * float(i)), scaleTo(0.3f, 1.05f), scaleTo(0.3f, 1.0f)));
}

bool Level_Screen::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    for (size_t i = 0; i < kChoices.size(); ++i) {
        if (!levelIcons[i]->boundingBox().containsPoint(touchLocation)) continue;
        const Choice& choice = kChoices[i];
        pulse(levelIcons[i], 0.8f);
        // Touch goes off before the move is scheduled, so a second tap during the wait cannot
        // start another.
        DisableTouch();
        after(1.0f, choice.operationName, choice.operation);
        playEffect("Particle_Sound.mp3");
        auto burst = std::make_unique<engine::ParticleSystem>("eventPartical1.plist");
        burst->setName("burstParticle");
        burst->setScale(fx(), fy());
        burst->setPosition(choice.position);
        burstParticle = addChild(std::move(burst), 1000);
        // The first hit ends the search, so one tap opens one activity even where pictures
        // overlap.
        break;
    }
    return true;
}

void Level_Screen::openChoice(int choice) {
    // Timers and the ad listener go before the screen is replaced, so that neither calls into a
    // screen that is leaving.
    unscheduleAll();
    platform::ads::removeListener();
    replaceWith(numbered(kChoices, choice).loadingScreen);
}

void Level_Screen::Class_One() { openChoice(1); }
void Level_Screen::Class_Two() { openChoice(2); }
void Level_Screen::Class_Three() { openChoice(3); }
void Level_Screen::Class_Four() { openChoice(4); }
void Level_Screen::Class_Five() { openChoice(5); }
