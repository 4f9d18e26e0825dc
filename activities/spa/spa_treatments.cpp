// The spot treatments (in the making: the tools follow the finger).
#include "activities/spa/spa_view.h"

namespace {
void follow(engine::Sprite* sprite, engine::Vec2 at) { sprite->setPosition(at); }
}  // namespace

void Spa_View::pickBrush(int) {}
void Spa_View::dragBrush(int tool) { follow(inHand(tool), touchLocation + engine::Vec2{0, 30}); }
void Spa_View::dragMaskShower(int tool) { placeShower(tool); }
void Spa_View::dragPimpleRemover(int tool) { follow(inHand(tool), touchLocation); }
void Spa_View::dragTweezer(int tool) { follow(inHand(tool), touchLocation + engine::Vec2{0, 30}); }
void Spa_View::dragSlice(int tool) { follow(inHand(tool), touchLocation + engine::Vec2{0, 50}); }
void Spa_View::dragSliceShower(int tool) { placeShower(tool); }
void Spa_View::dragPouch(int tool) { follow(inHand(tool), touchLocation + engine::Vec2{0, 30}); }
void Spa_View::dragNoseStrip(int tool) { follow(inHand(tool), touchLocation + engine::Vec2{0, 30}); }
void Spa_View::dragSteamer(int tool) { follow(inHand(tool), touchLocation); }
void Spa_View::dragPuff(int tool) { follow(inHand(tool), touchLocation + engine::Vec2{0, 50}); }
void Spa_View::EyeClipper_Texture() {}
