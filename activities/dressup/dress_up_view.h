#pragma once

#include "screens/screen.h"

class DressUpView : public Screen {
public:
    static const ScreenSetup kSetup;
    DressUpView() : Screen(kSetup) {}
};
