// Crosses into the box as the runner plays them: a wide player crosses to
// two attackers waiting in the box.  Over 200 seeds nobody stays in a
// receiving state (or any other) with a finished clip for over 60 frames
// (but for the players waiting for the offside restart in their places),
// and a seed played again gives the same bits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/match/runner_exec.h"

namespace {

// The wing cross with a third attacker (9) at the far post.
const std::string s_boxCross = runnerWingCrossScript("0 place 9 12100 -300 0\n");

}  // namespace

TEST(RunnerMeet, CrossesRepeatAndNobodyStaysInAReceivingState)
{
    const char *release = std::getenv("TL_RELEASE_BINARY_DIR");
    bool fast = release && release[0];
    std::string runner = fast ? std::string(release) + "/tools/match_runner/match_runner" : runnerBuiltPath();
    int seeds = fast ? 200 : 8;
    std::string path = runnerScriptFile("box-cross.txt", s_boxCross);
    for (int seed = 1; seed <= seeds; seed++) {
        std::string args = "--script " + path + " --max-frames 300 --hash-every 100 --seed " + std::to_string(seed);
        int st = 0;
        std::string out = runnerExec(args, &st, runner);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
        // Every cross here is flagged offside: play stops and the players
        // walk to their places and stand there (state 253, sub-state 22)
        // until the restart.  When the offside stoppage shows a close-up,
        // which lengthens it by two and a half seconds, they stand past the
        // watchdog's 60 frames; that wait is not a stuck actor.
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.find("motion watchdog: actor") != std::string::npos) {
                EXPECT_NE(line.find("in state 253/22,"), std::string::npos) << "seed " << seed << "\n" << out;
            }
        }
        EXPECT_NE(out.find("watchdog reports: "), std::string::npos) << "seed " << seed << "\n" << out;
        if (seed % 20 == 1) {
            EXPECT_EQ(out, runnerExec(args, &st, runner)) << "seed " << seed;
        }
    }
}
