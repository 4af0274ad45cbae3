// The kick states as the runner plays them: a human owner standing 400 or
// 200 behind the ball he touched last, pressed into the ground kick (0x20) or
// the lofted kick (0x80) with a team-mate ahead, runs up and names him
// receiver, the ball leaves the foot in a kick motion, the receiver goes to
// meet it, and the kicker is released soon after (settled into state 24, or
// into state 1 when his kick motion lists no exit of its own).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "prg/match/core/act_states.h"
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
    return runnerIntAt(out, line + 4);
}

// The frame actor 2 first plays a kick motion of the state: sub-state 16 or
// above (the run-up picks a running kick such as 17 as well as the standing
// 16 and the turning 48 and 49); -1 none.
int kickFrame(const std::string &out, int state)
{
    std::string key = " a 2 st " + std::to_string(state) + ".";
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
        if (runnerIntAt(out, at + key.size()) >= 16) {
            size_t line = out.rfind("  f ", at);
            return runnerIntAt(out, line + 4);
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
        int f = runnerIntAt(out, line + 4);
        if (f > from && runnerIntAt(out, at + key.size()) != state)
            return f;
    }
    return -1;
}

// The frame of the kick (the first frame the ball's newest toucher or
// contact kind changes from the scripted owner's), -1 none.
int touchFrame(const std::string &out)
{
    std::string key = " touch ";
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
        size_t line = out.rfind("  f ", at);
        if (out.compare(at, 15, " touch 2 kind 5") != 0)
            return runnerIntAt(out, line + 4);
    }
    return -1;
}

// The first player other than the kicker (2) to touch the ball, -1 none
// (255 is nobody: the trace's first line before any touch); the frame of
// that touch in *frame (-1 none).
int nextToucher(const std::string &out, int *frame = nullptr)
{
    std::string key = " touch ";
    if (frame)
        *frame = -1;
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
        int id = runnerIntAt(out, at + key.size());
        if (id != 2 && id != 255) {
            if (frame)
                *frame = runnerIntAt(out, out.rfind("  f ", at) + 4);
            return id;
        }
    }
    return -1;
}

// The contact frame of a kick-motion sub-state (the kick state's table).
int contactFrameOf(int sub)
{
    switch (sub) {
    case 48: case 49: case 56: case 64: case 65: case 88: return 16;
    case 80: return 18;
    default: return 10;
    }
}

// Actor 2's sub-state and clip time in frame f.
void kickerAt(const std::string &out, int f, int *sub, double *t)
{
    size_t at = out.find("  f " + std::to_string(f) + " a 2 st ");
    *sub = -1;
    *t = -1.0;
    if (at == std::string::npos)
        return;
    size_t dot = out.find('.', at + 4);
    *sub = runnerIntAt(out, dot + 1);
    size_t tt = out.find(" t ", dot);
    *t = runnerDoubleAt(out, tt + 3);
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
    // From 200 behind the lofted kick (218) leaves earlier, and the receiver
    // meets it first as well: an opponent chasing into the ball (21, state
    // 27) once knocked him down on his way (seed 1, frame 43), measured from
    // the contact point the receiver's own first-time planning had left at
    // his feet instead of the chaser's own.
    const Case cases[] = {{"kick5", 5, "0x20", -1000, -3200},
                          {"loft6", 6, "0x80", 1000, -3200},
                          {"loft6near", 6, "0x80", 1000, -3000}};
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
        // The ball leaves at the kick motion's contact frame: the touch is
        // recorded in the frame the clip reaches it, the ball still on its
        // spot, and it moves the frame after.
        int touched = touchFrame(first);
        int sub = 0;
        double t = 0.0;
        kickerAt(first, touched, &sub, &t);
        EXPECT_GE(touched, kickAt) << c.name;
        // The clip reaches its contact frame in the touch frame (a frame of
        // play steps the clip by its rate, under two clip frames here).
        EXPECT_GE(t, contactFrameOf(sub)) << c.name << " sub-state " << sub;
        EXPECT_LT(t, contactFrameOf(sub) + 2.0) << c.name << " sub-state " << sub;
        EXPECT_NE(first.find("  f " + std::to_string(touched) + " a 2 "), std::string::npos);
        std::string at = first.substr(first.find("  f " + std::to_string(touched) + " a 2 "), 300);
        EXPECT_NE(at.find(" ball -2800.000 -28.000 0.000 "), std::string::npos) << at;
        size_t after = first.find("  f " + std::to_string(touched + 1) + " a 2 ");
        ASSERT_NE(after, std::string::npos);
        EXPECT_EQ(first.substr(after, 300).find(" ball -2800.000 -28.000 0.000 "), std::string::npos);
        EXPECT_EQ(nextToucher(first), 3) << c.name << ": his path is within the receiver's reach";
    }
}

