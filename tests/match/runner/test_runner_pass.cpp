// The gauge pass as the runner plays it: a human owner put into the pass
// state holds the pass button toward a team-mate for four frames and lets go;
// the ball leaves his foot and the path is the same on every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/match/runner_exec.h"

namespace {

// A (2) has dribbled the ball for twenty frames in his own half when the
// scenario puts him into the pass state; B (3) and C (4) wait ahead.
const char *s_pass =
    "0 phase 1\n"
    "0 place 2 -3000 0 0\n"
    "0 place 3 -500 300 0\n"
    "0 place 4 -500 -2500 0\n"
    "0 ball -2800 0\n"
    "0 kick 0 0 0 2\n"
    "0 owner 2\n"
    "0 slot 0 0 0 2 1\n"
    "20 state 2 8 0\n"
    "21 pad 0 0x12 0x10 0 255 0 0\n"
    "25 pad 0 0x2 0 0 255 0 0\n";

// The standing owner 200 behind the ball goes straight into the short pass
// (609) when the pass state takes him: its planned run carries him onto the
// ball at the clip's contact frame (16), the ball leaves his foot the frame
// after, and it keeps going away from him.
TEST(RunnerPass, TheGaugePassLeavesTheFootTheSameEveryTime)
{
    std::string path = runnerScriptFile("pass.txt", s_pass);
    std::string args = "--script " + path + " --max-frames 60 --trace-actors 2 --hash-every 60";
    int a = 0, b = 0;
    std::string first = runnerExec(args, &a);
    std::string second = runnerExec(args, &b);
    ASSERT_TRUE(WIFEXITED(a) && WEXITSTATUS(a) == 0) << first;
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("hash:"), std::string::npos) << first;
    EXPECT_NE(first.find("a 2 st 8.6 pend 255 mot 609"), std::string::npos) << "the short pass\n" << first;
    // At the contact frame (16 of motion 609) the ball is still at his foot;
    // the frame after, it has left.
    size_t at = first.find("f 30 a 2 st 8.6 pend 255 mot 609 t 16.000");
    ASSERT_NE(at, std::string::npos) << first;
    size_t next = first.find("f 31 a 2", at);
    ASSERT_NE(next, std::string::npos);
    EXPECT_EQ(first.find("ball -2800.000", next), std::string::npos) << "the ball has left\n" << first.substr(at, 600);

    // The kicker's follow-through never catches his own pass: for the frames
    // after the kick the ball keeps going away from him at a pace and nobody
    // owns it.  A ball he stopped or took would crawl at his own pace (under
    // 4 units a frame), so 8 tells them apart.
    float prev = 0.0f;
    for (int f = 31; f <= 40; f++) {
        std::string key = "f " + std::to_string(f) + " a 2 ";
        size_t line = first.find(key);
        ASSERT_NE(line, std::string::npos) << key;
        EXPECT_NE(first.find(" own 0 ", line), std::string::npos) << key;
        size_t b = first.find(" ball ", line);
        float x = std::stof(first.substr(b + 6));
        if (f > 31) {
            EXPECT_GT(x - prev, 8.0f) << "frame " << f << "\n" << first.substr(at, 1600);
        }
        prev = x;
    }
}

// scripts/test.sh also builds the runner without sanitizers and with the
// optimiser (TL_RELEASE_BINARY_DIR): the pass plays the same ball path, bit
// for bit in the traced positions, and gives the same hash there.
TEST(RunnerPass, TheReleaseBuildPlaysTheSamePass)
{
    std::string release = runnerReleasePath();
    if (release.empty())
        GTEST_SKIP() << "TL_RELEASE_BINARY_DIR is not set";
    std::string path = runnerScriptFile("pass-release.txt", s_pass);
    std::string args = "--script " + path + " --max-frames 90 --trace-actors 2 --hash-every 30";
    int a = 0, b = 0;
    std::string mine = runnerExec(args, &a);
    std::string theirs = runnerExec(args, &b, release);
    ASSERT_TRUE(WIFEXITED(a) && WEXITSTATUS(a) == 0) << mine;
    ASSERT_TRUE(WIFEXITED(b) && WEXITSTATUS(b) == 0) << theirs;
    EXPECT_NE(mine.find("f 60 a 2"), std::string::npos) << mine;
    EXPECT_EQ(mine, theirs);
}

} // namespace
