// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a real window ends on Ctrl-C, SIGTERM and SIGHUP with the status a shell
// expects, also where the parent left Ctrl-C ignored (as a shell does for a job in the background).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "support.h"

extern char** environ;

TEST(WindowSignals, AStopSignalEndsTheWindowWithItsStatus) {
    struct Case {
        int signal, status;
        bool ignoredByParent;
    };
    for (const Case& c :
         {Case{SIGINT, 130, false}, Case{SIGINT, 130, true}, Case{SIGTERM, 143, false}, Case{SIGHUP, 129, false}}) {
        SCOPED_TRACE(c.signal);
        TempFolder temp;
        std::vector<std::string> all = {MOONPETAL_PROGRAM,
                                        "--mute",
                                        "--new-instance",
                                        "--writable-dir",
                                        (temp.path() / "w").string(),
                                        "--pictures-dir",
                                        (temp.path() / "p").string()};
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, (temp.path() / "out.txt").c_str(), O_WRONLY | O_CREAT, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        if (!c.ignoredByParent) sigaddset(&defaults, SIGINT);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        std::signal(SIGCHLD, SIG_DFL);  // an earlier window of this process ignored it, which loses the status
        struct sigaction ignore {
        }, previous{};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGINT, &ignore, &previous);  // inherited by the child unless set back to default
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ), 0);
        sigaction(SIGINT, &previous, nullptr);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the window is up and playing
        int status = 0, exited = waitpid(pid, &status, WNOHANG);
        ASSERT_EQ(exited, 0) << "the window ended before the signal";
        kill(pid, c.signal);
        for (int i = 0; i < 500 && (exited = waitpid(pid, &status, WNOHANG)) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (exited == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        std::ifstream in(temp.path() / "out.txt");
        const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_TRUE(WIFEXITED(status)) << "killed, not ended: " << said;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << "said: " << said;
    }
}
