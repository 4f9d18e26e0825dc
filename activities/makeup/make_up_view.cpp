#include "activities/makeup/make_up_view.h"

const ScreenSetup MakeUpView::kSetup = activitySetup("MakeUpView", "Makeup_BG_iPad.png", {712, 967});
