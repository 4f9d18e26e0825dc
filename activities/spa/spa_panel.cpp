// SPDX-License-Identifier: GPL-3.0-or-later
// The spa's tool shelf: every tool sprite of the eight pages, the targets the care steps test
// against, the effects the tools drive, and the page buttons.
#include <string>

#include "activities/spa/spa_layout.h"
#include "activities/spa/spa_view.h"
#include "engine/actions/action.h"
#include "engine/engine.h"
#include "game/mark.h"
#include "game/numbered.h"

using namespace engine::act;
using spa::at;
using spa::besidePlate;
using spa::onShelf;
using spa::parked;

namespace {
using V = Spa_View;
// Sizes the shelf table and dims the next button on the last page. buildShelf walks as many pages
// as pageItems_ has entries, so that container may not be longer than this.
constexpr int kLastPage = 8;

// One thing on the shelf, or held, or lying on the face, that a page brings along.
struct ShelfRow {
    // Decides which branch of buildShelf reads the row, and so which pointer is followed; the
    // pointers a kind doesn't use are null.
    enum Kind { Sprite, Target, Effect, Shower } kind;
    engine::Sprite* V::*sprite;          // Sprite, Target
    engine::ParticleSystem* V::*effect;  // Effect
    int showerNumber;                    // Shower
    const char* name;
    const char* picture;  // Effect: the particle file
    // A function rather than a finished point, because the window scaling and I5_Height are read
    // when the shelf is built. Null for effects and showers, whose builders set the position
    // themselves.
    engine::Vec2 (*place)(float, float);
    engine::Vec2 point;
    // Multiplied by fx() and fy() when the sprite is made; 0 keeps it out of sight until something
    // scales it up.
    float startScale;
    // Not read for a shower, since addShower uses a fixed 100.
    int z;
    float pageScale;  // shown at this scale with its page, hidden with it; 0: not a shelf item
    float rotation;
};
// A tool lying on the shelf. The default start scale of 0 hides it until turnPage brings up its
// page; only the soap dish and the soap bar pass 1, as they belong to the first page.
constexpr ShelfRow item(engine::Sprite* V::*member, const char* name, const char* picture,
                        engine::Vec2 (*place)(float, float), engine::Vec2 point, float pageScale, int z = 100,
                        float startScale = 0) {
    return {ShelfRow::Sprite, member, nullptr, 0, name, picture, place, point, startScale, z, pageScale, 0};
}
// The copy of a tool that is carried or laid on the face. Its page scale of 0 keeps it out of
// pageItems_, so the hiding and showing loops of turnPage pass it by.
constexpr ShelfRow held(engine::Sprite* V::*member, const char* name, const char* picture,
                        engine::Vec2 (*place)(float, float), engine::Vec2 point, float rotation = 0) {
    return {ShelfRow::Sprite, member, nullptr, 0, name, picture, place, point, 0, 100, 0, rotation};
}
// Placed with at rather than onShelf, because it belongs to the face and must not follow the
// shelf's shift on the tall layout.
constexpr ShelfRow hitTarget(engine::Sprite* V::*member, const char* name, engine::Vec2 point, float scale) {
    return {ShelfRow::Target, member, nullptr, 0, name, nullptr, at, point, scale, 100, 0, 0};
}
// Carries no place or point, as effect() parks every system off screen.
constexpr ShelfRow particles(engine::ParticleSystem* V::*member, const char* name, const char* file, int z,
                             float rotation = 0) {
    return {ShelfRow::Effect, nullptr, member, 0, name, file, nullptr, {}, 0, z, 0, rotation};
}
// Only the number matters to addShower, which supplies names, picture and places. The page scale
// of 1.0 enters the shower's icon in pageItems_.
constexpr ShelfRow shower(int number) {
    return {ShelfRow::Shower, nullptr, nullptr, number, nullptr, nullptr, nullptr, {}, 0, 0, 1.0f, 0};
}

// The eight pages in the order they are built, which is also their drawing order.
const std::vector<ShelfRow> kShelf[kLastPage] = {
    {item(&V::soapDish, "soapDish", "SV_Soap_base.png", onShelf, {223, 109}, 1.0f, 100, 1),
     particles(&V::soapBubbles, "soapBubbles", "soapBubbles.plist", 10000),
     item(&V::soapBar, "soapBar", "SV_Soap.png", onShelf, {224, 181}, 1.0f, 100, 1),
     held(&V::soapInHand, "soapInHand", "SV_Soap.png", onShelf, {224, 181}), shower(1),
     particles(&V::showerSpray, "showerSpray", "Shower_Particle.plist", 900, 100)},
    {item(&V::orangeBottle, "orangeBottle", "SV_Orange_Mask_Bottel.png", onShelf, {242, 180}, 0.8f),
     item(&V::orangeBrush, "orangeBrush", "SV_Orange_Brush.png", onShelf, {229, 236}, 1.0f),
     held(&V::orangeBrushInHand, "orangeBrushInHand", "SV_Orange_Use_Brush.png", onShelf, {232, 180}), shower(2)},
    {item(&V::pimpleRemover, "pimpleRemover", "SV_Pimple_Remover_Panel.png", onShelf, {263, 143}, 1.0f),
     held(&V::pimpleRemoverInHand, "pimpleRemoverInHand", "SV_Pimple_Remover_Panel.png", onShelf, {247, 143}, 90),
     item(&V::tweezer, "tweezer", "SV_Panel_Tweezer.png", onShelf, {532, 156}, 1.0f),
     held(&V::tweezerInHand, "tweezerInHand", "SV_Tweezer_Opened.png", onShelf, {532, 156})},
    {item(&V::greenBottle, "greenBottle", "SV_Green_Mask_Bottel.png", onShelf, {242, 180}, 0.8f),
     item(&V::greenBrush, "greenBrush", "SV_Green_Brush.png", onShelf, {229, 236}, 1.0f),
     held(&V::greenBrushInHand, "greenBrushInHand", "SV_Green_Use_Brush.png", onShelf, {232, 180}), shower(3)},
    {item(&V::lemonPlate, "lemonPlate", "SV_Lemon_Plate.png", onShelf, {229, 113}, 1.0f),
     item(&V::leftLemon, "leftLemon", "SV_Left_Side_Lemon.png", onShelf, {190, 156}, 1.0f),
     held(&V::leftLemonInHand, "leftLemonInHand", "SV_Girl_Use_Lemon.png", onShelf, {175, 167}),
     held(&V::leftEyeLemon, "leftEyeLemon", "SV_Girl_Use_Lemon.png", at, {261, 627}),
     item(&V::rightLemon, "rightLemon", "SV_Right_Side_Lemon.png", onShelf, {268, 153}, 1.0f),
     held(&V::rightLemonInHand, "rightLemonInHand", "SV_Girl_Use_Lemon.png", onShelf, {266, 170}),
     held(&V::rightEyeLemon, "rightEyeLemon", "SV_Girl_Use_Lemon.png", at, {506, 627}), shower(4)},
    {item(&V::pouchPlate, "pouchPlate", "SV_Lemon_Plate.png", besidePlate, {229, 113}, 1.0f),
     item(&V::leftPouch, "leftPouch", "SV_Panel_Pouch_Left.png", besidePlate, {191, 159}, 1.0f),
     held(&V::leftPouchInHand, "leftPouchInHand", "SV_Use_Pouch_Left.png", onShelf, {222, 166}),
     held(&V::leftEyePouch, "leftEyePouch", "SV_Use_Pouch_Left.png", at, {273, 585}),
     item(&V::rightPouch, "rightPouch", "SV_Panel_Pouch_Right.png", besidePlate, {266, 141}, 1.0f),
     held(&V::rightPouchInHand, "rightPouchInHand", "SV_Use_Pouch_Right.png", onShelf, {266, 154}),
     held(&V::rightEyePouch, "rightEyePouch", "SV_Use_Pouch_Right.png", at, {504, 585}),
     item(&V::noseStrip, "noseStrip", "SV_Panel_Nose_Spot_Tool.png", onShelf, {511, 144}, 1.0f),
     held(&V::noseStripInHand, "noseStripInHand", "SV_Use_Nose.png", onShelf, {266, 154}),
     held(&V::noseStripOnFace, "noseStripOnFace", "SV_Use_Nose.png", at, {386, 547}),
     hitTarget(&V::noseTarget, "noseTarget", {386, 547}, 0.5f)},
    {item(&V::purpleBottle, "purpleBottle", "SV_Purple_Mask_Bottel.png", onShelf, {242, 180}, 0.8f),
     item(&V::purpleBrush, "purpleBrush", "SV_Purple_Brush.png", onShelf, {229, 236}, 1.0f),
     held(&V::purpleBrushInHand, "purpleBrushInHand", "SV_Purple_Use_Brush.png", onShelf, {232, 180}), shower(5)},
    {item(&V::steamer, "steamer", "SV_Steamer_Panel.png", onShelf, {248, 191}, 0.8f),
     particles(&V::steamCloud, "steamCloud", "steamParticle.plist", 0),
     item(&V::powderShadow, "powderShadow", "SV_Powder_Shadow.png", onShelf, {534, 156}, 1.0f, 90),
     item(&V::powderBox, "powderBox", "SV_Powder_box.png", onShelf, {534, 156}, 1.0f),
     item(&V::puff, "puff", "SV_Panel_Puff.png", onShelf, {534, 156}, 1.0f),
     held(&V::puffInHand, "puffInHand", "SV_Use_Puff.png", onShelf, {271, 144}),
     particles(&V::puffGlow, "puffGlow", "Z_doorGlow.plist", 0)},
};

// The coverage points of a mask, over the whole face: the forehead from left to right, the
// outline of the cheeks and the chin, then the inner face.
constexpr engine::Vec2 kHiddenPoints[94] = {
    {200, 731}, {213, 762}, {238, 786}, {268, 798}, {301, 807}, {334, 813}, {367, 820}, {401, 821}, {436, 820},
    {468, 811}, {498, 796}, {524, 773}, {546, 747}, {197, 603}, {207, 569}, {219, 536}, {237, 506}, {262, 480},
    {286, 456}, {314, 436}, {343, 417}, {374, 407}, {404, 406}, {432, 418}, {458, 436}, {485, 454}, {508, 475},
    {530, 500}, {547, 529}, {559, 562}, {572, 597}, {317, 472}, {343, 450}, {373, 435}, {404, 436}, {433, 449},
    {459, 468}, {238, 562}, {255, 533}, {278, 509}, {299, 491}, {482, 488}, {503, 511}, {519, 540}, {531, 570},
    {272, 566}, {292, 541}, {317, 519}, {347, 507}, {379, 506}, {415, 507}, {500, 566}, {482, 539}, {461, 515},
    {434, 531}, {456, 558}, {420, 564}, {310, 571}, {335, 550}, {367, 557}, {395, 548}, {343, 588}, {440, 591},
    {374, 591}, {407, 597}, {472, 583}, {371, 628}, {404, 633}, {366, 663}, {401, 667}, {416, 705}, {383, 701},
    {350, 705}, {443, 727}, {476, 739}, {510, 745}, {490, 769}, {459, 779}, {425, 787}, {390, 788}, {357, 786},
    {323, 779}, {288, 770}, {258, 757}, {236, 739}, {436, 757}, {404, 759}, {371, 758}, {340, 752}, {308, 744},
    {392, 730}, {361, 729}, {324, 718}, {279, 735}};

}  // namespace

