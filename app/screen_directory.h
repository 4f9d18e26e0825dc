// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/screen_registry.h"

// Every screen class by name: how screens move on, and how QA starts at any of them.
const ScreenRegistry& screenDirectory();
const std::vector<std::string>& screenClassNames();
bool isScreenClass(const std::string& className);
