// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "engine/scene/particle_system.h"
#include "screens/parent_gate.h"
#include "screens/parental_guide.h"

// The title screen: the breathing girl, the title, five buttons, the music switch, the
// snapshot for sharing and the parental guide popup.
class Main_Screen : public ParentalGuideScreen {
public:
    static const ScreenSetup kSetup;
    Main_Screen() : ParentalGuideScreen(kSetup) {}

    void CreateCharacter();
    void Background_Sound();
    void Buttons_ideal();
    void takescreenshot();
    void Play_method();

    // The title's ways out of the game.
    enum class Way { None, GamePage, Review, Share };
    static std::optional<ParentGate::Leads> leadsOf(Way way);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    engine::Sprite* girlSprite = nullptr;
    engine::Sprite* blinkSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* rateButton = nullptr;
    engine::Sprite* shareButton = nullptr;
    engine::Sprite* moreAppsButton = nullptr;
    engine::ParticleSystem* playParticle = nullptr;

protected:
    void buildContent() override;
    void scheduleOwnCallbacks() override;

private:
    void toggleSound();
    void rate();
    void share();
    void play();
    void moreApps();
};
