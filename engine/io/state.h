// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Node;

// The node tree in draw order, as state dumps show it.
nlohmann::json describeTree(const Node& node);
// Time, running scene, input, tree and journal of a run; the game adds its own globals.
nlohmann::json describeEngine(Engine& engine);

}  // namespace engine
