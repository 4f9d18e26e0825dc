#include "activities/hospital/hospital_view.h"

const ScreenSetup Hospital_View::kSetup = {"Hospital_View",
                                           "Hospital_BG_iPad.png",
                                           "Menu_Button.png",
                                           {64, 960},
                                           "Level_Screen",
                                           ScreenSetup::BackKey::Leave,
                                           2.0f,
                                           2.0f};
