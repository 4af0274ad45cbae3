// The runner through the end of a level match: half-time, extra time and a
// shoot-out to a winner, with the restore check across the shoot-out's start.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/match/runner_exec.h"

namespace {

const char kLevelMatch[] = " --act --extra-time --shootout";

// The first seed from 1 to `last` whose match is still level after extra
// time, and the frame its shoot-out phase begins. Which seeds end level moves
// with every change to how the players act, so a pinned seed soon stops
// reaching the shoot-out; searching a few keeps the test on a level match
// without pinning the play. The release runner makes the search cheap.
struct LevelMatch {
    int      seed = 0;
    unsigned shootoutFrame = 0;
};

LevelMatch findLevelMatch(const std::string &runner, int last)
{
    LevelMatch m;
    for (int seed = 1; seed <= last; seed++) {
        int st = 0;
        std::string out = runnerExec("--seed " + std::to_string(seed) + kLevelMatch, &st, runner);
        if (st != 0 || out.find("shoot-out goals: ") == std::string::npos)
            continue;
        size_t at = out.find(": scene 5 phase 8 step ");
        size_t line = at == std::string::npos ? at : out.rfind("frame ", at);
        if (line == std::string::npos || std::sscanf(out.c_str() + line, "frame %u", &m.shootoutFrame) != 1)
            continue;
        m.seed = seed;
        return m;
    }
    return m;
}

}  // namespace

TEST(RunnerMatchEnd, LevelMatchGoesThroughExtraTimeAndShootout)
{
    bool fast = !runnerReleasePath().empty();
    LevelMatch m = findLevelMatch(runnerFastPath(),
                                  fast ? 40 : 12);
    ASSERT_NE(m.seed, 0) << "no seed reaches a shoot-out";
    // Two restore windows: the first kick-off, and the shoot-out's set-up and
    // first kicks (the second window opens 200 frames before its phase; the
    // match ends before a third).
    ASSERT_GT(m.shootoutFrame, 200u);
    std::string check = std::to_string(m.shootoutFrame - 200);
    int st = 0;
    std::string out =
        runnerExec("--seed " + std::to_string(m.seed) + kLevelMatch + " --restore-check 1200:" + check, &st);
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

// The whistle's net rule through the ball and the net as a match plays them:
// a slow ball dropping onto the roof of the net goes out for a goal kick
// against the netting, and the whistle is asked in that frame.  In added time with more than three seconds left the
// referee ends the period on it (rule 10); with regular time still to play
// the goal kick is taken.  Both rates, since the net and the ball step
// differ at 50 Hz.
TEST(RunnerMatchEnd, ABallOnTheNetsRoofEndsTheAddedTime)
{
    struct Case {
        const char *clock;
        bool        ends;
    } cases[] = {{"0 clock 0 600\n", true}, {"0 clock 6000 0\n", false}};
    for (int fps : {60, 50}) {
        for (const Case &c : cases) {
            std::string script = runnerScriptFile("net-roof.txt", std::string("0 phase 1\n") + c.clock +
                                                                      "0 ball 13440 0 -660\n"
                                                                      "0 kick 1000 0 0 9\n");
            int st = 0;
            std::string out = runnerExec("--fps " + std::to_string(fps) + " --script " + script + " --max-frames 400",
                                         &st);
            ASSERT_EQ(st, 0) << out;
            unsigned whistle = 0, rule = 0;
            size_t at = out.find("\nperiod 0: ");
            bool ended = at != std::string::npos &&
                         std::sscanf(out.c_str() + at, "\nperiod 0: kick-off frame %*u, whistle frame %u rule %u",
                                     &whistle, &rule) == 2;
            if (c.ends) {
                EXPECT_TRUE(ended) << fps << " Hz\n" << out;
                EXPECT_EQ(rule, 10u) << fps << " Hz";
                EXPECT_LT(whistle, unsigned(fps)) << fps << " Hz: the whistle came late";
            } else {
                EXPECT_FALSE(ended) << fps << " Hz: the period ended in its regular time\n" << out;
                EXPECT_NE(out.find(": scene 5 phase 9 step 0"), std::string::npos) << fps << " Hz: no goal kick\n" << out;
            }
        }
    }
}
