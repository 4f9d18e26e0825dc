// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "activities/dressup/dress_up_view.h"
#include "support.h"

// The dress-up activity opened headless, with the wardrobe driven by touches where a child's
// finger lands. Categories are counted by tool, 0 = Top.
inline constexpr const char* kNames[9] = {"Top",    "Bottom", "Dress",    "Bracelet", "Gloves",
                                          "Lengis", "Shoes",  "HeadWear", "Mask"};
inline constexpr int kFirstPageSize[9] = {5, 7, 7, 7, 6, 5, 6, 7, 7};

class DressUpTest : public GameTest {
protected:
    // Starts a run, lets `lookBefore` write the look state as an earlier visit would have,
    // opens the dress-up activity and waits until it takes touches.
    void open(const std::function<void()>& lookBefore = {});
    DressUpView& view();
    engine::Node* node(const std::string& name);
    engine::Node* item(int category, int k) {
        return node("useLayers." + std::string(kNames[category]) + "[" + std::to_string(k) + "]");
    }
    engine::Node* thumbnail(int category, int k) {
        return node("thumbnails." + std::string(kNames[category]) + "[" + std::to_string(k) + "]");
    }
    engine::Node* tool(int category) { return node("toolButtons[" + std::to_string(category + 1) + "]"); }

    // Presses a tool and waits out its lock.
    void selectTool(int category);
    // Presses an arrow and waits out its lock.
    void pageDown();
    void pageUp();
    // Touches thumbnail k of a category (selecting it and turning to its page first when needed)
    // and returns the time of the touch.
    double choose(int category, int k);
    // Chooses and waits until the choice has settled and its voice has played.
    void wear(int category, int k);

    // A look-state array as the state dump shows it.
    std::vector<int> slots(const std::string& array);
    // The praise voices played at or after t.
    std::vector<std::string> voicesSince(double t);
    // How many chimes of a burst were played at or after t.
    int chimesSince(double t);
};

// Scale exactly 1 (worn or shown) and exactly 0 (hidden).
inline bool shown(const engine::Node* n) { return n->scaleX() == 1.0f && n->scaleY() == 1.0f; }
inline bool hidden(const engine::Node* n) { return n->scaleX() == 0.0f && n->scaleY() == 0.0f; }
