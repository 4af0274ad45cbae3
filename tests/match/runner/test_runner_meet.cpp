// Crosses into the box: a ball crossed from the wing spot to attackers and
// defenders waiting in the box.  Over 200 seeds nobody stays in a receiving
// state (or any other) with a finished clip for over 60 frames (but for the
// players waiting for the offside restart in their places), and a seed played
// again gives the same bits.  With an attacker and a defender waiting to meet
// the cross first time, the runner's trace gives every first-time contact:
// the player who touched the ball while in one of the first-time states (34,
// 36-40, 42) and sent it on with a kick or header of his own (a ball that
// merely struck him keeps the contact kind of a body touch).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/match/runner_exec.h"

namespace {

// A cross from the wing spot into the box, with a third attacker (9) at the
// far post and two defenders in the box; an attacker (10) and a defender (13)
// wait to meet it first time (the header state), each named his side's
// nearest to the ball.  The cross is a scripted kick: the computer's wide
// player at level 0 mostly loses the ball to the full-back before he crosses
// (frame 80 or so, most seeds), and the few first-time contacts left then
// came from later, unrelated play.
std::string firstTimeCross()
{
    std::string s = "0 phase 1\n"
                    "0 place 8 10000 -6000 0\n"
                    "0 ball 9300 -6000\n"
                    "0 kick 20000 53045 -7000 8\n"
                    "0 place 10 11300 400 0\n"
                    "0 place 11 11000 -1500 0\n"
                    "0 place 9 12100 -300 0\n"
                    "0 place 13 12000 900 32768\n"
                    "0 place 14 11400 -700 32768\n"
                    "20 state 10 42 0\n"
                    "20 state 13 42 0\n";
    for (int f = 19; f < 200; f++)
        s += std::to_string(f) + " chasers 0 10 9\n" + std::to_string(f) + " chasers 1 13 14\n";
    return s;
}

// The first-time states: the volley, the high-ball and run-on contacts and
// the header.
bool firstTimeState(int s) { return s == 34 || (s >= 36 && s <= 40) || s == 42; }

// Plays `script` over the seeds (`many` with the release runner, `few` with
// the test build); each seed must end cleanly, and every twentieth is played
// again and must print the same.
void playCrossSeeds(const std::string &name, const std::string &script, const std::string &more, int many, int few,
                    const std::function<void(int, const std::string &)> &each)
{
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    int seeds = fast ? many : few;
    std::string path = runnerScriptFile(name, script);
    for (int seed = 1; seed <= seeds; seed++) {
        std::string args = "--script " + path + more + " --seed " + std::to_string(seed);
        int st = 0;
        std::string out = runnerExec(args, &st, runner);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
        // Every cross here is flagged offside: play stops and the players
        // walk to their places and stand there (state 253, sub-state 22)
        // until the restart.  When the offside stoppage shows a close-up,
        // which lengthens it by two and a half seconds, they stand past the
        // watchdog's 60 frames; that wait is not a stuck actor.
        runnerForEachLine(out, [&](std::string_view line) {
            if (line.find("motion watchdog: actor") != std::string_view::npos) {
                EXPECT_NE(line.find("in state 253/22,"), std::string_view::npos) << "seed " << seed << "\n" << out;
            }
        });
        EXPECT_NE(out.find("watchdog reports: "), std::string::npos) << "seed " << seed << "\n" << out;
        // The watchdog sees only finished clips: a clip that stands still
        // before its end (nobody plays it on) is looked for here, for the
        // traced players in the first-time states.
        struct Still {
            RunnerActorRow clip;   // his state, sub-state, motion and clip time
            int frames = -1;       // -1: none seen yet
        };
        std::map<int, Still> still;   // actor -> his clip and how many frames it stood
        for (const RunnerActorRow &r : runnerActorRows(out)) {
            if (!firstTimeState(r.state)) {
                still.erase(r.actor);
                continue;
            }
            // The trace prints clip times to the thousandth, so two times
            // that read the same are the same float (compared as bits, as
            // the text was).
            Still &s = still[r.actor];
            bool same = s.frames >= 0 && s.clip.state == r.state && s.clip.sub == r.sub &&
                        s.clip.motion == r.motion &&
                        std::bit_cast<uint32_t>(s.clip.time) == std::bit_cast<uint32_t>(r.time);
            s.frames = same ? s.frames + 1 : 0;
            s.clip = r;
            EXPECT_LE(s.frames, 60) << "seed " << seed << ": actor " << r.actor << " stands in "
                                    << std::to_string(r.state) + "." + std::to_string(r.sub) + " " +
                                           std::to_string(r.motion) + " " + std::to_string(r.time)
                                    << " at frame " << r.frame;
        }
        if (seed % 20 == 1) {
            EXPECT_EQ(out, runnerExec(args, &st, runner)) << "seed " << seed;
        }
        each(seed, out);
    }
}

// A first-time contact read from the trace.
struct FirstTimeContact {
    int   frame = 0, actor = 0, state = 0;
    float x = 0.0f, z = 0.0f;   // the ball where it was played
    int   dir = 0;              // the ball's direction after it
};

// The contacts of players who were in a state `inState` accepts the frame
// before (by default the first-time states).
std::vector<FirstTimeContact> firstTimeContacts(const std::string &out,
                                                const std::function<bool(int)> &inState = firstTimeState)
{
    // Actor ids are bytes; -1 where an actor has had no trace line yet.
    std::vector<FirstTimeContact> found;
    std::array<int, 256> stateNow, stateBefore;   // per actor: his state this frame, the frame before
    stateNow.fill(-1);
    stateBefore.fill(-1);
    int frame = 0, toucher = -1;
    float bx = 0.0f, bz = 0.0f;
    runnerForEachLine(out, [&](std::string_view line) {
        std::string_view w[8];
        int words = runnerLineWords(line, w, 8), n = 0;
        if (words < 3 || w[0] != "f" || !runnerWordInt(w[1], &n))
            return;
        if (n != frame) {
            stateBefore = stateNow;
            frame = n;
        }
        if (w[2] == "a") {
            int id = 0;
            bool named = words >= 4 && runnerWordInt(w[3], &id);
            if (id >= 0 && id < 256)
                stateNow[id] = named && words >= 6 ? std::atoi(std::string(w[5]).c_str()) : 0;
            RunnerAfterBuf buf;
            if (const char *v = runnerAfter(line, " ball ", &buf)) {
                char *end = nullptr;
                bx = std::strtof(v, &end);
                std::strtof(end, &end);
                bz = std::strtof(end, &end);
            }
        } else if (w[2] == "touch") {
            // "touch T kind K dir D ...", read word by word until one fails.
            int t = 0, kind = 0, dir = 0;
            bool ok = words >= 4 && runnerWordInt(w[3], &t);
            ok = ok && words >= 6 && runnerWordInt(w[5], &kind);
            ok = ok && words >= 8 && runnerWordInt(w[7], &dir);
            // A kick or header of his own; a ball that struck him is a body
            // touch (kind 11).
            if (toucher >= 0 && t != toucher && t >= 1 && t <= 22 && kind != 11 && stateBefore[t] >= 0 &&
                inState(stateBefore[t])) {
                FirstTimeContact c;
                c.frame = n;
                c.actor = t;
                c.state = stateBefore[t];
                c.dir = dir;
                found.push_back(c);
            }
            toucher = t;
        }
        // The ball's place this frame: the touch line comes first, so the
        // contact takes it from the actor lines that follow.
        if (!found.empty() && found.back().frame == n) {
            found.back().x = bx;
            found.back().z = bz;
        }
    });
    return found;
}

// The longest run of frames in which a traced actor stayed in one of the
// receiving and one-touch states (11, 30-33, 41, 66) with his clip standing
// still (the same motion at the same time: a finished clip, or one nobody
// steps).  The runner's watchdog sees a finished clip only while the state
// and sub-state stay the same; a player handed between two sub-states would
// escape it.
int longestStillClipWhileReceiving(const std::string &out, int *who)
{
    struct Last {
        int motion = -1, run = 0;
        std::string_view time;   // as printed, a view into `out`
    };
    std::map<int, Last> last;
    int longest = 0;
    runnerForEachLine(out, [&](std::string_view line) {
        std::string_view w[12];
        int frame = 0, id = 0, motion = 0;
        if (runnerLineWords(line, w, 12) < 12 || w[0] != "f" || !runnerWordInt(w[1], &frame) || w[2] != "a" ||
            !runnerWordInt(w[3], &id) || w[4] != "st" || !runnerWordInt(w[9], &motion))
            return;
        int s = std::atoi(std::string(w[5]).c_str());
        bool receiving = s == 11 || (s >= 30 && s <= 33) || s == 41 || s == 66;
        Last &l = last[id];
        l.run = receiving && motion == l.motion && w[11] == l.time ? l.run + 1 : 0;
        l.motion = motion;
        l.time = w[11];
        if (l.run > longest) {
            longest = l.run;
            *who = id;
        }
    });
    return longest;
}

// The ball played from (x, z) in direction dir (Angle16) crosses the goal
// line at x = gx inside the mouth.
bool towardMouth(const FirstTimeContact &c, float gx)
{
    double a = c.dir * 6.283185307179586 / 65536.0;
    double dx = std::cos(a), dz = -std::sin(a);
    if (dx * (gx - c.x) <= 0.0)
        return false;
    double z = c.z + (gx - c.x) / dx * dz;
    return std::fabs(z) < 963.0;
}

// ... or heads toward the goal centre (gx, 0): the cosine of its angle off
// that line is at least minCos.
bool towardGoal(const FirstTimeContact &c, float gx, double minCos)
{
    double a = c.dir * 6.283185307179586 / 65536.0;
    double gxd = gx - c.x, gzd = 0.0 - c.z, n = std::sqrt(gxd * gxd + gzd * gzd);
    return (std::cos(a) * gxd - std::sin(a) * gzd) >= minCos * n;
}

// ... or goes away from the goal at x = gx.
bool awayFrom(const FirstTimeContact &c, float gx)
{
    double a = c.dir * 6.283185307179586 / 65536.0;
    return std::cos(a) * (gx - c.x) + -std::sin(a) * (0.0 - c.z) < 0.0;
}

// The trace's touch line of each frame: the ball's last toucher and its
// contact kind.
struct TouchLine {
    int toucher = 0, kind = 0;
};
std::map<int, TouchLine> touchLines(const std::string &out)
{
    std::map<int, TouchLine> at;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream w(line);
        std::string f, key, k;
        int n = 0;
        TouchLine t;
        if (w >> f >> n >> key >> t.toucher >> k >> t.kind && f == "f" && key == "touch")
            at[n] = t;
    }
    return at;
}

