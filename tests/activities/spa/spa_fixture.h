// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "activities/spa/spa_view.h"
#include "support.h"

// The spa, open and taking input, played through touches given in the screen layer's own
// points (where the game places its sprites).
class SpaTest : public GameTest {
protected:
    void SetUp() override {
        start("Spa_View");
        waitUntil(2.1);
    }
    Spa_View& spa() { return *dynamic_cast<Spa_View*>(game->screen()); }
    engine::Sprite* sprite(const std::string& name) { return dynamic_cast<engine::Sprite*>(game->find(name)); }
    void down(engine::Vec2 p) {
        const engine::Vec2 s = onScreen(p);
        game->down(s.x, s.y);
    }
    void move(engine::Vec2 p) {
        const engine::Vec2 s = onScreen(p);
        game->move(s.x, s.y);
    }
    void up() {
        const engine::Vec2 s = onScreen(spa().touchLocation);
        game->up(s.x, s.y);
    }
    // Picks the tool whose shelf sprite is named, at the sprite's centre.
    void pick(const std::string& shelfSprite) { down(sprite(shelfSprite)->position()); }
    // `events` drag events that keep the finger within a point of p.
    void wiggle(engine::Vec2 p, int events) {
        for (int i = 0; i < events; ++i) move(p + engine::Vec2{float(i % 2), 0});
    }
    // Turns to a page with the page buttons, waiting out each turn's input lock.
    void turnTo(int page) {
        while (spa().toolPage != page) {
            const bool forward = spa().toolPage < page;
            tapLayer(forward ? spa().nextMenu->position() : spa().prevMenu->position());
            game->wait(1.05);
        }
    }
    int stops() {
        int n = 0;
        for (const auto& e : records("sounds")) n += e["event"] == "stopped";
        return n;
    }
    int loops(const std::string& file) {
        int n = 0;
        for (const auto& e : records("sounds")) n += e["event"] == "looped" && e["file"] == file;
        return n;
    }
    int sparkles() {
        int n = 0;
        spa().forEachInDrawOrder([&n](engine::Node& node) {
            auto* p = dynamic_cast<engine::ParticleSystem*>(&node);
            n += p && p->definition() == "eventPartical1.plist";
        });
        return n;
    }
    bool eyesShut() { return spa().eyeClose->visible() && spa().eyeClose->numberOfRunningActions() == 0; }
    bool eyesBlinking() { return spa().eyeClose->numberOfRunningActions() > 0; }
};
