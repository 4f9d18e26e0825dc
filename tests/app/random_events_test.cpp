// SPDX-License-Identifier: GPL-3.0-or-later
// The random-event exerciser: it replays a seed exactly, aims at what is on screen, and each of
// its invariants catches the fault it is there for.
#include "app/random_events.h"

#include <functional>

#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "game/look_state.h"
#include "support.h"

namespace {

// A test starts a screen, lets the exerciser play seeded events on it, and reads the result
// through the session's state or the fault that play returns. The fixture adds helpers that force
// nodes onto the running screen, so a rule can be broken on purpose between two rounds of play.
// The Invariants tests further down need no session: they build the facts by hand and pass them
// straight to a checker, which makes states possible that the engine would correct.
class RandomEventsTest : public GameTest {
public:
    // The node of that name on the running screen, or a new sprite of that name.
    engine::Node* existingOrNew(const std::string& name, int opacity) {
        engine::Node* node = game->find(name);
        if (!node) {
            auto sprite = std::make_unique<engine::Sprite>("CloseNormal.png");
            sprite->setName(name);
            sprite->setPosition(300, 300);
            // The screen takes ownership here, so the raw pointer is good only while the node
            // stays on the screen.
            node = game->screen()->addChild(std::move(sprite));
        }
        // Set on both paths, so a node the game already shows is forced to the wanted opacity too.
        node->setOpacity(opacity);
        return node;
    }
    // T cannot be deduced from a lambda, so callers name it. The maker runs once per node because
    // each child needs a unique_ptr of its own.
    template <class T>
    void plant(int count, const std::function<std::unique_ptr<T>()>& make) {
        for (int i = 0; i < count; ++i) game->screen()->addChild(make());
    }
};

// One row of the table below: the screen to start, the name of the invariant that must report, and
// the step that breaks the state. That step gets both the fixture and the session.
struct PlantedFault {
    const char* screen;
    const char* invariant;
    std::function<void(RandomEventsTest&, GameSession&)> breakIt;
};

}  // namespace

TEST_F(RandomEventsTest, TheSameSeedReplaysTheSameRunAndAnotherSeedDoesNot) {
    // Each run starts the screen again before the events are made, so the seed is the one input
    // that differs between runs.
    auto runOnce = [&](std::uint64_t seed) {
        start("Main_Screen");
        RandomEvents events(*game, seed);
        EXPECT_FALSE(events.play(400));
        nlohmann::json state = game->state();
        // Only these five parts of the state are compared; a difference elsewhere in it does not
        // fail the test.
        return nlohmann::json{{"time", state["time"]},
                              {"scene", state["scene"]},
                              {"nodes", state["nodes"]},
                              {"sounds", state["sounds"]},
                              {"globals", state["globals"]}};
    };
    const auto first = runOnce(11);
    EXPECT_EQ(runOnce(11), first);
    EXPECT_NE(runOnce(12), first);
}

TEST_F(RandomEventsTest, TouchesAimAtWhatShowsOnScreen) {
    start("Level_Screen");
    game->wait(2.1);
    const GameFacts facts = observeGame(*game);
    // Gathered as a set because targets may share a name, so the size checked below counts
    // distinct names.
    std::set<std::string> all;
    for (const auto& t : RandomEvents::touchTargets(facts, false)) all.insert(t.name);
    EXPECT_TRUE(all.count("menuButton"));
    EXPECT_FALSE(all.count("background"));
    for (const auto& t : RandomEvents::touchTargets(facts, false)) {
        EXPECT_TRUE(t.box.intersectsRect({{0, 0}, {768, 1024}})) << t.name;
        EXPECT_GT(t.weight, 0) << t.name;
    }
    EXPECT_GE(all.size(), 5u) << "the five pictures of the chooser";
    // Comparing the two conditions checks both directions: menuButton must weigh 0, and no other
    // target may. It is also why the loop above can ask for weights over 0 only when the flag is
    // false.
    for (const auto& t : RandomEvents::touchTargets(facts, true))
        EXPECT_EQ(t.weight == 0, t.name == "menuButton") << t.name << ": staying on a screen leaves its way out alone";
}