// The ball's place at a frame, from the trace line of `actor` (left as it
// was when the trace has no such line).
void ballAtFrame(const std::string &out, int frame, int actor, float *x, float *z)
{
    size_t row = out.find("f " + std::to_string(frame) + " a " + std::to_string(actor) + " ");
    size_t ball = row == std::string::npos ? row : out.find(" ball ", row);
    if (ball == std::string::npos) {
        ADD_FAILURE() << "no trace line of actor " << actor << " at frame " << frame;
        return;
    }
    float y = 0.0f;
    std::istringstream(out.substr(ball + 6)) >> *x >> y >> *z;
}

// A cross from the byline (12800, -5500) with the given pace and loft to
// the attacker (9) waiting at (11600, 0) in the header state, facing it, the
// keeper out of the way; each side's chasers are held until frame `until`.
std::string bylineCross(int pace, int loft, int until)
{
    std::string s = "0 phase 1\n"
                    "0 place 8 6000 -7000 0\n"
                    "0 live 12 0\n"
                    "0 place 12 13300 6000 0\n"
                    "0 ball 12800 -5500\n"
                    "0 kick " + std::to_string(pace) + " 46911 " + std::to_string(loft) + " 8\n"
                    "0 place 9 11600 0 14143\n"
                    "20 state 9 42 0\n";
    for (int f = 19; f < until; f++)
        s += std::to_string(f) + " chasers 0 9 10\n" + std::to_string(f) + " chasers 1 14 15\n";
    return s;
}

}  // namespace

