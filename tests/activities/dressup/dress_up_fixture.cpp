// SPDX-License-Identifier: GPL-3.0-or-later
#include "dress_up_fixture.h"

#include <set>

#include "app/screen_directory.h"

namespace {
// Drives the dress-up activity by touch and reads back what happened. Taps aim at where nodes
// stand, waits run on the engine's clock, and checks read the state dump and the sound records.
// The touch helpers need the activity on screen and taking input, which open() waits for.
const std::set<std::string> kVoiceFiles = {
    "Nice.mp3",         "Perfect.mp3",  "Wow.mp3",     "Suitsperfect.mp3", "That'sAwesome.mp3", "That'sGreat.mp3",
    "That'sPretty.mp3", "Adorable.mp3", "Awesome.mp3", "Cool.mp3",         "Beautiful.mp3",     "Youlookamazing.mp3"};
constexpr double kFrame = 1.0 / 60;
}  // namespace

void DressUpTest::open(const std::function<void()>& lookBefore) {
    start("Main_Screen");
    // Runs after the start and before the activity is built, so the figure finds these choices
    // when it opens.
    if (lookBefore) lookBefore();
    game->engine().stage().replaceScene(openScreen("DressUpView"));
    const double opened = game->engine().time();
    waitUntil(opened + 2.0 + 2 * kFrame);
    ASSERT_EQ(scene(), "DressUpView");
    ASSERT_TRUE(inputOn());
}

DressUpView& DressUpTest::view() { return *dynamic_cast<DressUpView*>(game->screen()); }

engine::Node* DressUpTest::node(const std::string& name) {
    engine::Node* n = game->find(name);
    if (!n) ADD_FAILURE() << "no node " << name;
    return n;
}

void DressUpTest::selectTool(int category) {
    const double t = game->engine().time();
    tapLayer(tool(category)->position());
    waitUntil(t + 1.0 + 2 * kFrame);
}

void DressUpTest::pageDown() {
    const double t = game->engine().time();
    tapLayer(node("downMenu")->position());
    waitUntil(t + 1.0 + 2 * kFrame);
}

void DressUpTest::pageUp() {
    const double t = game->engine().time();
    tapLayer(node("upMenu")->position());
    waitUntil(t + 1.0 + 2 * kFrame);
}

double DressUpTest::choose(int category, int k) {
    // Opacity 254 marks the selected tool, so a category that is already open is not pressed
    // again.
    if (tool(category)->opacity() != 254) selectTool(category);
    // For tops the first page holds 5, so k = 5 stays there and k = 6 needs the arrow.
    const bool onSecondPage = k > kFirstPageSize[category];
    if (onSecondPage && view().thumbPage == 1) pageDown();
    if (!onSecondPage && view().thumbPage == 2) pageUp();
    const engine::Vec2 p = onScreen(thumbnail(category, k)->position());
    game->down(p.x, p.y);
    // Read after any tool or page change, so those waits do not count in the returned time.
    const double t = game->engine().time();
    game->up(p.x, p.y);
    return t;
}

void DressUpTest::wear(int category, int k) { waitUntil(choose(category, k) + 0.8); }

std::vector<int> DressUpTest::slots(const std::string& array) {
    return game->state()["globals"][array].get<std::vector<int>>();
}

std::vector<std::string> DressUpTest::voicesSince(double t) {
    std::vector<std::string> voices;
    // The small tolerance keeps a sound played at t itself from being lost to rounding.
    for (const auto& e : records("sounds"))
        if (e["event"] == "played" && e["time"].get<double>() >= t - 1e-6 && kVoiceFiles.count(e["file"]))
            voices.push_back(e["file"]);
    return voices;
}

int DressUpTest::chimesSince(double t) {
    int n = 0;
    for (const auto& e : records("sounds"))
        if (e["event"] == "played" && e["file"] == "Makeup_Particle.mp3" && e["time"].get<double>() >= t - 1e-6) ++n;
    return n;
}
