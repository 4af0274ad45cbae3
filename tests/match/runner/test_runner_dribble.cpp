// Running, dribbling and dashing as the runner plays them: a human owner
// dribbles toward goal under the stick, lets go of it, dashes with the ball,
// a dash without the ball ends only once its hold has run out, each
// special move plays out from a standing start, and each trick the second
// stick asks for on the run ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "prg/match/ball/points.h"
#include "tests/match/actor_fixture.h"
#include "tests/match/runner_exec.h"

namespace {

// A (2) runs at the ball ahead of him with the stick toward the goal he
// attacks; the dribble's run touch (motion 67, contact at frame 8) plays it on.
// The opponents who start in the half he runs into stand deep in their own
// half, beyond a chaser's reach in the run's three seconds: these scenarios
// measure the dribble alone. From the kick-off places the nearest of them
// runs at the ball as the side's chaser, and the pressing and covering
// states would have him challenge for it.
const char *s_mainRoad =
    "0 phase 1\n"
    "0 place 17 9000 5600\n"
    "0 place 18 9000 1900\n"
    "0 place 19 9000 -1900\n"
    "0 place 20 9000 -5600\n"
    "0 place 21 9500 900\n"
    "0 place 22 9500 -1400\n"
    "0 place 2 -3000 0 0\n"
    "0 ball -2850 0\n"
    "0 owner 2\n"
    "0 slot 0 0 0 2 1\n"
    "0 speed 2 4000 0\n"
    "0 motion 2 67 8\n"
    "0 state 2 2 8 255\n"
    "0 pad 0 0x2 0 0 255 0 0\n";

using Row = RunnerTraceRow;

// The traced rows of actor 2.
std::vector<Row> rowsOf(const std::string &out) { return runnerTraceRows(out, 2); }

std::string play(const std::string &name, const std::string &script, int frames, const std::string &more = "")
{
    std::string path = runnerScriptFile(name, script);
    int status = 0;
    std::string out = runnerExec("--script " + path + " --max-frames " + std::to_string(frames) +
                                     " --trace-actors 2 --hash-every 60" + more,
                                 &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return out;
}

// The sub-states each of the three states lists.
bool listed(int state, int sub)
{
    static const std::vector<int> run = {0, 1, 16, 18, 19, 20, 24, 32, 33, 48, 55, 56, 64, 72};
    static const std::vector<int> dribble = {0,  4,  8,  16, 24, 25, 36,  37,  40,  41,  44,  48,  49,  50,  52,
                                             57, 60, 64, 68, 69, 80, 81,  82,  88,  89,  96,  104, 112, 116, 128,
                                             136, 144, 152, 160, 176, 208, 210, 211, 212, 213, 216, 240};
    const std::vector<int> *l = state == 1 ? &run : state == 2 ? &dribble : nullptr;
    if (state == 3)
        return sub >= 0 && sub <= 3;
    if (!l)
        return true;
    for (int s : *l)
        if (s == sub)
            return true;
    return false;
}

TEST(RunnerDribble, TheOwnerDribblesTowardGoalKeepingTheBallAhead)
{
    std::string out = play("dribble.txt", s_mainRoad, 180);
    std::vector<Row> rows = rowsOf(out);
    ASSERT_EQ(rows.size(), 180u) << out;
    for (const Row &r : rows) {
        EXPECT_EQ(r.owner, 2) << "frame " << r.frame;
        EXPECT_GT(r.ballX, r.x) << "frame " << r.frame;
        EXPECT_LT(r.ballX - r.x, 400.0f) << "frame " << r.frame;
        EXPECT_TRUE(listed(r.state, r.sub)) << "frame " << r.frame << " " << r.state << "." << r.sub;
    }
    EXPECT_GT(rows.back().x - rows.front().x, 2000.0f) << "he advances";
    // The touch came at the run touch's contact frame, from state 2 he went on
    // running with the ball in state 1.
    EXPECT_EQ(rows[6].ballX, -2850.0f);
    EXPECT_GT(rows[8].ballX, -2850.0f);
    EXPECT_EQ(rows.back().state, 1);
    // The same run gives the same hash every time and at 50 Hz as well.
    EXPECT_EQ(out, play("dribble-again.txt", s_mainRoad, 180));
    std::string fifty = play("dribble-50.txt", s_mainRoad, 180, " --fps 50");
    EXPECT_EQ(fifty, play("dribble-50-again.txt", s_mainRoad, 180, " --fps 50"));
    EXPECT_NE(fifty.find("hash:"), std::string::npos);
}

TEST(RunnerDribble, ReleasingTheStickEndsTheDribbleIntoRunningWithTheBall)
{
    std::string script = std::string(s_mainRoad) + "20 pad 0 0 0 0 0 0 0\n";
    std::vector<Row> rows = rowsOf(play("release.txt", script, 300));
    ASSERT_EQ(rows.size(), 300u);
    bool ended = false;
    for (size_t i = 1; i < rows.size(); i++) {
        if (rows[i - 1].state == 2 && rows[i].state == 1) {
            EXPECT_TRUE(rows[i].sub == 16 || rows[i].sub == 18 || rows[i].sub == 19) << rows[i].sub;
            ended = true;
        }
        EXPECT_TRUE(listed(rows[i].state, rows[i].sub)) << "frame " << rows[i].frame;
    }
    EXPECT_TRUE(ended);
}

TEST(RunnerDribble, TheDashKnocksTheBallOnWithinTheTopSpeeds)
{
    std::string script = std::string(s_mainRoad) + "60 pad 0 0x2002 0x2000 0 255 0 0\n61 pad 0 0x2002 0 0 255 0 0\n";
    std::string out = play("dash.txt", script, 150);
    std::vector<Row> rows = rowsOf(out);
    ASSERT_EQ(rows.size(), 150u);
    bool dashed = false;
    for (const Row &r : rows) {
        if (r.state != 3)
            continue;
        dashed = true;
        EXPECT_EQ(r.owner, 2);
        EXPECT_GT(r.ballX, r.x);
    }
    EXPECT_TRUE(dashed) << out;
    // Top speed 8000 or so: no frame covers more than a sprint's distance.
    for (size_t i = 1; i < rows.size(); i++)
        EXPECT_LT(rows[i].ballX - rows[i - 1].ballX, 60.0f) << "frame " << rows[i].frame;
}

TEST(RunnerDribble, ADashWithoutTheBallEndsOnlyOnceItsHoldRunsOut)
{
    const char *script =
        "0 phase 1\n"
        "0 place 2 -3000 0 0\n"
        "0 ball 2000 3000\n"
        "0 slot 0 0 0 2 1\n"
        "0 state 2 3 0\n"
        "0 pad 0 0x2002 0x2000 0 255 0 0\n"
        "3 pad 0 0x2 0 0 255 0 0\n";
    std::vector<Row> rows = rowsOf(play("dash-release.txt", script, 40));
    ASSERT_EQ(rows.size(), 40u);
    int left = 0;
    for (const Row &r : rows)
        if (r.state != 3 && left == 0)
            left = r.frame;
    // Entered at frame 1 with a hold of 32 frames; released from frame 3.
    EXPECT_EQ(left, 33);
}

// The second-stick gestures of a human who dribbles toward goal (s_mainRoad)
// ask for their tricks: forward double flick (the drag, kind 0), backward
// double flick (the other drag, kind 2), a double flick to either side (the
// turn, kind 1), a rotation (the flick-up and carry, kind 3) and the flick-up
// of the stick (the flick kick, kind 4).  Each enters the trick state with
// its kind, plans in sub-state 0 and goes on only into its own motion's
// sub-state, whose clip plays on once it has started (never stands still),
// and the trick ends with him owning the ball or in one of its exits
// (standing, running or dashing, the strike, a stumble, the hurdle or the
// settle).  From a running start the drags never plan their clip: the ball
// runs 150-250 ahead of him and the plan takes it only some 20 units beyond
// the foot's contact point (TrickDrag.TheDragStartsOnlyOnABallAtTheFoot), so
// the dribble turn choice that sub-state 0 asks first takes over; the other
// kinds must reach their motion, and the flick-up's foot must meet the ball
// he runs up to: its flick kick (kind 8) is played at frame 19 of the clip.
TEST(RunnerDribble, EveryTrickFromARunningStartEndsOwningTheBallOrInAnExit)
{
    struct Gesture {
        const char *name;
        int frames[4][5];   // frame, second-stick bytes 12-15; frame 0 ends
        int kind;           // the trick kind asked
        int subs[2];        // the sub-states its motion may play in (0: none)
        bool plays;         // the motion must start
    };
    const Gesture gestures[] = {
        {"forward double flick",
         {{30, 0, 255, 0, 0}, {32, 0, 0, 0, 0}, {34, 0, 255, 0, 0}, {36, 0, 0, 0, 0}},
         0,
         {1, 0},
         false},
        {"backward double flick",
         {{30, 255, 0, 0, 0}, {32, 0, 0, 0, 0}, {34, 255, 0, 0, 0}, {36, 0, 0, 0, 0}},
         2,
         {1, 0},
         false},
        {"double flick to one side",
         {{30, 0, 0, 255, 0}, {32, 0, 0, 0, 0}, {34, 0, 0, 255, 0}, {36, 0, 0, 0, 0}},
         1,
         {2, 3},
         true},
        {"double flick to the other",
         {{30, 0, 0, 0, 255}, {32, 0, 0, 0, 0}, {34, 0, 0, 0, 255}, {36, 0, 0, 0, 0}},
         1,
         {2, 3},
         true},
        {"rotation",
         {{30, 0, 255, 0, 0}, {31, 0, 255, 255, 0}, {32, 0, 0, 255, 0}, {33, 255, 0, 255, 0}},
         3,
         {4, 0},
         true},
        {"flick-up", {{30, 0, 0, 0, 255}, {32, 0, 0, 255, 0}, {36, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, 4, {5, 0}, true},
    };
    const int kFrames = 480;
    for (const Gesture &g : gestures) {
        SCOPED_TRACE(g.name);
        std::ostringstream script;
        script << s_mainRoad;
        for (const auto &f : g.frames)
            if (f[0] != 0)
                script << f[0] << " pad 0 0x2 0 0 255 0 0 " << f[1] << " " << f[2] << " " << f[3] << " " << f[4]
                       << "\n";
        std::string out = play("trick.txt", script.str(), kFrames);
        std::vector<RunnerActorRow> rows = runnerActorRows(out);
        ASSERT_EQ(rows.size(), static_cast<size_t>(kFrames)) << out;
        // Each row's clip time, the text after " t " on its line.
        std::vector<std::string> times;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            size_t t = line.find(" t ");
            if (line.find(" a 2 st ") != std::string::npos && t != std::string::npos)
                times.push_back(line.substr(t + 3, line.find(' ', t + 3) - t - 3));
        }
        ASSERT_EQ(times.size(), rows.size());
        int entered = 0, left = 0, frozen = 0, played = 0;
        bool flicked = false;
        for (size_t i = 1; i < rows.size() && !left; i++) {
            const RunnerActorRow &r = rows[i];
            flicked = flicked || (r.state == 64 && r.sub == 5 && r.kick == 8);
            if (r.state == 64 && !entered) {
                entered = r.frame;
                EXPECT_EQ(r.kick, g.kind) << "the trick kind asked";
            }
            if (r.state == 64 && r.sub != 0) {
                EXPECT_TRUE(r.sub == g.subs[0] || r.sub == g.subs[1])
                    << "sub-state " << r.sub << " at frame " << r.frame;
                played = played ? played : r.frame;
            }
            if (entered && r.state != 64) {
                left = r.frame;
                bool exit = r.state == 0 || r.state == 1 || r.state == 3 || r.state == 14 || r.state == 16 ||
                            r.state == 18 || r.state == 24;
                EXPECT_TRUE(r.owner == 2 || exit) << "left for " << r.state << "." << r.sub << " at frame " << r.frame;
            }
            if (!frozen && r.state == 64 && r.sub >= 1 && rows[i - 1].state == 64 && rows[i - 1].sub == r.sub &&
                times[i] == times[i - 1])
                frozen = r.frame;
        }
        EXPECT_EQ(frozen, 0) << "the trick's clip stands still from frame " << frozen;
        EXPECT_GT(entered, 30) << out;
        EXPECT_LT(entered, 40) << out;
        EXPECT_NE(left, 0) << "still in the trick state after " << kFrames << " frames";
        if (g.plays) {
            EXPECT_NE(played, 0) << "the trick's motion never started";
        }
        if (g.kind == 4) {
            EXPECT_TRUE(flicked) << "the flick kick never met the ball";
        }
    }
}

// The human dribbler of s_mainRoad turns the stick a quarter turn to either
// side or half round while he runs with the ball.  The next time he plays
// the ball (within 40 frames: the turn choice waits until he reaches it) he
// starts a turning touch of the dribble turn choice: a cut, knock-on, drag,
// turn or run-on touch, never the straight run touch (67, 71, 72, 864).
// Over 100 seeds (a seed also shifts the frame of the turn across his
// stride; the sanitizer build alone plays 12) he still owns the ball two
// seconds later, nobody else having touched it, in most runs: measured 90,
// 100 and 100 of 100 per direction; the bar is seven runs in ten.
TEST(RunnerDribble, AStickTurnedAQuarterOrHalfTurnStartsATurningTouchAndHeKeepsTheBall)
{
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    // The touch motions the turn choice starts for a turn of 44/256 or more.
    // 88 is the drag-back at speed (sub-state 88): it needs a feint skill of
    // 60 or more once he runs at 5376 (less as he tires) or faster, which no generated player
    // had while the database left that skill at 0, so the half turns here
    // went on to the later turn of motion 64.  Now every half turn of these
    // seeds drags the ball back with 88 and he keeps it.
    static const std::vector<int> turning = {59, 60, 61, 63, 64, 66, 69, 73, 77, 78, 79, 80, 82, 83,
                                             84, 85, 87, 88, 627, 628, 631, 632, 633, 634, 637, 963};
    const uint32_t dirBits[3] = {1, 4, 8};   // a quarter turn either way, half round
    int played = 0, kept = 0;
    for (int seed = 1; seed <= (fast ? 100 : 12); seed++) {
        int turnAt = 45 + seed % 30;
        SCOPED_TRACE("seed " + std::to_string(seed) + ", stick " + std::to_string(dirBits[seed % 3]) + " at frame " +
                     std::to_string(turnAt));
        std::string script = std::string(s_mainRoad) + std::to_string(turnAt) + " pad 0 " +
                             std::to_string(dirBits[seed % 3]) + " 0 0 255 0 0\n";
        int status = 0;
        std::string out = runnerExec("--seed " + std::to_string(seed) + " --script " +
                                         runnerScriptFile("turn.txt", script) + " --max-frames " +
                                         std::to_string(turnAt + 120) + " --trace-actors 2",
                                     &status, runner);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
        std::vector<RunnerActorRow> rows = runnerActorRows(out);
        ASSERT_EQ(rows.size(), static_cast<size_t>(turnAt + 120));
        const RunnerActorRow *touch = nullptr;
        for (const RunnerActorRow &r : rows)
            if (!touch && r.frame >= turnAt && r.state == 2)
                touch = &r;
        ASSERT_NE(touch, nullptr) << "no touch after the turn";
        EXPECT_LE(touch->frame - turnAt, 40);
        EXPECT_NE(std::find(turning.begin(), turning.end(), touch->motion), turning.end())
            << "touch motion " << touch->motion << " in sub-state " << touch->sub;
        // Nobody else touched the ball after the turn.
        bool others = false;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream w(line);
            std::string f, kind;
            int frame = 0, id = 0;
            if (w >> f >> frame >> kind >> id && f == "f" && kind == "touch" && frame >= turnAt && id != 2 && id != 255)
                others = true;
        }
        played++;
        kept += rows.back().owner == 2 && !others;
    }
    EXPECT_GE(kept * 10, played * 7) << kept << " of " << played;
}

// Each special move from a standing start with the ball where the move's
// foot meets it at its contact frame, the stick toward goal: he ends owning
// the ball or has left the dribble into one of its exits, and never passes
// through a sub-state his state does not list.
class RunnerMoves : public ActorTest {};

TEST_F(RunnerMoves, EverySpecialMoveEndsOwningTheBallOrInAnExit)
{
    struct Move {
        int sub, motion, contact;
    };
    const Move moves[] = {
        {24, 36, 12},  {25, 37, 12},  {36, 67, 8},   {37, 69, 12},  {40, 85, 16},  {41, 82, 16},  {44, 83, 16},
        {48, 77, 16},  {49, 78, 16},  {50, 211, 16}, {52, 87, 16},  {57, 628, 8},  {60, 73, 12},  {64, 60, 14},
        {68, 63, 14},  {69, 69, 12},  {80, 59, 14},  {81, 65, 12},  {82, 64, 16},  {88, 843, 14}, {89, 634, 8},
        {96, 982, 16}, {104, 35, 16}, {112, 79, 10}, {116, 84, 10}, {176, 630, 10}, {213, 633, 8}, {216, 627, 10},
    };
    PlayerObject *p = actor(2);
    MotionInstance *mi = p->motion.get();
    int owning = 0;
    for (const Move &m : moves) {
        p->posX = -3000.0f;
        p->posZ = 0.0f;
        p->facing = 0;
        motStart(mi, static_cast<uint16_t>(m.motion), 0.0f);
        for (int f = 0; f < m.contact; f++)
            motStepForward(mi);
        mtMotionContactPoint(p, static_cast<uint16_t>(m.motion), static_cast<int32_t>(mi->time), 0, 0);
        std::string script = "0 phase 1\n0 place 2 -3000 0 0\n0 ball " +
                             std::to_string(static_cast<int>(matchState.contactPointX)) + " " +
                             std::to_string(static_cast<int>(matchState.contactPointZ)) +
                             "\n0 owner 2\n0 slot 0 0 0 2 1\n0 motion 2 " + std::to_string(m.motion) + " " +
                             std::to_string(m.contact) + "\n0 state 2 2 " + std::to_string(m.sub) +
                             " 255\n0 pad 0 0x2 0 0 255 0 0\n";
        std::vector<Row> rows = rowsOf(play("move-" + std::to_string(m.sub) + ".txt", script, 90));
        ASSERT_EQ(rows.size(), 90u) << "sub-state " << m.sub;
        EXPECT_EQ(rows[0].state * 1000 + rows[0].sub, 2000 + m.sub) << "the move plays";
        bool chased = false;   // the move gave way to the loose-ball chase
        for (const Row &r : rows) {
            EXPECT_TRUE(listed(r.state, r.sub)) << "sub-state " << m.sub << " frame " << r.frame << " " << r.state
                                                << "." << r.sub;
            chased = chased || r.state == 27;
        }
        const Row &last = rows.back();
        // The chase may already have struck the ball first time (state 14).
        bool exit = last.state == 0 || last.state == 1 || last.state == 3 || last.state == 15 || last.state == 16 ||
                    last.state == 27 || (chased && last.state == 14);
        EXPECT_TRUE(last.owner == 2 || exit) << "sub-state " << m.sub << " ends " << last.state << "." << last.sub;
        EXPECT_TRUE(last.state != 2 || last.owner == 2) << "sub-state " << m.sub << " dribbles without the ball";
        owning += last.owner == 2;
    }
    EXPECT_GE(owning, 24) << "nearly every move keeps the ball";
}

}  // namespace
