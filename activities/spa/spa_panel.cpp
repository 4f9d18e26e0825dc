// The spa's tool shelf: every tool sprite of the eight pages, the targets the care steps test
// against, the effects the tools drive, and the page buttons.
#include <string>

#include "activities/spa/spa_layout.h"
#include "activities/spa/spa_view.h"
#include "engine/action.h"
#include "engine/engine.h"
#include "look/mark.h"

using namespace engine::act;
using spa::at;
using spa::besidePlate;
using spa::onShelf;
using spa::parked;

namespace {
struct PageItem {
    const char* member;
    float scale;
};
// What each page shows, with the scale an item gets when its page is shown.
const std::vector<PageItem> kPages[8] = {
    {{"soapDish", 1.0f}, {"soapBar", 1.0f}, {"showerIcons[1]", 1.0f}},
    {{"orangeBottle", 0.8f}, {"orangeBrush", 1.0f}, {"showerIcons[2]", 1.0f}},
    {{"pimpleRemover", 1.0f}, {"tweezer", 1.0f}},
    {{"greenBottle", 0.8f}, {"greenBrush", 1.0f}, {"showerIcons[3]", 1.0f}},
    {{"lemonPlate", 1.0f}, {"leftLemon", 1.0f}, {"rightLemon", 1.0f}, {"showerIcons[4]", 1.0f}},
    {{"pouchPlate", 1.0f}, {"leftPouch", 1.0f}, {"rightPouch", 1.0f}, {"noseStrip", 1.0f}},
    {{"purpleBottle", 0.8f}, {"purpleBrush", 1.0f}, {"showerIcons[5]", 1.0f}},
    {{"steamer", 0.8f}, {"powderShadow", 1.0f}, {"powderBox", 1.0f}, {"puff", 1.0f}},
};
constexpr int kLastPage = 8;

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

engine::ParticleSystem* Spa_View::effect(const char* member, const char* file, int z) {
    auto system = std::make_unique<engine::ParticleSystem>(file);
    system->setName(member);
    system->setScale(fx(), fy());
    system->setPosition(parked());
    return addChild(std::move(system), z);
}

void Spa_View::addShower(int number) {
    const std::string n = "[" + std::to_string(number) + "]";
    showerIcons[size_t(number - 1)] =
        panelSprite(("showerIcons" + n).c_str(), "SV_Shower_Panel.png", onShelf(503, 140), number == 1 ? 1 : 0, 100);
    engine::Sprite* head = panelSprite(("showerHeads" + n).c_str(), "SV_Shower_Use.png", onShelf(475, 48), 0, 100);
    head->setAnchor({0.5f, 0.8f});  // held by the handle, below the head
    showerHeads[size_t(number - 1)] = head;
}

void Spa_View::addMaskTools(const char* colour, engine::Sprite*& bottle, engine::Sprite*& brush,
                            engine::Sprite*& brushInHand) {
    const std::string c = colour, C = std::string(1, char(colour[0] - 'a' + 'A')) + (colour + 1);
    bottle = panelSprite((c + "Bottle").c_str(), ("SV_" + C + "_Mask_Bottel.png").c_str(), onShelf(242, 180), 0, 100);
    brush = panelSprite((c + "Brush").c_str(), ("SV_" + C + "_Brush.png").c_str(), onShelf(229, 236), 0, 100);
    brushInHand =
        panelSprite((c + "BrushInHand").c_str(), ("SV_" + C + "_Use_Brush.png").c_str(), onShelf(232, 180), 0, 100);
}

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

    soapDish = panelSprite("soapDish", "SV_Soap_base.png", onShelf(223, 109), 1, 100);
    soapBubbles = effect("soapBubbles", "soapBubbles.plist", 10000);
    soapBar = panelSprite("soapBar", "SV_Soap.png", onShelf(224, 181), 1, 100);
    soapInHand = panelSprite("soapInHand", "SV_Soap.png", onShelf(224, 181), 0, 100);
    addShower(1);
    setMark(*showerIcons[0], Mark::Dimmed);  // usable once the face is lathered
    showerSpray = effect("showerSpray", "Shower_Particle.plist", 900);
    showerSpray->setRotation(100);

    addMaskTools("orange", orangeBottle, orangeBrush, orangeBrushInHand);
    addShower(2);
    pimpleRemover = panelSprite("pimpleRemover", "SV_Pimple_Remover_Panel.png", onShelf(263, 143), 0, 100);
    pimpleRemoverInHand = panelSprite("pimpleRemoverInHand", "SV_Pimple_Remover_Panel.png", onShelf(247, 143), 0, 100);
    pimpleRemoverInHand->setRotation(90);
    tweezer = panelSprite("tweezer", "SV_Panel_Tweezer.png", onShelf(532, 156), 0, 100);
    tweezerInHand = panelSprite("tweezerInHand", "SV_Tweezer_Opened.png", onShelf(532, 156), 0, 100);
    addMaskTools("green", greenBottle, greenBrush, greenBrushInHand);
    addShower(3);

