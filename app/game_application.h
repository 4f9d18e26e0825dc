// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/application.h"

// Brings the game up: plug-ins, view, device class, frame rate, design frame, first screen.
class GameApplication : public engine::Application {
public:
    explicit GameApplication(std::string firstScreen = "Main_Screen");
    engine::ContextAttributes contextAttributes() const override;
    bool launch() override;
    void enteredBackground() override;
    void willEnterForeground() override;
    void checkDevice();

private:
    std::string firstScreen_;
};

// The native entry: makes the one application object, replacing any earlier one.
GameApplication& enterGame(std::string firstScreen = "Main_Screen");
GameApplication* runningApplication();
