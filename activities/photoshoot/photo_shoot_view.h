// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <filesystem>

#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "look/eye_tracker.h"
#include "look/standing_figure.h"
#include "screens/reward_screen.h"

// The photo shoot: the girl as she was made up and dressed, before one of eight backdrops, and
// the camera that photographs her, shows the picture in a spinning frame and asks the host to
// keep it. The scene reads the look state and writes nothing that outlives it.
class PhotoShoot_View : public RewardScreen {
public:
    static const ScreenSetup kSetup;
    PhotoShoot_View() : RewardScreen(kSetup) {}

    // The set (photo_shoot_view.cpp)
    void Create_Playarea();
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void Eye_Rotate(engine::Vec2 touch);
    void EyeRotaionMethod();

    // The figure (photo_shoot_figure.cpp)
    void CreateCharacter_Maintain_Makeup_Dressup();

    // The camera (photo_shoot_capture.cpp)
    void photoAction();
    void photoFrame();
    void imgCloseAction();

    std::array<engine::Sprite*, 7> photoBackgrounds{};  // entry n - 1 shows "PS_BG_0n.png"
    engine::Sprite* bgChangeButton = nullptr;           // marked Selected while a numbered backdrop shows
    engine::MenuItem* cameraButton = nullptr;
    engine::Menu* cameraMenu = nullptr;
    engine::MenuItem* closeButton = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::Sprite* frameBackSprite = nullptr;
    engine::Sprite* frameSprite = nullptr;

    StandingFigure figure;
    engine::Vec2 eyeHome;

protected:
    void buildContent() override;
    void scheduleOwnCallbacks() override;

private:
    // The eight backdrops, the default first.
    std::array<engine::Sprite*, 8> backdrops() const;
    void changeBackdrop();
    void addPhoto(const std::filesystem::path& file);

    EyeTracker eyes_;
};