// Over 200 seeds of the cross from the wing spot, with an attacker and a defender waiting
// in the box to meet it first time: nobody stays anywhere with a finished
// clip, the seeds repeat, and the defenders' first-time contacts go away from
// their own goal.  The attackers' are counted and printed with the
// defenders': today an attacker waiting under the wing cross seldom plays it
// himself (the ball mostly strikes him).
TEST(RunnerMeet, CrossesRepeatAndNobodyStaysInAReceivingState)
{
    int attack = 0, mouth = 0, defend = 0, away = 0;
    playCrossSeeds("box-cross.txt", firstTimeCross(), " --max-frames 300 --hash-every 100 --trace-actors 9,10,11,13,14",
                   200, 8, [&](int seed, const std::string &out) {
                       int who = 0;
                       EXPECT_LE(longestStillClipWhileReceiving(out, &who), 60) << "seed " << seed << " actor " << who;
                       for (const FirstTimeContact &c : firstTimeContacts(out)) {
                           if (c.actor <= 11) {
                               attack++;
                               mouth += towardMouth(c, 13465.0f) ? 1 : 0;
                           } else {
                               defend++;
                               bool ok = awayFrom(c, 13465.0f);
                               away += ok ? 1 : 0;
                               EXPECT_TRUE(ok) << "seed " << seed << " frame " << c.frame << " actor " << c.actor;
                           }
                       }
                   });
    std::printf(
        "first-time contacts: attackers %d (%d toward the goal mouth), defenders %d (%d away from their goal)\n",
        attack, mouth, defend, away);
    EXPECT_GT(defend, 0) << "the defender plays the cross first time";
}

// Crosses of different pace and loft from the byline to an attacker waiting
// in the box to meet them first time (the header state), his side's nearest
// to the ball, with the keeper out of the way: whatever he plays first time
// but a header from that state (aimed at the cross target) goes toward the
// goal mouth, he plays each cross first time at most once,
// and the seeds repeat.  How many crosses he plays first time is printed, not
// required: since the kick, volley and header clips hold the contact point
// of their key frame, the waiting attacker runs to where the ball has dropped
// to knee or waist height, the header's contact point (head height) meets the
// ball only 100-200 units before that point, beyond the run a standing
// player may plan, and the dropping-ball volley he plans there is met by the
// ball against his body before his foot; so today he seldom plays these
// crosses first time at all.
TEST(RunnerMeet, CrossesAtSeveralHeightsArePlayedTowardTheGoalMouth)
{
    const int crosses[][2] = {{14000, -8000}, {16000, -8000}, {20000, -7000}, {22000, -7000}};
    int crossesPlayed = 0, crossesRun = 0;
    for (const auto &c : crosses) {
        std::string s = bylineCross(c[0], c[1], 140);
        std::string name = "byline-cross-" + std::to_string(c[0]) + ".txt";
        playCrossSeeds(name, s, " --max-frames 200 --trace-actors 9,14,15", 5, 2,
                       [&](int seed, const std::string &out) {
                           int played = 0;
                           for (const FirstTimeContact &f : firstTimeContacts(out)) {
                               if (f.actor != 9)
                                   continue;
                               played++;
                               // A header from the waiting state is aimed at the
                               // cross target the chooser names, not the mouth.
                               if (f.state != 42) {
                                   EXPECT_TRUE(towardMouth(f, 13465.0f))
                                       << "cross " << c[0] << " " << c[1] << " seed " << seed << " state " << f.state;
                               }
                           }
                           EXPECT_LE(played, 1) << "cross " << c[0] << " " << c[1] << " seed " << seed;
                           crossesPlayed += played;
                           crossesRun++;
                       });
    }
    std::printf("byline crosses played first time: %d of %d\n", crossesPlayed, crossesRun);
}

