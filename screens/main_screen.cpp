// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/main_screen.h"

#include <array>
#include <functional>
#include <optional>

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/render/render_texture.h"
#include "game/bridge_class.h"
#include "game/globals.h"
#include "game/settings.h"
#include "platform/host_methods.h"
#include "platform/pages.h"
#include "screens/blink.h"
#include "screens/parent_gate.h"

using namespace engine::act;

// Runs the title screen: a girl who breathes and blinks, the title, and five buttons that pop in
// 0.1 s apart. kButtons ties each button's sprite member to its picture, place, delay and way out,
// and both CreateCharacter and Buttons_ideal walk it. leadsOf decides whether a way-out button is
// dimmed when built and, asked again at the tap, whether ParentGate is put before its action. Play
// skips the gate, switches touch off and changes to Level_Screen 1 s later.
const ScreenSetup Main_Screen::kSetup = {.className = "Main_Screen",
                                         .background = "Main_BG_iPad.png",
                                         .leadsTo = "Level_Screen",
                                         .backKey = ScreenSetup::BackKey::Quit};

namespace {
constexpr const char* kClick = "UI button.mp3";
constexpr const char* kSoundOn = "MS_Sound_On_Button.png";
constexpr const char* kSoundOff = "MS_Sound_Off_Button.png";

// slot points to the Main_Screen member that holds the sprite, so the table can fill that member
// while building and reach the sprite again for the ripple.
struct TitleButton {
    const char* member;
    engine::Sprite* Main_Screen::*slot;
    const char* picture;
    engine::Vec2 position;
    float popDelay;  // the idle ripple starts 0.1 s earlier for each
    Main_Screen::Way way;
};
using Way = Main_Screen::Way;
// In the order they pop in; the more-apps button carries the tall layout's +130.
constexpr std::array<TitleButton, 5> kButtons = {{
    {"playButton", &Main_Screen::playButton, "MS_Play.png", {541, 487}, 0.1f, Way::None},
    {"soundButton", &Main_Screen::soundButton, kSoundOn, {391, 351}, 0.2f, Way::None},
    {"rateButton", &Main_Screen::rateButton, "MS_Rate.png", {472, 199}, 0.3f, Way::Review},
    {"shareButton", &Main_Screen::shareButton, "MS_Share.png", {628, 298}, 0.4f, Way::Share},
    {"moreAppsButton", &Main_Screen::moreAppsButton, "MS_More_Apps.png", {692, 947 + 130}, 0.5f, Way::GamePage},
}};
}  // namespace

// Where a way out leads on this platform; none when it has no such page or a parent closed the
// ways out, and the button is dimmed.
std::optional<ParentGate::Leads> Main_Screen::leadsOf(Way way) {
    // Way::None gives nullopt just as a closed way does, so callers test for None before they read
    // nullopt as closed.
    if (way == Way::None || !settings().links) return std::nullopt;
    switch (way) {
        case Way::GamePage:
            if (platform::pages::gamePage().empty()) return std::nullopt;
            return ParentGate::Leads::GamePage;
        case Way::Review: {
            const auto review = platform::pages::reviewPage();
            if (review.url.empty()) return std::nullopt;
            // The gate is told what kind of page opens: a review page that is not in a store
            // counts as the game's page.
            return review.store ? ParentGate::Leads::StorePage : ParentGate::Leads::GamePage;
        }
        case Way::Share: return ParentGate::Leads::Share;
        case Way::None: break;
    }
    return std::nullopt;
}

void Main_Screen::buildContent() { CreateCharacter(); }

void Main_Screen::scheduleOwnCallbacks() {
    // Due at 0 s, while the buttons have scale 0 and the first waits 0.1 s to grow, which keeps
    // them out of the picture.
    after(0.0f, "takescreenshot", &Main_Screen::takescreenshot);
    after(0.1f, "Parental_Control", &Main_Screen::Parental_Control);
    after(0.1f, "Background_Sound", &Main_Screen::Background_Sound);
    scheduleRepeat(
        "Buttons_ideal", [this] { Buttons_ideal(); }, 1.0f);
}

void Main_Screen::CreateCharacter() {
    girlSprite = addSprite("girlSprite", "MS_Girl_Eye_Open.png", {285, 4 - 85});
    girlSprite->setScale(fx(), fy());
    // Anchored at the bottom middle, she grows upwards and to both sides when breathing, and her
    // lower edge stays put.
    girlSprite->setAnchor({0.5f, 0.0f});
    girlSprite->runAction(repeatForever(sequence(idle(scaleTo(1.0f, 1.003f)), idle(scaleTo(1.0f, 1.0f)))));

    // The lids are a child of the girl, so they follow her breathing, and their position is
    // measured within her picture.
    blinkSprite = addSprite("blinkSprite", "MS_Girl_Eye_Blink.png", {132, 721}, 0, girlSprite);
    blinkSprite->setScale(fx(), fy());
    startBlinking(*blinkSprite);

    titleSprite = addSprite("titleSprite", "MS_Main_Title.png", {449, 861});
    titleSprite->setScale(fx(), fy());

    for (const TitleButton& b : kButtons) {
        engine::Sprite* button = addSprite(b.member, b.picture, b.position);
        button->setScale(0);
        this->*b.slot = button;
        if (b.slot == &Main_Screen::soundButton && musicBG == 0) button->setPicture(kSoundOff);
        // A way-out button is closed when it leads nowhere, the sound button when sound is locked;
        // Play is never dimmed. Dimming changes only the look: taps still arrive, and onTouchBegan
        // and toggleSound turn them down.
        const bool closed =
            b.way != Way::None ? !leadsOf(b.way) : b.slot == &Main_Screen::soundButton && settings().soundLocked;
        if (closed) button->setOpacity(kClosedOpacity);
        button->runAction(sequence(delay(b.popDelay), easeBackOut(scaleTo(0.3f, 1.0f))));
    }
}

