// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "game/look_state.h"
#include "support.h"

// The photo shoot opened headless, with its buttons pressed where a player sees them.
class PhotoShootTest : public GameTest {
protected:
    static constexpr engine::Vec2 kParked{100000, 100000};
    // Opens the scene the way the chooser does, through its loading screen, with the look
    // state as `look` leaves it (a new run starts with every slot 0), and waits until input is on.
    void open(const std::function<void()>& look = {}, const std::filesystem::path& writable = {}) {
        start("Loading_Photoshoot", writable);
        if (look) look();
        while (scene() != "PhotoShoot_View" && game->engine().time() < 2) game->wait(1.0 / 60);
        ASSERT_EQ(scene(), "PhotoShoot_View");
        opened = game->engine().time();
        afterOpening(2.05);
    }
    // Waits until t seconds after the scene opened.
    void afterOpening(double t) { waitUntil(opened + t); }
    double opened = 0;
    engine::Node* node(const std::string& name) {
        engine::Node* n = game->find(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    // Taps a node's middle (a menu's item, or a plain sprite) where the screen shows it.
    void tapNode(const std::string& name) {
        engine::Node* n = node(name);
        const engine::Vec2 at = n->parent()->convertToWorldSpace(n->position());
        game->tap(at.x, at.y);
    }
    void tapBackdropButton() { tapNode("bgChangeButton"); }
    void tapCamera() { tapNode("cameraMenu"); }
    void tapClose() { tapNode("closeMenu"); }
    // The one backdrop at full size: 0 for the default, else its number; -1 when not exactly one.
    int shownBackdrop() {
        int shown = -1, count = 0;
        for (int n = 0; n <= 7; ++n) {
            engine::Node* b = node(n == 0 ? "background" : "photoBackgrounds[" + std::to_string(n) + "]");
            if (b->scaleX() == 1.0f && b->scaleY() == 1.25f)
                shown = n, ++count;
            else
                EXPECT_EQ(b->scaleX(), 0.0f);
        }
        return count == 1 ? shown : -1;
    }
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (const auto& l : records("log")) lines.push_back(l["text"]);
        return lines;
    }
    bool logged(const std::string& part) {
        for (const auto& l : logLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::filesystem::path writable() const { return temp.path() / "writable"; }
    std::filesystem::path pictures() const { return temp.path() / "pictures"; }
    std::vector<std::filesystem::path> savedCopies() {
        std::vector<std::filesystem::path> all;
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(pictures(), ec)) all.push_back(f.path());
        std::sort(all.begin(), all.end());
        return all;
    }
};
