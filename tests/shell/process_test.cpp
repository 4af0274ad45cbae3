// The real game binary, run headless from temporary install folders.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "shell_fixture.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

class Process : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/tl_proc_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_exe = m_dir + "/touchline";
        fs::copy_file(TL_GAME_EXE, m_exe);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The game's exit status is what these tests read; a leak report
        // from a sanitizer build would replace it.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    void install()
    {
        writeFileBytes(m_dir + "/registry.ini",
                       "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\ninstalldir=" + m_dir + "/\nlang_e=1\ntext_e=1\n");
    }

    // Starts the game with stderr into a file.
    pid_t start(const std::string &errFile)
    {
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        char *argv[] = {const_cast<char *>(m_exe.c_str()), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, m_exe.c_str(), &fa, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&fa);
        return pid;
    }

    // Waits up to ms for the process; -1 when it is still running.
    static int waitExit(pid_t pid, int ms)
    {
        for (int t = 0; t < ms; t += 10) {
            int status = 0;
            pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    // True once a running game holds the install folder's lock.
    bool waitForLock(int ms)
    {
        std::string path = m_dir + "/.touchline.lock";
        for (int t = 0; t < ms; t += 20) {
            int fd = open(path.c_str(), O_RDONLY);
            if (fd >= 0) {
                bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
                close(fd);
                if (held)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Ends a running game with SIGTERM and returns its status.
    int terminate(pid_t pid)
    {
        kill(pid, SIGTERM);
        int status = waitExit(pid, 20000);
        if (status == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        return status;
    }

    std::string m_dir, m_exe;
};

TEST_F(Process, BinaryAloneIsNotInstalled)
{
    pid_t pid = start(m_dir + "/err.txt");
    EXPECT_EQ(waitExit(pid, 20000), 2);
    EXPECT_NE(readFile(m_dir + "/err.txt").find("The game is not properly installed."), std::string::npos);
}

TEST_F(Process, SecondInstanceEndsQuietlyAndSigtermEndsTheFirst)
{
    install();
    pid_t first = start(m_dir + "/err1.txt");
    ASSERT_TRUE(waitForLock(20000));
    pid_t second = start(m_dir + "/err2.txt");
    EXPECT_EQ(waitExit(second, 20000), 0);
    EXPECT_EQ(readFile(m_dir + "/err2.txt"), "");
    // Let the first one run frames for a moment, then end it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(waitExit(first, 0), -1) << readFile(m_dir + "/err1.txt");
    EXPECT_EQ(terminate(first), 0) << readFile(m_dir + "/err1.txt");
}

TEST_F(Process, CorruptSettingsStartWithDefaultsAndStayUntouched)
{
    install();
    std::string bad(912, '\x11');
    bad[0] = 2;
    writeFileBytes(m_dir + "/settings.dat", bad);
    pid_t pid = start(m_dir + "/err.txt");
    ASSERT_TRUE(waitForLock(20000));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(terminate(pid), 0) << readFile(m_dir + "/err.txt");
    EXPECT_EQ(readFile(m_dir + "/settings.dat"), bad);
}

}  // namespace
