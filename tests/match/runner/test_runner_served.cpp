// The served runs (match_runner --serve): each prints and ends as the same
// command started alone, whatever the server played before it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "tests/match/runner_exec.h"

namespace {

struct ServedCase {
    const char *args;   // "SCRIPT" stands for the script's path
    int         exit;
};

std::string withScript(std::string args, const std::string &path)
{
    size_t at = args.find("SCRIPT");
    return at == std::string::npos ? args : args.replace(at, 6, path);
}

}  // namespace

TEST(RunnerServed, EveryRunPrintsWhatTheCommandAlonePrints)
{
    // A scripted scene, a match from its kick-off (its own database bind,
    // set-up and seed), a refused option and an install that cannot be read.
    std::string path = runnerScriptFile("served.txt", runnerWingCrossScript());
    static const ServedCase kCases[] = {
        {"--script SCRIPT --max-frames 60 --trace-actors 8,10 --hash-every 20", 0},
        {"--seed 9 --max-frames 400 --hash-every 100 --events", 0},
        {"--script SCRIPT --max-frames 6x", 2},
        {"--install /nonexistent/served --max-frames 10", 1},
    };
    // Twice over, so each run also follows every other in the same server.
    for (int pass = 0; pass < 2; pass++) {
        for (const ServedCase &c : kCases) {
            std::string args = runnerLevelArgs(withScript(c.args, path));
            int alone = 0, served = 0;
            std::string want = runnerShellExec(args, &alone, runnerBuiltPath());
            std::string got;
            ASSERT_TRUE(runnerServedExec(runnerBuiltPath(), args, &got, &served)) << args;
            ASSERT_TRUE(WIFEXITED(alone)) << args << "\n" << want;
            EXPECT_EQ(WEXITSTATUS(alone), c.exit) << args << "\n" << want;
            EXPECT_EQ(served, alone) << args;
            EXPECT_EQ(got, want) << args;
        }
    }
}
