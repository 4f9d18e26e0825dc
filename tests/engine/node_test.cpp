// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/node.h"

#include <vector>

#include "engine/scene/scene.h"
#include "support.h"

using namespace engine;

// Checks the geometry and order of scene nodes: drawing by z order, bounding boxes under anchor,
// scale and rotation, and conversion between node, world, design and window coordinates. Expected
// values are worked out by hand from small sizes. The engine is needed for the stage, whose window
// and design sizes set the last conversion.
class NodeTest : public EngineTest {};

TEST_F(NodeTest, EqualZOrdersDrawInTheOrderAdded) {
    Node root;
    std::vector<Node*> added;
    for (int z : {5, 0, 5, -1, 0}) {
        auto child = std::make_unique<Node>();
        added.push_back(root.addChild(std::move(child), z));
    }
    std::vector<Node*> drawn;
    root.forEachInDrawOrder([&](Node& n) { drawn.push_back(&n); });
    // Negative z comes before the parent itself, then zero and above, with equals in the order
    // added: -1, the root, the two zeros, the two fives.
    const std::vector<Node*> expected = {added[3], &root, added[1], added[4], added[0], added[2]};
    EXPECT_EQ(drawn, expected);
    added[1]->setZOrder(5);  // re-ordering puts it last among equals
    drawn.clear();
    root.forEachInDrawOrder([&](Node& n) { drawn.push_back(&n); });
    EXPECT_EQ(drawn.back(), added[1]);
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndIsEmptyAtScaleZero) {
    Node n;
    n.setContentSize({40, 20});
    n.setPosition(100, 50);
    Rect box = n.boundingBox();
    // The node is anchored at its centre, so its corner lies half its size below the position: 100
    // - 40 / 2 = 80 and 50 - 20 / 2 = 40.
    EXPECT_FLOAT_EQ(box.origin.x, 80);
    EXPECT_FLOAT_EQ(box.origin.y, 40);
    n.setScale(2, 0.5f);
    box = n.boundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 80);
    EXPECT_FLOAT_EQ(box.size.height, 10);
    // A quarter turn swaps the sides of the scaled 80 by 10 box.
    n.setRotation(90);
    box = n.boundingBox();
    EXPECT_NEAR(box.size.width, 10, 1e-4);
    EXPECT_NEAR(box.size.height, 80, 1e-4);
    // With no width the box is empty and contains no point, not even the node's own position.
    n.setScaleX(0);
    EXPECT_TRUE(n.boundingBox().empty());
    EXPECT_FALSE(n.boundingBox().containsPoint({100, 50}));
}

TEST_F(NodeTest, SquashedLayerMapsDesignPointsAboutItsCentre) {
    Layer layer;
    // The layer scales about its centre, y = 512, not about its origin: 912 lies 400 above it and
    // is drawn at 512 + 320 = 832.
    layer.setScaleY(0.8f);
    auto child = std::make_unique<Node>();
    child->setContentSize({100, 100});
    child->setPosition(384, 912);
    Node* c = layer.addChild(std::move(child));
    // Drawn where the squash about y = 512 puts it.
    EXPECT_NEAR(layer.convertToWorldSpace({384, 912}).y, 512 + 400 * 0.8f, 1e-3);
    // The way back: 832 is 320 above the centre, and 320 / 0.8 = 400 gives 912 again.
    EXPECT_NEAR(layer.convertToNodeSpace({10, 832}).y, 912, 1e-3);
    // Its box stays in the layer's own space; the world sees it squashed.
    EXPECT_FLOAT_EQ(c->boundingBox().size.height, 100);
    EXPECT_NEAR(c->nodeToWorld().applyToRect({{0, 0}, c->contentSize()}).size.height, 80, 1e-3);
}

TEST_F(NodeTest, TouchesConvertFromWindowPixelsWithExactFit) {
    Stage& stage = engine->stage();  // 540 x 960 window, 768 x 1024 design
    const Vec2 topLeft = stage.viewToDesign({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1024);
    // Window y runs down and design y up, and each axis has its own scale: 270 / 540 * 768 = 384,
    // and (960 - 720) / 960 * 1024 = 256.
    const Vec2 p = stage.viewToDesign({270, 720});
    EXPECT_FLOAT_EQ(p.x, 384);
    EXPECT_FLOAT_EQ(p.y, 256);
    const Vec2 back = stage.designToView(p);
    EXPECT_FLOAT_EQ(back.x, 270);
    EXPECT_FLOAT_EQ(back.y, 720);
}
