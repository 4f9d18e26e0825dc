// SPDX-License-Identifier: GPL-3.0-or-later
// The moonpetal program as a user starts it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "support.h"

// Starts the built program as a separate process and judges it by exit status, output text and the
// files it leaves. run() goes through a shell and returns when the program has ended;
// startProgram() returns a process id at once, so that a test can send a signal, and
// exitStatusWithin() then collects the status. runWithOutput() combines a direct start with that
// bounded wait for tests that replace standard output. The helpers leave their output under fixed
// names in the test's TempFolder, and the next start overwrites it, so a test must read it before
// starting the program again.
extern char** environ;

namespace {
// Runs the program with its output and error output in files; without a display unless the
// environment names one.
int run(const std::string& arguments, const TempFolder& temp, const std::string& environment = "") {
    // The shell splits `arguments` into words, so a caller quotes a path that may hold spaces.
    // `environment` stands after the -u options because env removes those variables first and then
    // applies the assignments: DISPLAY=:4917 is set again after the inherited one is dropped. The
    // folder options come last, so an option left without its value at the end of `arguments` is
    // followed by --writable-dir, not by the end of the command line.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + environment + " '" +
                                MOONPETAL_PROGRAM + "' " + arguments + " --writable-dir '" +
                                (temp.path() / "w").string() + "' --pictures-dir '" + (temp.path() / "p").string() +
                                "' > '" + (temp.path() / "out.txt").string() + "' 2> '" +
                                (temp.path() / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    // system() returns a wait status, which has to be unpacked. Exit codes run from 0 to 255, so
    // -1 can't be mistaken for one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
// A file that can't be opened reads as empty text, the same as an empty file.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::string errors(const TempFolder& temp) { return readText(temp.path() / "err.txt"); }
// Both outputs, as a terminal shows them.
std::string output(const TempFolder& temp) { return readText(temp.path() / "out.txt") + errors(temp); }
}  // namespace

TEST(Program, UnknownOptionsAndBadValuesPointToHelp) {
    TempFolder temp;
    // Besides unknown names, the cases cover a size that has the right form but no area (0x0),
    // text left over after a valid size (540x960x2), a flag given a value and a stray word without
    // an option.
    for (const char* args : {"--bogus", "-x", "--scene Nowhere_Screen", "--window-size big", "--window-size 0x0",
                             "--window-size abc", "--window-size 540x960x2", "--window-size", "--script",
                             "--mute=yes", "--headless stray", "--scene=Nowhere_Screen"}) {
        // Status 2 is kept for a wrong command line or script; a display that can't be reached
        // gives 1.
        EXPECT_EQ(run(args, temp), 2) << args;
        EXPECT_NE(errors(temp).find("--help"), std::string::npos) << args;
        EXPECT_EQ(readText(temp.path() / "out.txt"), "") << args;
    }
    // An unknown screen class is answered with the ones there are.
    run("--scene Nowhere_Screen", temp);
    for (const char* name : {"Main_Screen", "Level_Screen", "Loading_Spa", "Spa_View", "PhotoShoot_View"})
        EXPECT_NE(errors(temp).find(name), std::string::npos) << name << " in " << errors(temp);
}

TEST(Program, ReadsOptionsAsUsersWriteThem) {
    TempFolder temp;
    for (const char* args : {"-h", "--help", "--hel"}) {  // a long option can be shortened while it stays clear
        EXPECT_EQ(run(args, temp), 0) << args;
        // rfind with position 0 can match only at the start, so this means "begins with"; npos
        // would come back if the usage text stood further on.
        EXPECT_EQ(readText(temp.path() / "out.txt").rfind("Usage: moonpetal", 0), 0u) << args;
    }
    const auto script = temp.path() / "walk.txt";
    std::ofstream(script) << "dump " << (temp.path() / "state.json").string() << "\n";
    // These options use the --name=value form, while most other tests separate the value with a
    // space. The dump proves that the scene was taken over; for the window size, status 0 shows
    // only that it was accepted.
    ASSERT_EQ(run("--headless --mute --scene=Level_Screen --window-size=960x540 --script=" + script.string(), temp), 0)
        << output(temp);
    const auto state = nlohmann::json::parse(readText(temp.path() / "state.json"));
    EXPECT_EQ(state["scene"], "Level_Screen");
}

TEST(Program, ErrorOutputCarriesOnlyWarningsAndErrorsUnlessVerbose) {
    TempFolder temp;
    const auto script = temp.path() / "walk.txt";
    std::ofstream(script) << "wait 1\ndump " << (temp.path() / "state.json").string() << "\n";
    ASSERT_EQ(run("--headless --mute --script " + script.string(), temp), 0) << output(temp);
    // This must be read before the verbose run below, which replaces err.txt.
    EXPECT_EQ(errors(temp), "");
    // The debug lines are still in the run's records.
    const auto state = nlohmann::json::parse(readText(temp.path() / "state.json"));
    // |= keeps a match found on an earlier line; a plain assignment would leave only the answer
    // for the last line.
    bool entering = false;
    for (const auto& line : state["log"]) entering |= line["text"] == "main: entering the game";
    EXPECT_TRUE(entering) << state["log"].dump();

    ASSERT_EQ(run("--headless --mute --verbose --script " + script.string(), temp), 0) << output(temp);
    EXPECT_NE(errors(temp).find("[moonpetal debug] main: entering the game"), std::string::npos) << errors(temp);
}

TEST(Program, ABrokenScriptRunsNothingAndNamesFileAndLine) {
    TempFolder temp;
    const auto script = temp.path() / "broken.txt";
    std::ofstream(script) << "wait 1\ndump before.json\ntap 1 two\n";
    EXPECT_EQ(run("--headless --script '" + script.string() + "'", temp), 2);
    EXPECT_NE(output(temp).find("broken.txt:3:"), std::string::npos) << output(temp);
    // The name is relative, and the child shares the test's working folder, so a dump that ran
    // would show up here and not in the temporary folder.
    EXPECT_FALSE(std::filesystem::exists("before.json"));
}

TEST(Program, AScriptWritesPicturesAndState) {
    TempFolder temp;
    const auto script = temp.path() / "walk.txt";
    std::ofstream(script) << "wait 2.2\nshot " << (temp.path() / "title.png").string() << "\ndump "
                          << (temp.path() / "state.json").string() << "\n";
    ASSERT_EQ(run("--headless --mute --scene Level_Screen --script '" + script.string() + "'", temp), 0)
        << output(temp);
    int w = 0, h = 0;
    ASSERT_TRUE(pictureSize(temp.path() / "title.png", w, h));
    // No --window-size is given, so this is the size of a shot taken with the defaults.
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::ifstream in(temp.path() / "state.json");
    const auto state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "Level_Screen");
    for (const char* key : {"time", "input_enabled", "globals", "nodes", "sounds", "music", "host_calls",
                            "plugin_calls", "urls", "files", "log"})
        EXPECT_TRUE(state.contains(key)) << key;
    EXPECT_EQ(state["globals"]["Mask_Array"].size(), 20u);
}

TEST(Program, WithoutAReachableDisplayItSaysSoAndStartsNothing) {
    struct Case {
        const char* what;
        std::string environment;
        const char* named;  // what the message names
    };
    const std::vector<Case> cases = {
        {"no display", "", "no display is set"},
        // A display number no server answers, as a closed session or a lost forwarding leaves.
        {"a stale DISPLAY", "DISPLAY=:4917", "\":4917\" (DISPLAY) cannot be reached"},
        {"a stale Wayland socket", "WAYLAND_DISPLAY=moonpetal-no-such-socket", "moonpetal-no-such-socket"},
    };
    // A fresh folder for each case, so that w and p can't be left over from the case before.
    for (const Case& c : cases) {
        TempFolder temp;
        const auto started = std::chrono::steady_clock::now();
        // run() names both folders on the command line, so their absence below shows that the
        // display is checked before either is created.
        EXPECT_EQ(run("--mute", temp, c.environment), 1) << c.what << ": " << output(temp);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.what;
        EXPECT_NE(errors(temp).find(c.named), std::string::npos) << c.what << ": " << errors(temp);
        EXPECT_NE(errors(temp).find("moonpetal --headless"), std::string::npos) << c.what << ": " << errors(temp);
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "w")) << c.what << ": nothing ran, so nothing is written";
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "p")) << c.what;
    }
}

