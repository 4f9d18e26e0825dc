#include "activities/dressup/dress_up_view.h"

const ScreenSetup DressUpView::kSetup = {"DressUpView",
                                         "Dressup_BG_iPad.png",
                                         "Menu_Button.png",
                                         {586, 973},
                                         "Level_Screen",
                                         ScreenSetup::BackKey::Leave,
                                         2.0f,
                                         2.0f};
