// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "screens/screen.h"

// The activity chooser: five hopping pictures, each leading through its loading screen.
class Level_Screen : public Screen {
public:
    static const ScreenSetup kSetup;
    Level_Screen() : Screen(kSetup) {}

    void Create_Playarea();
    void Level_effect();
    void Class_One();
    void Class_Two();
    void Class_Three();
    void Class_Four();
    void Class_Five();

    bool onTouchBegan(const engine::Touch& touch) override;

    std::array<engine::Sprite*, 5> levelIcons{};
    std::array<engine::Label*, 5> levelLabels{};  // each picture's word, in the language in force
    engine::ParticleSystem* burstParticle = nullptr;

protected:
    void buildContent() override { Create_Playarea(); }
    void scheduleOwnCallbacks() override;

private:
    void openChoice(int choice);
    void labelIcon(size_t i);
};
