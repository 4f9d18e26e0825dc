// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/screen.h"

#include "engine/actions/action.h"
#include "engine/engine.h"
#include "engine/io/log.h"
#include "game/globals.h"
#include "game/screen_registry.h"
#include "game/settings.h"

using engine::Engine;

namespace {
// Runs the life of a screen from a fixed setup: init() purges textures, builds the skeleton and
// the subclass's content, then schedules the moments when input is switched on and listeners are
// registered. Touches end up in touchLocation, in the layer's own coordinates. The menu button and
// the back key both lead through a delayed gotoLevel(), which stops the timers before the scene is
// replaced. Free helpers add named sprites and still the idle motions.
constexpr float kTallButtonLift = 130;
}

// Only a reference is kept, so the setup must outlive the screen.
Screen::Screen(const ScreenSetup& setup) : setup_(setup) { setName(setup.className); }

bool Screen::init() {
    Engine& engine = Engine::require();
    engine.textures().removeAll();
    engine.textures().removeUnused();
    platform::ads::showBanner("home");
    if (setup_.gameoverBanner) platform::ads::showBanner("gameover");

    const engine::Size window = engine.stage().windowSize();
    if (isIphone5) {
        I5_Height = 70;
        background = addSprite("background", setup_.background, {window.width * 0.5f, window.height * 0.5f});
        // The whole layer is squashed to 0.8 at the end of init(), and 1.25 x 0.8 = 1 keeps the
        // background at full height.
        background->setScale(1.0f, 1.25f);
    }
    if (setup_.buttonPicture) {
        const engine::Vec2 at{setup_.buttonPosition.x, setup_.buttonPosition.y + kTallButtonLift};
        std::tie(menuButton, menuButtonMenu) = addMenuButton("menuButton", "menuButtonMenu", setup_.buttonPicture, at,
                                                             uniformScale(), 5000, [this] { LevelAction(); });
    }
    buildContent();
    // With 2.0, input goes off now and comes back on after two seconds; a negative value leaves
    // the input switch as it was.
    if (setup_.inputOnAfter >= 0) {
        DisableTouch();
        after(setup_.inputOnAfter, "EnableTouch", &Screen::EnableTouch);
    }
    after(setup_.listenersAfter, "setTouchRegister", &Screen::setTouchRegister);
    scheduleOwnCallbacks();
    platform::ads::setListener(this);
    if (isIphone5) setScaleY(0.8f);
    return true;
}

void Screen::setTouchRegister() {
    engine::TouchListener touch;
    touch.began = [this](const engine::Touch& t) { return onTouchBegan(t); };
    touch.moved = [this](const engine::Touch& t) { onTouchMoved(t); };
    touch.ended = [this](const engine::Touch& t) { onTouchEnded(t); };
    touch.cancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };
    auto& input = Engine::require().input();
    input.addTouchListener(this, std::move(touch));
    input.addKeyListener(this, {[this](engine::KeyCode key) { onKeyReleased(key); }});
}

void Screen::EnableTouch() { Engine::require().input().setEnabled(true); }
void Screen::DisableTouch() { Engine::require().input().setEnabled(false); }

// Starts the wait afresh, so the last call decides: a 1 s hold made 0.5 s into a 2 s one turns
// input on 1.5 s after the first began.
void Screen::HoldTouchOFF(float seconds) {
    DisableTouch();
    unschedule("EnableTouch");
    after(seconds, "EnableTouch", &Screen::EnableTouch);
}

void Screen::LevelAction() {
    playEffect("UI button.mp3");
    pulse(menuButton, 0.9f);
    // Input goes off so that a second press cannot restart the one-second wait, which leaves the
    // 0.2 s pulse time to finish.
    DisableTouch();
    after(1.0f, "gotoLevel", &Screen::gotoLevel);
}

void Screen::gotoLevel() {
    // Pending timers go first so that none fires on a screen being replaced; the ad listener is a
    // pointer to this screen and must go too.
    unscheduleAll();
    platform::ads::removeListener();
    replaceWith(setup_.leadsTo);
}

void Screen::replaceWith(const std::string& className) {
    Engine::require().stage().replaceScene(openScreen(className));
}

void Screen::onAdLoaded(const std::string& placement) {
    if (placement == "home") platform::ads::showBanner("home");
}

void Screen::storeTouch(const engine::Touch& touch) { touchLocation = convertToNodeSpace(touch.location()); }

bool Screen::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    return true;
}

void Screen::onTouchMoved(const engine::Touch& touch) { storeTouch(touch); }

void Screen::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    engine::log(engine::LogLevel::Debug, "Vec2(POSX*%3.0f,POSY*%3.0f)", touchLocation.x, touchLocation.y);
}

// Goes through the virtual onTouchEnded(), so a subclass's own lift handling runs for a cancelled
// touch too.
void Screen::onTouchCancelled(const engine::Touch& touch) { onTouchEnded(touch); }

void Screen::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::M) switchSound(musicBG == 0);
    // Back acts only under Leave; Ignored and Quit both stop here.
    if (key != engine::KeyCode::Back || setup_.backKey != ScreenSetup::BackKey::Leave) return;
    platform::ads::removeListener();
    DisableTouch();
    after(0.5f, "gotoLevel", &Screen::gotoLevel);
}

bool Screen::switchSound(bool on) {
    // A lock leaves the volumes, musicBG and the remembered choice as they were.
    if (settings().soundLocked) return false;
    engine::Audio& audio = Engine::require().audio();
    audio.setMusicVolume(on ? 0.5f : 0.0f);
    audio.setEffectsVolume(on ? 1.0f : 0.0f);
    musicBG = on ? 1 : 0;
    rememberSound(on);
    return true;
}

int Screen::playEffect(const char* file) { return Engine::require().audio().playEffect(file); }

void Screen::pulse(engine::Node* node, float low) {
    using namespace engine::act;
    node->runAction(sequence(scaleTo(0.1f, low), scaleTo(0.1f, 1.0f)));
}

std::pair<engine::MenuItem*, engine::Menu*> Screen::addMenuButton(const char* button, const char* menu,
                                                                  const std::string& picture, engine::Vec2 at,
                                                                  float scale, int z, std::function<void()> onPress) {
    auto item = std::make_unique<engine::MenuItem>(picture, picture, std::move(onPress));
    item->setName(button);
    item->setScale(scale);
    auto holder = std::make_unique<engine::Menu>();
    holder->setName(menu);
    // This pointer stays good when the holder is moved into the layer, because the item itself
    // stays where it was allocated.
    engine::MenuItem* added = holder->addChild(std::move(item));
    holder->setPosition(at);
    return {added, addChild(std::move(holder), z)};
}

engine::act::ActionPtr idle(engine::act::ActionPtr motion) {
    if (!settings().reducedMotion) return motion;
    return engine::act::delay(motion->duration());
}

engine::Sprite* addNamedSprite(engine::Node& parent, const char* member, const std::string& picture, engine::Vec2 at,
                               int z) {
    auto sprite = std::make_unique<engine::Sprite>(picture);
    sprite->setName(member);
    sprite->setPosition(at);
    return parent.addChild(std::move(sprite), z);
}

engine::Sprite* Screen::addSprite(const char* member, const std::string& picture, engine::Vec2 at, int z,
                                  engine::Node* parent) {
    return addNamedSprite(parent ? *parent : *this, member, picture, at, z);
}