TEST(Program, RandomEventsEndWithOneLineThatTheSameSeedRepeats) {
    TempFolder temp;
    ASSERT_EQ(run("--headless --mute --random-events 300 --seed 5", temp), 0) << output(temp);
    const std::string first = output(temp);
    // output() joins both streams, so equality also rules out any further line on either of them.
    EXPECT_EQ(first, "random events: 300 ran with seed 5, every invariant held\n");
    ASSERT_EQ(run("--headless --mute --random-events 300 --seed 5", temp), 0);
    EXPECT_EQ(output(temp), first);
    // run() passes p as the pictures folder, yet a random run must not even create it.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "p")) << "saved photos stay out of the pictures folder";
    // The first case is wrong only because --headless is missing; the others lack a count or seed,
    // or give one that is no valid number.
    for (const char* args : {"--random-events 10", "--headless --random-events", "--headless --random-events -3",
                             "--headless --random-events 10 --seed x", "--headless --seed"}) {
        EXPECT_EQ(run(args, temp), 2) << args;
        EXPECT_NE(output(temp).find("--help"), std::string::npos) << args;
    }
}

namespace {
// Starts the program in the background with its output in a file; returns its process id.
// Its temporary folder is temp/tmp; without its own folders, it is given none.
pid_t startProgram(const std::vector<std::string>& arguments, const TempFolder& temp, bool ownFolders = true) {
    std::vector<std::string> all = {MOONPETAL_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    if (ownFolders)
        all.insert(all.end(),
                   {"--writable-dir", (temp.path() / "w").string(), "--pictures-dir", (temp.path() / "p").string()});
    std::filesystem::create_directories(temp.path() / "tmp");
    // The inherited TMPDIR is left out when the rest is copied. With two entries of the same name,
    // it would be open which one the program sees.
    std::vector<std::string> variables = {"TMPDIR=" + (temp.path() / "tmp").string()};
    for (char** v = environ; *v; ++v)
        if (std::string(*v).rfind("TMPDIR=", 0) != 0) variables.push_back(*v);
    // envp and argv hold pointers into the strings of `variables` and `all`. Both vectors must be
    // complete by now, since adding to them later could move the strings and leave the pointers
    // dangling. Each pointer list ends with a null, as posix_spawn requires.
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (temp.path() / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added: descriptor 1 is opened on out.txt, then 2
    // becomes a copy of it. The other way round, errors would go to the test's own output.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno, so anything but 0 is a
    // failure.
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    return failed ? -1 : pid;
}

// The exit status, or -1 if the program is still running after the given time.
int exitStatusWithin(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        // With WNOHANG, waitpid returns 0 while the child runs and its id once it has ended. Death
        // by a signal gives -2, which keeps it apart from the -1 of a timeout.
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // SIGKILL can't be caught, so this wait ends. It reaps the child, which then can't write into
    // the folder while the test removes it.
    waitpid(pid, &status, 0);
    return -1;
}
}  // namespace

TEST(Program, CtrlCSigtermAndSighupEndAHeadlessRunAndItsWritesFinish) {
    struct Case {
        // The status is 128 plus the signal number: SIGHUP is 1 and gives 129, SIGINT 2 gives 130,
        // SIGTERM 15 gives 143. The program has to exit with it by itself, since a plain death by
        // the signal would come back as -2.
        int signal, status;
        bool random;
    };
    for (const Case& c : {Case{SIGINT, 130, false}, Case{SIGTERM, 143, false}, Case{SIGINT, 130, true},
                          Case{SIGHUP, 129, false}, Case{SIGHUP, 129, true}}) {
        SCOPED_TRACE(c.signal);
        TempFolder temp;
        const auto script = temp.path() / "forever.txt";
        {  // a day of virtual time passes in well under a second while nothing moves: ask for many
            std::ofstream out(script);
            for (int day = 0; day < 5000; ++day) out << "wait 86400\n";
        }
        // The random run keeps its files in a temporary folder of its own, which must go too.
        const pid_t pid =
            c.random ? startProgram({"--headless", "--mute", "--random-events", "1000000000", "--seed", "1"}, temp, false)
                     : startProgram({"--headless", "--mute", "--script", script.string()}, temp);
        // Stops the test if the start failed: kill() with -1 would signal every process the user
        // may signal.
        ASSERT_GT(pid, 0);
        // The title screen writes its snapshot on entry: a write under way or done when the signal comes.
        const auto snapshot = temp.path() / "w" / "ScreenShot.png";
        // Waits up to 5 seconds (250 times 20 ms). The random run is skipped, as it was given no
        // writable folder and never writes to this path.
        for (int i = 0; i < 250 && !c.random && !std::filesystem::exists(snapshot); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(pid, c.signal);
        EXPECT_EQ(exitStatusWithin(pid, std::chrono::seconds(20)), c.status) << output(temp);
        if (c.random) {
            EXPECT_NE(output(temp).find("stopped by signal " + std::to_string(c.signal)), std::string::npos)
                << output(temp);
        } else {
            int w = 0, h = 0;
            EXPECT_TRUE(pictureSize(snapshot, w, h)) << "the snapshot is whole";
        }
        EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "tmp")) << "the temporary folder is removed";
    }
}

// A script that asks for what no run can give in reasonable time, or a file that is no script.
TEST(Program, ScriptsThatAreNoRegularFileOrTooLargeStopBeforeAnythingRuns) {
    TempFolder temp;
    const auto big = temp.path() / "big.script";
    // Creates the empty file, because resize_file works only on one that exists.
    std::ofstream(big).flush();
    std::filesystem::resize_file(big, 17 * 1024 * 1024);  // sparse: no disk used
    const auto junk = temp.path() / "junk.script";
    // Without a space in it, the line is one very long word. It ends in a control byte and the
    // escape sequence that clears a terminal, which would act on the user's screen if the message
    // repeated it raw.
    std::ofstream(junk) << std::string(1000, 'x') << "\x01\x1b[2J\n";
    struct Case {
        std::string script, mentions;
    };
    for (const Case& c : {Case{"/dev/zero", "not a regular file"}, Case{temp.path().string(), "is a folder"},
                          Case{big.string(), "larger than 16 MB"}, Case{junk.string(), "junk.script:1: unknown command"}}) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(run("--headless --mute --script '" + c.script + "'", temp), 2);
        const std::string said = output(temp);
        EXPECT_NE(said.find(c.mentions), std::string::npos) << said.substr(0, 300);
        EXPECT_LT(said.size(), 300u) << "a bad word is quoted short";
        EXPECT_EQ(said.find('\x1b'), std::string::npos) << "and never raw";
    }
}

