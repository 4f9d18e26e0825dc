// The three face masks.
#include "activities/spa/spa_view.h"

struct Spa_View::MaskRow {};
const std::array<Spa_View::MaskRow, 3> Spa_View::kMasks = {};
