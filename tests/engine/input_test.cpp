// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/input.h"

#include <string>
#include <vector>

#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "listening_layer.h"

using namespace engine;
using Phase = InputDispatcher::TouchPhase;

// A scene with a layer that logs what reaches it and a one-button menu above it.
class InputTest : public ListeningLayerTest {
protected:
    // The base SetUp must run first, since it creates the layer that the menu is added to.
    void SetUp() override {
        ListeningLayerTest::SetUp();
        auto item = std::make_unique<MenuItem>("Menu_Button.png", "Menu_Button.png", [this] { ++presses; });
        auto menu = std::make_unique<Menu>();
        // The menu takes ownership of the item and hands back a plain pointer, which is good only
        // while the menu lives.
        button = menu->addChild(std::move(item));
        menu->setPosition(100, 900);
        layer->addChild(std::move(menu), 5000);
    }
    void touched(const char* phase, const Touch&) override { seen.push_back(phase); }
    void pressed(KeyCode k) override { seen.push_back("key " + std::to_string(int(k))); }
    // The queue takes view coordinates, so the design point is converted first. Running a frame
    // after each phase delivers it before the next one is queued.
    void touch(Phase phase, Vec2 design) {
        engine->queueTouch(phase, engine->stage().designToView(design));
        frames(1);
    }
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
    // The touch began on the item, so the menu holds it to its end: neither the move nor the end
    // outside the item reaches the layer.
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
    // Two touches fall through, one for the disabled item and one for the hidden one, each logged
    // as began and ended.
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
    // What came while input was off is dropped, not held back: after switching on, the log has one
    // key entry, from the second Back.
    engine->input().setEnabled(true);
    engine->queueKeyReleased(KeyCode::Back);
    frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"key 6"}));
}

TEST_F(InputTest, ListenersEndWithTheirNode) {
    // At {600, 300} no menu item is in the way, so only the layer's removal can explain the
    // silence.
    layer->removeFromParent();
    touch(Phase::Began, {600, 300});
    EXPECT_TRUE(seen.empty());
}