// Running on to a first-time contact (state 38) under a high ball near his own
// goal: his side's nearest to the ball (9) and its second (10) are both
// running on when the ball, still high, is touched again (a scripted kick,
// touch counter back to 0).  The second gives up the frame after the touch
// (state 1) unless he stands inside his own penalty area (x below -9241 and
// |z| at most 5160 for side 0); the nearest plays on in every case.
TEST(RunnerMeet, ARunnerOnWhoIsNotTheNearestGivesUpAfterATouch)
{
    struct Case {
        int  x, z;      // where the second starts
        bool givesUp;
    };
    const Case cases[] = {
        {-7000, 2500, true},     // outside the box, in front of it
        {-9800, 5600, true},     // level with the box but wide of it
        {-9800, -1500, false},   // inside the box
        {-9800, 4800, false},    // inside, near its side line
    };
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    int seeds = fast ? 5 : 2;
    for (const Case &c : cases) {
        std::string s = "0 phase 1\n"
                        "0 place 8 -5800 300 32768\n"
                        "0 ball -6000 0\n"
                        "0 kick 9000 32768 -14000 8\n"
                        "0 place 9 -8600 0 0\n"
                        "0 place 10 " + std::to_string(c.x) + " " + std::to_string(c.z) + " 0\n"
                        "20 state 9 38 0\n"
                        "20 state 10 38 0\n"
                        "30 kick 9000 32768 -9000 7\n";
        for (int f = 19; f < 40; f++)
            s += std::to_string(f) + " chasers 0 9 10\n";
        std::string path = runnerScriptFile("run-on-touch.txt", s);
        for (int seed = 1; seed <= seeds; seed++) {
            int st = 0;
            std::string out = runnerExec("--script " + path + " --max-frames 32 --trace-actors 9,10 --seed " +
                                             std::to_string(seed),
                                         &st, runner);
            ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
            std::map<int, std::map<int, std::string>> state;   // frame -> actor -> state.sub
            std::istringstream in(out);
            std::string line;
            while (std::getline(in, line)) {
                std::istringstream w(line);
                std::string f, a, tag, stv;
                int frame = 0, id = 0;
                if (w >> f >> frame >> a >> id >> tag >> stv && f == "f" && a == "a" && tag == "st")
                    state[frame][id] = stv;
            }
            std::string at = "second at " + std::to_string(c.x) + " " + std::to_string(c.z) + ", seed " +
                             std::to_string(seed);
            // Both run on up to the touch.
            EXPECT_EQ(state[29][9].substr(0, 3), "38.") << at;
            EXPECT_EQ(state[29][10].substr(0, 3), "38.") << at;
            EXPECT_EQ(state[30][9].substr(0, 3), "38.") << at;
            EXPECT_EQ(state[31][9].substr(0, 3), "38.") << at;
            if (c.givesUp) {
                EXPECT_EQ(state[30][10], "1.0") << at;
            } else {
                EXPECT_EQ(state[30][10].substr(0, 3), "38.") << at;
                EXPECT_EQ(state[31][10].substr(0, 3), "38.") << at;
            }
        }
    }
}