// The point is used as given, so the caller scales it first, while the scale is fitted to the
// window here. With a start scale of 0.8, fx() at 1.5 and fy() at 2, the sprite gets 1.2 by 1.6.
engine::Sprite* Spa_View::panelSprite(const char* member, const char* picture, engine::Vec2 point, float startScale,
                                      int z) {
    engine::Sprite* sprite = addSprite(member, picture, point, z);
    sprite->setScale(startScale * fx(), startScale * fy());
    return sprite;
}

// An invisible hit target: the placeholder picture, used only for its box.
engine::Sprite* Spa_View::target(const char* member, engine::Vec2 point, float scale, int z) {
    engine::Sprite* sprite = panelSprite(member, "CloseNormal.png", point, scale, z);
    sprite->setVisible(false);
    return sprite;
}

// The scene takes over ownership through addChild, and the caller keeps a plain pointer. The
// system waits at parked(), where dragMaskShower also puts the spray back after a rinse.
engine::ParticleSystem* Spa_View::effect(const char* member, const char* file, int z) {
    auto system = std::make_unique<engine::ParticleSystem>(file);
    system->setName(member);
    system->setScale(fx(), fy());
    system->setPosition(parked());
    return addChild(std::move(system), z);
}

engine::Sprite* Spa_View::addShower(int number) {
    const std::string n = "[" + std::to_string(number) + "]";
    numbered(showerIcons, number) =
        panelSprite(("showerIcons" + n).c_str(), "SV_Shower_Panel.png", onShelf(503, 140), number == 1 ? 1 : 0, 100);
    engine::Sprite* head = panelSprite(("showerHeads" + n).c_str(), "SV_Shower_Use.png", onShelf(475, 48), 0, 100);
    head->setAnchor({0.5f, 0.8f});  // held by the handle, below the head
    numbered(showerHeads, number) = head;
    return numbered(showerIcons, number);
}

