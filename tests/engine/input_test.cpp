// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/input.h"

#include <string>
#include <vector>

#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "support.h"

using namespace engine;
using Phase = InputDispatcher::TouchPhase;

// A scene with a layer that logs what reaches it and a one-button menu above it.
class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->stage().runWithScene(std::make_unique<Scene>("Test"));
        layer = engine->stage().runningScene()->addChild(std::make_unique<Layer>());
        TouchListener listener;
        listener.began = [this](const Touch&) { return seen.push_back("began"), true; };
        listener.ended = [this](const Touch&) { seen.push_back("ended"); };
        engine->input().addTouchListener(layer, listener);
        engine->input().addKeyListener(layer, {[this](KeyCode k) { seen.push_back("key " + std::to_string(int(k))); }});
        auto item = std::make_unique<MenuItem>("Menu_Button.png", "Menu_Button.png", [this] { ++presses; });
        auto menu = std::make_unique<Menu>();
        button = menu->addChild(std::move(item));
        menu->setPosition(100, 900);
        layer->addChild(std::move(menu), 5000);
    }
    void touch(Phase phase, Vec2 design) {
        engine->queueTouch(phase, engine->stage().designToView(design));
        frames(1);
    }
    Layer* layer = nullptr;
    MenuItem* button = nullptr;
    std::vector<std::string> seen;
    int presses = 0;
};

TEST_F(InputTest, MenuClaimsTouchesOnItsItemsAndFiresWhenTheTouchEndsThere) {
    touch(Phase::Began, {100, 900});
    touch(Phase::Ended, {100, 900});
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(seen.empty()) << "the menu swallows the touch";
    touch(Phase::Began, {100, 900});
    touch(Phase::Moved, {600, 300});
    touch(Phase::Ended, {600, 300});
    EXPECT_EQ(presses, 1) << "a touch that slides off the item does not press it";
    touch(Phase::Began, {600, 300});
    touch(Phase::Ended, {600, 300});
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(InputTest, HiddenOrDisabledItemsLetTouchesThrough) {
    button->setEnabled(false);
    touch(Phase::Began, {100, 900});
    touch(Phase::Ended, {100, 900});
    button->setEnabled(true);
    button->setVisible(false);
    touch(Phase::Began, {100, 900});
    touch(Phase::Ended, {100, 900});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(InputTest, InputOffDropsTouchesAndKeysForEveryListener) {
    engine->input().setEnabled(false);
    touch(Phase::Began, {100, 900});
    touch(Phase::Ended, {100, 900});
    touch(Phase::Began, {600, 300});
    engine->queueKeyReleased(KeyCode::Back);
    frames(1);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(seen.empty());
    engine->input().setEnabled(true);
    engine->queueKeyReleased(KeyCode::Back);
    frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"key 6"}));
}

TEST_F(InputTest, ListenersEndWithTheirNode) {
    layer->removeFromParent();
    touch(Phase::Began, {600, 300});
    EXPECT_TRUE(seen.empty());
}