void Main_Screen::Background_Sound() {
    engine::Audio& audio = engine::Engine::require().audio();
    // The music starts even when the sound is off, at volume 0 as set below.
    audio.playMusic("Background_Moonpetal.mp3", true);
    audio.setMusicVolume(0.5f);
    const bool on = musicBG == 1;
    soundButton->setPicture(on ? kSoundOn : kSoundOff);
    audio.setMusicVolume(on ? 0.5f : 0.0f);
    audio.setEffectsVolume(on ? 1.0f : 0.0f);
}

void Main_Screen::Buttons_ideal() {
    // The waits run from 0 s for Play to 0.4 s for more apps. Each dip takes 0.2 s, so the last
    // ends at 0.6 s, before the next round at 1 s.
    for (const TitleButton& b : kButtons)
        (this->*b.slot)->runAction(sequence(delay(b.popDelay - 0.1f), scaleTo(0.1f, 0.95f), scaleTo(0.1f, 1.0f)));
}

void Main_Screen::takescreenshot() {
    engine::RenderTexture capture(768, 1024);
    // The middle of the 768 x 1024 picture.
    capture.setPosition(384, 512);
    setScaleX(1.0f);
    // On the tall layout the background's 1.25 and the layer's 0.8 multiply to 1, so the
    // background keeps its plain height in the picture while the rest is drawn at 0.8.
    background->setScaleY(isIphone5 ? 1.25f : 1.0f);
    setScaleY(isIphone5 ? 0.8f : 1.0f);
    const float keptX = scaleX(), keptY = scaleY();
    capture.begin();
    capture.drawNode(*this);
    capture.end();
    capture.saveToFile(platform::host::kPictureName);
    setScale(keptX, keptY);
}

void Main_Screen::Play_method() {
    // Stops Buttons_ideal and the other timers before the screen they work on is replaced.
    unscheduleAll();
    platform::ads::removeListener();
    replaceWith("Level_Screen");
}

bool Main_Screen::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    struct Row {
        engine::Sprite* button;
        void (Main_Screen::*action)();
        Way way;
    };
    // Tested from the top, in another order than kButtons: where two buttons overlap, the earlier
    // row takes the tap, so sound wins over Play.
    const std::array<Row, 5> rows = {{
        {soundButton, &Main_Screen::toggleSound, Way::None},
        {rateButton, &Main_Screen::rate, Way::Review},
        {shareButton, &Main_Screen::share, Way::Share},
        {playButton, &Main_Screen::play, Way::None},
        {moreAppsButton, &Main_Screen::moreApps, Way::GamePage},
    }};
    // While a popup is up the buttons are passed over and the tap goes to popupTouch, as does a
    // tap that hits no button.
    if (!popupVisible()) {
        for (const auto& [button, action, way] : rows) {
            if (!button->boundingBox().containsPoint(touchLocation)) continue;
            if (way != Way::None) {
                // A closed way out still uses up the tap: nothing opens, and the return below ends
                // the search. The action is copied into the callback because rows is gone once
                // this method returns.
                if (const auto leads = leadsOf(way))
                    ParentGate::guard(*leads,
                                      [this, act = action] { (this->*act)(); });  // clang 14 captures no bindings
            } else
                (this->*action)();
            return true;
        }
    }
    popupTouch();
    return true;
}

void Main_Screen::toggleSound() {
    // Checked here and not in onTouchBegan, so the M key obeys the lock as well.
    if (settings().soundLocked) return;
    pulse(soundButton, 0.9f);
    HoldTouchOFF(0.5f);
    const bool on = musicBG == 0;
    // The sound is switched before the click is played, so turning it on is heard, and turning it
    // off plays no click.
    switchSound(on);
    soundButton->setPicture(on ? kSoundOn : kSoundOff);
    if (on) playEffect(kClick);
}

void Main_Screen::rate() {
    platform::review::show(true);
    playEffect(kClick);
    pulse(rateButton, 0.9f);
    HoldTouchOFF(1.0f);
}

void Main_Screen::share() {
    playEffect(kClick);
    pulse(shareButton, 0.9f);
    HoldTouchOFF(0.5f);
    BridgeClass::ShareMyImage();
}

void Main_Screen::play() {
    pulse(playButton, 0.9f);
    // Touch is switched off with no time limit, where the other buttons hold it for 0.5 or 1 s, so
    // no second tap can come in before Play_method changes the screen.
    DisableTouch();
    playEffect("Let'sGo.mp3");
    auto burst = std::make_unique<engine::ParticleSystem>("eventPartical1.plist");
    burst->setName("playParticle");
    burst->setScale(fx(), fy());
    burst->setPosition(playButton->position());
    playParticle = addChild(std::move(burst), 1000);
    after(1.0f, "Play_method", &Main_Screen::Play_method);
}

void Main_Screen::moreApps() {
    playEffect(kClick);
    pulse(moreAppsButton, 0.9f);
    HoldTouchOFF(0.5f);
    engine::Engine::require().openUrl(platform::pages::gamePage());
}

void Main_Screen::onKeyReleased(engine::KeyCode key) {
    // M needs no return of its own: it is not Back, so the next test ends the method.
    if (key == engine::KeyCode::M) toggleSound();
    if (key != engine::KeyCode::Back || !settings().quit) return;  // a parent's kiosk keeps the game open
    platform::ads::showBanner("gameover");
    BridgeClass::exitGame();
}