// Clearing first keeps a repeated call from appending a second set of 94 points. The table holds
// design points, so each one is scaled to the window here.
void Spa_View::Hidden_PointGet() {
    hiddenPoints.clear();
    for (const engine::Vec2& p : kHiddenPoints) hiddenPoints.push_back(at(p.x, p.y));
}

void Spa_View::CreateMainPanel() {
    mainPanelLower = panelSprite("mainPanelLower", "SV_Main_Panel.png", onShelf(377, 59), 1, 50);
    mainPanelUpper = panelSprite("mainPanelUpper", "SV_Main_Panel.png", onShelf(384, 144), 1, 50);
    std::tie(prevButton, prevMenu) = addMenuButton("prevButton", "prevMenu", "SV_Previous_Button.png", onShelf(50, 156),
                                                   uniformScale(), 5000, member(&Spa_View::PrevAction));
    std::tie(nextButton, nextMenu) = addMenuButton("nextButton", "nextMenu", "SV_Next_Button.png", onShelf(717, 156),
                                                   uniformScale(), 5000, member(&Spa_View::NextAction));
    showMenuOpacities();

    Hidden_PointGet();
    for (size_t k = 0; k < hiddenPoints.size(); ++k) {
        const std::string name = "hiddenPointMarks[" + std::to_string(k + 1) + "]";
        hiddenPointMarks[k] = panelSprite(name.c_str(), "CloseNormal.png", hiddenPoints[k], 1, -2);
    }
    const engine::Size window = engine::Engine::require().stage().windowSize();
    auto snapshot = std::make_unique<engine::RenderTexture>(int(window.width), int(window.height));
    snapshot->setName("faceSnapshot");
    snapshot->setPosition(window.width / 2, window.height / 2);
    faceSnapshot = addChild(std::move(snapshot), 1);
    faceSnapshot->clear({0, 0, 0, 0});

    collider = target("collider", parked(), 1.8f, -5);
    faceCentreTarget = target("faceCentreTarget", at(394, 605), 1, 1000);
    eyeTargets = {target("eyeTargets[1]", at(266, 650), 0.5f, 1000), target("eyeTargets[2]", at(505, 651), 0.5f, 1000)};
    underEyeTargets = {target("underEyeTargets[1]", at(262, 600), 0.5f, 1000),
                       target("underEyeTargets[2]", at(513, 600), 0.5f, 1000)};
    buildShelf();
    setLathered(false);  // the first shower is shown from the start, usable once the face is lathered
}