// A human (2) dribbling toward the opponents' goal at 4000 under the stick
// (the main road's run touch), the ball 150 ahead, every opponent but the
// keeper stand-in far back in their half; `mates` places his team-mates.  In
// frame 30 he presses `button` (held with the stick) for one frame.
std::string dribbleScript(const std::string &mates, int x, int z, const std::string &held, const std::string &button)
{
    return "0 phase 1\n"
           "0 place 13 -9000 5600\n0 place 14 -9000 1900\n0 place 15 -9000 -1900\n0 place 16 -9000 -5600\n"
           "0 place 17 -9500 900\n0 place 18 -9500 -1400\n0 place 19 -9000 3000\n0 place 20 -9000 -3000\n"
           "0 place 21 -9500 4000\n0 place 22 -9500 -4000\n"
           "0 place 12 13300 600 32768\n0 live 12 0\n" +
           mates + "0 place 2 " + std::to_string(x) + " " + std::to_string(z) + " 0\n0 ball " +
           std::to_string(x + 150) + " " + std::to_string(z) +
           "\n0 owner 2\n0 slot 0 0 0 2 1\n"
           "0 speed 2 4000 0\n0 motion 2 67 8\n0 state 2 2 8 255\n0 pad 0 0x2 0 0 255 0 0\n"
           "30 pad 0 " + held + " " + button + " 0 255 0 0\n31 pad 0 0x2 0 0 255 0 0\n";
}

// The team-mates of the midfield dribble: 3 straight ahead at x mateX, the
// forwards (10, 11) and 4 off the lane.
std::string midfieldMates(int mateX)
{
    return "0 place 10 -1500 4000 0\n0 place 11 -1500 -5000 0\n0 place 4 -3500 -4000 0\n0 place 3 " +
           std::to_string(mateX) + " 0 0\n";
}

// The pass out of the dribble: a human dribbling at 4000 under the stick
// toward the team-mate 3000 ahead presses the ground kick (0x20) for one
// frame.  The kick state runs him onto the ball and he passes it in a
// running kick (219); the next to touch it is the team-mate, and the kicker
// never meets his own pass on its way (contact kind 11 by him): his
// follow-through once met it 154 units ahead of him ten frames after the
// kick, the ball turned and rose, and he chased it.
TEST(RunnerKick, APassPressedDuringTheDribbleReachesTheTeamMate)
{
    std::string path =
        runnerScriptFile("dribble-pass.txt", dribbleScript(midfieldMates(-1000), -4000, 0, "0x22", "0x20"));
    int status = 0;
    std::string out = runnerExec("--script " + path + " --max-frames 160 --trace-actors 2,3", &status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    int kickAt = kickFrame(out, ACT_ST_KICK);
    ASSERT_GT(kickAt, 30) << "the press took him into the kick state and a kick motion\n" << out;
    EXPECT_EQ(nextToucher(out), 3) << out;
    // Only before the team-mate's touch: the ball he plays back (a first-time
    // strike, contact kind 11, at frame 92) may be struck first time by the
    // passer in turn (frame 107) once the receiver watches the ball on his run.
    size_t mateAt = out.find(" touch 3 "), ownAt = out.find(" touch 2 kind 11 ");
    EXPECT_TRUE(ownAt == std::string::npos || (mateAt != std::string::npos && ownAt > mateAt))
        << "he met his own pass\n" << out;
}

// The frame of the kicker's kick out of the dribble: the first touch line of
// his with a contact kind other than the dribble touches' 0; its kind in
// *kind.  -1 none.
int kickTouchFrame(const std::string &out, int *kind)
{
    std::string key = " touch 2 kind ";
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
        *kind = std::atoi(out.c_str() + at + key.size());
        if (*kind != 0)
            return runnerIntAt(out, out.rfind("  f ", at) + 4);
    }
    return -1;
}

