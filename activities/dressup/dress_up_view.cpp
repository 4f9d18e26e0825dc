#include "activities/dressup/dress_up_view.h"

const ScreenSetup DressUpView::kSetup = activitySetup("DressUpView", "Dressup_BG_iPad.png", {586, 973});
