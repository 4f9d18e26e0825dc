#include "activities/hospital/hospital_view.h"

const ScreenSetup Hospital_View::kSetup = activitySetup("Hospital_View", "Hospital_BG_iPad.png", {64, 960});
