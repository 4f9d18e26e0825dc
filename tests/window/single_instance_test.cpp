// SPDX-License-Identifier: GPL-3.0-or-later
// One window of the game at a time: a second start brings the first to the front and goes;
// and the display may blank on the title after a while without input, never in play.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/frontends/screensaver.h"
#include "support.h"

namespace {
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program in a window, with the runtime folder given, in the background.
pid_t startWindow(const TempFolder& temp, const std::string& options, const std::string& output) {
    const std::string line = "XDG_RUNTIME_DIR='" + temp.path().string() + "' exec '" + MOONPETAL_PROGRAM +
                             "' --mute --writable-dir '" + (temp.path() / "w").string() + "' --pictures-dir '" +
                             (temp.path() / "p").string() + "' " + options + " > '" + (temp.path() / output).string() +
                             "' 2>&1";
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
        _exit(127);
    }
    return pid;
}

bool running(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}
}  // namespace

TEST(SingleInstance, ASecondStartRaisesTheFirstAndGoesAndANewInstanceOpensAnother) {
    TempFolder temp;
    const pid_t first = startWindow(temp, "", "first.txt");
    const auto socket = temp.path() / "org.moonpetal.glowparlour.socket";
    for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(socket)) << readAll(temp.path() / "first.txt");

    const pid_t second = startWindow(temp, "", "second.txt");
    int status = 0;
    for (int i = 0; i < 200 && waitpid(second, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(WIFEXITED(status)) << "the second start went at once";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(readAll(temp.path() / "second.txt").find("running already"), std::string::npos)
        << readAll(temp.path() / "second.txt");
    EXPECT_TRUE(running(first));

    const pid_t another = startWindow(temp, "--new-instance", "another.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(running(another)) << readAll(temp.path() / "another.txt");
    stop(another);
    stop(first);
    EXPECT_FALSE(std::filesystem::exists(socket)) << "the first cleans up after itself";
}

TEST(Screensaver, AllowedInTheBackgroundAndOnTheTitleAfterAWhileWithoutInputNeverInPlay) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    bool onTitle = true;
    engine::Screensaver screensaver([&] { return onTitle; }, 60);
    const struct {
        double now;
        bool title, background, allowed;
    } steps[] = {
        {1, true, false, false},     // just started on the title
        {59, true, false, false},    // not yet a minute
        {61, true, false, true},     // a minute without input
        {62, false, false, false},   // playing
        {300, false, true, true},    // minimised while playing
        {301, false, false, false},  // back in play
    };
    for (const auto& s : steps) {
        onTitle = s.title;
        screensaver.update(s.now, s.background);
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, s.allowed) << s.now;
    }
    onTitle = true;
    screensaver.input(330);  // a touch on the title starts the minute again
    screensaver.update(360, false);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    screensaver.update(391, false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
