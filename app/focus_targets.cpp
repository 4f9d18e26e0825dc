#include "app/focus_targets.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "engine/scene/sprite.h"
#include "game/settings.h"
#include "screens/modal_card.h"

namespace {
// A screen's touchable nodes that are not menu buttons, by name; a name ending in "[" or "."
// stands for every node it begins (each of an array). `start` is what a pad's Start taps.
struct ScreenTargets {
    std::string_view screenClass;
    std::vector<std::string_view> names;
    std::string_view start = {};
};

const std::array<ScreenTargets, 8> kScreens = {{
    {"Main_Screen",
     {"playButton", "soundButton", "rateButton", "shareButton", "moreAppsButton", "parentalButton", "popupCloseButton",
      "termsLink", "privacyLink"},
     "playButton"},
    {"Level_Screen", {"levelIcons["}},
    {"Spa_View", {"toolSprites[", "soapBar", "showerIcons[", "faceZone"}},
    {"Hospital_View", {"iceCubes[", "cottonTop", "antisepticPanel"}},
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
        for (std::string_view pattern : row.names)
            if (named(n.name(), pattern))
                if (auto t = engine::FocusRing::targetOn(n, screen)) {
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
