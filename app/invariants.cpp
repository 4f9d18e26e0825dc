// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/invariants.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "app/session.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/look_state.h"
#include "game/mark.h"

namespace {

using Rule = std::optional<BrokenInvariant> (*)(const GameFacts&);

// A screen that stays may build this many nodes beyond what it had at its first event (bursts
// and photos apart) before its growth counts as unbounded.
constexpr size_t kNodeGrowthAllowed = 100;
// A scheduled callback fires on the first frame whose time reached it: allow for that frame.
constexpr double kFrameSlack = 2.0 / 60.0;

// Paged shelves: prev is dimmed exactly while the first page's marker shows, next while the
// last page's does.
struct PagedShelf {
    const char* screen;
    const char* firstPageItem;
    const char* lastPageItem;
};
// The item names must equal the node names observeTree records. If an item is not found, its end
// of the shelf counts as unknown and the arrow there is not compared with the page.
constexpr std::array<PagedShelf, 2> kPagedShelves = {{
    {"Spa_View", "soapDish", "powderShadow"},
    {"MakeUpView", "toolButtons[1]", "toolButtons[8]"},
}};

struct ScreenLock {
    const char* screen;
    double seconds;
};
constexpr std::array<ScreenLock, 5> kLoadingScreens = {{
    {"Loading_Spa", 0.5},
    {"Loading_Hospital", 0.5},
    {"Loading_Makeup", 0.5},
    {"Loading_Dressup", 0.5},
    {"Loading_Photoshoot", 0.5},
}};
// Every other screen: 2.0 s at creation is the longest lock any of them takes.
constexpr double kLongestScreenLock = 2.0;

BrokenInvariant broken(const char* invariant, std::string detail) { return {invariant, std::move(detail)}; }

// Gives the first node of that name in tree order, or null. The pointer goes into f.nodes and is
// good only as long as those facts are.
const NodeFacts* find(const GameFacts& f, const std::string& name) {
    for (const NodeFacts& n : f.nodes)
        if (n.name == name) return &n;
    return nullptr;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
// An exact match: an arrow caught halfway through a fade is neither Usable nor Dimmed.
bool marked(const NodeFacts& n, Mark mark) { return n.opacity == opacityOf(mark); }

std::string opacityText(const NodeFacts& n) { return n.name + " at " + std::to_string(n.opacity); }

// With four slots, 0000, 1111 and 1211 pass, while 0100 and 1212 are broken. An empty range
// passes, since its count of zeros equals its size.
std::optional<BrokenInvariant> lookRanges(const GameFacts& f) {
    for (const auto& look : f.look) {
        const auto count = [&](int v) { return std::count(look.range.begin(), look.range.end(), v); };
        const long size = long(look.range.size());
        if (count(0) == size || count(1) == size || (count(2) == 1 && count(1) == size - 1)) continue;
        std::string slots;
        for (int v : look.range) slots += std::to_string(v);
        return broken("look-state range", look.name + " slots 1-" + std::to_string(size) + " hold " + slots +
                                              ": not all 0, all 1, or one 2 among 1s");
    }
    return std::nullopt;
}

std::optional<BrokenInvariant> oneSelectedTool(const GameFacts& f) {
    if (f.scene != "MakeUpView" && f.scene != "DressUpView") return std::nullopt;
    int tools = 0, selected = 0;
    std::string names;
    for (const NodeFacts& n : f.nodes) {
        if (!startsWith(n.name, "toolButtons[")) continue;
        ++tools;
        // The old value of selected chooses the separator, giving ": toolButtons[1],
        // toolButtons[3]" for the message.
        if (marked(n, Mark::Selected)) names += (selected++ ? ", " : ": ") + n.name;
    }
    // A screen whose tree holds no tool buttons at all is not a fault; with tools there, both none
    // and several selected are.
    if (tools == 0 || selected == 1) return std::nullopt;
    return broken("one selected tool",
                  std::to_string(selected) + " tools at " + std::to_string(opacityOf(Mark::Selected)) + names);
}

// Checks from the general to the particular: each arrow is exactly Usable or Dimmed, the two are
// not both Dimmed, and each is Dimmed exactly at its own end. An end passed as nullopt skips only
// the last check for that arrow.
std::optional<BrokenInvariant> arrowsAgree(const NodeFacts& toFirst, const NodeFacts& toLast,
                                           std::optional<bool> onFirst, std::optional<bool> onLast) {
    for (const NodeFacts* arrow : {&toFirst, &toLast})
        if (!marked(*arrow, Mark::Usable) && !marked(*arrow, Mark::Dimmed))
            return broken("page arrows", opacityText(*arrow) + ", neither enabled nor dimmed");
    if (marked(toFirst, Mark::Dimmed) && marked(toLast, Mark::Dimmed))
        return broken("page arrows", "both " + toFirst.name + " and " + toLast.name + " are dimmed");
    // Works in both directions: an arrow still Usable at its end is broken, and so is one Dimmed
    // away from it.
    const auto agrees = [](const NodeFacts& arrow, std::optional<bool> atEnd) {
        return !atEnd || marked(arrow, Mark::Dimmed) == *atEnd;
    };
    if (agrees(toFirst, onFirst) && agrees(toLast, onLast)) return std::nullopt;
    // For the message only: an unknown end is worded as though the page were not there.
    const bool first = onFirst.value_or(false), last = onLast.value_or(false);
    return broken("page arrows", opacityText(toFirst) + " and " + opacityText(toLast) + " while the page shown is " +
                                     (first  ? "the first"
                                      : last ? "the last"
                                             : "a middle one"));
}

// While input is on, every page animation has ended (each page turn locks input for longer
// than its animation), so the items shown tell the page.
std::optional<BrokenInvariant> pageArrows(const GameFacts& f) {
    if (!f.inputOn) return std::nullopt;
    // Keeps a node that is missing (nullopt, nothing known) apart from one that is there but
    // hidden (false).
    const auto shown = [&](const char* name) {
        const NodeFacts* n = find(f, name);
        return n ? std::optional<bool>(n->shown) : std::nullopt;
    };
    if (const NodeFacts* prev = find(f, "prevMenu"), *next = find(f, "nextMenu"); prev && next) {
        std::optional<bool> first, last;
        // A screen not in the table leaves both ends unknown, so its arrows are checked only
        // against each other.
        for (const PagedShelf& shelf : kPagedShelves)
            if (f.scene == shelf.screen) first = shown(shelf.firstPageItem), last = shown(shelf.lastPageItem);
        if (auto b = arrowsAgree(*prev, *next, first, last)) return b;
    }
    if (const NodeFacts* up = find(f, "upMenu"), *down = find(f, "downMenu"); up && down) {
        // The thumbnails shown belong to one category, "thumbnails.Hair[6]"; page 1 starts with [1].
        std::optional<bool> firstPage;
        // The first thumbnail shown decides the category, and the loop stops there. If none is
        // shown, the page stays unknown.
        for (const NodeFacts& n : f.nodes)
            if (startsWith(n.name, "thumbnails.") && n.shown) {
                const std::string category = n.name.substr(0, n.name.find('['));
                // A category without a thumbnail [1] counts as not being on its first page.
                firstPage = shown((category + "[1]").c_str()).value_or(false);
                break;
            }
        std::optional<bool> secondPage;
        // Thumbnails are taken to have two pages, so not being on the first means being on the
        // last.
        if (firstPage) secondPage = !*firstPage;
        if (auto b = arrowsAgree(*up, *down, firstPage, secondPage)) return b;
    }
    return std::nullopt;
}

// Only the text is lowered, so part must be given in lower case. The cast is needed because
// tolower is undefined for negative char values.
bool containsIgnoringCase(const std::string& text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }) != text.end();
}

