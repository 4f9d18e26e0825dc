#include "activities/spa/spa_view.h"

const ScreenSetup Spa_View::kSetup = activitySetup("Spa_View", "Spa_BG_iPad.png", {64, 960});
