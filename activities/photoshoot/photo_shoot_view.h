#pragma once

#include "screens/screen.h"

class PhotoShoot_View : public Screen {
public:
    static const ScreenSetup kSetup;
    PhotoShoot_View() : Screen(kSetup) {}
};
