// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "activities/makeup/make_up_view.h"
#include "support.h"

// The makeup scene, started on its own and past its two seconds without input. Positions
// are the layer's own design points; the helpers touch them where they show on screen.
class MakeUpTest : public GameTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override { startMakeUp(); }
    void startMakeUp() {
        start("MakeUpView");
        waitUntil(2.1);
    }
    MakeUpView& view() { return *dynamic_cast<MakeUpView*>(game->screen()); }
    engine::Node* node(const std::string& name) {
        engine::Node* n = game->find(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    std::vector<int> slots(const char* array) { return game->state()["globals"][array].get<std::vector<int>>(); }

    // Tool t (1–8) stands on the shelf at these points; the shelf sits 70 lower in the tall layout.
    static engine::Vec2 toolAt(int tool) {
        static const engine::Vec2 kTools[] = {{244, 165}, {510, 158}, {234, 172}, {503, 162},
                                              {266, 163}, {520, 169}, {248, 176}, {506, 167}};
        const engine::Vec2 p = kTools[tool - 1];
        return {p.x, p.y - 70};
    }
    static constexpr engine::Vec2 kPrev{50, 86}, kNext{717, 86}, kUp{60, 990}, kDown{60, 261};

    // Presses a paging button and waits out its one-second lock.
    void press(engine::Vec2 button) {
        tapLayer(button);
        game->wait(1.0);
    }
    // Touches a tool and waits out its half-second lock.
    void pickTool(int tool) {
        tapLayer(toolAt(tool));
        game->wait(0.5);
    }
    // Pages the shelf to the tool and selects it.
    void openTool(int tool) {
        for (int page = view().toolPage; page < (tool + 1) / 2; ++page) press(kNext);
        if (tool != 1) pickTool(tool);
    }
    int sparkles() {
        int n = 0;
        for (const auto& child : view().children()) n += child->name() == "sparkle";
        return n;
    }
};
