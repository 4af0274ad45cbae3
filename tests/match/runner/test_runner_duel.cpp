// Two chasers running side by side for a loose ball as the runner plays
// them: they lean into each other with the duel motions, never with no
// opponent within 512 units, and the duel ends with both back in play.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "tests/match/runner_exec.h"

namespace {

// 10 (side 0) and 21 (side 1) chase a ball rolling away along +x, each his
// side's nearest, `gap` units apart across the run, in the running motion (a
// player left in the standing motion only turns on the spot while he may not
// react to the ball yet, and the duel is leaned into from a run).
std::string chaseScript(int gap)
{
    std::string half = std::to_string(gap / 2);
    return "0 phase 1\n"
           "0 ball 0 0\n"
           "0 kick 1500 0 0\n"
           "0 place 10 -800 -" + half + " 0\n"
           "0 speed 10 5000 0\n"
           "0 motion 10 24\n"
           "0 state 10 27 0 255\n"
           "0 place 21 -800 " + half + " 0\n"
           "0 speed 21 5000 0\n"
           "0 motion 21 24\n"
           "0 state 21 27 0 255\n"
           "0 chasers 0 10 0\n"
           "0 chasers 1 21 0\n";
}

bool duelMotion(int m) { return (m >= 44 && m <= 47) || m == 659; }

struct DuelSummary {
    int   starts = 0;          // duel motions started by either chaser
    float farthestStart = 0;   // the largest gap to the nearest opponent
                               // (previous frame) at a start
    int   firstStart = 0;
    int   lastBusy = 0;        // last frame either is in a duel motion or down
};

// The gap from a chaser to the nearest player of the other side.
float nearestOpponent(const std::map<int, RunnerActorRow> &frame, int id)
{
    const RunnerActorRow &a = frame.at(id);
    float best = 1e9f;
    for (const auto &[other, o] : frame) {
        if ((other <= 11) != (id <= 11))
            best = std::min(best, std::hypot(a.x - o.x, a.z - o.z));
    }
    return best;
}

DuelSummary duelOf(const std::string &out)
{
    DuelSummary s;
    std::map<int, std::map<int, RunnerActorRow>> frames;   // every actor's row, by frame
    for (const RunnerActorRow &r : runnerActorRows(out))
        frames[r.frame][r.actor] = r;
    const std::map<int, RunnerActorRow> *last = nullptr;
    for (const auto &[frame, now] : frames) {
        if (!now.count(10) || !now.count(21))
            continue;
        for (int id : {10, 21}) {
            const RunnerActorRow &a = now.at(id);
            if (duelMotion(a.motion) || a.state == 16 || a.state == 20)
                s.lastBusy = a.frame;
            bool started = duelMotion(a.motion) && last && !duelMotion(last->at(id).motion);
            if (!started)
                continue;
            // Once the chase is over a chaser may lean into another
            // opponent (pressing the ball's new owner): the gap is the
            // nearest opponent's, not the other chaser's.
            s.farthestStart = std::max(s.farthestStart, nearestOpponent(*last, id));
            s.starts++;
            if (!s.firstStart)
                s.firstStart = a.frame;
        }
        last = &now;
    }
    return s;
}

std::string playChase(const std::string &name, int gap, const std::string &more)
{
    std::string path = runnerScriptFile(name, chaseScript(gap));
    int status = 0;
    std::string out = runnerExec("--script " + path + more, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return out;
}

}  // namespace

// Side by side (240 apart) the duel starts at once; 600 apart it waits
// until the runs have closed the gap to 512.  Every duel ends and both are
// back on their feet before the play ends; a rerun gives the same play.  The
// play runs 400 frames: the chase goes on after the first duel, and later
// ones (600 apart, a loser lies a second each time) need that long to end.
TEST(RunnerDuel, TwoChasersDuelOnlyWithin512)
{
    const int gaps[] = {240, 600};
    const int frames = 400;
    for (int gap : gaps) {
        std::string more = " --max-frames " + std::to_string(frames) + " --trace-actors all";
        std::string out = playChase("duel-" + std::to_string(gap) + ".txt", gap, more);
        DuelSummary s = duelOf(out);
        ASSERT_GT(s.starts, 0) << gap << "\n" << out;
        EXPECT_LE(s.farthestStart, 512.0f) << gap << "\n" << out;
        if (gap > 512) {
            EXPECT_GT(s.firstStart, 10) << out;
        }
        EXPECT_LT(s.lastBusy, frames - 8) << gap << "\n" << out;
        EXPECT_EQ(out, playChase("duel-again.txt", gap, more)) << gap;
    }
}