    lemonPlate = panelSprite("lemonPlate", "SV_Lemon_Plate.png", onShelf(229, 113), 0, 100);
    leftLemon = panelSprite("leftLemon", "SV_Left_Side_Lemon.png", onShelf(190, 156), 0, 100);
    leftLemonInHand = panelSprite("leftLemonInHand", "SV_Girl_Use_Lemon.png", onShelf(175, 167), 0, 100);
    leftEyeLemon = panelSprite("leftEyeLemon", "SV_Girl_Use_Lemon.png", at(261, 627), 0, 100);
    rightLemon = panelSprite("rightLemon", "SV_Right_Side_Lemon.png", onShelf(268, 153), 0, 100);
    rightLemonInHand = panelSprite("rightLemonInHand", "SV_Girl_Use_Lemon.png", onShelf(266, 170), 0, 100);
    rightEyeLemon = panelSprite("rightEyeLemon", "SV_Girl_Use_Lemon.png", at(506, 627), 0, 100);
    addShower(4);

    pouchPlate = panelSprite("pouchPlate", "SV_Lemon_Plate.png", besidePlate(229, 113), 0, 100);
    leftPouch = panelSprite("leftPouch", "SV_Panel_Pouch_Left.png", besidePlate(191, 159), 0, 100);
    leftPouchInHand = panelSprite("leftPouchInHand", "SV_Use_Pouch_Left.png", onShelf(222, 166), 0, 100);
    leftEyePouch = panelSprite("leftEyePouch", "SV_Use_Pouch_Left.png", at(273, 585), 0, 100);
    rightPouch = panelSprite("rightPouch", "SV_Panel_Pouch_Right.png", besidePlate(266, 141), 0, 100);
    rightPouchInHand = panelSprite("rightPouchInHand", "SV_Use_Pouch_Right.png", onShelf(266, 154), 0, 100);
    rightEyePouch = panelSprite("rightEyePouch", "SV_Use_Pouch_Right.png", at(504, 585), 0, 100);
    noseStrip = panelSprite("noseStrip", "SV_Panel_Nose_Spot_Tool.png", onShelf(511, 144), 0, 100);
    noseStripInHand = panelSprite("noseStripInHand", "SV_Use_Nose.png", onShelf(266, 154), 0, 100);
    noseStripOnFace = panelSprite("noseStripOnFace", "SV_Use_Nose.png", at(386, 547), 0, 100);
    noseTarget = target("noseTarget", at(386, 547), 0.5f, 100);

    addMaskTools("purple", purpleBottle, purpleBrush, purpleBrushInHand);
    addShower(5);

    steamer = panelSprite("steamer", "SV_Steamer_Panel.png", onShelf(248, 191), 0, 100);
    steamCloud = effect("steamCloud", "steamParticle.plist", 0);
    powderShadow = panelSprite("powderShadow", "SV_Powder_Shadow.png", onShelf(534, 156), 0, 90);
    powderBox = panelSprite("powderBox", "SV_Powder_box.png", onShelf(534, 156), 0, 100);
    puff = panelSprite("puff", "SV_Panel_Puff.png", onShelf(534, 156), 0, 100);
    puffInHand = panelSprite("puffInHand", "SV_Use_Puff.png", onShelf(271, 144), 0, 100);
    puffGlow = effect("puffGlow", "Z_doorGlow.plist", 0);

    for (size_t page = 0; page < pageItems_.size(); ++page)
        for (const PageItem& item : kPages[page])
            pageItems_[page].push_back({static_cast<engine::Sprite*>(findChild(item.member)), item.scale});
}

void Spa_View::showMenuOpacities() {
    setMarkWithItems(*prevMenu, toolPage > 1 ? Mark::Usable : Mark::Dimmed);
    setMarkWithItems(*nextMenu, toolPage < kLastPage ? Mark::Usable : Mark::Dimmed);
}

void Spa_View::NextAction() {
    if (!hasMark(*nextMenu, Mark::Usable)) return;
    turnPage(+1);
}

void Spa_View::PrevAction() {
    if (!hasMark(*prevMenu, Mark::Usable)) return;
    turnPage(-1);
}

void Spa_View::turnPage(int step) {
    ResetAll();
    (step > 0 ? nextButton : prevButton)->runAction(sequence(scaleTo(0.2f, 0), scaleTo(0.2f, 1.0f)));
    playEffect("Other button.mp3");
    HoldTouchOFF(1.0f);
    for (auto& [item, scale] : pageItems_[size_t(toolPage - 1)]) {
        // A return or a re-show still pending would bring the item back, touchable, on the
        // next page; it stays off the shelf until its own page is shown again.
        item->stopAllActions();
        item->setScale(0);
    }
    // The steamer is its own shelf sprite: stopped mid-flight, it goes home at once.
    steamer->setPosition(toolHome(17));
    toolPage += step;
    for (auto& [item, scale] : pageItems_[size_t(toolPage - 1)]) item->runAction(easeBackOut(scaleTo(0.3f, scale)));
    // A pouch lying under an eye is not on the plate: shown there again, it would leave the
    // step one pouch short of finishing, with no eye left to put it under.
    for (auto [onFace, plated] : {std::pair{leftEyePouch, leftPouch}, std::pair{rightEyePouch, rightPouch}}) {
        if (onFace->scaleX() == 0) continue;
        plated->stopAllActions();
        plated->setScale(0);
    }
    showMenuOpacities();
}