TEST_F(RandomEventsTest, EveryInvariantCatchesAStateBrokenOnPurpose) {
    const PlantedFault faults[] = {
        {"Level_Screen", "look-state range",
         [](auto&, auto&) {
             // std::fill stops before its end, so the + 1 there makes slot kGarmentPlainSlot part
             // of the fill while slot 0 stays as it was. Two slots of that one range then hold 2
             // at once.
             std::fill(std::begin(Mask_Array) + 1, std::begin(Mask_Array) + kGarmentPlainSlot + 1, 1);
             Mask_Array[2] = Mask_Array[5] = 2;
         }},
        {"MakeUpView", "one selected tool",
         [](auto& t, auto&) {
             // Both buttons get the same opacity, so neither stands out as the single selected
             // one.
             t.existingOrNew("toolButtons[1]", 254);
             t.existingOrNew("toolButtons[2]", 254);
         }},
        {"Spa_View", "page arrows",
         [](auto& t, auto&) {
             t.existingOrNew("prevMenu", 150);
             t.existingOrNew("nextMenu", 150);
         }},
        {"Hospital_View", "input lock",
         [](auto&, auto& session) {
             // The scheduled callback is removed as well, so it cannot run and end the lock before
             // the invariant has had time to report it.
             session.engine().input().setEnabled(false);
             session.screen()->unschedule("EnableTouch");
         }},
        {"Hospital_View", "bounded node count",
         [](auto& t, auto&) {
             // The fixture is an auto parameter here, so the call needs the template keyword to be
             // parsed as a template.
             t.template plant<engine::Sprite>(150, [] { return std::make_unique<engine::Sprite>("CloseNormal.png"); });
         }},
    };
    for (const PlantedFault& f : faults) {
        SCOPED_TRACE(f.invariant);
        start(f.screen);
        RandomEvents events(*game, 3, true);
        // A clean first round proves that the report that follows comes from the planted state and
        // not from the screen itself.
        ASSERT_FALSE(events.play(30)) << "the screen is sound before it is broken";
        f.breakIt(*this, *game);
        const auto fault = events.play(300);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->broken.invariant, f.invariant) << fault->broken.detail;
        // The events are numbered on across calls to play: 30 ran before the break, so the report
        // must carry a higher number.
        EXPECT_GT(fault->event, 30);
        // The outcome line has to name the seed, the event and the invariant, which is what
        // someone needs to replay the run from the log.
        const std::string line = randomRunOutcome(3, events.eventsRun(), fault);
        EXPECT_NE(line.find("seed 3"), std::string::npos) << line;
        EXPECT_NE(line.find("event " + std::to_string(fault->event)), std::string::npos) << line;
        EXPECT_NE(line.find(f.invariant), std::string::npos) << line;
    }
}

TEST_F(RandomEventsTest, BurstsTheGameKeepsByDesignAreCountedApart) {
    start("Hospital_View");
    RandomEvents events(*game, 4, true);
    ASSERT_FALSE(events.play(30));
    // As many nodes as the sprites that break the node bound in the test above, but of a kind that
    // must not count towards it.
    plant<engine::ParticleSystem>(150, [] { return std::make_unique<engine::ParticleSystem>("eventPartical1.plist"); });
    EXPECT_FALSE(events.play(30));
}

TEST(Invariants, FadingOpacitiesStayWithinRange) {
    // The engine clamps opacities, so only a state put together by hand can show the rule failing.
    for (const char* name : {"foams[3]", "orangeMask", "iceInjuries[2]"}) {
        // The nearest values outside each end of the range.
        for (int opacity : {-1, 256}) {
            GameFacts facts;
            facts.scene = "Spa_View";
            facts.nodes.push_back({name, "sprite", "x.png", opacity, true, {}, false});
            // A new checker for each case, so nothing remembered from one state can affect the
            // next.
            InvariantChecker checker;
            const auto broken = checker.check(facts);
            ASSERT_TRUE(broken) << name << " " << opacity;
            EXPECT_EQ(broken->invariant, "opacity within 0-255");
            EXPECT_NE(broken->detail.find(name), std::string::npos);
        }
    }
}

