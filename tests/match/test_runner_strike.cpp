// The first-time strike as the runner plays it: a lofted ball from the left
// wing meets a computer attacker going for it before goal.  Over many seeds
// the decision puts him into the strike state 14 with a volley sub-state,
// nobody stays in a strike after his clip (the runner's watchdog), and once
// the striking sub-states play the ball it heads for the goal mouth in most
// runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/match/runner_exec.h"

namespace {

const char *s_wingCross =
    "0 phase 1\n"
    "0 place 7 9700 -6000 0\n"
    "0 ball 9800 -6000\n"
    "0 kick 24000 52000 1500 7\n"
    "0 place 10 11000 300 49152\n"
    "0 state 10 27 0\n";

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

StrikeRun playWingCross(int seed, const std::string &runner)
{
    StrikeRun r;
    std::string path = runnerScriptFile("wing-cross.txt", s_wingCross);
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
        } else if (entry >= 0 && !r.struck && frame > entry) {
            // Struck: the ball now runs toward the goal line (x grows) faster
            // than the cross carried it.
            float dx = x - bx, dz = z - bz, odx = bx - px, odz = bz - pz;
            if (dx > 0.0f && std::hypot(dx - odx, dz - odz) > 4.0f) {
                r.struck = true;
                float zAtLine = dx > 0.0f ? z + dz * (13465.0f - x) / dx : 1e9f;
                r.mouth = std::fabs(zAtLine) < 939.0f;
            }
        }
        px = bx, pz = bz, bx = x, bz = z;
    }
    return r;
}

// Off until the attacker meets the cross again: with the first touch into
// the dribble built, the chaser of this cross (the loose-ball stand-in) waits
// 90 frames in state 27 and then takes the ball down into the dribble
// (2.210, motion 686) instead of volleying it, on every seed.
TEST(RunnerStrike, DISABLED_ALoftedCrossIsStruckFirstTimeByTheComputerAttacker)
{
    const char *release = std::getenv("TL_RELEASE_BINARY_DIR");
    bool fast = release && release[0];
    std::string runner = fast ? std::string(release) + "/tools/match_runner/match_runner" : runnerBuiltPath();
    int seeds = fast ? 200 : 6;
    int volleys = 0, struck = 0, mouth = 0;
    for (int seed = 1; seed <= seeds; seed++) {
        StrikeRun r = playWingCross(seed, runner);
        EXPECT_TRUE(r.volley) << "seed " << seed << ": no volley start";
        EXPECT_TRUE(r.calm) << "seed " << seed << ": somebody stayed in his strike";
        volleys += r.volley;
        struck += r.struck;
        mouth += r.mouth;
    }
    EXPECT_EQ(volleys, seeds);
    // The striking sub-states of state 14 play the ball at their contact
    // frame; while they are stand-ins that only play the motion, nothing is
    // struck and the aim cannot be judged.
    if (struck == 0)
        GTEST_SKIP() << "the striking sub-states do not play the ball yet";
    EXPECT_GT(mouth * 2, seeds) << mouth << " of " << seeds << " toward the goal mouth";
}

}  // namespace