// Every page's tools, the sprites they become in the hand or on the face, and their effects.
void Spa_View::buildShelf() {
    // The table index is the page number less one, the same shift turnPage makes when it looks up
    // pageItems_.
    for (size_t page = 0; page < pageItems_.size(); ++page)
        for (const ShelfRow& row : kShelf[page]) {
            // Rows without a place function get a zero point, which their branches below never
            // read.
            const engine::Vec2 point = row.place ? row.place(row.point.x, row.point.y) : engine::Vec2{};
            // Whatever the branch builds is kept here as well as in its member, so rotation and
            // page listing are handled once for all kinds.
            engine::Node* made = nullptr;
            switch (row.kind) {
                case ShelfRow::Sprite:
                    made = this->*row.sprite = panelSprite(row.name, row.picture, point, row.startScale, row.z);
                    break;
                case ShelfRow::Target: made = this->*row.sprite = target(row.name, point, row.startScale, row.z); break;
                case ShelfRow::Effect: made = this->*row.effect = effect(row.name, row.picture, row.z); break;
                case ShelfRow::Shower: made = addShower(row.showerNumber); break;
            }
            if (row.rotation != 0) made->setRotation(row.rotation);
            // The cast is right only because rows with a page scale above 0 are sprites or shower
            // icons. An effect given a page scale would be a ParticleSystem treated as a Sprite.
            if (row.pageScale > 0) pageItems_[page].push_back({static_cast<engine::Sprite*>(made), row.pageScale});
        }
}