// The lofted kick (0x80) and the cross (0x10 past 9241 up the pitch, on the
// wing) pressed out of the dribble, as the pass above.  He is in the state
// the button asks for from the press frame on; the ball leaves his foot in
// that state with its contact kind (the lofted pass 1, the cross 3) and
// rises off the ground (the ground pass of the same dribble stays below 45
// units); where it first comes down or is met lies where it was meant to
// go.  The loft toward the team-mate 5000 ahead rises 58 units, comes down
// 1600 ahead of the kick on the way to him and is next touched by him.  The
// cross from the right wing (z -6000) rises 970 units and the forward at the
// far post, sent after it (the loose-ball chase, 27), meets it in the
// penalty area on the far side of the goal (11821, 1367).
TEST(RunnerKick, ALoftAndACrossPressedDuringTheDribbleLeaveAsAsked)
{
    struct Case {
        const char *name;
        std::string script;
        int         mate, state, kickKind, touchKind;
        float       peak;                       // the ball rises above this height (y below it)
        float       xLo, xHi, zLo, zHi;         // where it first comes down
        int         mateState;                  // the team-mate's state once the ball has left
    };
    const Case cases[] = {
        {"dribble-loft", dribbleScript(midfieldMates(1000), -4000, 0, "0x82", "0x80"), 3, 6, 1, 1, -60.0f,
         -3000.0f, 1000.0f, -500.0f, 500.0f, 11},
        {"dribble-cross",
         dribbleScript("0 place 10 11000 1500 0\n0 place 11 10500 -1000 0\n", 9000, -6000, "0x12", "0x10"), 10, 9,
         -1, 3, -600.0f, 9241.0f, 13465.0f, 0.0f, 5160.0f, 27},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = runnerScriptFile(std::string(c.name) + ".txt", c.script);
        int status = 0;
        std::string out = runnerExec("--script " + path + " --max-frames 200 --trace-actors 2," +
                                         std::to_string(c.mate),
                                     &status);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
        // The trace has a line of his for every frame from frame 1 on.
        std::vector<RunnerTraceRow> rows = runnerTraceRows(out, 2);
        ASSERT_GT(rows.size(), 60u) << out;
        auto at = [&](int frame) -> const RunnerTraceRow & { return rows[frame - 1]; };
        EXPECT_EQ(at(29).state, 2) << "he dribbles up to the press";
        EXPECT_EQ(at(30).state, c.state) << "the press takes him into the state asked for";
        int touchKind = -1;
        int touched = kickTouchFrame(out, &touchKind);
        ASSERT_GT(touched, 30) << out;
        ASSERT_EQ(at(touched).frame, touched);
        const RunnerTraceRow &kick = at(touched);
        EXPECT_EQ(kick.state, c.state) << "the ball leaves in that state";
        if (c.kickKind >= 0) {
            EXPECT_EQ(kick.kind, c.kickKind);
        }
        EXPECT_EQ(touchKind, c.touchKind);
        // The flight up to where it first comes down (the ball's height back
        // at its resting -28) or is met by another player, whichever is
        // first.
        int met = -1;
        int next = nextToucher(out, &met);
        float top = 0.0f;
        const RunnerTraceRow *down = nullptr;
        for (size_t i = touched; i < rows.size() && !down; i++) {
            top = std::min(top, rows[i].ballY);
            if ((top < -40.0f && rows[i].ballY >= -28.5f) || rows[i].frame == met)
                down = &rows[i];
        }
        EXPECT_LT(top, c.peak) << "the ball rises";
        ASSERT_NE(down, nullptr) << "the ball comes down or is met\n" << out;
        EXPECT_GT(down->ballX, c.xLo) << "frame " << down->frame;
        EXPECT_LT(down->ballX, c.xHi) << "frame " << down->frame;
        EXPECT_GT(down->ballZ, c.zLo) << "frame " << down->frame;
        EXPECT_LT(down->ballZ, c.zHi) << "frame " << down->frame;
        std::vector<RunnerTraceRow> mate = runnerTraceRows(out, c.mate);
        bool sent = false;
        for (const RunnerTraceRow &r : mate)
            sent = sent || (r.frame > touched && r.state == c.mateState);
        EXPECT_TRUE(sent) << "the team-mate goes for the ball\n" << out.substr(0, 4000);
        if (c.state == 6) {
            EXPECT_EQ(next, c.mate) << "the loft reaches him";
        }
    }
}

// A second (60 frames) after his clip has ended nobody is still in it: over
// 200 seeds of the ground pass and the lofted kick the runner's watchdog
// reports none, and on every seed the kicker plays his kick motion and
// leaves the kick state; the team-mate ahead is the next to touch the ground
// pass on every seed (its path lies within his reach) and the lofted kick on
// nearly every seed.  The seed moves what the players do after the kick
// (who chases, who receives), not the kick itself.  200 seeds with the
// release runner, a few with the test build.
TEST(RunnerKick, NobodyStaysInTheKickStatesAfterHisClip)
{
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    int seeds = fast ? 200 : 8;
    struct Case {
        const char *name;
        int         state;
        const char *button;
        int         mateX;
    };
    const Case cases[] = {{"stuck-kick5", 5, "0x20", -1000}, {"stuck-loft6", 6, "0x80", 1000}};
    for (const Case &c : cases) {
        std::string path =
            runnerScriptFile(std::string(c.name) + ".txt", kickScript(c.state, c.button, c.mateX, -3200));
        int mateFirst = 0;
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
            int next = nextToucher(out);
            mateFirst += next == 3 ? 1 : 0;
            if (c.state == 5) {
                EXPECT_EQ(next, 3) << c.name << " seed " << seed << ": the receiver meets the ball first";
            }
        }
        // The lofted ball flies over the opponents' heads and may drop into
        // one's reach before the receiver's: measured 197 of 200 at level 0
        // (seeds 101, 157, 167 go to 22, 21, 22).
        EXPECT_GE(mateFirst * 100, seeds * 95) << c.name << ": " << mateFirst << " of " << seeds;
    }
}

}  // namespace
