// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/focus_targets.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "engine/scene/sprite.h"
#include "game/settings.h"
#include "look/tool_screen.h"
#include "screens/modal_card.h"

namespace {
// A screen's touchable nodes that are not menu buttons, by name; a name ending in "[" or "."
// stands for every node it begins (each of an array). `places` are where a picked tool goes,
// unseen markers among them, offered while a tool waits picked. `start` is what a pad's Start
// taps.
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
    // The treatment's tools and the steps in the hand (the injection drawn up, the rollers), and
    // the injuries, the dirt and the spots a tool goes on.
    {"Hospital_View",
     {"iceTray", "cottonTop", "antisepticPanel", "injectionPanel", "injectionInHand", "injectionHalf", "creamPanel",
      "cottonPads[", "bandagePanel", "bandageRoll", "xrayPanel", "xrayPieces[", "plasterPanel", "plasterRoller"},
     {"iceInjuries[", "dirt", "antisepticInjuries[", "hitAreas["}},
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

// Whether the screen's tool waits picked for its tap, so that where it goes is offered.
bool toolWaitsPicked(const engine::Scene& scene) {
    const auto* tools = dynamic_cast<const ToolScreen*>(scene.children().empty() ? nullptr : scene.children()[0].get());
    return tools && tools->pickedTool() != 0;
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
    const bool picked = toolWaitsPicked(*scene);
    scene->forEachInDrawOrder([&](engine::Node& n) {
        for (const auto& [patterns, place] : {std::pair{&row.names, false}, std::pair{&row.places, true}})
            for (std::string_view pattern : *patterns)
                if ((picked || !place) && named(n.name(), pattern))
                    if (auto t = engine::FocusRing::targetOn(n, screen, place)) {
                        t->start = n.name() == row.start;
                        t->place = place;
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
