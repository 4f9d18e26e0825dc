// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screen_registry.h"

namespace {
// Opens screens through the registry installed last, which is only pointed to and must outlive its
// use.
const ScreenRegistry* installed = nullptr;
}

void useScreenRegistry(const ScreenRegistry& registry) { installed = &registry; }

std::unique_ptr<engine::Scene> openScreen(const std::string& className) {
    return installed ? installed->open(className) : nullptr;
}