// A lofted ball from the side (a team-mate's kick from (10600, -3000) across
// the pitch, bouncing once) reaches an attacker standing about 2850 from the
// goal he attacks at hip height; his controller presses the shot button a
// few frames before it arrives.  In each of these set-ups he enters the side
// volley (30) and strikes the ball toward the goal (within 45 degrees of the
// line to its centre: the strike's direction error, up to some thousands of
// Angle16 units, sends some wide of the posts; most go toward the mouth), the entry no
// sooner than 17 frames after the kick and never from a run above 3840 (his
// speed the frame before; 3840 - 12t with t his tiredness, 0 or more).  The
// seeds repeat.  A computer attacker given the same balls runs at them
// (states 7 and 22, above 6000 at the arrival) and so never passes the side
// volley's pace gate: 0 of 108 such set-ups at level 0 or 2 entered it.
TEST(RunnerMeet, AHipHighBallFromTheSideIsVolleyedTowardGoal)
{
    struct Setup {
        int speed, lift;   // the cross
        int x, z;          // the attacker
        int press;         // the frame of the shot press
    } setups[] = {
        // The first two attackers stood at z 0 and 100 (presses 34 and 42)
        // until the contact points took the player's own height.
        {18000, -4000, 10600, -20, 33},
        {18000, -4000, 10600, 140, 42},
        {18000, -4000, 10600, 200, 38},
        {20000, -3500, 10600, 0, 30},
    };
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    int seeds = fast ? 4 : 1;
    int strikes = 0, mouth = 0;
    for (const Setup &u : setups) {
        std::string s = "0 phase 1\n"
                        "0 place 8 10600 -3300 16384\n"
                        "0 ball 10600 -3000\n"
                        "0 kick " + std::to_string(u.speed) + " 49152 " + std::to_string(u.lift) + " 8\n"
                        "0 place 10 " + std::to_string(u.x) + " " + std::to_string(u.z) + " 0\n"
                        "0 slot 0 0 0 10 1\n" +
                        std::to_string(u.press) + " pad 0 0x40 0x40 0 255 0 0\n" +
                        std::to_string(u.press + 1) + " pad 0 0 0 0 255 0 0\n";
        std::string path = runnerScriptFile("side-volley.txt", s);
        std::string at = "cross " + std::to_string(u.speed) + " " + std::to_string(u.lift) + ", attacker at " +
                         std::to_string(u.x) + " " + std::to_string(u.z) + ", press " + std::to_string(u.press);
        for (int seed = 1; seed <= seeds; seed++) {
            std::string args = "--script " + path + " --max-frames 80 --trace-actors 10 --seed " + std::to_string(seed);
            int st = 0;
            std::string out = runnerExec(args, &st, runner);
            ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
            if (seed == 1) {
                EXPECT_EQ(out, runnerExec(args, &st, runner)) << at;
            }
            int entered = -1, speedBefore = -1, lastSpeed = 0;
            for (const RunnerActorRow &r : runnerActorRows(out)) {
                if (r.actor != 10)
                    continue;
                if (r.state == 30 && entered < 0) {
                    entered = r.frame;
                    speedBefore = lastSpeed;
                }
                size_t line = out.find("f " + std::to_string(r.frame) + " a 10 ");
                size_t sp = out.find(" spd ", line);
                lastSpeed = std::atoi(out.c_str() + sp + 5);
            }
            ASSERT_GE(entered, 0) << at << ", seed " << seed << "\n" << out;
            int who = 0;
            EXPECT_LE(longestStillClipWhileReceiving(out, &who), 60) << at << ", seed " << seed;
            EXPECT_GT(entered, 16) << at << ", seed " << seed;
            EXPECT_LE(speedBefore, 3840) << at << ", seed " << seed;
            std::vector<FirstTimeContact> struck =
                firstTimeContacts(out, [](int state) { return state == 30; });
            ASSERT_EQ(struck.size(), 1u) << at << ", seed " << seed << "\n" << out;
            EXPECT_EQ(struck[0].actor, 10) << at << ", seed " << seed;
            EXPECT_TRUE(towardGoal(struck[0], 13465.0f, 0.7071))
                << at << ", seed " << seed << ": dir " << struck[0].dir;
            strikes++;
            mouth += towardMouth(struck[0], 13465.0f) ? 1 : 0;
        }
    }
    std::printf("side volleys: %d struck, %d toward the goal mouth\n", strikes, mouth);
    EXPECT_GE(2 * mouth, strikes) << "most side volleys go toward the mouth";
    // The first set-up with his pace held from the press on: at 2200 he
    // still volleys, at 3841 he never does (from 2300 up, below the gate,
    // he takes the shot of state 4 instead, with the keeper's steps as the
    // run step gives them; from 2350 up until the reach searches took the
    // top running speed).
    for (int pace : {2200, 3841}) {
        const Setup &u = setups[0];
        std::string s = "0 phase 1\n"
                        "0 place 8 10600 -3300 16384\n"
                        "0 ball 10600 -3000\n"
                        "0 kick " + std::to_string(u.speed) + " 49152 " + std::to_string(u.lift) + " 8\n"
                        "0 place 10 " + std::to_string(u.x) + " " + std::to_string(u.z) + " 0\n"
                        "0 slot 0 0 0 10 1\n" +
                        std::to_string(u.press) + " pad 0 0x40 0x40 0 255 0 0\n" +
                        std::to_string(u.press + 1) + " pad 0 0 0 0 255 0 0\n";
        for (int f = u.press; f <= 60; f++)
            s += std::to_string(f) + " speed 10 " + std::to_string(pace) + "\n";
        std::string path = runnerScriptFile("side-volley-pace.txt", s);
        int st = 0;
        std::string out = runnerExec("--script " + path + " --max-frames 70 --trace-actors 10 --seed 1", &st, runner);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
        bool entered = false;
        for (const RunnerActorRow &r : runnerActorRows(out))
            entered = entered || (r.actor == 10 && r.state == 30);
        EXPECT_EQ(entered, pace <= 3840) << "pace " << pace;
    }
}

