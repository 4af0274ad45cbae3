// The kick states as the runner plays them: a human owner pressed into the
// ground kick (0x20) or the lofted kick (0x80) with a team-mate ahead names
// him receiver, the ball leaves the foot in a kick motion, the receiver goes
// to meet it, and the kicker is released soon after.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "tests/match/runner_exec.h"

namespace {

std::string kickScript(int state, const char *button, int mateX)
{
    return std::string("0 phase 1\n0 place 2 -3000 0 0\n0 place 3 ") + std::to_string(mateX) +
           " 0 0\n0 place 4 -500 -2500 0\n0 ball -2800 0\n0 kick 0 0 0 2\n0 owner 2\n0 slot 0 0 0 2 1\n20 state 2 " +
           std::to_string(state) + " 0\n20 pad 0 " + button + " " + button + " 0 255 0 0\n21 pad 0 0 0 0 255 0 0\n";
}

// The frame of the first trace line of actor id containing what, -1 none.
int firstFrame(const std::string &out, int id, const std::string &what)
{
    std::string key = " a " + std::to_string(id) + " " + what;
    size_t at = out.find(key);
    if (at == std::string::npos)
        return -1;
    size_t line = out.rfind("  f ", at);
    return std::stoi(out.substr(line + 4));
}

TEST(RunnerKick, PassAndLoftedKickReachTheTeamMateAhead)
{
    struct Case {
        const char *name;
        int         state;
        const char *button;
        int         mateX;
    };
    const Case cases[] = {{"kick5", 5, "0x20", -1000}, {"loft6", 6, "0x80", 1000}};
    for (const Case &c : cases) {
        std::string path = runnerScriptFile(std::string(c.name) + ".txt", kickScript(c.state, c.button, c.mateX));
        std::string args = "--script " + path + " --max-frames 200 --trace-actors 2,3";
        int a = 0, b = 0;
        std::string first = runnerExec(args, &a);
        std::string second = runnerExec(args, &b);
        ASSERT_TRUE(WIFEXITED(a) && WEXITSTATUS(a) == 0) << first;
        EXPECT_EQ(first, second) << c.name;
        std::string st = "st " + std::to_string(c.state) + ".";
        int waiting = firstFrame(first, 2, st + "1 ");
        int motion = firstFrame(first, 2, st + "4");   // the turning kicks 48, 49
        int standing = firstFrame(first, 2, st + "16 ");
        int kickAt = motion >= 0 && (standing < 0 || motion < standing) ? motion : standing;
        int meets = firstFrame(first, 3, "st 11.");
        int released = firstFrame(first, 2, "st 24.");
        EXPECT_EQ(waiting, 20) << c.name << "\n" << first.substr(0, 3000);
        ASSERT_GT(kickAt, waiting) << c.name << "\n" << first;
        ASSERT_GT(meets, kickAt) << c.name << ": the receiver goes to meet the ball\n" << first;
        // The ball left the foot: nobody owns it once the receiver moves.
        std::string line = first.substr(first.find("  f " + std::to_string(meets) + " a 3"));
        EXPECT_NE(line.find(" own 0 "), std::string::npos) << line.substr(0, 200);
        ASSERT_GT(released, meets) << c.name;
        EXPECT_LT(released - meets, 60) << c.name;
    }
}

}  // namespace
