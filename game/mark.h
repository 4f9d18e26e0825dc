// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/scene/menu.h"
#include "engine/scene/node.h"

// The opacities that carry a tool's or a button's state besides its look: usable, the one
// selected (or placed) tool, and dimmed until its turn. The activities set and test them, and
// the invariants read them back from the node tree, so all of them take the values from here.
enum class Mark { Usable = 255, Selected = 254, Dimmed = 150 };

constexpr int opacityOf(Mark mark) { return int(mark); }
inline void setMark(engine::Node& node, Mark mark) { node.setOpacity(opacityOf(mark)); }
inline bool hasMark(const engine::Node& node, Mark mark) { return node.opacity() == opacityOf(mark); }
// A page button's menu and its button together.
inline void setMarkWithItems(engine::Menu& menu, Mark mark) { menu.setOpacityWithItems(opacityOf(mark)); }