// A new screen may be built where an old one lay in memory: its nodes are counted afresh, by
// visit, however the allocator reuses addresses.
TEST(Invariants, EveryVisitOfAScreenCountsItsNodesAfresh) {
    auto visit = [](unsigned long long number, int nodes) {
        GameFacts facts;
        facts.scene = "PhotoShoot_View";
        facts.screen = number;
        for (int i = 0; i < nodes; ++i) facts.nodes.push_back({"n", "sprite", "x.png", 255, true, {}, false});
        return facts;
    };
    // One checker serves all three calls because it compares with what it saw before. Going from 9
    // to 158 nodes passes since the visit number changed; going from 158 to 259 within visit 2 is
    // growth by 101 and must be reported.
    InvariantChecker checker;
    EXPECT_FALSE(checker.check(visit(1, 9)));
    EXPECT_FALSE(checker.check(visit(2, 158))) << "a new visit is no growth";
    const auto broken = checker.check(visit(2, 259));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->invariant, "bounded node count");
}

TEST(Invariants, PageArrowsFollowTheThumbnailsShown) {
    // Shows either the first or the sixth thumbnail, never both, which stands for being on the
    // first or the second page.
    auto facts = [](int up, int down, bool firstShown) {
        GameFacts f;
        f.scene = "MakeUpView";
        f.inputOn = true;
        f.nodes = {{"upMenu", "menu", "", up, true, {}, false},
                   {"downMenu", "menu", "", down, true, {}, false},
                   {"thumbnails.Lips[1]", "sprite", "", 255, firstShown, {}, false},
                   {"thumbnails.Lips[6]", "sprite", "", 255, !firstShown, {}, false}};
        return f;
    };
    struct Case {
        int up, down;
        bool firstPage, holds;
    };
    // On page one the up arrow is at 150 and the down arrow at 255; on page two it is the other
    // way round. The last three rows break this: arrows swapped for the page, twice, and both at
    // 255.
    for (const Case& c : {Case{150, 255, true, true}, Case{255, 150, false, true}, Case{255, 150, true, false},
                          Case{150, 255, false, false}, Case{255, 255, true, false}}) {
        InvariantChecker checker;
        // The checker returns a value when a rule is broken, so the negation means that the rules
        // hold.
        EXPECT_EQ(!checker.check(facts(c.up, c.down, c.firstPage)), c.holds)
            << c.up << "/" << c.down << " page " << (c.firstPage ? 1 : 2);
    }
}

TEST_F(RandomEventsTest, AimedTouchesPlayTheActivitiesNotJustPokeThem) {
    struct Case {
        const char* screen;
        // Both ends are included, so 0 to 7 and 8 to 16 split the categories between the two
        // screens without overlap.
        int firstCategory, lastCategory;  // in the look state's order
    };
    for (const Case& c : {Case{"MakeUpView", 0, 7}, Case{"DressUpView", 8, 16}}) {
        start(c.screen);
        RandomEvents events(*game, 8, true);
        ASSERT_FALSE(events.play(1500));
        // Adds one for each category whose worn slot is above 0, so three items of one category
        // would not be enough.
        int chosen = 0;
        for (int i = c.firstCategory; i <= c.lastCategory; ++i)
            chosen += wornSlot(*lookCategories[size_t(i)].slots, lookCategories[size_t(i)].plainSlot) > 0;
        EXPECT_GE(chosen, 3) << c.screen << ": items of several categories were chosen";
    }
    // Treating the leg takes rubbing: the ice injuries fade under the dragged ice.
    start("Hospital_View");
    RandomEvents events(*game, 8, true);
    ASSERT_FALSE(events.play(1500));
    // rfind with position 0 tests for a prefix, so the injuries are counted whatever their index.
    int faded = 0;
    for (const NodeFacts& n : observeGame(*game).nodes)
        faded += n.name.rfind("iceInjuries[", 0) == 0 && n.opacity < 255;
    EXPECT_GT(faded, 0);
}
