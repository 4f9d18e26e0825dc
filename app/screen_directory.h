#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"

// Every screen class by name: how screens move on, and how QA starts at any of them.
// An unknown name gives nullptr.
std::unique_ptr<engine::Scene> openScreen(const std::string& className);
const std::vector<std::string>& screenClassNames();
bool isScreenClass(const std::string& className);
