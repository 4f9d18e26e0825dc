// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screens/screen.h"

// A still picture between the chooser and an activity; after 0.5 s the activity replaces it.
// It never switches input: the chooser left it off and the activity turns it on.
class LoadingScreen : public Screen {
public:
    using Screen::Screen;
    void change_method();
    engine::Sprite* loadingSprite = nullptr;

protected:
    void buildContent() override;
    void scheduleOwnCallbacks() override;
};

#define MOONPETAL_LOADING_SCREEN(Name)    \
    class Name : public LoadingScreen {   \
    public:                               \
        static const ScreenSetup kSetup;  \
        Name() : LoadingScreen(kSetup) {} \
    };

MOONPETAL_LOADING_SCREEN(Loading_Spa)
MOONPETAL_LOADING_SCREEN(Loading_Hospital)
MOONPETAL_LOADING_SCREEN(Loading_Makeup)
MOONPETAL_LOADING_SCREEN(Loading_Dressup)
MOONPETAL_LOADING_SCREEN(Loading_Photoshoot)

#undef MOONPETAL_LOADING_SCREEN
