#include "activities/photoshoot/photo_shoot_view.h"

const ScreenSetup PhotoShoot_View::kSetup = {"PhotoShoot_View",
                                             "PS_BG_iPad.png",
                                             "Menu_Button.png",
                                             {64, 960},
                                             "Level_Screen",
                                             ScreenSetup::BackKey::Leave,
                                             2.0f,
                                             2.0f};
