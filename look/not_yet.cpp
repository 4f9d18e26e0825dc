// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/not_yet.h"

#include "engine/actions/action.h"
#include "game/settings.h"
#include "screens/rewards.h"
#include "screens/screen.h"

using namespace engine::act;
using engine::Node;
using engine::Vec2;

namespace {
constexpr float kWobbleDegrees = 8, kWobbleSeconds = 0.1f;
constexpr float kHandSeconds = 1.5f, kHandBob = 12;
constexpr int kHandZ = 4500;

// The middle of a node's box, in the screen's space.
Vec2 centreOn(const Node& screen, const Node& node) {
    const engine::Rect box = node.boundingBox();
    const Vec2 c{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    return node.parent() && node.parent() != &screen ? screen.convertToNodeSpace(node.parent()->convertToWorldSpace(c))
                                                     : c;
}
}  // namespace

void NotYetAnswer::answer(Node& screen, Node& touched, const Node* first) {
    playOnce(kSound);
    wobble(touched);
    if (first) pointAt(screen, *first);
}

// However often it is touched, the node wobbles about the turn it rests at.
void NotYetAnswer::wobble(Node& touched) {
    const float rest = restingRotation_.try_emplace(&touched, touched.rotation()).first->second;
    touched.stopActions(kAction);
    touched.runAction(
        sequence(rotateTo(kWobbleSeconds, rest + kWobbleDegrees), rotateTo(2 * kWobbleSeconds, rest - kWobbleDegrees),
                 rotateTo(kWobbleSeconds, rest), call([this, &touched] { restingRotation_.erase(&touched); })),
        kAction);
}

// The hand's fingertip, at the middle of its bottom edge, rests on what comes first.
void NotYetAnswer::pointAt(Node& screen, const Node& first) {
    if (!hand_) {
        hand_ = addNamedSprite(screen, "notYetHand", "Pointing_Hand.png", kParked, kHandZ);
        hand_->setAnchor({0.5f, 0});
    }
    const Vec2 tip = centreOn(screen, first);
    hand_->stopActions(kAction);
    hand_->setPosition(tip);
    hand_->setVisible(true);
    const Vec2 up = tip + Vec2{0, settings().reducedMotion ? 0 : kHandBob};
    hand_->runAction(sequence(moveTo(kHandSeconds / 6, up), moveTo(kHandSeconds / 6, tip), moveTo(kHandSeconds / 6, up),
                              moveTo(kHandSeconds / 6, tip), delay(kHandSeconds / 3), hide()),
                     kAction);
}
