// A throw-in and a penalty through the runner: each played twice gives one
// hash, the penalty is kicked and play goes on, and no player stays in the
// run-in, post-guard, corner-flag, stoppage-walk or penalty state with a
// clip that no longer plays for more than 60 frames.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "prg/match/core/match.h"
#include "tests/match/runner_exec.h"

namespace {

struct StuckWatch {
    std::string key;   // state.sub, motion and time of his last frame
    int         frames = 0;
    int         worst = 0;
};

bool watchedState(int st) { return st == 21 || st == 26 || st == 29 || st == 253 || st == 54; }

// The longest run of frames an actor spends in a watched state with his
// motion id and time unchanged.
int longestFrozen(const std::string &out)
{
    std::map<int, StuckWatch> w;
    std::istringstream in(out);
    std::string line;
    int worst = 0, phase = -1;
    while (std::getline(in, line)) {
        int f = 0, a = 0, st = 0, sub = 0, mot = 0, scene = 0, step = 0;
        float t = 0.0f;
        // A replay holds every actor as he was: its frames do not count.
        if (std::sscanf(line.c_str(), " frame %d: scene %d phase %d step %d", &f, &scene, &phase, &step) == 4)
            continue;
        if (std::sscanf(line.c_str(), " f %d a %d st %d.%d pend %*d mot %d t %f", &f, &a, &st, &sub, &mot, &t) != 6)
            continue;
        if (phase == MT_PHASE_REPLAY) {
            w[a] = StuckWatch{};
            continue;
        }
        StuckWatch &s = w[a];
        char key[64];
        std::snprintf(key, sizeof key, "%d.%d %d %.3f", st, sub, mot, double(t));
        if (watchedState(st) && s.key == key)
            s.frames++;
        else
            s.frames = 0;
        s.key = key;
        if (s.frames > worst)
            worst = s.frames;
    }
    return worst;
}

std::string setPieceHashOf(const std::string &out)
{
    size_t at = out.find("hash: ");
    return at == std::string::npos ? "" : out.substr(at, 22);
}

TEST(RunnerSetPiece, ThrowInAndPenaltyRepeatAndNobodyFreezes)
{
    struct Scenario {
        const char *name;
        const char *script;
        const char *mustSee;
        int         seed;
    };
    // The throw-in: the ball runs over the touchline; three players are
    // sent into the stoppage walk once the throw-in begins.  The penalty: a
    // foul in the area.
    const Scenario cases[] = {
        {"throwin", "400 ball 2000 7500\n400 kick 12000 49152 0 6\np3.1 state 5 253\np3.1 state 14 253\n"
                    "p3.1 state 20 253\n",
         "kind 3 spot", 3},
        // (At seed 3 the foul's replay before it leaves the penalty saved,
        // and under --idle nobody plays the loose ball: its taker stands
        // over it, as the last toucher, to the end of the run.)
        {"penalty", "p1 foul 15 10 1 3 11000 1000 5\n", "kind 24 spot", 4},
    };
    for (const Scenario &c : cases) {
        std::string path = runnerScriptFile(std::string("setpiece-") + c.name + ".txt", c.script);
        std::string args = "--seed " + std::to_string(c.seed) +
                           " --idle --trace restarts --trace-actors all --max-frames 1500 --script " + path;
        int st1 = 0, st2 = 0;
        std::string a = runnerExec(args, &st1), b = runnerExec(args, &st2);
        ASSERT_TRUE(WIFEXITED(st1) && WEXITSTATUS(st1) == 0) << c.name << "\n" << a.substr(0, 4000);
        EXPECT_NE(a.find(c.mustSee), std::string::npos) << c.name;
        EXPECT_NE(a.find("play resumed"), std::string::npos) << c.name;
        EXPECT_FALSE(setPieceHashOf(a).empty());
        EXPECT_EQ(setPieceHashOf(a), setPieceHashOf(b)) << c.name;
        EXPECT_LE(longestFrozen(a), 60) << c.name;
    }
}

}  // namespace
