#pragma once

#include "screens/screen.h"

class MakeUpView : public Screen {
public:
    static const ScreenSetup kSetup;
    MakeUpView() : Screen(kSetup) {}
};