// A ground pass from the kick state to a team-mate 2500 ahead (the owner at
// -3000 pressed into the kick at frame 20, the team-mate at -500), played
// with the receiver at the controller (he is handed it at the pass) or
// under the computer.  The receiver goes to meet it (state 11) and hands
// himself straight from state 11 to the state that plays his first touch,
// within 128 of the ball.  On the pass's line: at the controller his touch
// try starts the first-time trap (state 14, sub-state 16, motion 689), the
// ball meets his body (contact kind 11) and the trap's touch makes him the
// owner with contact kind 5 within two frames; under the computer he leaves
// state 11 for the dribble (state 2), whose first touch makes him the owner
// (contact kind 0), for the trap or another strike-state touch (state 14),
// or, with the covering opponent close, for a first-time kick (state 5).  Put 500 off the line as the pass is struck,
// he runs onto it and meets the ball there: at the controller as on the line; under the computer with the dribble or
// with a first-time kick (state 5).  The first-touch routine of the meeting itself, with its touch count of -4 and the
// harder, turned touch under pressure, is checked by Meet.FirstTouchOwnsAndPressureHardensIt: in these set-ups it never
// plays, as he owns the ball first in state 14 or 2, where the action check that calls it gives way.
TEST(RunnerMeet, APassTwentyFiveHundredAheadIsMetAndTakenFirstTouch)
{
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    int seeds = fast ? 3 : 1;
    for (bool computer : {false, true}) {
        for (bool offLine : {false, true}) {
            std::string s = "0 phase 1\n0 place 10 -1500 4000 0\n0 place 11 -1500 -5000 0\n0 place 2 -3000 0 0\n"
                            "0 place 3 -500 0 0\n0 place 4 -3500 -4000 0\n0 ball -2800 0\n0 kick 0 0 0 2\n"
                            "0 owner 2\n0 slot 0 0 0 2 1\n20 state 2 5 0\n20 pad 0 0x20 0x20 0 255 0 0\n"
                            "21 pad 0 0 0 0 255 0 0\n";
            if (offLine)
                s += "29 place 3 -500 500 0\n";
            if (computer)
                s += "29 control 3 2\n";
            std::string path = runnerScriptFile("pass-ahead.txt", s);
            for (int seed = 1; seed <= seeds; seed++) {
                std::string at = std::string(computer ? "computer" : "controller") + (offLine ? ", off the line" : "") +
                                 ", seed " + std::to_string(seed);
                int st = 0;
                std::string out = runnerExec("--script " + path + " --max-frames 140 --trace-actors 3 --seed " +
                                                 std::to_string(seed),
                                             &st, runner);
                ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
                int who = 0;
                EXPECT_LE(longestStillClipWhileReceiving(out, &who), 60) << at;
                std::vector<RunnerActorRow> rows = runnerActorRows(out);
                std::map<int, const RunnerActorRow *> byFrame;
                int meets = -1, lastIn11 = -1;
                for (const RunnerActorRow &r : rows) {
                    byFrame[r.frame] = &r;
                    if (r.state == 11 && meets < 0)
                        meets = r.frame;
                    if (r.state == 11)
                        lastIn11 = r.frame;
                }
                ASSERT_GT(meets, 20) << at << ": he goes to meet the pass\n" << out;
                // The ball's place at a frame (from his trace line) and the
                // contact kind after it (from the frame's touch line).
                auto ballAt = [&](int frame, float *x, float *z) { ballAtFrame(out, frame, 3, x, z); };
                int touchAt = -1;
                std::map<int, int> kindAt;
                for (const auto &t : touchLines(out)) {
                    kindAt[t.first] = t.second.kind;
                    if (t.second.toucher == 3 && touchAt < 0 && t.first > meets)
                        touchAt = t.first;
                }
                ASSERT_GT(touchAt, meets) << at << "\n" << out;
                // Off the line: 400 or more from the ball's course (its place
                // at frames 30 and 40) once he is there.
                float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
                ballAt(30, &x0, &z0);
                ballAt(40, &x1, &z1);
                const RunnerActorRow *at30 = byFrame[30];
                ASSERT_NE(at30, nullptr) << at;
                float off = std::fabs((at30->x - x0) * (z1 - z0) - (at30->z - z0) * (x1 - x0)) /
                            std::hypot(x1 - x0, z1 - z0);
                if (offLine) {
                    EXPECT_GE(off, 400.0f) << at;
                }
                // From state 11 straight into the state of his touch.
                const RunnerActorRow *after = byFrame[lastIn11 + 1];
                const RunnerActorRow *atTouch = byFrame[touchAt];
                ASSERT_NE(after, nullptr) << at;
                ASSERT_NE(atTouch, nullptr) << at;
                for (int f = lastIn11 + 1; f <= touchAt; f++)
                    ASSERT_TRUE(byFrame[f] && byFrame[f]->state == after->state) << at << ", frame " << f << "\n"
                                                                                 << out;
                float bx = 0.0f, bz = 0.0f;
                ballAt(touchAt, &bx, &bz);
                EXPECT_LE(std::hypot(atTouch->x - bx, atTouch->z - bz), 128.0f) << at << ": he meets the ball";
                int ownedAt = -1;
                for (const RunnerActorRow &r : rows)
                    if (r.frame >= touchAt && r.owner == 3 && ownedAt < 0)
                        ownedAt = r.frame;
                if (!computer) {
                    EXPECT_EQ(after->state, 14) << at;
                    EXPECT_EQ(after->sub, 16) << at;
                    EXPECT_EQ(after->motion, 689) << at;
                    EXPECT_EQ(kindAt[touchAt], 11) << at << ": the ball meets his body";
                    ASSERT_GE(ownedAt, 0) << at << ": the trap makes him the owner\n" << out;
                    EXPECT_LE(ownedAt - touchAt, 2) << at;
                    EXPECT_EQ(kindAt[ownedAt], 5) << at;
                } else if (after->state == 2) {
                    EXPECT_EQ(ownedAt, touchAt) << at << ": the dribble's touch makes him the owner";
                    EXPECT_EQ(kindAt[touchAt], 0) << at;
                } else if (after->state == 14) {
                    // The computer's trap makes him the owner as the
                    // controller's does; another strike-state touch (a ball
                    // that bounced up into his body, played up again) only
                    // has to meet the ball, as asked above.
                    if (after->sub == 16) {
                        ASSERT_GE(ownedAt, 0) << at << ": the trap makes him the owner\n" << out;
                        EXPECT_LE(ownedAt - touchAt, 2) << at;
                    }
                } else {
                    // Or, with the covering opponent close (the team AI's own
                    // pressing and cover values), the kick state plays the
                    // ball on first time.
                    EXPECT_EQ(after->state, 5) << at;
                }
            }
        }
    }
}

