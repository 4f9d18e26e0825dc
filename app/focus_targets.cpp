#include "app/focus_targets.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "engine/scene/sprite.h"
#include "game/settings.h"
#include "screens/modal_card.h"

namespace {
// A screen's touchable nodes that are not menu buttons, by name; a name ending in "[" or "."
// stands for every node it begins (each of an array). `places` are where a picked tool goes,
// unseen markers among them. `start` is what a pad's Start taps.
struct ScreenTargets {
    std::string_view screenClass;
    std::vector<std::string_view> names;
    std::vector<std::string_view> places = {};
    std::string_view start = {};
};

const std::array<ScreenTargets, 8> kScreens = {{
    {"Main_Screen",
     {"playButton", "soundButton", "rateButton", "shareButton", "moreAppsButton", "parentalButton", "popupCloseButton",
      "termsLink", "privacyLink"},
     {},
     "playButton"},
    {"Level_Screen", {"levelIcons["}},
    // Every spa tool works on the face.
    {"Spa_View",
     {"soapBar", "showerIcons[", "orangeBrush", "pimpleRemover", "tweezer", "greenBrush", "leftLemon", "rightLemon",
      "leftPouch", "rightPouch", "noseStrip", "purpleBrush", "steamer", "powderBox"},
     {"faceCentreTarget"}},
    {"Hospital_View",
     {"iceTray", "cottonTop", "antisepticPanel", "injectionPanel", "injectionHalf", "creamPanel", "cottonPads[",
      "bandagePanel", "xrayPanel", "xrayPieces[", "plasterPanel"},
     {"iceInjuries[", "dirt", "antisepticInjuries[", "injectionInjuries[", "hitAreas[", "bandageWraps[",
      "plasterLayers["}},
    {"MakeUpView", {"toolButtons[", "thumbnails."}},
    {"DressUpView", {"toolButtons[", "thumbnails."}},
    {"PhotoShoot_View", {"bgChangeButton"}},
    {"", {}},
}};

bool named(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return false;
    const bool prefix = pattern.back() == '[' || pattern.back() == '.';
    return prefix ? name.substr(0, pattern.size()) == pattern : name == pattern;
}

const ScreenTargets& rowOf(const std::string& screenClass) {
    for (const ScreenTargets& row : kScreens)
        if (row.screenClass == screenClass) return row;
    return kScreens.back();
}

// The open card over the screen, if any: it takes every touch.
engine::Node* openCard(engine::Scene& scene) {
    for (const auto& child : scene.children())
        if (dynamic_cast<ModalCard*>(child.get())) return child.get();
    return nullptr;
}
}  // namespace

std::vector<engine::FocusTarget> focusTargets() {
    std::vector<engine::FocusTarget> targets;
    engine::Engine& engine = engine::Engine::require();
    engine::Scene* scene = engine.stage().runningScene();
    if (!scene) return targets;
    const engine::Size screen = engine.stage().windowSize();
    if (engine::Node* card = openCard(*scene)) {
        // Its buttons are the card picture's sprites; its texts are labels.
        if (engine::Node* picture = card->findChild("card"))
            for (const auto& child : picture->children())
                if (dynamic_cast<engine::Sprite*>(child.get()))
                    if (auto t = engine::FocusRing::targetOn(*child, screen)) targets.push_back(*t);
        engine::FocusRing::sortInReadingOrder(targets);
        return targets;
    }
    engine::FocusRing::addMenuItems(*scene, screen, targets);
    const ScreenTargets& row = rowOf(scene->screenClass());
    scene->forEachInDrawOrder([&](engine::Node& n) {
        for (const auto& [patterns, marker] : {std::pair{&row.names, false}, std::pair{&row.places, true}})
            for (std::string_view pattern : *patterns)
                if (named(n.name(), pattern))
                    if (auto t = engine::FocusRing::targetOn(n, screen, marker)) {
                        t->start = n.name() == row.start;
                        targets.push_back(*t);
                    }
    });
    engine::FocusRing::sortInReadingOrder(targets);
    return targets;
}

void startFocusRing() {
    engine::Engine& engine = engine::Engine::require();
    engine.focus().setLister(focusTargets);
    engine.focus().setScanning(settings().switchAccess ? settings().scanSeconds : 0, engine.time());
}
