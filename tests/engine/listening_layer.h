// SPDX-License-Identifier: GPL-3.0-or-later
// A scene with one layer that hands the test the touches and keys reaching it.
#pragma once

#include <memory>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "support.h"

// Runs a scene with a single layer and passes the touches and keys that reach it to two methods
// the derived test must supply. A derived SetUp has to call this one before it uses the layer. The
// scene owns the layer; the pointer here only borrows it.
class ListeningLayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        using namespace engine;
        engine->stage().runWithScene(std::make_unique<Scene>("Test"));
        layer = engine->stage().runningScene()->addChild(std::make_unique<Layer>());
        TouchListener listener;
        // The comma runs the handler, which returns nothing, and then yields true, claiming the
        // touch.
        listener.began = [this](const Touch& t) { return touched("began", t), true; };
        listener.ended = [this](const Touch& t) { touched("ended", t); };
        engine->input().addTouchListener(layer, listener);
        engine->input().addKeyListener(layer, {[this](KeyCode k) { pressed(k); }});
    }
    virtual void touched(const char* phase, const engine::Touch& touch) = 0;
    virtual void pressed(engine::KeyCode key) = 0;
    engine::Layer* layer = nullptr;
};
