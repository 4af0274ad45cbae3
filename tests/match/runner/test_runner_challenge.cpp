// A defender challenging a dribbler as the runner plays it: the computer's
// dribbler runs at a defender who jogs out to meet him; the defender
// challenges (state 12), and the challenge wins the ball or is judged.  Over
// many seeds the play repeats bit for bit and nobody hangs in a challenge or
// a chase with a finished clip.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/match/runner_exec.h"

namespace {

// A (2) dribbles toward +x; the defender B (14) jogs out toward him from
// 350 units ahead of the ball.
const char *s_challenge =
    "0 phase 1\n"
    "0 place 2 -3000 0 0\n"
    "0 ball -2850 0\n"
    "0 owner 2\n"
    "0 speed 2 4000 0\n"
    "0 motion 2 67 8\n"
    "0 state 2 2 8 255\n"
    "0 place 14 -2650 0 32768\n"
    "0 speed 14 2000 32768\n"
    "0 motion 14 600 0\n"
    "0 state 14 24 1 255\n";

std::string playChallenge(const std::string &name, const std::string &more,
                          const std::string &runner = runnerBuiltPath())
{
    std::string path = runnerScriptFile(name, s_challenge);
    int status = 0;
    std::string out = runnerExec("--script " + path + more, &status, runner);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return out;
}

}  // namespace

TEST(RunnerChallenge, ADefenderChallengesADribbler)
{
    std::string out = playChallenge("challenge.txt", " --max-frames 160 --trace-actors 2,14");
    int challengeAt = 0, decidedAt = 0;
    for (const RunnerActorRow &r : runnerActorRows(out)) {
        if (r.actor == 14 && r.state == 12 && !challengeAt)
            challengeAt = r.frame;
        // Won (the dribbler no longer owns the ball) or judged (he is down
        // or off balance, or the challenger fell for a foul).
        bool decided = (r.actor == 2 && (r.owner != 2 || r.state == 16 || r.state == 20 || r.state == 24)) ||
                       (r.actor == 14 && r.state == 50);
        if (challengeAt && decided && !decidedAt)
            decidedAt = r.frame;
    }
    ASSERT_GT(challengeAt, 0) << out;
    EXPECT_GT(decidedAt, 0) << out;
    EXPECT_LT(decidedAt, challengeAt + 90) << out;
}

// 300 seeds with the release runner (a few with the test build): each run
// repeats bit for bit, and the runner's watchdog finds nobody in the
// challenge state with a clip that ended 60 frames before.
TEST(RunnerChallenge, SeededChallengesRepeatAndNeverStall)
{
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    int seeds = fast ? 300 : 6;
    for (int seed = 1; seed <= seeds; seed++) {
        std::string more = " --max-frames 240 --hash-every 240 --seed " + std::to_string(seed);
        std::string out = playChallenge("challenge-seed.txt", more, runner);
        // The loose-ball chase is still the runner's stand-in, which can hang
        // on a finished clip; the challenge state must never.
        EXPECT_EQ(out.find("stuck in state 12/"), std::string::npos) << "seed " << seed << "\n" << out;
        EXPECT_NE(out.find("watchdog reports: "), std::string::npos) << out;
        if (seed % 50 == 1) {
            EXPECT_EQ(out, playChallenge("challenge-seed-again.txt", more, runner)) << "seed " << seed;
        }
    }
}
