// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/plugins.h"

#include "engine/engine.h"
#include "platform/pages.h"

namespace platform {
namespace {

// Journals plug-in calls and acts on two of them: a banner later reports itself loaded, and a
// review request opens a page. The ads calls share one state, the listener and the placements
// asked for. The scheduled report looks the listener up when it runs, so it reaches whoever
// listens then, or nobody.
struct AdsState {
    AdListener* listener = nullptr;
    std::set<std::string> asked;
};
AdsState adsState;

void record(const char* plugin, const char* call, nlohmann::json argument = {}) {
    nlohmann::json entry = {{"plugin", plugin}, {"call", call}};
    if (!argument.is_null()) entry["argument"] = std::move(argument);
    engine::Engine::require().journal().record("plugin_calls", std::move(entry));
}

}  // namespace

AdListener::~AdListener() {
    // A screen that dies while still listening must not be called afterwards.
    if (adsState.listener == this) adsState.listener = nullptr;
}

namespace ads {
void start() { record("ads", "start"); }

void showBanner(const std::string& placement) {
    record("ads", "show_banner", placement);
    // A repeated request is still journalled, but a placement already in the set schedules no
    // second report until reset empties it.
    if (!adsState.asked.insert(placement).second) return;
    // The function keeps its own copy of the placement, as the caller's string may be gone when it
    // runs.
    engine::Engine::require().scheduler().schedule(
        &adsState, "loaded " + placement,
        [placement] {
            if (adsState.listener) adsState.listener->onAdLoaded(placement);
        },
        0, 0, false);
}

void setListener(AdListener* l) {
    record("ads", "set_listener", l ? l->adListenerName() : "none");
    adsState.listener = l;
}

void removeListener() {
    record("ads", "remove_listener");
    adsState.listener = nullptr;
}

AdListener* listener() { return adsState.listener; }

void reset() { adsState = {}; }
}  // namespace ads

namespace review {
void start(const char* configuration) {
    // Without a configuration the argument is a null value, which record leaves out.
    record("review", "start", configuration ? nlohmann::json(configuration) : nlohmann::json());
}

void show(bool force) {
    record("review", "show", {{"force", force}});
    // The force flag is only journalled; the page opens either way, unless its address is empty.
    if (const std::string page = pages::reviewPage().url; !page.empty()) engine::Engine::require().openUrl(page);
}
}  // namespace review

namespace analytics {
void start(const char* configuration) {
    record("analytics", "start", configuration ? nlohmann::json(configuration) : nlohmann::json());
}
}  // namespace analytics

}  // namespace platform
