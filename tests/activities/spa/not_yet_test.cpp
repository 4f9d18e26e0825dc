// SPDX-License-Identifier: GPL-3.0-or-later
// A touch on a tool dimmed until its turn is never met with silence: in every activity, each
// tool that waits its turn, and each page arrow at the end of its pages, wobbles, says "not yet"
// and points at what comes first (for an arrow, the other one), and nothing else changes.
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "activities/hospital/hospital_view.h"
#include "activities/spa/spa_view.h"
#include "support.h"

namespace {
const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();

// Plays a committed taps-only script's taps and waits up to the first line starting `stop`.
void playUntil(GameSession& game, const std::filesystem::path& script, const std::string& stop) {
    std::ifstream in(script);
    for (std::string line; std::getline(in, line) && (stop.empty() || line.rfind(stop, 0) != 0);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command;
        float a = 0, b = 0;
        if (!(words >> command)) continue;
        if (command == "wait" && words >> a) game.wait(a);
        if (command == "tap" && words >> a >> b) game.tap(a, b);
    }
}

// Every node's facts by its name and place in the tree, but what a "not yet" may change: the
// tool's turn (and so its box) and its running actions, and the pointing hand.
void flatten(const nlohmann::json& nodes, const std::string& tool, const std::string& path,
             std::map<std::string, nlohmann::json>& out) {
    for (const auto& node : nodes) {
        const std::string name = node["name"], here = path + "/" + name;
        if (name == "notYetHand") continue;
        nlohmann::json facts = node;
        facts.erase("children");
        if (name == tool) {
            facts.erase("rotation");
            facts.erase("box");
            facts.erase("actions");
        }
        out[here] = facts;
        flatten(node["children"], tool, here, out);
    }
}
std::map<std::string, nlohmann::json> without(const nlohmann::json& nodes, const std::string& tool) {
    std::map<std::string, nlohmann::json> out;
    flatten(nodes, tool, "", out);
    return out;
}
// The nodes whose facts differ, by name.
std::vector<std::string> changed(const std::map<std::string, nlohmann::json>& a,
                                 const std::map<std::string, nlohmann::json>& b) {
    std::vector<std::string> names;
    for (const auto& [name, facts] : a)
        if (!b.contains(name) || b.at(name) != facts) names.push_back(name);
    for (const auto& [name, facts] : b)
        if (!a.contains(name)) names.push_back(name);
    return names;
}

struct Case {
    const char* scene;
    const char* script;  // played up to `stop` first (nullptr: none)
    const char* stop;
    const char* tool;   // the dimmed tool touched, at its centre
    const char* first;  // where the hand points (nullptr: nowhere, all is done)
};
const Case kCases[] = {
    {"Spa_View", "spa/spa_by_taps.script", "# 1", "showerIcons[1]", "foams[1]"},
    {"Spa_View", "spa/spa_by_taps.script", "# the shower", "soapBar", "showerIcons[1]"},
    {"Spa_View", "spa/spa_by_taps.script", "# the shower", "soapDish", "showerIcons[1]"},
    {"Hospital_View", "hospital/treat_by_taps.script", "# 1", "cottonBottom", "iceTray"},
    {"Hospital_View", "hospital/treat_by_taps.script", "# 1", "antisepticPanel", "iceTray"},
    {"Hospital_View", "hospital/treat_by_taps.script", "# 2", "iceTray", "cottonBottom"},
    {"Hospital_View", "hospital/treat_by_taps.script", "# 4", "creamPanel", "injectionPanel"},
    {"Hospital_View", "hospital/treat_by_taps.script", "# 4", "cottonPads[2]", "injectionPanel"},
    {"Hospital_View", "hospital/treat_by_taps.script", "# 4", "bandagePanel", "injectionPanel"},
    {"Hospital_View", "hospital/treat_by_taps.script", "# 6", "creamPanel", "cottonPads[1]"},
    {"Hospital_View", "hospital/treat_by_taps.script", "# 8", "plasterPanel", "xrayPanel"},
    {"Hospital_View", "hospital/treat_by_taps.script", "# 9", "xrayPanel", "plasterPanel"},
    {"Hospital_View", "hospital/treat_by_taps.script", "", "plasterPanel", nullptr},
    {"Spa_View", nullptr, "", "prevButton", "nextButton"},
    {"MakeUpView", nullptr, "", "prevButton", "nextButton"},
    {"MakeUpView", nullptr, "", "upButton", "downButton"},
    {"DressUpView", nullptr, "", "upButton", "downButton"},
};

class NotYetTest : public GameTest {
protected:
    engine::Node& screen() { return *game->screen(); }
    engine::Vec2 centreHere(const std::string& name) {
        engine::Node* node = game->find(name);
        const engine::Rect box = node->boundingBox();
        const engine::Vec2 c{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
        return screen().convertToNodeSpace(node->parent()->convertToWorldSpace(c));
    }
    // The tree and the sounds after the case's state, with the tool touched or left alone.
    std::pair<std::map<std::string, nlohmann::json>, nlohmann::json> after(const Case& c, bool touch) {
        start(c.scene);
        if (c.script) playUntil(*game, kHere.parent_path() / c.script, c.stop);
        game->wait(2.0);  // every flight and fade of the last step has ended
        if (touch) {
            tapLayer(centreHere(c.tool));
        } else {
            game->wait(1 / 60.0);
            game->wait(1 / 60.0);
        }
        game->wait(1 / 60.0);  // a page arrow answers at the lift: its wobble starts a frame later
        return {without(game->state()["nodes"], c.tool), game->state()["sounds"]};
    }
};
}  // namespace

TEST_F(NotYetTest, EveryDimmedToolAnswersATouchAndDoesNothingElse) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.scene) + " after " +
                     (!c.script ? "the start"
                      : *c.stop ? c.stop
                                : "the end") +
                     ": " + c.tool);
        const auto [untouchedNodes, untouchedSounds] = after(c, false);
        ASSERT_EQ(game->find(c.tool)->opacity(), 150) << "not dimmed";
        const auto [nodes, sounds] = after(c, true);
        engine::Node* tool = game->find(c.tool);
        EXPECT_GT(tool->numberOfRunningActions(), 0) << "no wobble";
        EXPECT_NE(tool->rotation(), 0.0f) << "no wobble";
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.back()["file"], NotYetAnswer::kSound);
        EXPECT_EQ(sounds.size(), untouchedSounds.size() + 1) << "another sound besides";
        EXPECT_EQ(changed(nodes, untouchedNodes), std::vector<std::string>{})
            << "a touch on a dimmed tool changed more";
        engine::Node* hand = game->find("notYetHand");
        if (c.first) {
            ASSERT_NE(hand, nullptr);
            EXPECT_TRUE(hand->visible());
            const engine::Vec2 at = centreHere(c.first);
            EXPECT_NEAR(hand->position().x, at.x, 0.5f) << "the hand points elsewhere";
            EXPECT_GE(hand->position().y, at.y - 0.5f) << "the hand points elsewhere";
            EXPECT_LE(hand->position().y, at.y + 12.5f) << "the hand bobs above it";
        } else {
            EXPECT_TRUE(!hand || !hand->visible());
        }
        game->wait(1.6);
        EXPECT_EQ(tool->rotation(), 0.0f) << "the wobble ends where it began";
        EXPECT_EQ(tool->numberOfRunningActions(), 0);
        EXPECT_TRUE(!hand || !hand->visible()) << "the hand stays";
    }
}

// The tool stays dimmed and untouched however often it is touched, and the wobble never drifts.
TEST_F(NotYetTest, TouchesInQuickSuccessionWobbleAboutTheSamePoint) {
    start("Spa_View");
    waitUntil(2.1);
    for (int i = 0; i < 5; ++i) tapLayer(centreHere("showerIcons[1]"));
    EXPECT_EQ(plays(NotYetAnswer::kSound), 5);
    game->wait(1.0);
    EXPECT_EQ(game->find("showerIcons[1]")->rotation(), 0.0f);
    EXPECT_EQ(game->find("showerIcons[1]")->opacity(), 150);
    EXPECT_EQ(dynamic_cast<Spa_View*>(game->screen())->state.toolInHand, 0);
}