// Foams, masks and injuries: what fades in and out as it is washed, painted or treated.
bool fades(const std::string& name) {
    return startsWith(name, "foams[") || containsIgnoringCase(name, "mask") || containsIgnoringCase(name, "injur");
}

std::optional<BrokenInvariant> fadingOpacities(const GameFacts& f) {
    for (const NodeFacts& n : f.nodes)
        if (fades(n.name) && (n.opacity < 0 || n.opacity > 255)) return broken("opacity within 0-255", opacityText(n));
    return std::nullopt;
}

// Run in this order, and check reports only the first that fails, so a fault in the look state
// hides one in the arrows until it is gone.
constexpr std::array<Rule, 4> kRules = {lookRanges, oneSelectedTool, pageArrows, fadingOpacities};

}  // namespace

double longestLock(const std::string& screenClass) {
    for (const ScreenLock& l : kLoadingScreens)
        if (screenClass == l.screen) return l.seconds;
    return kLongestScreenLock;
}

// Times one unbroken stretch of input being off. A stretch begins at the first frame seen with
// input off and ends when input returns or another visit of a screen begins, so a lock carried
// into a new screen is timed afresh. An offSince_ below 0 means no stretch is running, so times
// must not be negative.
void InvariantChecker::noteFrame(unsigned long long screen, const std::string& scene, double time, bool inputOn) {
    if (screen != lockScreen_) {
        lockScreen_ = screen;
        offSince_ = -1;
    }
    if (inputOn) {
        offSince_ = -1;
        return;
    }
    if (offSince_ < 0) offSince_ = time;
    const double limit = longestLock(scene);
    // The first break is kept until check collects it; later frames do not overwrite it. On a
    // loading screen off since 10.000 s, the limit of 0.5 s and two frames of slack put the break
    // just after 10.533 s.
    if (!lockBroken_ && time - offSince_ > limit + kFrameSlack) {
        char detail[160];
        std::snprintf(detail, sizeof detail, "input off on %s since %.3f s, longer than its longest lock of %.1f s",
                      scene.c_str(), offSince_, limit);
        lockBroken_ = broken("input lock", detail);
    }
}

