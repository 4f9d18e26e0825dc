#pragma once

#include "screens/screen.h"

class Hospital_View : public Screen {
public:
    static const ScreenSetup kSetup;
    Hospital_View() : Screen(kSetup) {}
};
