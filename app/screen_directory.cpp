// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screen_directory.h"

#include <functional>
#include <map>

#include "activities/dressup/dress_up_view.h"
#include "activities/hospital/hospital_view.h"
#include "activities/makeup/make_up_view.h"
#include "activities/photoshoot/photo_shoot_view.h"
#include "activities/spa/spa_view.h"
#include "screens/level_screen.h"
#include "screens/loading_screens.h"
#include "screens/main_screen.h"

namespace {
using Factory = std::unique_ptr<engine::Scene> (*)();

// Pairs the name a screen class carries in its own kSetup with a pointer to its createScene
// instantiation, so the table below never spells a name by hand. No scene is built here.
template <class T>
std::pair<const std::string, Factory> entry() {
    return {T::kSetup.className, &Screen::createScene<T>};
}

const std::map<std::string, Factory>& directory() {
    // Built on the first call and shared from then on. A std::map keeps the first of two entries
    // with an equal key, so a className used twice would silently hide the later class.
    static const std::map<std::string, Factory> screens = {
        entry<Main_Screen>(),    entry<Level_Screen>(),    entry<Loading_Spa>(),        entry<Loading_Hospital>(),
        entry<Loading_Makeup>(), entry<Loading_Dressup>(), entry<Loading_Photoshoot>(), entry<Spa_View>(),
        entry<Hospital_View>(),  entry<MakeUpView>(),      entry<DressUpView>(),        entry<PhotoShoot_View>(),
    };
    return screens;
}
}  // namespace

const ScreenRegistry& screenDirectory() {
    struct Directory : ScreenRegistry {
        std::unique_ptr<engine::Scene> open(const std::string& className) const override {
            auto it = directory().find(className);
            // An unknown name gives null, which callers have to expect; a known one builds a new
            // scene on every call.
            return it == directory().end() ? nullptr : it->second();
        }
    };
    static const Directory screens;
    return screens;
}

const std::vector<std::string>& screenClassNames() {
    // Filled once from the map, so the names come in string order, not in the order of the table.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, factory] : directory()) all.push_back(name);
        return all;
    }();
    return names;
}

bool isScreenClass(const std::string& className) { return directory().count(className) > 0; }
