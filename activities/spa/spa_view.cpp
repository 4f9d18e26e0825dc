#include "activities/spa/spa_view.h"

const ScreenSetup Spa_View::kSetup = {
    "Spa_View", "Spa_BG_iPad.png", "Menu_Button.png", {64, 960}, "Level_Screen", ScreenSetup::BackKey::Leave, 2.0f,
    2.0f};
