#include "activities/makeup/make_up_view.h"

const ScreenSetup MakeUpView::kSetup = {"MakeUpView",
                                        "Makeup_BG_iPad.png",
                                        "Menu_Button.png",
                                        {712, 967},
                                        "Level_Screen",
                                        ScreenSetup::BackKey::Leave,
                                        2.0f,
                                        2.0f};
