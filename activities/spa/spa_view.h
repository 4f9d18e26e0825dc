#pragma once

#include "screens/screen.h"

class Spa_View : public Screen {
public:
    static const ScreenSetup kSetup;
    Spa_View() : Screen(kSetup) {}
};