// These marks are more than a look: NextAction and PrevAction test them to stop at the ends of the
// shelf, so this must run after each change of toolPage. On page 1 the previous button is dimmed,
// on page 8 the next one.
void Spa_View::showMenuOpacities() {
    setMarkWithItems(*prevMenu, toolPage > 1 ? Mark::Usable : Mark::Dimmed);
    setMarkWithItems(*nextMenu, toolPage < kLastPage ? Mark::Usable : Mark::Dimmed);
}

// An arrow at the end of the pages answers "not yet" and points at the other one.
void Spa_View::NextAction() {
    if (toolPage == kLastPage) {
        notYet.answer(*this, *nextButton, prevButton);
        return;
    }
    turnPage(+1);
}

void Spa_View::PrevAction() {
    if (toolPage == 1) {
        notYet.answer(*this, *prevButton, nextButton);
        return;
    }
    turnPage(-1);
}

void Spa_View::turnPage(int step) {
    putBackPicked();  // a tool waiting for its tap belongs to the page going away
    ResetAll();
    (step > 0 ? nextButton : prevButton)->runAction(sequence(scaleTo(0.2f, 0), scaleTo(0.2f, 1.0f)));
    playEffect("Other button.mp3");
    HoldTouchOFF(1.0f);
    for (auto& [item, scale] : numbered(pageItems_, toolPage)) {
        // A return or a re-show still pending would bring the item back, touchable, on the
        // next page; it stays off the shelf until its own page is shown again.
        item->stopAllActions();
        item->setScale(0);
    }
    // The steamer is its own shelf sprite: stopped mid-flight, it goes home at once.
    steamer->setPosition(toolHome(toolOf(steamer)));
    toolPage += step;
    for (auto& [item, scale] : numbered(pageItems_, toolPage)) item->runAction(easeBackOut(scaleTo(0.3f, scale)));
    // A pouch lying under an eye is not on the plate: shown there again, it would leave the
    // step one pouch short of finishing, with no eye left to put it under.
    for (auto [onFace, plated] :
         {std::pair{state.pouchesOn[0], leftPouch}, std::pair{state.pouchesOn[1], rightPouch}}) {
        if (!onFace) continue;
        plated->stopAllActions();
        plated->setScale(0);
    }
    showMenuOpacities();
}