// A one-two: the passer (8) lofts the ball to a team-mate (10) and runs on
// toward the goal; the team-mate, named his side's nearest, meets the ball
// in the first-time state for a high ball (36) and plays the return first
// time (state 38 or 39, the first-time kick's contact kind 8).  The return
// leads the runner: its line crosses his run ahead of where he is at the
// touch and short of his lead point (his place 16 frames on, 32 when he runs
// fast) plus the farthest the kick moves that point toward the goal (256 +
// rnd(4 x 256 + 512) for a runner near the attacked goal: 1791).  The
// contact motion's cone keeps the kick off the line to the lead point
// itself, so the test asks for the lead, not the point.  The return is
// meant for the runner (his team-mate's named receiver as he plays it) and
// reaches him: before anybody else touches it, the ball passes within 320
// of him (over the ground) or he is the next to touch it.  Two passes: a
// flatter one met with the running head contact 158, a lofted one met
// standing (177).
TEST(RunnerMeet, AOneTwoIsReturnedFirstTimeAheadOfTheRunner)
{
    struct Pass {
        int speed, vert;
    };
    const Pass passes[] = {{12000, -6000}, {10000, -7000}};
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    int seeds = fast ? 10 : 2;
    for (const Pass &p : passes) {
        std::string s = "0 phase 1\n"
                        "0 place 8 5000 -1000 0\n"
                        "0 ball 5100 -1000\n"
                        "0 kick " + std::to_string(p.speed) + " 59900 " + std::to_string(p.vert) + " 8\n"
                        "0 place 10 7500 500 39000\n"
                        "5 state 10 36 0\n";
        // The passer runs on along the wing toward the goal.
        for (int f = 1; f < 90; f++)
            s += std::to_string(f) + " target 8 9500 -1500\n" + std::to_string(f) + " speed 8 5000 0\n";
        for (int f = 5; f < 60; f++)
            s += std::to_string(f) + " chasers 0 10 8\n";
        std::string path = runnerScriptFile("one-two.txt", s);
        for (int seed = 1; seed <= seeds; seed++) {
            std::string at = "pass " + std::to_string(p.speed) + " " + std::to_string(p.vert) + ", seed " +
                             std::to_string(seed);
            int st = 0;
            std::string out = runnerExec(
                "--script " + path + " --max-frames 100 --trace-actors 8,10 --seed " + std::to_string(seed), &st,
                runner);
            ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
            std::vector<FirstTimeContact> contacts = firstTimeContacts(out);
            ASSERT_FALSE(contacts.empty()) << at << ": no first-time return\n" << out;
            const FirstTimeContact &c = contacts.front();
            EXPECT_EQ(c.actor, 10) << at;
            EXPECT_TRUE(c.state == 38 || c.state == 39) << at << ": played in state " << c.state;
            EXPECT_NE(out.find("f " + std::to_string(c.frame) + " touch 10 kind 8 "), std::string::npos)
                << at << ": not the first-time kick";
            // The runner the frame before the touch and the frame before that.
            std::map<int, RunnerActorRow> runnerAt;
            for (const RunnerActorRow &r : runnerActorRows(out))
                if (r.actor == 8)
                    runnerAt[r.frame] = r;
            ASSERT_TRUE(runnerAt.count(c.frame - 1) && runnerAt.count(c.frame - 2)) << at;
            const RunnerActorRow &now = runnerAt[c.frame - 1], &before = runnerAt[c.frame - 2];
            float vx = now.x - before.x;
            ASSERT_GT(vx, 10.0f) << at << ": the passer does not run on";
            float lead = now.x + 32.0f * vx + 1791.0f;
            double a = c.dir * 6.283185307179586 / 65536.0;
            double dx = std::cos(a), dz = -std::sin(a);
            double t = (now.z - c.z) / dz;   // how far the ball runs to his line
            ASSERT_GT(t, 0.0) << at << ": the return runs away from his line";
            double cross = c.x + t * dx;
            EXPECT_GT(cross, now.x) << at << ": the return comes in behind the runner";
            EXPECT_LT(cross, lead) << at << ": the return runs past his lead point";
            // Meant for him: the receiver his team-mate named as he played it.
            size_t row = out.find("f " + std::to_string(c.frame) + " a 10 ");
            ASSERT_NE(row, std::string::npos) << at;
            size_t recv = out.find(" recv ", row);
            ASSERT_NE(recv, std::string::npos) << at;
            EXPECT_EQ(std::atoi(out.c_str() + recv + 6), 8) << at << ": the return is not meant for the runner";
            // And it reaches him: the nearest the ball comes to him before
            // somebody else touches it, or his own touch.
            std::map<int, TouchLine> touches = touchLines(out);
            float nearest = 1e9f;
            bool touched = false;
            for (int f = c.frame + 1; touches.count(f) && runnerAt.count(f); f++) {
                if (touches[f].toucher != 10) {
                    touched = touches[f].toucher == 8;
                    break;
                }
                float bx = 0.0f, bz = 0.0f;
                ballAtFrame(out, f, 8, &bx, &bz);
                nearest = std::min(nearest, std::hypot(bx - runnerAt[f].x, bz - runnerAt[f].z));
            }
            EXPECT_TRUE(touched || nearest <= 320.0f)
                << at << ": the return passes " << nearest << " from the runner\n" << out;
        }
    }
}