std::optional<BrokenInvariant> InvariantChecker::check(const GameFacts& facts) {
    // Handed out once and cleared. The stretch itself keeps running, so if input is still off at
    // the next frame, noteFrame records it again.
    if (lockBroken_) return std::exchange(lockBroken_, std::nullopt);
    // A broken rule returns before the node count, so no baseline is taken on that call; the next
    // call that gets through takes it.
    for (Rule rule : kRules)
        if (auto b = rule(facts)) return b;
    const size_t nodes = size_t(std::count_if(facts.nodes.begin(), facts.nodes.end(), [](auto& n) { return !n.kept; }));
    // The first count of a visit becomes its baseline and is never itself judged. From a baseline
    // of 40, 140 nodes still pass and 141 are broken. The baseline does not follow the count down.
    if (facts.screen != countedScreen_) {
        countedScreen_ = facts.screen;
        baselineNodes_ = nodes;
    } else if (nodes > baselineNodes_ + kNodeGrowthAllowed) {
        return broken("bounded node count", facts.scene + " holds " + std::to_string(nodes) + " nodes, up from " +
                                                std::to_string(baselineNodes_) + " at its first event" +
                                                " (bursts and photos not counted)");
    }
    return std::nullopt;
}

namespace {
// Adds a node and then its children, so a parent stands before everything below it in out. The
// transform and the shown state are handed down: once a node is hidden, its whole subtree is
// recorded as hidden.
void observeTree(const engine::Node& node, const engine::Affine& parentToScreen, bool parentShown,
                 std::vector<NodeFacts>& out) {
    // The node's own transform applies first and its parents' after it; the other order would
    // misplace the children of any moved or scaled node.
    const engine::Affine toScreen = parentToScreen * node.nodeToParent();
    NodeFacts facts;
    facts.name = node.name();
    facts.kind = node.kind();
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node)) facts.picture = s->picture();
    if (auto* m = dynamic_cast<const engine::MenuItem*>(&node)) facts.picture = m->picture();
    facts.opacity = node.opacity();
    // Opacity plays no part: a node at opacity 0 still counts as shown.
    facts.shown = parentShown && node.visible() && node.scaleX() != 0 && node.scaleY() != 0;
    facts.box = facts.shown ? toScreen.applyToRect({{0, 0}, node.contentSize()}) : engine::Rect{};
    // Judged by the node's own kind and name and not handed down, so children of a kept node are
    // counted on their own terms.
    facts.kept = facts.kind == "particles" || startsWith(facts.name, "photoSprite");
    // Copied before facts is moved from, since the recursion still needs it.
    const bool shown = facts.shown;
    out.push_back(std::move(facts));
    for (const auto& child : node.children()) observeTree(*child, toScreen, shown, out);
}
}  // namespace

GameFacts observeGame(GameSession& session) {
    GameFacts facts;
    engine::Engine& engine = session.engine();
    engine::Scene* scene = engine.stage().runningScene();
    facts.scene = scene ? scene->screenClass() : "";
    const engine::Node* layer = session.screen();
    facts.screen = engine.stage().scenesRun();
    facts.time = engine.time();
    facts.inputOn = engine.input().enabled();
    // The walk starts at the layer, below the scene, so the scene's own transform and visibility
    // are passed in. Without a layer the node list stays empty, while the look state is still
    // recorded.
    if (layer) observeTree(*layer, scene->nodeToParent(), scene->visible(), facts.nodes);
    for (const LookCategory& c : lookCategories)
        facts.look.push_back({c.name, std::vector<int>(*c.slots + 1, *c.slots + c.plainSlot + 1)});
    return facts;
}
