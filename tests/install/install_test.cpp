// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a user installs it: into a prefix, as the desktop expects, and as a Debian package.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "support.h"

namespace fs = std::filesystem;

namespace {
// The desktop ties the pieces together by this one name: the menu entry, the icon files and the
// metainfo file are all named after it, and the entry's Icon line must repeat it exactly.
const std::string kAppId = "org.moonpetal.glowparlour";

// The status is the command's exit code, or -1 if it did not exit normally. The output holds
// standard output and standard error mixed, in the order they were written to the file.
struct Result {
    int status;
    std::string output;
};

// Runs a command line without a display, with its output caught.
Result run(const std::string& command, const TempFolder& temp) {
    // Every run in the same temp folder writes this one file anew, so two runs sharing a folder
    // must not overlap. The text is read into the Result before returning, so earlier Results stay
    // valid.
    const fs::path out = temp.path() / "output.txt";
    // Because env comes first, a command may begin with settings such as XDG_CONFIG_DIRS=...,
    // which env applies before starting the program. In a command joined by pipes or &&, env would
    // reach only the first part and the redirection only the last, so such commands are wrapped in
    // bash.
    const int status =
        std::system(("env -u DISPLAY -u WAYLAND_DISPLAY " + command + " > '" + out.string() + "' 2>&1").c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    // std::system returns a wait status, not an exit code: a command that exits with 2 must be
    // unpacked by WEXITSTATUS before it compares equal to 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// Single quotes keep spaces and shell characters in a path literal; the path must hold no single
// quote itself. Where the argument is a std::string, callers write (quoted)(...): the parentheses
// turn off argument-dependent lookup, which could otherwise choose std::quoted.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The program and its data, as the two packages hold them.
fs::path install(const TempFolder& temp) {
    // The prefix is the same for each call with one temp folder, so installing again puts back
    // files that a test has removed.
    const fs::path prefix = temp.path() / "prefix";
    // Each cmake --install run takes a single component, so the program and its data need a run
    // each.
    for (const char* component : {"game", "data"}) {
        const Result r = run(std::string(CMAKE_COMMAND) + " --install " + quoted(MOONPETAL_BUILD_DIR) +
                                 " --component " + component + " --prefix " + quoted(prefix),
                             temp);
        // An ASSERT cannot be used here, since it returns without a value and this function
        // returns a path. After a failed install the caller carries on and fails at its own checks
        // too.
        EXPECT_EQ(r.status, 0) << r.output;
    }
    return prefix;
}

// Plays a short script with the installed program and reads back the state it dumped.
nlohmann::json playInstalled(const fs::path& program, const TempFolder& temp, Result& result,
                             const std::string& environment = "") {
    const fs::path script = temp.path() / "script.txt", state = temp.path() / "state.json";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts. The tap lands on the title's play button, and the dump after the
    // second wait shows the scene it led to.
    std::ofstream(script) << "wait 2.5\ntap 541 492\nwait 2.5\ndump " << state.string() << "\n";
    result = run(environment + " " + quoted(program) + " --headless --mute --script " + quoted(script) +
                     " --writable-dir " + quoted(temp.path() / "w") + " --pictures-dir " + quoted(temp.path() / "p"),
                 temp);
    std::ifstream in(state);
    // When no dump was written this gives a null value instead of a parse error. Callers assert on
    // the result's status before they look inside the state.
    return in ? nlohmann::json::parse(in) : nlohmann::json();
}

// Collects the text of every log line whose level is not debug, whatever it is about, so an empty
// result means a wholly quiet run. The state must be an object with a log: indexing a const json
// value does not create a missing key.
std::vector<std::string> assetProblems(const nlohmann::json& state) {
    std::vector<std::string> problems;
    for (const auto& line : state["log"])
        if (line["level"] != "debug") problems.push_back(line["text"]);
    return problems;
}
}  // namespace

// Checks the installed tree piece by piece, then lets the desktop's own validators judge the menu
// entry and the metainfo. Most checks are EXPECTs, so one run reports every missing piece.
TEST(Install, PutsEveryPieceWhereTheDesktopLooksAndItValidates) {
    TempFolder temp;
    const fs::path prefix = install(temp);
    EXPECT_TRUE(fs::is_regular_file(prefix / "games/moonpetal"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/moonpetal/Main_BG_iPad.png"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/moonpetal/moonpetal-icon.png"));
    // The icons belong in the shared hicolor theme, so no second copy may lie among the game's own
    // data.
    EXPECT_FALSE(fs::exists(prefix / "share/moonpetal/icons"));
    for (int size : {48, 128, 256, 512}) {
        // For size 48 this is share/icons/hicolor/48x48/apps/ followed by the application name and
        // .png. The picture's real size must agree with the folder it lies in.
        const fs::path icon = prefix / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                              "apps" / (kAppId + ".png");
        int w = 0, h = 0;
        ASSERT_TRUE(pictureSize(icon, w, h)) << icon;
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
    }
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps" / (kAppId + ".svg")));

    const fs::path entry = prefix / "share/applications" / (kAppId + ".desktop");
    const Result desktop = run("desktop-file-validate " + quoted(entry), temp);
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    // The validator can print warnings or hints and still exit with 0, so its output has to be
    // empty as well.
    EXPECT_EQ(desktop.output, "");
    std::ifstream entryText(entry);
    std::stringstream lines;
    // The Exec and Icon checks search this text with a newline on both sides of the line they
    // want, so only a whole line matches: an Exec with arguments after the program would fail.
    lines << entryText.rdbuf();
    // The menu entry starts the program where it was installed.
    EXPECT_NE(lines.str().find("\nExec=" + (prefix / "games/moonpetal").string() + "\n"), std::string::npos)
        << lines.str();
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/man/man6/moonpetal.6.gz"));
    for (const char* file : {"copyright", "changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/doc/moonpetal" / file)) << file;
    EXPECT_TRUE(fs::is_regular_file(prefix / "etc/xdg/MoonpetalGlowParlour/settings.json.example"));
    // Icon holds a bare name, without folder or extension, so that the desktop can pick the
    // fitting size from the icon theme.
    EXPECT_NE(lines.str().find("\nIcon=" + kAppId + "\n"), std::string::npos);

    const fs::path metainfo = prefix / "share/metainfo" / (kAppId + ".metainfo.xml");
    // With --no-net the validator does not fetch the screenshot addresses; the loop below checks
    // them as text instead.
    const Result appstream = run("appstreamcli validate --no-net --pedantic " + quoted(metainfo), temp);
    EXPECT_EQ(appstream.status, 0) << appstream.output;
    // The README's pictures are the screenshots, shipped beside the game and named by address.
    std::ifstream metainfoText(metainfo);
    std::stringstream xml;
    xml << metainfoText.rdbuf();
    // Each picture is looked for twice, as a file on disk and as an address in the metainfo. The
    // closing image tag in the search text makes sure the address ends right after the file name.
    for (const char* picture :
         {"title.png", "chooser.png", "spa.png", "hospital.png", "makeup.png", "dressup.png", "photoshoot.png"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / "share/moonpetal/screenshots" / picture)) << picture;
        EXPECT_NE(xml.str().find("https://moonpetal.org/glowparlour/screenshots/" + std::string(picture) + "</image>"),
                  std::string::npos)
            << picture;
    }
    // Every content rating is named, none left to be guessed.
    size_t attributes = 0;
    // Starting again one character after each hit counts every opening tag once. Positions are
    // kept, not iterators, because each xml.str() call returns a new string.
    for (size_t at = xml.str().find("<content_attribute"); at != std::string::npos;
         at = xml.str().find("<content_attribute", at + 1))
        ++attributes;
    EXPECT_EQ(attributes, 28u);
}

// Installs running at once, as parallel CI jobs from one build folder do, each get their own
// menu entry, whole, naming their own prefix; one of them staged under DESTDIR.
TEST(Install, InstallsAtOnceFromOneBuildEachGetTheirOwnMenuEntry) {
    constexpr int kAtOnce = 8, kRounds = 3;  // a race lost now and then shows within a few rounds
    for (int round = 0; round < kRounds; ++round) {
        // Adds the round's number to any failure message below, which would otherwise look the
        // same in each round.
        SCOPED_TRACE(round);
        TempFolder temp;
        std::string command = "cd " + quoted(temp.path()) + " && ";
        // Each install ends in an ampersand and so runs in the background while the next one
        // starts. Only the first is given DESTDIR; the others install straight into p1 to p7.
        for (int i = 0; i < kAtOnce; ++i)
            command += (i == 0 ? "DESTDIR=" + (quoted)(temp.path() / "staged") + " " : std::string()) + CMAKE_COMMAND +
                       " --install " + quoted(MOONPETAL_BUILD_DIR) + " --component game --prefix " +
                       quoted(temp.path() / ("p" + std::to_string(i))) + " > out" + std::to_string(i) + ".txt 2>&1 & ";
        // A bare wait would return 0 even if a job had failed, so each job is waited for by its
        // number and any failure is remembered in fails, which becomes the exit status.
        const Result r = run("bash -c " + (quoted)(command + "fails=0; for job in $(jobs -p); do wait $job || "
                                                             "fails=1; done; cat out*.txt; exit $fails"),
                             temp);
        EXPECT_EQ(r.status, 0) << r.output;
        for (int i = 0; i < kAtOnce; ++i) {
            const fs::path prefix = temp.path() / ("p" + std::to_string(i));
            // DESTDIR is put in front of the full prefix: /tmp/t/p0 staged under /tmp/t/staged
            // lies in /tmp/t/staged/tmp/t/p0. The leading slash must go first, since joining an
            // absolute path would discard the left side.
            const fs::path root = i == 0 ? temp.path() / "staged" / prefix.relative_path() : prefix;
            std::ifstream entry(root / "share/applications" / (kAppId + ".desktop"));
            std::stringstream text;
            text << entry.rdbuf();
            // The expected path is built from the prefix, not from root: a staged entry must name
            // the place the program will finally have, not the staging folder.
            EXPECT_NE(text.str().find("\nExec=" + (prefix / "games/moonpetal").string() + "\n"), std::string::npos)
                << i << ": " << text.str();
        }
        EXPECT_FALSE(fs::exists(temp.path() / "p0")) << "DESTDIR holds the staged install";
    }
}

// The installed example of a parent's file reads as it stands, and with keys taken out of
// their comments as its head says, they take effect.
TEST(Install, TheParentsExampleFileReadsAsItIsAndWithKeysTakenOutOfTheirComments) {
    TempFolder temp;
    const fs::path prefix = install(temp);
    std::ifstream in(prefix / "etc/xdg/MoonpetalGlowParlour/settings.json.example");
    std::stringstream example;
    example << in.rdbuf();
    const std::string asInstalled = example.str();
    // The replacement below returns its input unchanged when nothing matches, so without this
    // check a reworded example would make the second pass a silent repeat of the first.
    ASSERT_NE(asInstalled.find("// \"links\": false,"), std::string::npos);
    // The $1 puts back only the part in parentheses, so the slashes and the space before it
    // disappear and the key with its comma remains.
    std::string edited = std::regex_replace(asInstalled, std::regex("// (\"links\": false,)"), "$1");
    edited = std::regex_replace(edited, std::regex("// (\"reduced_motion\": true)"), "$1");
    // The edited text must come last: its settings.json stays in the folder, and the title run
    // after the loop relies on it to have the links off.
    for (const std::string& text : {asInstalled, edited}) {
        const fs::path folder = temp.path() / "xdg" / "MoonpetalGlowParlour";
        fs::create_directories(folder);
        std::ofstream(folder / "settings.json") << text;
        Result result;
        const nlohmann::json state =
            playInstalled(prefix / "games/moonpetal", temp, result, "XDG_CONFIG_DIRS=" + quoted(temp.path() / "xdg"));
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(assetProblems(state), std::vector<std::string>{}) << "no warning about the file";
        // The program's printed output is searched as well as its log, so a complaint about the
        // file that appears in only one of them is still caught.
        EXPECT_EQ(result.output.find("settings"), std::string::npos) << result.output;
    }
    // With the links off, the title's ways out are dimmed.
    std::ofstream(temp.path() / "title.script") << "wait 2.5\ndump " << (temp.path() / "title.json").string() << "\n";
    // Started directly and not through playInstalled, whose script taps play and leaves the title
    // before it dumps.
    const Result title =
        run("XDG_CONFIG_DIRS=" + quoted(temp.path() / "xdg") + " " + quoted(prefix / "games/moonpetal") +
                " --headless --mute --script " + quoted(temp.path() / "title.script"),
            temp);
    ASSERT_EQ(title.status, 0) << title.output;
    const auto state = nlohmann::json::parse(std::ifstream(temp.path() / "title.json"));
    // The lambda calls itself, which needs a named std::function captured by reference. It
    // searches depth first and returns the first match's opacity, or -1 when a branch holds no
    // such node; nodes without children count as having an empty list.
    std::function<int(const nlohmann::json&)> opacityOf = [&](const nlohmann::json& node) {
        if (node.value("name", "") == "moreAppsButton") return node["opacity"].get<int>();
        for (const auto& child : node.value("children", nlohmann::json::array()))
            if (int o = opacityOf(child); o >= 0) return o;
        return -1;
    };
    // The dump holds a list of top nodes, so it is wrapped in a nameless parent for the search to
    // start from.
    const int dimmed = opacityOf(nlohmann::json{{"children", state["nodes"]}});
    // A button that was not found gives -1, which would pass the check for less than 255 on its
    // own.
    EXPECT_GE(dimmed, 0);
    EXPECT_LT(dimmed, 255);
}

// After the rename nothing is left at the prefix given to cmake, so a path fixed at install time
// would lead nowhere. Both folders lie in the same temp folder, which lets a plain rename move the
// whole tree.
TEST(Install, TheInstalledProgramFindsItsAssetsAfterThePrefixMoves) {
    TempFolder temp;
    const fs::path moved = temp.path() / "moved";
    fs::rename(install(temp), moved);
    Result result;
    const nlohmann::json state = playInstalled(moved / "games/moonpetal", temp, result);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(state["scene"], "Level_Screen");  // the play button was there to be tapped
    EXPECT_EQ(assetProblems(state), std::vector<std::string>{});
}

// The first half takes the data folder away and plays on; the second installs again over the same
// prefix and names an unreadable folder with --assets.
TEST(Install, WithoutItsAssetsTheProgramSaysWhereItLookedAndPlaysOnPlaceholders) {
    TempFolder temp;
    const fs::path prefix = install(temp);
    fs::remove_all(prefix / "share/moonpetal");
    Result result;
    const nlohmann::json state = playInstalled(prefix / "games/moonpetal", temp, result);
    ASSERT_EQ(result.status, 0) << result.output;
    const auto problems = assetProblems(state);
    // An ASSERT, because problems[0] is read next. The missing folder must be the very first
    // complaint, ahead of any that follow from it.
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("no asset folder can be read"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find((prefix / "share/moonpetal").string()), std::string::npos) << problems[0];
    EXPECT_EQ(state["scene"], "Level_Screen");  // placeholders keep their places: the game plays on

    // A folder of the player's own that does not read is named, and the installed art is used.
    fs::path installed = install(temp);
    // Opening the stream is enough to create an empty file, so this run has no steps to carry out
    // and only its exit status and printed message matter.
    std::ofstream(temp.path() / "empty.script").flush();
    const Result own = run(quoted(installed / "games/moonpetal") + " --headless --mute --assets " +
                               quoted(temp.path() / "nowhere") + " --script " + quoted(temp.path() / "empty.script"),
                           temp);
    EXPECT_EQ(own.status, 0) << own.output;
    EXPECT_NE(own.output.find("cannot read the asset folder \"" + (temp.path() / "nowhere").string()),
              std::string::npos)
        << own.output;
}

TEST(Install, TheDebianPackagesDeclareWhatTheGameNeedsAndLintianFindsNoFault) {
    TempFolder temp;
    const Result made =
        run(std::string(CPACK_COMMAND) + " -G DEB --config " +
                quoted(fs::path(MOONPETAL_BUILD_DIR) / "CPackConfig.cmake") + " -B " + quoted(temp.path() / "deb"),
            temp);
    ASSERT_EQ(made.status, 0) << made.output;
    fs::path program, data;
    for (const auto& f : fs::directory_iterator(temp.path() / "deb")) {
        const std::string name = f.path().filename().string();
        // In a Debian file name an underscore ends the package name, so this prefix cannot match
        // the moonpetal-data package. The data package must also end in _all.deb, the mark of one
        // that suits every architecture.
        if (name.rfind("moonpetal_", 0) == 0 && f.path().extension() == ".deb") program = f.path();
        if (name.rfind("moonpetal-data_", 0) == 0 && name.find("_all.deb") != std::string::npos) data = f.path();
    }
    ASSERT_FALSE(program.empty()) << made.output;
    ASSERT_FALSE(data.empty()) << "the pictures and sounds, for every architecture: " << made.output;

    // The opening "(= " shows that the program demands one exact version of its data package, so
    // the two cannot drift apart.
    const Result info = run("dpkg-deb --field " + quoted(program) + " Depends", temp);
    for (const char* needed : {"moonpetal-data (= ", "libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0",
                               "libsdl2-mixer-2.0-0", "libfontconfig1", "fontconfig", "fonts-liberation"})
        EXPECT_NE(info.output.find(needed), std::string::npos) << needed << " in " << info.output;
    const Result files = run("dpkg-deb --contents " + quoted(program), temp);
    for (const std::string& path : std::vector<std::string>{
             "./usr/games/moonpetal", "./usr/share/man/man6/moonpetal.6.gz",
             "./usr/share/applications/" + kAppId + ".desktop",
             "./usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
             "./usr/share/metainfo/" + kAppId + ".metainfo.xml", "./etc/xdg/MoonpetalGlowParlour/settings.json.example",
             "./usr/share/doc/moonpetal/copyright"})
        EXPECT_NE(files.output.find(path), std::string::npos) << path;
    EXPECT_EQ(files.output.find("./usr/share/moonpetal/"), std::string::npos) << "the data lies in its own package";
    const Result dataFiles = run("dpkg-deb --contents " + quoted(data), temp);
    for (const char* path : {"./usr/share/moonpetal/Main_BG_iPad.png", "./usr/share/moonpetal/locale/de/Nice.mp3",
                             "./usr/share/doc/moonpetal-data/copyright"})
        EXPECT_NE(dataFiles.output.find(path), std::string::npos) << path;
    EXPECT_EQ(dataFiles.output.find("./usr/games/"), std::string::npos);

    // Debian's own checks find nothing wrong in either: no error and no warning.
    const Result lintian = run("lintian --tag-display-limit 0 " + quoted(program) + " " + quoted(data), temp);
    EXPECT_EQ(lintian.status, 0) << lintian.output;
    // By default lintian's exit status tells of errors but not of warnings, so each line is also
    // checked for its E: or W: mark.
    std::istringstream lines(lintian.output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.rfind("E: ", 0) != 0 && line.rfind("W: ", 0) != 0) << line;
    // The program is stripped: no symbol table is left.
    const fs::path unpacked = temp.path() / "unpacked";
    // Unpacking with -x only extracts the files: nothing is installed and no root rights are
    // needed. The checks below read the program from there, hence the ASSERT.
    ASSERT_EQ(run("dpkg-deb -x " + quoted(program) + " " + quoted(unpacked), temp).status, 0);
    // The comma matters: a program with its symbols is reported as ", not stripped", which
    // contains "stripped" but not ", stripped".
    const Result type = run("file -b " + quoted(unpacked / "usr/games/moonpetal"), temp);
    EXPECT_NE(type.output.find(", stripped"), std::string::npos) << type.output;
    const Result dynamic = run("readelf -d " + quoted(unpacked / "usr/games/moonpetal"), temp);
    EXPECT_NE(dynamic.output.find("BIND_NOW"), std::string::npos) << "linked with -z now";
}

// The lock is held for 4 seconds and the tool may wait for 2, so it must run out of patience while
// the lock is still taken, say so and exit with 1.
TEST(Install, PackageInstallationWaitsForAnotherOneHoldingTheLockThenGivesUp) {
    if (geteuid() != 0) GTEST_SKIP() << "installs packages only as root";
    TempFolder temp;
    const fs::path lock = temp.path() / "lock", list = temp.path() / "packages";
    std::ofstream(lock) << "";
    // A package that cannot be present leaves the tool with something still to install.
    std::ofstream(list) << "# a package no machine has\nmoonpetal-no-such-package\n";
    // Another installation holds the lock (a POSIX record lock, as dpkg takes) for longer than the wait.
    const fs::path script = temp.path() / "busy.sh";
    // Python prints a line only once it has the lock, and read blocks until that line arrives, so
    // the tool cannot start before the lock is taken. The braces are the last part of the pipe, so
    // the tool's exit status becomes the script's.
    std::ofstream(script) << "/usr/bin/python3 -c 'import fcntl, sys, time; f = open(sys.argv[1], \"w\"); "
                             "fcntl.lockf(f, fcntl.LOCK_EX); print(flush=True); time.sleep(4)' "
                          << quoted(lock) << " | { read line; MOONPETAL_PACKAGE_LIST=" << quoted(list)
                          << " MOONPETAL_PACKAGE_LOCKS=" << quoted(lock) << " MOONPETAL_LOCK_WAIT=2 "
                          << quoted(fs::path(MOONPETAL_SOURCE_DIR) / "tools/ensure-packages") << "; }\n";
    const Result r = run("bash " + quoted(script), temp);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("waiting for it to finish (up to 2 s)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("still busy after 2 s"), std::string::npos) << r.output;
}

// ./play installs only what building and playing need; ./test and ./play --web add their groups.
TEST(Install, EachCommandInstallsOnlyItsGroupsOfPackages) {
    TempFolder temp;
    const std::string ensure = quoted(fs::path(MOONPETAL_SOURCE_DIR) / "tools/ensure-packages");
    // An empty list leaves the variable unset, and the tool then reads the project's own list.
    // With --list it prints the chosen packages, one to a line.
    const auto listed = [&](const std::string& groups, const std::string& list) {
        return run(
            (list.empty() ? "" : "MOONPETAL_PACKAGE_LIST=" + (quoted)(list) + " ") + ensure + " --list " + groups,
            temp);
    };
    const fs::path list = temp.path() / "packages";
    // Packages before the first heading belong to every choice. One package stands under both play
    // and test, to show that it is listed only once when both are asked for.
    std::ofstream(list) << "# for all\nshared\n[play]\nplay-one\n\n[test]\n# checks\ntest-one\nplay-one\n"
                           "[web]\nweb-one\n";
    const struct {
        const char* groups;
        const char* packages;
    } cases[] = {
        {"", "shared\nplay-one\n"},
        {"play test", "shared\nplay-one\ntest-one\n"},
        {"play web", "shared\nplay-one\nweb-one\n"},
    };
    // The whole output is compared, so comments, blank lines and headings must not appear and the
    // file's order must be kept. Asking for no group gives the same packages as asking for play.
    for (const auto& c : cases) EXPECT_EQ(listed(c.groups, list.string()).output, c.packages) << c.groups;
    const Result unknown = listed("tests", list.string());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("no group [tests]"), std::string::npos) << unknown.output;

    // The project's own list: playing needs none of the test, fuzz, package-check or browser tools.
    const std::string play = "\n" + listed("play", "").output;
    for (const char* tool :
         {"libgtest-dev", "libbenchmark-dev", "clang", "lintian", "chromium", "emscripten", "pocketsphinx", "xvfb"})
        EXPECT_EQ(play.find(std::string("\n") + tool + "\n"), std::string::npos) << tool;
    for (const char* needed : {"cmake", "libsdl2-dev", "python3-cairo", "espeak-ng"})
        EXPECT_NE(play.find(std::string("\n") + needed + "\n"), std::string::npos) << needed;
    // Finding these names here shows that they are spelled as the list spells them, so their
    // absence from the play list above means something.
    const std::string everything = "\n" + listed("play test web", "").output;
    for (const char* tool : {"libgtest-dev", "lintian", "chromium", "emscripten", "pocketsphinx"})
        EXPECT_NE(everything.find(std::string("\n") + tool + "\n"), std::string::npos) << tool;
}

// The manual page keeps up with the program: every option of --help, and every key of the
// parent's example file, is described there.
TEST(Install, TheManualPageNamesEveryOptionAndEverySettingsKey) {
    TempFolder temp;
    std::ifstream in(fs::path(MOONPETAL_SOURCE_DIR) / "packaging/moonpetal.6");
    std::stringstream page;
    page << in.rdbuf();
    const std::string man = page.str();
    const Result help = run(quoted(fs::path(MOONPETAL_BUILD_DIR) / "moonpetal") + " --help", temp);
    ASSERT_EQ(help.status, 0) << help.output;
    // The dashes must follow the start, a space, a comma, a bar or an opening bracket, so dashes
    // inside a word are passed over. The second group holds the bare name, such as writable-dir.
    const std::regex option("(^|[ ,|\\[])--([a-z][a-z-]*)");
    size_t options = 0;
    for (auto it = std::sregex_iterator(help.output.begin(), help.output.end(), option); it != std::sregex_iterator();
         ++it, ++options) {
        // The manual's source writes each dash as a backslash and a dash, so writable-dir is
        // searched for as writable\-dir, with two more such pairs in front.
        const std::string name = std::regex_replace((*it)[2].str(), std::regex("-"), "\\-");
        EXPECT_NE(man.find("\\-\\-" + name), std::string::npos) << "--" << (*it)[2];
    }
    // Without a minimum, a change in the help's layout that stopped the pattern from matching
    // would leave the loop with nothing to check and the test would still pass.
    EXPECT_GT(options, 10u);
    std::ifstream exampleFile(fs::path(MOONPETAL_SOURCE_DIR) / "packaging/settings.json.example");
    std::stringstream example;
    example << exampleFile.rdbuf();
    // The regex iterator points into the string it searches, so the text needs a name that
    // outlives the loop; a temporary from example.str() would not do.
    const std::string text = example.str();
    const std::regex key("// \"([a-z_]+)\":");
    size_t keys = 0;
    // The manual's source writes a double quote as \(dq, so the key links is searched for as
    // \(dqlinks\(dq. The quotes on both sides keep a key from matching inside a longer one.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it, ++keys)
        EXPECT_NE(man.find("\\(dq" + (*it)[1].str() + "\\(dq"), std::string::npos) << (*it)[1];
    EXPECT_GE(keys, 10u);
    EXPECT_NE(man.find("\\(dqwindow_size\\(dq"), std::string::npos) << "the player's own key";
}