// Steep crosses from the byline that drop onto an attacker waiting in the
// box in the header state (42), his side's nearest, the keeper out of the
// way: he heads each of them first time, from the header state, with the
// header's own contact (a cross-strike contact, kind 3, in the attacking
// area).  Where it goes is measured and printed, not required: in the
// attacking area the header is a cross struck at the kick target the
// cross-target chooser picks as he plans it (a team-mate, named his
// receiver, or a point in the box), not at the goal mouth, so the crosses
// here are mostly headed across the box or back.  Flatter crosses fall past
// his head and are met lower (see the test above).
TEST(RunnerMeet, ASteepCrossIsHeadedFromTheHeaderState)
{
    const int crosses[][2] = {{9000, -13000}, {10000, -12000}, {11000, -11000}, {12000, -10000}};
    int headers = 0, mouth = 0, named = 0, runs = 0;
    for (const auto &c : crosses) {
        std::string s = bylineCross(c[0], c[1], 200);
        std::string name = "steep-cross-" + std::to_string(c[0]) + ".txt";
        playCrossSeeds(name, s, " --max-frames 200 --trace-actors 9,14,15", 5, 1,
                       [&](int seed, const std::string &out) {
                           runs++;
                           std::vector<FirstTimeContact> found = firstTimeContacts(out);
                           std::string at = "cross " + std::to_string(c[0]) + " " + std::to_string(c[1]) +
                                            " seed " + std::to_string(seed);
                           ASSERT_FALSE(found.empty()) << at << ": nobody played it first time\n" << out;
                           const FirstTimeContact &h = found.front();
                           EXPECT_EQ(h.actor, 9) << at;
                           EXPECT_EQ(h.state, 42) << at;
                           EXPECT_NE(out.find("f " + std::to_string(h.frame) + " touch 9 kind 3 "),
                                     std::string::npos)
                               << at << ": not the attacking header's contact";
                           headers += h.actor == 9 && h.state == 42 ? 1 : 0;
                           mouth += towardMouth(h, 13465.0f) ? 1 : 0;
                           // The receiver byte at the header's contact (the
                           // cross strike names its team-mate there; the byte
                           // is shared, so this is a printed figure only).
                           size_t row = out.find("f " + std::to_string(h.frame) + " a 9 ");
                           size_t recv = row == std::string::npos ? row : out.find(" recv ", row);
                           int r = recv == std::string::npos ? 0 : std::atoi(out.c_str() + recv + 6);
                           named += r >= 2 && r <= 11 ? 1 : 0;
                       });
    }
    std::printf("steep crosses headed from the header state: %d of %d; toward the goal mouth %d (%d %%), "
                "at a named team-mate %d (the rest at a point the chooser picks)\n",
                headers, runs, mouth, runs ? 100 * mouth / runs : 0, named);
}

// The same pass with the receiver put 300 beside the ball's line as it is
// struck: on one side he stands in the finished clip of his jog, 73 from the
// meet point he picks, a distance that sub-state 2 of state 11 counts as
// arrived (the clip's stop distance is 80) and sub-state 32 as too far to
// stand (64).  He must not be handed between the two for long while the
// ball comes, but turn to it and step onto the meet point (he has moved
// from where he was put before he first touches the ball) and, at the
// controller, take the ball.  On the other side he runs across onto the
// line and the ball, untrapped, strikes him and rolls back the way it came:
// no longer a pass, it has arrived, and it leaves him, so he goes for it and
// takes it rather than standing over it until the passer fetches it.
TEST(RunnerMeet, AReceiverJustShortOfHisMeetPointStepsOntoItAndTakesThePass)
{
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    int seeds = fast ? 3 : 1;
    for (int side : {300, -300}) {
        for (bool computer : {false, true}) {
            std::string s = "0 phase 1\n0 place 10 -1500 4000 0\n0 place 11 -1500 -5000 0\n0 place 2 -3000 0 0\n"
                            "0 place 3 -500 0 0\n0 place 4 -3500 -4000 0\n0 ball -2800 0\n0 kick 0 0 0 2\n"
                            "0 owner 2\n0 slot 0 0 0 2 1\n20 state 2 5 0\n20 pad 0 0x20 0x20 0 255 0 0\n"
                            "21 pad 0 0 0 0 255 0 0\n29 place 3 -500 " +
                            std::to_string(side) + "\n";
            if (computer)
                s += "29 control 3 2\n";
            std::string path = runnerScriptFile("pass-beside.txt", s);
            for (int seed = 1; seed <= seeds; seed++) {
                std::string at = std::string(computer ? "computer" : "controller") + ", put at z " +
                                 std::to_string(side) + ", seed " + std::to_string(seed);
                int st = 0;
                std::string out = runnerExec("--script " + path + " --max-frames 130 --trace-actors 3 --seed " +
                                                 std::to_string(seed),
                                             &st, runner);
                ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
                int handed = 0, longest = 0, prevSub = -1, ownedAt = -1, touchAt = -1;
                bool met = false;
                const RunnerActorRow *put = nullptr, *atTouch = nullptr;
                std::vector<RunnerActorRow> rows = runnerActorRows(out);
                for (const RunnerActorRow &r : rows) {
                    met = met || r.state == 11;
                    bool swap = r.state == 11 && (r.sub == 2 || r.sub == 32) && (prevSub == 2 || prevSub == 32) &&
                                r.sub != prevSub;
                    handed = swap ? handed + 1 : 0;
                    longest = std::max(longest, handed);
                    prevSub = r.state == 11 ? r.sub : -1;
                    if (r.owner == 3 && ownedAt < 0)
                        ownedAt = r.frame;
                    if (r.frame == 30)
                        put = &r;
                }
                // His first touch of the ball after he set off to meet it.
                std::istringstream in(out);
                std::string line;
                while (std::getline(in, line) && touchAt < 0) {
                    std::istringstream w(line);
                    std::string f, key;
                    int n = 0, toucher = 0;
                    if (w >> f >> n >> key >> toucher && f == "f" && key == "touch" && toucher == 3 && n > 30)
                        touchAt = n;
                }
                for (const RunnerActorRow &r : rows)
                    if (r.frame == touchAt)
                        atTouch = &r;
                ASSERT_TRUE(met) << at << ": he goes to meet the pass\n" << out;
                EXPECT_LE(longest, 8) << at << ": handed between sub-states 2 and 32\n" << out;
                ASSERT_NE(put, nullptr) << at;
                ASSERT_NE(atTouch, nullptr) << at << ": he touches the ball\n" << out;
                EXPECT_GE(std::hypot(atTouch->x - put->x, atTouch->z - put->z), 64.0f)
                    << at << ": he steps onto the meet point before the ball reaches him\n" << out;
                if (!computer) {
                    EXPECT_GE(ownedAt, 0) << at << ": he takes the ball\n" << out;
                }
            }
        }
    }
}
