// The first-time strike as the runner plays it: a lofted ball from the left
// wing meets a computer attacker going for it before goal.  Over many seeds
// the first-time strike decision of his loose-ball chase puts him into the
// strike state 14 with a volley or header sub-state every time, nobody stays
// in a strike after his clip (the runner's watchdog), and the ball he strikes
// heads for the goal mouth in most runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/match/runner_exec.h"

namespace {

// The crosses are kicked by hand from near the left byline, pulled back
// toward the penalty spot, high enough (a vertical speed of -9000) to come
// down to head height there.  The attacker (10) is his side's chaser and
// runs in from behind the spot at a jog in the running motion (a player
// left in the standing motion only turns on the spot while he may not
// react yet, and from the run he speeds up toward his top speed while he
// watches the ball): he meets the ball as it drops across his way, with
// the goal ahead of him, rather than waiting under it.  The starting
// points are picked for that meeting.  A jumping
// strike met at the head cannot be aimed within a quarter turn of the
// ball's own way, so the crosses are pulled back far enough that the goal
// lies more than a quarter turn off it.  The keeper is out of the way, as
// in the byline cross test: with him on his line the computer attacker's
// own input changes (another stick direction, the shot button pressed at
// other frames), and in two of the three crosses he then lets the ball by
// or heads it back across; the check here is the strike the decision
// starts on a cross met on the run, not his play against a keeper (the
// next test plays the crosses with the keeper on his line).  In
// every run the strike started from the chase is resumed once by the
// pending shot (the strike gives way to a pending state while its clip
// time is at most 4), and the restarted strike plays the ball.
struct WingCross {
    int speed, dir;          // the cross: pace and Angle16 direction
    int x, z, facing;        // where the attacker starts, and his facing
};
const WingCross s_crosses[] = {
    {26000, 47131, 10800, 100, 62000},
    {24000, 46000, 10200, -300, 62000},
    {26000, 46000, 10050, 100, 0},
};

std::string wingCrossScript(const WingCross &c, bool keeper)
{
    return std::string("0 phase 1\n") + (keeper ? "" : "0 live 12 0\n0 place 12 13300 6000 0\n") +
           "0 place 7 12600 -5900 0\n"
           "0 ball 12600 -5600\n"
           "0 kick " + std::to_string(c.speed) + " " + std::to_string(c.dir) + " -9000 7\n"
           "0 place 10 " + std::to_string(c.x) + " " + std::to_string(c.z) + " " + std::to_string(c.facing) + "\n"
           "0 speed 10 2048 " + std::to_string(c.facing) + "\n"
           "0 motion 10 24\n"
           "0 chasers 0 10 7\n"
           "0 state 10 27 0\n";
}

struct StrikeRun {
    bool volley = false;     // entered state 14 with a volley sub-state
    bool struck = false;     // the ball left him after the entry
    bool mouth = false;      // ... heading between the posts
    bool calm = false;       // the watchdog found nobody stuck
};

bool volleySub(int sub)
{
    switch (sub) {
    case 8: case 16: case 17: case 18: case 19: case 20: case 21: case 128: case 129: case 131: case 144: case 160:
    case 176:
        return true;
    default:
        return false;
    }
}

StrikeRun playWingCross(const WingCross &c, int seed, const std::string &runner, bool keeper = false)
{
    StrikeRun r;
    std::string path = runnerScriptFile("wing-cross-" + std::to_string(c.dir) + "-" + std::to_string(c.x) +
                                            (keeper ? "-keeper" : "") + ".txt",
                                        wingCrossScript(c, keeper));
    int status = 0;
    std::string out = runnerExec("--script " + path + " --max-frames 150 --trace-actors 10 --seed " +
                                     std::to_string(seed),
                                 &status, runner);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    r.calm = out.find("watchdog reports: 0") != std::string::npos;
    std::istringstream in(out);
    std::string line;
    int entry = -1;
    float bx = 0, bz = 0, px = 0, pz = 0;
    while (std::getline(in, line)) {
        if (line.find(" a 10 st ") == std::string::npos)
            continue;
        std::istringstream w(line);
        std::string tok, st;
        int frame = 0;
        w >> tok >> frame >> tok >> tok >> tok >> st;
        size_t dot = st.find('.');
        int state = std::atoi(st.substr(0, dot).c_str()), sub = std::atoi(st.substr(dot + 1).c_str());
        float x = 0, y = 0, z = 0;
        std::istringstream(line.substr(line.find(" ball ") + 6)) >> x >> y >> z;
        if (entry < 0 && state == 14 && volleySub(sub)) {
            entry = frame;
            r.volley = true;
        } else if (entry >= 0 && !r.struck && frame > entry && (state == 14 || (keeper && state == 4))) {
            // Struck in his strike: the ball's way turns by more than a
            // bounce or the air would turn it, or it gains pace.
            float dx = x - bx, dz = z - bz, odx = bx - px, odz = bz - pz;
            float turn = std::fabs(std::atan2(odx * dz - odz * dx, odx * dx + odz * dz));
            if (turn > 0.2f || std::hypot(dx, dz) > 1.1f * std::hypot(odx, odz)) {
                r.struck = true;
                float zAtLine = dx > 0.0f ? z + dz * (13465.0f - x) / dx : 1e9f;
                r.mouth = std::fabs(zAtLine) < 939.0f;
            }
        }
        px = bx, pz = bz, bx = x, bz = z;
    }
    return r;
}

// The release runner and 200 seeds when the release tree is given, else
// the test build's runner and a few seeds.
std::string crossRunner(int *seeds)
{
    *seeds = runnerReleasePath().empty() ? 6 : 200;
    return runnerFastPath();
}

TEST(RunnerStrike, ALoftedCrossIsStruckFirstTimeByTheComputerAttacker)
{
    int seeds = 0;
    std::string runner = crossRunner(&seeds);
    int volleys = 0, struck = 0, mouth = 0;
    for (int seed = 1; seed <= seeds; seed++) {
        // The seeds take the crosses in turn.
        StrikeRun r = playWingCross(s_crosses[seed % 3], seed, runner);
        EXPECT_TRUE(r.calm) << "seed " << seed << ": somebody stayed in his strike";
        volleys += r.volley;
        struck += r.struck;
        mouth += r.mouth;
    }
    std::printf("wing cross: %d strike starts, %d struck, %d toward the goal mouth, of %d\n", volleys, struck, mouth,
                seeds);
    EXPECT_EQ(volleys, seeds) << "every cross is met with a strike started by the first-time decision";
    EXPECT_GT(mouth * 2, seeds) << mouth << " of " << seeds << " toward the goal mouth";
}

// The same crosses with the keeper on his line.  The first two are still
// met by a strike the decision starts (the third is left free: with the
// keeper there the attacker's chase starts one in 66 runs), nobody stays in his
// strike, and the ball is played: by the strike, or by the shot state it
// gives way to when the computer's shot button, stored as the strike
// starts, takes it over in its first frames (traces show the shot motions
// of sub-states 17 and 24).  Where the ball goes is not asserted: over 200
// seeds 133 strikes start, 133 play the ball and none heads between the
// posts (without the keeper 198 do).
TEST(RunnerStrike, WithTheKeeperOnHisLineTheCrossIsStillStruckFirstTime)
{
    int seeds = 0;
    std::string runner = crossRunner(&seeds);
    int volleys = 0, struck = 0, mouth = 0;
    for (int seed = 1; seed <= seeds; seed++) {
        StrikeRun r = playWingCross(s_crosses[seed % 3], seed, runner, true);
        EXPECT_TRUE(r.calm) << "seed " << seed << ": somebody stayed in his strike";
        if (seed % 3 != 2) {
            EXPECT_TRUE(r.volley) << "seed " << seed;
        }
        if (r.volley) {
            EXPECT_TRUE(r.struck) << "seed " << seed;
        }
        volleys += r.volley;
        struck += r.struck;
        mouth += r.mouth;
    }
    std::printf("wing cross, keeper on his line: %d strike starts, %d struck, %d toward the goal mouth, of %d\n",
                volleys, struck, mouth, seeds);
}

}  // namespace
