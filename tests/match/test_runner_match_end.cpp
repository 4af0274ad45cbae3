// The runner through the end of a level match: half-time, extra time and a
// shoot-out to a winner, with the restore check across the shoot-out's start.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/match/runner_exec.h"

TEST(RunnerMatchEnd, LevelMatchGoesThroughExtraTimeAndShootout)
{
    int st = 0;
    // Two restore windows: the first kick-off, and the shoot-out's set-up and
    // first kicks (its phase begins near frame 31200 in this match).
    // Seed 5: with the real loose-ball chase the seed-3 match is no longer
    // level after ninety minutes.
    std::string out = runnerExec("--seed 5 --act --extra-time --shootout --restore-check 1200:31000", &st);
    ASSERT_EQ(st, 0) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
    EXPECT_NE(out.find("restore check: "), std::string::npos);
    EXPECT_NE(out.find("scene 5 phase 8 step 3"), std::string::npos);
    // The break codes of a level match: the next period, extra time, its
    // second half, the shoot-out.
    EXPECT_NE(out.find("next 5\n"), std::string::npos);
    EXPECT_NE(out.find("period 1: "), std::string::npos);
    EXPECT_NE(out.find(", next 6\n"), std::string::npos);
    EXPECT_NE(out.find("period 3: "), std::string::npos);
    EXPECT_NE(out.find(", next 4\n"), std::string::npos);
    size_t so = out.find("shoot-out goals: ");
    ASSERT_NE(so, std::string::npos) << out;
    int a = -1, b = -1;
    ASSERT_EQ(std::sscanf(out.c_str() + so, "shoot-out goals: %d - %d", &a, &b), 2);
    EXPECT_NE(a, b);
    EXPECT_NE(out.find("ratings 0:"), std::string::npos);
    EXPECT_NE(out.find("ratings 1:"), std::string::npos);
}
