#include "activities/photoshoot/photo_shoot_view.h"

const ScreenSetup PhotoShoot_View::kSetup = activitySetup("PhotoShoot_View", "PS_BG_iPad.png", {64, 960});
