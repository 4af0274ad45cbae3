// The runner's pad script: scripted ports reach the match records (and the
// hash), the same script gives the same output, and a bad script is refused;
// and every file input of the runner refuses unusable files at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/match/runner_exec.h"

namespace {

std::string runPads(const std::string &args, int *status) { return runnerExec(args, status); }

std::string writeScript(const char *name, const char *text)
{
    // Named after this process, as the scenario scripts are.
    std::string path = testing::TempDir() + std::to_string(getpid()) + "_" + name;
    FILE *f = std::fopen(path.c_str(), "w");
    if (f) {
        std::fputs(text, f);
        std::fclose(f);
    }
    return path;
}

std::string hashOf(const std::string &out)
{
    size_t at = out.rfind("hash: ");
    return at == std::string::npos ? std::string() : out.substr(at + 6, 16);
}

}  // namespace

TEST(RunnerPads, ScriptedPortsChangeTheHashDeterministically)
{
    std::string script = writeScript("pads_ok.txt",
                                     "# frame port held pressed [sticks]\n"
                                     "10 0 0x0 0x1000 0 200 0 0\n"
                                     "20 3 0x2 0\n");
    int a = 0, b = 0, c = 0;
    std::string plain = runPads("--seed 3 --max-frames 60", &a);
    std::string one = runPads("--seed 3 --max-frames 60 --pads " + script, &b);
    std::string two = runPads("--seed 3 --max-frames 60 --pads " + script, &c);
    ASSERT_EQ(a, 0) << plain;
    ASSERT_EQ(b, 0) << one;
    EXPECT_EQ(one, two);
    EXPECT_NE(hashOf(plain), hashOf(one));
}

TEST(RunnerPads, BadScriptsAreRefused)
{
    const char *bad[] = {
        "10 8 0 0\n",          // port out of range
        "10 0 0\n",            // missing word
        "10 0 0 0 300 0 0 0\n", // stick byte out of range
        "20 0 0 0\n10 0 0 0\n", // frames out of order
    };
    int n = 0;
    for (const char *text : bad) {
        std::string path = writeScript(("pads_bad" + std::to_string(n++) + ".txt").c_str(), text);
        int st = 0;
        std::string out = runPads("--max-frames 5 --pads " + path, &st);
        EXPECT_NE(st, 0) << text;
        EXPECT_NE(out.find("line"), std::string::npos) << out;
    }
    int st = 0;
    runPads("--pads /nonexistent/pads.txt", &st);
    EXPECT_NE(st, 0);
}

// A comment line longer than any read buffer stays one comment: its tail is
// never taken for pad data.
TEST(RunnerPads, ALongCommentLineIsOneComment)
{
    std::string comment = "# " + std::string(500, 'x') + " 10 0 0x0 0x1000 0 200 0 0 " + std::string(80, 'y');
    ASSERT_GE(comment.size(), 600u);
    std::string body = "10 0 0x0 0x1000 0 200 0 0\n20 3 0x2 0\n";
    std::string plainPath = writeScript("pads_plain.txt", body.c_str());
    std::string longPath = writeScript("pads_long.txt", (comment + "\n" + body).c_str());
    int a = 0, b = 0;
    std::string plain = runPads("--seed 3 --max-frames 60 --pads " + plainPath, &a);
    std::string withLong = runPads("--seed 3 --max-frames 60 --pads " + longPath, &b);
    ASSERT_EQ(a, 0) << plain;
    ASSERT_EQ(b, 0) << withLong;
    EXPECT_FALSE(hashOf(plain).empty());
    EXPECT_EQ(hashOf(withLong), hashOf(plain));
}


// Every file the runner reads refuses, at once and by name, what is no
// regular file or is larger than its limit: a pipe (which would block), a
// device that never ends, a folder, and a 2 GB sparse file.  Each run is
// bounded by `timeout` (status 124 fails the row) and timed.
TEST(RunnerPads, UnusableInputFilesAreRefusedAtOnce)
{
    std::string dir = testing::TempDir() + std::to_string(getpid()) + "_inputs/";
    mkdir(dir.c_str(), 0755);
    mkfifo((dir + "fifo").c_str(), 0644);
    mkdir((dir + "folder").c_str(), 0755);
    int fd = open((dir + "big").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t(2) << 30), 0);
    close(fd);
    const struct {
        std::string file;
        const char *says;
    } files[] = {
        {dir + "fifo", ": is not a regular file"},
        {"/dev/zero", ": is not a regular file"},
        {dir + "folder", ": is a folder, not a file"},
        {dir + "big", ": is larger than its limit of "},
    };
    const char *options[] = {"--pads ", "--script ", "--net client --net-log "};
    for (const char *option : options)
        for (const auto &f : files) {
            auto start = std::chrono::steady_clock::now();
            int st = 0;
            std::string out = runnerExec("--max-frames 5 " + std::string(option) + f.file, &st,
                                         "timeout 20 " + runnerBuiltPath());
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::string row = std::string(option) + f.file;
            EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 2) << row << ": status " << st << "\n" << out;
            EXPECT_NE(out.find(f.file + f.says), std::string::npos) << row << "\n" << out;
            EXPECT_EQ(out.find('\n'), out.size() - 1) << row << ": one line\n" << out;
            EXPECT_LT(seconds, 5.0) << row;
        }
    std::remove((dir + "big").c_str());
    std::remove((dir + "fifo").c_str());
    rmdir((dir + "folder").c_str());
    rmdir(dir.c_str());
}
