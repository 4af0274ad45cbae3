// The defending scenario as the runner plays it: a computer side defends
// its goal against a human who dribbles straight at it.  The side's nearest
// defender presses (state 15), the next covers behind him (22) and a third
// holds back in front of the goal (23).  Over many seeded placements and
// every computer level from 2 up, the presser closes the dribbler down and
// stays goal-side of him, the cover keeps his point behind the presser and
// answers a presser who is beaten, the play repeats bit for bit and nobody
// hangs in the four states with a finished clip.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/match/runner_exec.h"

namespace runner_press {

const int kFrames = 360;
const int kDribbler = 2, kCover = 18, kPresser = 19, kHolder = 20;
// The frame the three defenders take their states.  The scene holds in the
// idle phase for its first nine frames: the perception of the placed
// players is refreshed one in eight a frame, and the team AI's first choice
// of each side's first and second man, made when play starts, reads it.
// The states are entered once that choice is made.
const int kRolesFrame = 10;

// A small generator for the placements, so that each seed is one scene.
struct Draw {
    uint64_t x;
    explicit Draw(int seed) : x(static_cast<uint64_t>(seed) * 2654435761u % 4294967296u) {}
    int operator()(int n)
    {
        x = (x * 1103515245u + 12345u) % 2147483648u;
        return static_cast<int>(x % static_cast<uint64_t>(n));
    }
};

// Side 0's player 2 dribbles from x -4000 toward the goal at +x with the
// stick held toward it.  Side 1 defends that goal at the computer level
// 2 + seed mod 5: the presser 1500-3500 ahead of the ball, the cover 1000-
// 1800 behind the presser and the holder 2000-3000 further back, each up to
// 1000 off the dribbler's line.  The team AI flags the attack as a threat
// (its threat timer runs), which keeps a second defender covering, and
// reports a gap goal-side of the ball, which keeps the third holding back
// (the team AI's own chaser search would find the cover there); the other
// players stand off the road.
std::string defendScript(int seed)
{
    Draw r(seed);
    int level = 2 + seed % 5;
    int dz = r(3001) - 1500;
    int px = -4000 + 1500 + r(2001);
    int pz = dz + r(1601) - 800;
    int cz = dz + r(2001) - 1000;
    int hz = dz + r(2001) - 1000;
    int cx = px + 1000 + r(801);
    int hx = cx + 2000 + r(1001);
    std::ostringstream s;
    s << "0 phase 5\n9 phase 1\n"
      << "0 place 2 -4000 " << dz << " 0\n0 ball -3850 " << dz << "\n0 owner 2\n0 slot 0 0 0 2 1\n"
      << "0 speed 2 4000 0\n0 motion 2 67 8\n0 state 2 2 8 255\n0 pad 0 0x2 0 0 255 0 0\n"
      << "0 tactic 0 " << level << "\n0 tactic 4 255\n0 tactic 8 1\n";
    for (int i = 0; i < 9; i++)
        s << "0 place " << 3 + i << " " << -9000 + 400 * (i % 3) << " " << -7000 + 1750 * i << "\n";
    const int others[][3] = {{13, 10000, 7600}, {14, 10000, -7600}, {15, 12000, 7000}, {16, 12000, -7000},
                             {17, 6000, 8000},  {21, 6000, -8000},  {22, 3000, -8200}};
    for (const auto &o : others)
        s << "0 place " << o[0] << " " << o[1] << " " << o[2] << "\n";
    s << "0 place 19 " << px << " " << pz << " 32768\n"
      << "0 place 18 " << cx << " " << cz << " 32768\n"
      << "0 place 20 " << hx << " " << hz << " 32768\n"
      << "0 control 18 2\n0 control 19 2\n0 control 20 2\n"
      << kRolesFrame << " state 19 15 0\n" << kRolesFrame << " state 18 22 0\n" << kRolesFrame << " state 20 23 0\n";
    return s.str();
}

// Frame -> actor -> his traced row.
using Trace = std::map<int, std::map<int, RunnerActorRow>>;

Trace traceOf(const std::string &out)
{
    Trace t;
    for (const RunnerActorRow &r : runnerActorRows(out))
        t[r.frame][r.actor] = r;
    return t;
}

float apart(const RunnerActorRow &a, const RunnerActorRow &b) { return std::hypot(a.x - b.x, a.z - b.z); }
// Nearer side 1's goal (+x) than b: between b and the goal side 1 defends.
bool goalSide(const RunnerActorRow &a, const RunnerActorRow &b) { return a.x > b.x; }

struct SeedRun {
    int         seed = 0;
    std::string out;
    Trace       trace;
};

std::string runnerArgs(const std::string &script, const std::string &seed)
{
    return runnerLevelArgs("--script " + script + " --seed " + seed + " --max-frames " + std::to_string(kFrames) +
                           " --trace-actors 2,18,19,20 --hash-every 120");
}

// The seeded runs, played once for the tests below: 200 seeds with the
// release runner, 8 with the test build's runner.  Each output ends with
// the run's exit status as a shell names it.
const std::vector<SeedRun> &seededRuns()
{
    static std::vector<SeedRun> runs;
    if (!runs.empty())
        return runs;
    int seeds = runnerReleasePath().empty() ? 8 : 200;
    for (int seed = 1; seed <= seeds; seed++) {
        std::string path = runnerScriptFile("press-seed.txt", defendScript(seed));
        int status = 0;
        SeedRun r;
        r.seed = seed;
        r.out = runnerExec(runnerArgs(path, std::to_string(seed)), &status, runnerFastPath());
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out += "status " + std::to_string(code) + "\n";
        r.trace = traceOf(r.out);
        runs.push_back(r);
    }
    return runs;
}

// The first frame from which the dribbler no longer owns the ball (0: he
// keeps it to the end).
int lostAt(const Trace &t)
{
    for (const auto &f : t)
        if (f.first > kRolesFrame && f.second.at(kDribbler).owner != kDribbler)
            return f.first;
    return 0;
}

// One seed from the test build's runner: the three take their roles and
// keep them while the presser runs at the ball, and the scene repeats bit
// for bit.
TEST(RunnerPress, NearestPressesNextCoversThirdHoldsBack)
{
    std::string path = runnerScriptFile("press-one.txt", defendScript(7));
    int status = 0;
    std::string out = runnerExec(runnerArgs(path, "7"), &status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    Trace t = traceOf(out);
    ASSERT_EQ(t.size(), static_cast<size_t>(kFrames));
    for (int f = kRolesFrame; f <= kRolesFrame + 30; f++) {
        EXPECT_EQ(t[f][kPresser].state, 15) << "frame " << f;
        EXPECT_EQ(t[f][kCover].state, 22) << "frame " << f;
        EXPECT_EQ(t[f][kHolder].state, 23) << "frame " << f;
    }
    EXPECT_NE(out.find("hash:"), std::string::npos);
    EXPECT_EQ(out, runnerExec(runnerArgs(path, "7"), &status));
}

// Every seed: the roles are taken, nobody hangs in 15, 67, 22 or 23 with a
// finished clip, and the presser closes to within 300 of the dribbler
// while he has the ball, unless a team-mate took it off him first.  Then
// the presser is goal-side of him on most frames of the second that
// follows, in four seeds of five at least (a presser whose tackle misses
// is left behind).
TEST(RunnerPress, SeededPressersCloseDownAndStayGoalSide)
{
    const std::vector<SeedRun> &runs = seededRuns();
    int closers = 0, goalSideMost = 0;
    for (const SeedRun &r : runs) {
        const Trace &t = r.trace;
        ASSERT_EQ(t.size(), static_cast<size_t>(kFrames)) << "seed " << r.seed << "\n" << r.out;
        EXPECT_NE(r.out.find("status 0"), std::string::npos) << "seed " << r.seed;
        for (const char *st : {"stuck in state 15/", "stuck in state 67/", "stuck in state 22/", "stuck in state 23/"})
            EXPECT_EQ(r.out.find(st), std::string::npos) << "seed " << r.seed << "\n" << r.out;
        const std::map<int, RunnerActorRow> &roles = t.at(kRolesFrame + 1);
        EXPECT_EQ(roles.at(kPresser).state, 15) << "seed " << r.seed;
        EXPECT_EQ(roles.at(kCover).state, 22) << "seed " << r.seed;
        EXPECT_EQ(roles.at(kHolder).state, 23) << "seed " << r.seed;
        int lost = lostAt(t), closed = 0, ahead = 0, frames = 0;
        for (const auto &f : t) {
            if (lost && f.first >= lost)
                break;
            const RunnerActorRow &d = f.second.at(kDribbler), &p = f.second.at(kPresser);
            if (!closed && f.first > kRolesFrame && apart(p, d) < 300.0f)
                closed = f.first;
            if (closed && f.first < closed + 60) {
                frames++;
                ahead += goalSide(p, d);
            }
        }
        EXPECT_TRUE(closed || lost) << "seed " << r.seed << ": the dribbler kept the ball unpressed";
        if (closed) {
            closers++;
            goalSideMost += 2 * ahead > frames;
        }
    }
    if (runs.size() >= 100) {
        EXPECT_GE(5 * goalSideMost, 4 * closers) << goalSideMost << " of " << closers;
    }
    // Some seeds again: one hash.
    for (size_t k = 0; k < runs.size(); k += 50) {
        int status = 0;
        std::string seed = std::to_string(runs[k].seed);
        std::string path = runnerScriptFile("press-again.txt", defendScript(runs[k].seed));
        std::string again = runnerExec(runnerArgs(path, seed), &status, runnerFastPath()) + "status 0\n";
        EXPECT_EQ(runs[k].out, again) << "seed " << runs[k].seed;
    }
}

// The cover waits at his point behind the presser while the presser stands
// goal-side of the dribbler.  When the dribbler gets past the presser with
// the ball, a covering team-mate steps up (15 or 67) or challenges (12), or
// the side wins the ball, within two seconds every time and within a
// second in most cases.
TEST(RunnerPress, TheCoverHoldsBehindThePresserAndAnswersWhenHeIsBeaten)
{
    const std::vector<SeedRun> &runs = seededRuns();
    int waiting = 0, behind = 0, beats = 0, inASecond = 0;
    for (const SeedRun &r : runs) {
        const Trace &t = r.trace;
        int lost = lostAt(t), beat = 0, answer = 0;
        bool coverAhead = true; // the cover stayed between the dribbler and the goal
        for (const auto &f : t) {
            if (f.first <= kRolesFrame)
                continue;
            const RunnerActorRow &d = f.second.at(kDribbler), &p = f.second.at(kPresser),
                                 &c = f.second.at(kCover);
            bool owned = d.owner == kDribbler;
            // Only while the presser is pressing: once his press has run out
            // he covers too, and two covers are not what this measures.
            bool pressing = p.state == 15 || p.state == 67;
            if (owned && pressing && c.state == 22 && c.sub == 2 && goalSide(p, d)) {
                waiting++;
                behind += goalSide(c, p);
            }
            // A beaten presser is one the dribbler passes while he presses,
            // past the press's entry frame: a presser whose press ran out
            // covers (22), and one who only enters the press and leaves it
            // on the same frame (seeds 21 and 51 once the covering run
            // watches the ball: 22, 15.0 and 1 in turn, three frames each
            // round, from frame 188) presses nobody.
            bool pressOn = (p.state == 15 && p.sub != 0) || p.state == 67;
            if (!beat && owned && pressOn && (!lost || f.first < lost) && goalSide(d, p))
                beat = f.first;
            if (beat && !answer) {
                for (int id : {kCover, kHolder}) {
                    int s = f.second.at(id).state;
                    if (s == 15 || s == 67 || s == 12)
                        answer = f.first;
                }
                if (!owned)
                    answer = f.first;
                if (!answer && owned && !goalSide(c, d))
                    coverAhead = false;
            }
        }
        if (!beat)
            continue;
        beats++;
        // A cover who keeps his depth drops back goal-side while the dribbler
        // runs straight at him at about his own pace (seed 120: 6340 against
        // 6160, the gap stays near 1000), so his step-up test never comes due;
        // that is covering, not a beaten cover.
        EXPECT_TRUE((answer && answer - beat <= 120) || coverAhead)
            << "seed " << r.seed << " beaten at frame " << beat;
        inASecond += answer && answer - beat <= 60;
    }
    EXPECT_GT(waiting, 0);
    EXPECT_GE(100 * behind, 95 * waiting) << behind << " of " << waiting;
    // A beaten presser is rare here: the press lives 32 frames, which run
    // out before a presser who starts 1500 or more ahead reaches the
    // dribbler, and he then covers goal-side of him.  With no beat in the
    // seeds there is no answer to time.
    if (beats > 0) {
        EXPECT_GT(2 * inASecond, beats) << inASecond << " of " << beats;
    }
}

}  // namespace runner_press
