// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>  // callers take the pair apart with std::tie
#include <utility>

#include "engine/actions/action.h"
#include "engine/input/input.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "platform/plugins.h"
#include "screens/rewards.h"

// Where nodes not in use wait, far off screen, instead of being removed.
inline constexpr engine::Vec2 kParked{100000, 100000};

// An idle movement (a wobble, a ripple), or, when a parent asked for reduced motion, a stillness
// as long: what is timed after it keeps its time.
engine::act::ActionPtr idle(engine::act::ActionPtr motion);

// Adds a sprite of a picture to `parent`, named after the member it is kept in.
engine::Sprite* addNamedSprite(engine::Node& parent, const char* member, const std::string& picture, engine::Vec2 at,
                               int z = 0);

// What each screen class fixes about its skeleton, written with designated initialisers.
struct ScreenSetup {
    enum class BackKey { Ignored, Quit, Leave };
    const char* className;
    const char* background;
    const char* buttonPicture = nullptr;  // nullptr: no menu button
    engine::Vec2 buttonPosition{};        // before the tall layout's +130
    const char* leadsTo;                  // where the button and the back key go
    BackKey backKey;
    float inputOnAfter = 2.0f;  // < 0: the screen never switches input
    float listenersAfter = 2.0f;
    bool gameoverBanner = false;  // asks for the "gameover" banner too
    ScreenRewards rewards{};
};

// What sets one activity's skeleton apart from the others'.
struct ActivitySetup {
    const char* className;
    const char* background;
    engine::Vec2 buttonPosition;
};

// Every activity has the menu button, goes back to the chooser and takes input after 2.0 s.
constexpr ScreenSetup activitySetup(const ActivitySetup& activity, const ScreenRewards& rewards = {}) {
    return {.className = activity.className,
            .background = activity.background,
            .buttonPicture = "Menu_Button.png",
            .buttonPosition = activity.buttonPosition,
            .leadsTo = "Level_Screen",
            .backKey = ScreenSetup::BackKey::Leave,
            .rewards = rewards};
}

// The skeleton every screen stands on: texture purge, banner, background, menu button,
// input timings, listeners, back key, leaving, and the tall layout's squash.
class Screen : public engine::Layer, public platform::AdListener {
public:
    explicit Screen(const ScreenSetup& setup);

    template <class T>
    static std::unique_ptr<engine::Scene> createScene() {
        auto scene = std::make_unique<engine::Scene>(T::kSetup.className);
        auto screen = std::make_unique<T>();
        if (screen->init()) scene->addChild(std::move(screen));
        return scene;
    }

    bool init();
    std::string adListenerName() const override { return setup_.className; }
    void onAdLoaded(const std::string& placement) override;

    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch);
    virtual void onKeyReleased(engine::KeyCode key);

    void setTouchRegister();
    void EnableTouch();
    void DisableTouch();
    void HoldTouchOFF(float seconds);
    void LevelAction();
    void gotoLevel();

    engine::Vec2 touchLocation;
    engine::Sprite* background = nullptr;
    engine::MenuItem* menuButton = nullptr;
    engine::Menu* menuButtonMenu = nullptr;

protected:
    const ScreenSetup& setup() const { return setup_; }
    // The screen's own content, built after the background and the menu button.
    virtual void buildContent() {}
    // The screen's own callbacks, scheduled after the input timers.
    virtual void scheduleOwnCallbacks() {}
    // Moves on to another screen class without transition (no timers cancelled here).
    void replaceWith(const std::string& className);
    // Stores the touch in the layer's own coordinates.
    void storeTouch(const engine::Touch& touch);
    // Plays an effect once with the defaults every screen uses.
    static int playEffect(const char* file);
    // Sound on or off for the whole game, remembered for the next start; false when a
    // parent's settings lock it.
    static bool switchSound(bool on);
    // Press feedback: scale to `low` over 0.1 s and back to 1 over 0.1 s.
    static void pulse(engine::Node* node, float low);
    // Adds a button alone in its own menu, which sits at `at` on this layer at `z`: the button
    // named `button`, drawn at `scale`, in the menu named `menu`.
    std::pair<engine::MenuItem*, engine::Menu*> addMenuButton(const char* button, const char* menu,
                                                              const std::string& picture, engine::Vec2 at, float scale,
                                                              int z, std::function<void()> onPress);
    // Adds a sprite of a picture, named after the member it is kept in.
    engine::Sprite* addSprite(const char* member, const std::string& picture, engine::Vec2 at, int z = 0,
                              engine::Node* parent = nullptr);
    // Schedules a member callback once, under its own name, replacing a pending one.
    template <class T>
    void after(float seconds, const char* name, void (T::*callback)()) {
        scheduleOnce(name, member(callback), seconds);
    }
    // A member callback of this screen as a plain function, for the scheduler.
    template <class T>
    std::function<void()> member(void (T::*callback)()) {
        return [this, callback] { (static_cast<T*>(this)->*callback)(); };
    }

private:
    const ScreenSetup& setup_;
};
