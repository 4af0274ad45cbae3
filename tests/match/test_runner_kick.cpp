// The kick states as the runner plays them: a human owner standing 400 or
// 200 behind the ball he touched last, pressed into the ground kick (0x20) or
// the lofted kick (0x80) with a team-mate ahead, runs up and names him
// receiver, the ball leaves the foot in a kick motion, the receiver goes to
// meet it, and the kicker is released soon after (settled into state 24, or
// into state 1 when his kick motion lists no exit of its own).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/match/runner_exec.h"

namespace {

// The kicker's two forwards (10, 11) stand off the lane: from their kick-off
// places near the centre a low lofted ball may meet one of them on its way.
// The other team-mate (4) stands wide and behind: 2300 ahead and 2500 across
// the receiver chooser may name him instead of the team-mate straight ahead.
// The owner stands in the standing state until he is pressed, 400 behind
// the ball (a run-up: he runs into the kick at his own pace) or 200 behind
// (the kick starts from the walk-up at once).
std::string kickScript(int state, const char *button, int mateX, int ownerX)
{
    return std::string("0 phase 1\n0 place 10 -1500 4000 0\n0 place 11 -1500 -5000 0\n0 place 2 ") +
           std::to_string(ownerX) + " 0 0\n0 place 3 " +
           std::to_string(mateX) +
           " 0 0\n0 place 4 -3500 -4000 0\n0 ball -2800 0\n0 kick 0 0 0 2\n0 owner 2\n0 slot 0 0 0 2 1\n20 state 2 " +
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

// The frame actor 2 first plays a kick motion of the state: sub-state 16 or
// above (the run-up picks a running kick such as 17 as well as the standing
// 16 and the turning 48 and 49); -1 none.
int kickFrame(const std::string &out, int state)
{
    std::string key = " a 2 st " + std::to_string(state) + ".";
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
        if (std::stoi(out.substr(at + key.size())) >= 16) {
            size_t line = out.rfind("  f ", at);
            return std::stoi(out.substr(line + 4));
        }
    }
    return -1;
}

// The first frame after `from` in which actor 2 is no longer in the kick
// state: a kick motion that settles hands him to state 24, one whose clip
// ends without an exit of its own releases him to state 1; -1 never.
int releaseFrame(const std::string &out, int state, int from)
{
    std::string key = " a 2 st ";
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
        size_t line = out.rfind("  f ", at);
        int f = std::stoi(out.substr(line + 4));
        if (f > from && std::stoi(out.substr(at + key.size())) != state)
            return f;
    }
    return -1;
}

TEST(RunnerKick, PassAndLoftedKickReachTheTeamMateAhead)
{
    struct Case {
        const char *name;
        int         state;
        const char *button;
        int         mateX;
        int         ownerX;
    };
    const Case cases[] = {
        {"kick5", 5, "0x20", -1000, -3200}, {"loft6", 6, "0x80", 1000, -3200}, {"loft6near", 6, "0x80", 1000, -3000}};
    for (const Case &c : cases) {
        std::string path =
            runnerScriptFile(std::string(c.name) + ".txt", kickScript(c.state, c.button, c.mateX, c.ownerX));
        std::string args = "--script " + path + " --max-frames 200 --trace-actors 2,3";
        int a = 0, b = 0;
        std::string first = runnerExec(args, &a);
        std::string second = runnerExec(args, &b);
        ASSERT_TRUE(WIFEXITED(a) && WEXITSTATUS(a) == 0) << first;
        EXPECT_EQ(first, second) << c.name;
        std::string st = "st " + std::to_string(c.state) + ".";
        // He is in the kick state from frame 20; from 200 behind the set-up
        // starts the kick motion in that same frame.
        int waiting = firstFrame(first, 2, st);
        int kickAt = kickFrame(first, c.state);
        int meets = firstFrame(first, 3, "st 11.");
        int released = releaseFrame(first, c.state, kickAt);
        EXPECT_EQ(waiting, 20) << c.name << "\n" << first.substr(0, 3000);
        ASSERT_GE(kickAt, waiting) << c.name << "\n" << first;
        ASSERT_GT(meets, kickAt) << c.name << ": the receiver goes to meet the ball\n" << first;
        // The ball left the foot: nobody owns it once the receiver moves.
        std::string line = first.substr(first.find("  f " + std::to_string(meets) + " a 3"));
        EXPECT_NE(line.find(" own 0 "), std::string::npos) << line.substr(0, 200);
        ASSERT_GT(released, meets) << c.name;
        EXPECT_LT(released - meets, 60) << c.name;
    }
}

// A second (60 frames) after his clip has ended nobody is still in it: over
// 200 seeds of the ground pass and the lofted kick the runner's watchdog
// reports none, and on every seed the kicker plays his kick motion and then
// leaves the kick state.  The seed moves what the players do after the kick
// (who chases, who receives), not the kick itself.  200 seeds with the
// release runner, a few with the test build.
TEST(RunnerKick, NobodyStaysInTheKickStatesAfterHisClip)
{
    const char *release = std::getenv("TL_RELEASE_BINARY_DIR");
    bool fast = release && release[0];
    std::string runner = fast ? std::string(release) + "/tools/match_runner/match_runner" : runnerBuiltPath();
    int seeds = fast ? 200 : 8;
    struct Case {
        const char *name;
        int         state;
        const char *button;
        int         mateX;
    };
    const Case cases[] = {{"stuck-kick5", 5, "0x20", -1000}, {"stuck-loft6", 6, "0x80", 1000}};
    for (const Case &c : cases) {
        std::string path = runnerScriptFile(std::string(c.name) + ".txt", kickScript(c.state, c.button, c.mateX, -3200));
        for (int seed = 1; seed <= seeds; seed++) {
            int st = 0;
            std::string out = runnerExec("--script " + path + " --max-frames 240 --trace-actors 2 --seed " +
                                             std::to_string(seed),
                                         &st, runner);
            ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << c.name << " seed " << seed << "\n" << out;
            EXPECT_NE(out.find("watchdog reports: 0"), std::string::npos) << c.name << " seed " << seed << "\n" << out;
            int kickAt = kickFrame(out, c.state);
            EXPECT_GE(kickAt, 20) << c.name << " seed " << seed;
            EXPECT_GT(releaseFrame(out, c.state, kickAt), kickAt) << c.name << " seed " << seed;
        }
    }
}

}  // namespace
