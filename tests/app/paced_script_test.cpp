// SPDX-License-Identifier: GPL-3.0-or-later
// A script played one frame at a time, as a page plays it on its own clock, gives the game the
// same frames as the headless run of the same script: the same dumps at the same points.
#include <fstream>
#include <sstream>

#include "app/headless_tour.h"
#include "app/paced_script.h"
#include "support.h"

namespace {

std::vector<ScriptCommand> parsed(const std::string& text) {
    ScriptError error{};
    auto commands = parseScript(text, error);
    EXPECT_TRUE(commands) << error.line << ": " << error.problem;
    return commands.value_or(std::vector<ScriptCommand>{});
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class PacedScriptTest : public GameTest {
protected:
    // Every dump the script asks for, by file name, as the headless run writes it.
    std::map<std::string, nlohmann::json> headless(const std::string& text, const std::string& screen) {
        start(screen);
        const auto out = temp.path() / "headless";
        game->run(parsed(text), out);
        std::map<std::string, nlohmann::json> dumps;
        for (const auto& c : parsed(text))
            if (c.kind == ScriptCommand::Kind::Dump) dumps[c.file] = nlohmann::json::parse(readFile(out / c.file));
        return dumps;
    }
    std::map<std::string, nlohmann::json> paced(const std::string& text, const std::string& screen,
                                                std::vector<std::string>* shots = nullptr) {
        start(screen);
        std::map<std::string, nlohmann::json> dumps;
        PacedScript script(game->engine(), parsed(text),
                           {[&](const std::string& file) {
                                if (shots) shots->push_back(file);
                            },
                            [&](const std::string& file) { dumps[file] = game->state(); }});
        for (int frame = 0; !script.step() && frame < 100000; ++frame) game->wait(game->engine().stage().frameInterval());
        EXPECT_TRUE(script.finished());
        return dumps;
    }
};

TEST_F(PacedScriptTest, TheTourGivesTheHeadlessDumpsFrameForFrame) {
    const std::string tour = std::string(headlessTourScript()) + "dump end.json\n";
    const auto expected = headless(tour, "Main_Screen");
    std::vector<std::string> shots;
    const auto got = paced(tour, "Main_Screen", &shots);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [file, state] : expected) {
        // Only the files differ: the headless run wrote its shots to disk, and each run saved
        // its photo under a new name.
        auto a = state, b = got.at(file);
        for (auto* dump : {&a, &b}) {
            dump->erase("files");
            for (auto& call : (*dump)["host_calls"]) call["result"].erase("path");
            for (auto& line : (*dump)["log"])
                if (line["text"].get<std::string>().rfind("picture saved to", 0) == 0) line.erase("text");
        }
        EXPECT_EQ(a, b) << file << ": " << nlohmann::json::diff(a, b).dump().substr(0, 1500);
    }
    EXPECT_GE(shots.size(), 7u) << "the tour's pictures are asked for";
}

TEST_F(PacedScriptTest, EachTouchTakesAFrameAndAWaitCountsFrames) {
    for (const std::string script : {"wait 0.5\ntap 100 100\ndrag 0 0 10 10 3\nback\n", "wait 0\n"}) {
        start("Main_Screen");
        const long long before = game->engine().frames();
        PacedScript paced(game->engine(), parsed(script), {});
        long long steps = 0;
        while (!paced.step()) {
            game->wait(game->engine().stage().frameInterval());
            ++steps;
        }
        const long long expected = script == "wait 0\n" ? 0 : 30 + 2 + 5 + 1;
        EXPECT_EQ(steps, expected) << script;
        EXPECT_EQ(game->engine().frames() - before, expected) << script;
        EXPECT_TRUE(paced.step()) << "an ended script stays ended";
    }
}