namespace {
// Runs the program with its standard output on fd `out` of a file action set up by `setUp`, and
// the error output in temp/err.txt; returns the exit status.
int runWithOutput(const std::vector<std::string>& arguments, const TempFolder& temp,
                  const std::function<void(posix_spawn_file_actions_t&)>& setUp) {
    std::vector<std::string> all = {MOONPETAL_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The caller's action for descriptor 1 comes first and err.txt is opened on 2 separately, so
    // errors stay readable whatever becomes of standard output.
    setUp(files);
    posix_spawn_file_actions_addopen(&files, 2, (temp.path() / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) return -1;
    return exitStatusWithin(pid, std::chrono::seconds(60));
}
}  // namespace

// Nothing the program says is lost silently: a full disk, a closed output or a reader that left
// is said on the error output, with what could not be written, and the status is not 0.
TEST(Program, AnOutputThatCannotBeWrittenIsReportedAndFailsTheRun) {
    TempFolder temp;
    const std::vector<std::string> random = {"--headless", "--mute", "--random-events", "20", "--seed", "3",
                                             "--writable-dir", (temp.path() / "w").string(),
                                             "--pictures-dir", (temp.path() / "p").string()};
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // Closed before any start, so that no child inherits a read end. While one was open, writes to
    // the pipe would succeed.
    close(pipeEnds[0]);  // the reader has left
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::function<void(posix_spawn_file_actions_t&)> output;
    };
    // /dev/full opens normally and fails on each write with "no space left", so the failure
    // appears only when output is written or flushed.
    const Case cases[] = {
        {"a full disk", random, [](auto& f) { posix_spawn_file_actions_addopen(&f, 1, "/dev/full", O_WRONLY, 0); }},
        {"a closed output", random, [](auto& f) { posix_spawn_file_actions_addclose(&f, 1); }},
        {"a reader that left", random, [&](auto& f) { posix_spawn_file_actions_adddup2(&f, pipeEnds[1], 1); }},
        {"--version on a full disk", {"--version"},
         [](auto& f) { posix_spawn_file_actions_addopen(&f, 1, "/dev/full", O_WRONLY, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A death by SIGPIPE would give -2, and a hang -1 after 60 seconds.
        EXPECT_EQ(runWithOutput(c.arguments, temp, c.output), 1) << "not killed by SIGPIPE, not 0";
        std::ifstream in(temp.path() / "err.txt");
        const std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_NE(err.find("cannot write to the standard output"), std::string::npos) << err;
        // Tells the random runs from --version, which is a single argument. Only the random runs
        // have a summary line, and it must turn up on the error output instead.
        if (c.arguments.size() > 1) {
            EXPECT_NE(err.find("random events: 20 ran with seed 3, every invariant held"), std::string::npos) << err;
        }
    }
    // The write end stays open until here because the case of the departed reader copies it into
    // the child.
    close(pipeEnds[1]);
}

TEST(Program, AHeadlessRunWithoutAPicturesFolderSavesIntoATemporaryOneItNames) {
    TempFolder temp;
    const auto script = temp.path() / "photo.txt";
    std::ofstream(script) << "wait 2.2\ntap 689 179  # the camera\nwait 2.5\ndump "
                          << (temp.path() / "state.json").string() << "\n";
    std::filesystem::create_directories(temp.path() / "tmp");
    // run() can't be used, as it always passes --pictures-dir. HOME names a folder that doesn't
    // exist, so anything saved below it would create it and be noticed.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY HOME='" + (temp.path() / "home").string() +
                                "' XDG_PICTURES_DIR= TMPDIR='" + (temp.path() / "tmp").string() + "' '" +
                                MOONPETAL_PROGRAM + "' --headless --mute --scene PhotoShoot_View --script '" +
                                script.string() + "' --writable-dir '" + (temp.path() / "w").string() + "' > '" +
                                (temp.path() / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << output(temp);
    const auto state = nlohmann::json::parse(readText(temp.path() / "state.json"));
    std::string said;  // the run's log, from its records
    // Joined into one text, so each message can be searched for without knowing its place in the
    // log.
    for (const auto& line : state["log"]) said += line["text"].get<std::string>() + "\n";
    EXPECT_NE(said.find("saved pictures go to the temporary folder " + (temp.path() / "tmp").string()),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("picture saved to " + (temp.path() / "tmp").string()), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "home")) << "nothing in the player's pictures folder";
    // The log placed the pictures folder inside tmp, so an empty tmp means that both the folder
    // and the photo in it are gone.
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "tmp")) << "and the temporary folder is removed";
}
