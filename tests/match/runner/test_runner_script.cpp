// Scenario scripts of the headless runner: a script plays, traces and
// hashes the same way every time and in every build; a bad line is refused
// with its line number.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "prg/motion/actor.h"
#include "tests/match/runner_exec.h"
#include "tools/match_runner/script.h"

namespace {

std::string runScriptRunner(const std::string &args, int *exitCode)
{
    int st = 0;
    std::string out = runnerExec(args, &st);
    *exitCode = st >= 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

// The file name carries the process id: test runs of other checkouts on the
// same machine write their scripts into the same directory.
std::string writeScript(const char *name, const std::string &text)
{
    return runnerScriptFile(name, text);
}

// A human midfielder running under his controller, the ball kicked across
// him, a state queued for another player.  The corner's restart-play step
// (phase 4, step 9) plays the match frame by frame; a controller drives a
// player only in phase 1 and in the restarts 2, 3, 4 and 9 (phase 5 would
// leave the human to the computer).
const char *s_scenario =
    "# scenario of the runner test\n"
    "0 phase 4 9\n"
    "0 ball -2000 300\n"
    "0 place 7 -2600 0 0\n"
    "0 state 7 7\n"
    "0 target 7 -1000 800\n"
    "0 slot 0 0 0 7 1\n"
    "0 owner 0\n"
    "1 pad 0 0x2 0 0 255 0 0\n"
    "5 kick 9000 0x1000 -1200\n"
    "12 pad 0 0x3 0x10 0 255 255 0\n"
    "13 pad 0 0x2000 0\n"
    "p1.0 speed 16 3000 0x8000\n"
    "40 state 16 7 0 8\n";

TEST(RunnerScript, PlaysTracesAndHashesTheSameEveryTime)
{
    std::string path = writeScript("scenario.txt", s_scenario);
    std::string args = "--script " + path + " --max-frames 120 --trace-actors 7,16 --hash-every 60";
    int a = 0, b = 0;
    std::string first = runScriptRunner(args, &a);
    std::string second = runScriptRunner(args, &b);
    ASSERT_EQ(a, 0) << first;
    EXPECT_EQ(first, second);
    // The same in a Debug+ASan and a Release build.  (Re-pinned when the
    // generated database's tactic values became percentages and its key
    // players took the kinds the computer reads: the teams' tactic rows are
    // part of the hashed state and the computer's choices moved.  Re-pinned
    // again when the runner's players read the ability words of their own
    // match records: side 1 had read another team's squad, and nobody the
    // re-packed words 10 and 12, so the players' moves changed.  Re-pinned
    // when the generated squads took two-footed players and acrobats: the
    // match records' ability words are hashed.  Re-pinned when the ball
    // object took the goal angle toward each side's goal: the ball's record
    // is hashed whole.  Re-pinned when the match set-up took the game's
    // default options: the referee takes part, players can be injured,
    // keepers may throw out and the restart taker choice and the stamina
    // read the players' own records.  Re-pinned when the teams' forward
    // runs took their run setting from the tactic row instead of an even
    // chance: the computer's runs moved.  Re-pinned when the generated
    // teams' run and stay settings became percentages: the tactic rows are
    // hashed.  Re-pinned when GameSettings took the match flow's bytes:
    // the record is hashed whole; the play is the same.  Re-pinned when the
    // match's set-piece bytes that the team plan hands over joined the
    // hashed records; the play is the same.  Re-pinned when the camera
    // director's CameraState joined the hash (the runner runs the
    // director after every tick); the play is the same.  Re-pinned when
    // MatchSetup took the four officials' indices and the teams' style
    // records joined the hashed records; the play is the same.  Re-pinned
    // when the match flow set up the fixture: MatchSetup took its teams,
    // venue, rule and form-bonus bytes, the player records their numbers,
    // names and pair values, and the squads as taken from the database
    // joined the hashed records (a script plays everybody in normal form);
    // the play is the same.  Re-pinned when the replay ring took its fixed
    // 852-byte frames (in the shell's storage) with the cursor, the carry
    // and the ball's orientation; the play is the same.  Re-pinned when the
    // match camera took the scenes' shots (its control flags are hashed)
    // and the replays began to play.  Re-pinned when the fixture's four
    // officials dressed the look records (the referee's record is hashed
    // with them) and the foul judgement and the added time read the
    // referee's own record.  Re-pinned when the team sheet kept its five
    // takers in its own order and the stored plans' takers were converted
    // into it: the sheet is hashed; the play is the same.  Re-pinned when
    // the event cameras' records and the stoppage cameras' counters joined
    // the hashed records; the play is the same.  Re-pinned when every
    // player's reach speed took his top running speed at the match set-up:
    // the player records are hashed.  Re-pinned when the kick-flight
    // solvers counted their frames in the ball's own count-down: the match
    // state lost its pass-frame count and the receivers' play moved.
    // Re-pinned when the reach speed became the tiring top-speed word and
    // the reading mends of the chase, the reception and the support runs
    // moved play.  Re-pinned when the team roles at corners, throw-ins and
    // goal kicks took the taker's restart spot as the ball point instead of
    // the point where the ball went out: this scene is a corner.
    // Re-pinned when the action block's kick kind became a whole word:
    // every byte after it moved; the play is the same.
    // Re-pinned when the player with charge of the ball moved from the
    // keepers' record into the hashed match state and the corner's taker
    // took that charge; the traced lines below are the same.
    // Re-pinned when the fixture took its substitution allowance and
    // knockout code from the game options: the fixture is hashed; the
    // traced lines below are the same.
    // Re-pinned when the generated players took their feint and juggling
    // skills: the match records' ability words are hashed; every traced
    // line of this scene is the same, only the hash lines moved.
    // Re-pinned when the strategy keys kept one latch and timer in the
    // match state: the manager's record and the match state shrank; every
    // traced line is the same.
    // Re-pinned when every player's record took the keeper's punch-cap
    // speed term at the match set-up: the player records are hashed; every
    // traced line of all 22 actors is the same, only the hash lines moved.)
    EXPECT_NE(first.find("hash: 51959c7c531fa2d3"), std::string::npos) << first;

    // The human's pad words reach him while he runs to his target, the kick
    // moves the ball, the script writes the state it names.
    EXPECT_NE(first.find("f 13 a 7 st 7.40 pend 255 mot 286 t 10.140 pos -2491.977 0.000 54.355 spd 2816 in 00002000"),
              std::string::npos)
        << first;
    // (State 7: the meeting of a pass, which the script named before, leaves
    // at once for a ball that is no pass to him.)
    EXPECT_NE(first.find("f 40 a 16 st 7.32 pend 8 "), std::string::npos) << first;
}

// A script that jumps into play skips the restart that opens it: the
// in-play phase must not raise an offside flag at once, and the human keeps
// getting his pad words.
TEST(RunnerScript, ScriptedPlayStaysInPlayUnderTheController)
{
    std::string path = writeScript("inplay.txt", "0 phase 1\n0 slot 0 0 0 7 1\n2 pad 0 0x2000 0\n");
    int a = 0;
    std::string out = runScriptRunner("--script " + path + " --max-frames 6 --trace-actors 7 --idle", &a);
    ASSERT_EQ(a, 0) << out;
    EXPECT_EQ(out.find("phase 12"), std::string::npos) << out;
    size_t at = out.find("f 6 a 7 ");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_NE(out.find(" in 00002000 ", at), std::string::npos) << out;
}

TEST(RunnerScript, NoScriptPlaysAsBefore)
{
    int a = 0;
    std::string plain = runScriptRunner("--max-frames 30 --trace-actors 5", &a);
    ASSERT_EQ(a, 0) << plain;
    // Without a script no stand-in frame runs: the kick-off places the
    // players and they wait in state 43.
    EXPECT_NE(plain.find("f 30 a 5 st 43.0 pend 255 mot 0 t 0.000 pos -7427.000 0.000 6318.000 spd 0"),
              std::string::npos)
        << plain;
}

// Twenty outfield players run to targets that move every 5 seconds for a
// whole 5-minute run: the run repeats bit for bit, nobody is left in a
// sub-state of the run whose clip has finished, and the trace shows the
// run, turn and stop motions.
TEST(RunnerScript, TwentyRunnersWithMovingTargets)
{
    std::string path = writeScript("targets.txt", "0 phase 1\n0 ball 0 0\n0 targets 7 300\n");
    std::string args = "--script " + path + " --max-frames 18000 --trace-actors 5 --idle";
    int a = 0, b = 0;
    std::string first = runScriptRunner(args, &a);
    std::string second = runScriptRunner(args, &b);
    ASSERT_EQ(a, 0) << first.substr(0, 2000);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("watchdog reports: 0"), std::string::npos);
    EXPECT_EQ(first.find("motion watchdog"), std::string::npos);
    EXPECT_NE(first.find(" a 5 st 7.1 "), std::string::npos);    // the run
    EXPECT_NE(first.find(" a 5 st 7.11 "), std::string::npos);   // the stop at the target
    EXPECT_NE(first.find(" a 5 st 7.5 "), std::string::npos);    // standing there
}

TEST(RunnerScript, BadLinesExitWithTheirNumber)
{
    const struct {
        const char *line;
        const char *why;
    } bad[] = {
        {"3 plce 5 0 0", "unknown command"},
        {"x3 place 5 0 0", "WHEN"},
        {"p27 phase 1", "WHEN"},
        {"3 place 23 0 0", "actor id"},
        {"3 place 5 0", "number of arguments"},
        {"3 state 5 256", "state 0-255"},
        {"3 pad 8 0 0", "port 0-7"},
        {"3 pad 0 0 0 1 2", "PORT HELD PRESSED"},
        {"3 ball 0 1e999", "bad number"},
        {"3", "WHEN COMMAND ARGS"},
        {"0 targets 7", "number of arguments"},
        {"3 foul 15 0 1 1 0 0 5", "players 1-22"},
        {"3 foul 15 10 5 1 0 0 5", "kind 1-4"},
        {"3 foul 15 10 1 1 0 0 0", "delay 1-255"},
        {"3 height 0 183", "player 1-22"},
        {"3 height 5 212", "height 148-211"},
        {"3 clock 0 32768", "added frames 0-32767"},
        // Values whose later sums overflowed the match's integers.
        {"3 kick 200000 65535 1e30 5", "vertical speed"},
        {"3 kick 200001 0", "speed 0-200000"},
        {"3 place 2 1e30 0", "coordinates"},
        {"3 target 2 0 -65537", "coordinates"},
        {"3 ball 0 0 1e9", "coordinates"},
        {"3 foul 15 10 1 1 1e12 0 5", "coordinates"},
    };
    for (const auto &c : bad) {
        std::string text = std::string("0 phase 1\n# fine so far\n") + c.line + "\n4 owner 0\n";
        std::string path = writeScript("bad.txt", text);
        int code = 0;
        std::string out = runScriptRunner("--script " + path + " --max-frames 5", &code);
        EXPECT_EQ(code, 2) << c.line;
        EXPECT_NE(out.find("line 3: "), std::string::npos) << c.line << "\n" << out;
        EXPECT_NE(out.find(c.why), std::string::npos) << c.line << "\n" << out;
        EXPECT_EQ(out.find("hash:"), std::string::npos) << c.line;
    }
    int code = 0;
    runScriptRunner("--script /nonexistent/script.txt", &code);
    EXPECT_EQ(code, 2);
    runScriptRunner("--trace-actors 5,x", &code);
    EXPECT_EQ(code, 2);
}

TEST(RunnerScript, PhaseLinesFireOnceWhenTheirPhaseComes)
{
    MatchScript s;
    std::string err;
    ASSERT_TRUE(scriptParse("p6.2 owner 4\np1 owner 3\n7 owner 2\n", &s, &err)) << err;
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0].phase, 6);
    EXPECT_EQ(s.lines[0].step, 2);
    EXPECT_EQ(s.lines[1].step, -1);
    EXPECT_EQ(s.lines[2].frame, 7u);
}

}  // namespace

// Acting puppets play from the kick-off through a throw-in to the end: the
// same seed plays the same match, the throw-in leads back to open play, and
// the players took, carried and played the ball on the way.  The match is
// the first from seed 5 on that reaches a throw-in: any change to how the
// players act moves the throw-ins from seed to seed.
TEST(RunnerScript, ActingPuppetsPlayThroughAThrowIn)
{
    int a = 0, b = 0;
    std::string args, first;
    size_t throwIn = std::string::npos;
    for (int seed = 5; seed <= 16 && throwIn == std::string::npos; seed++) {
        args = "--seed " + std::to_string(seed) + " --act --events --stats";
        first = runScriptRunner(args, &a);
        ASSERT_EQ(a, 0) << first;
        throwIn = first.find("phase 3 step 9");
    }
    ASSERT_NE(throwIn, std::string::npos) << first;
    std::string second = runScriptRunner(args, &b);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("scene 5 phase 1 step 0", throwIn), std::string::npos) << first.substr(throwIn);
    EXPECT_NE(first.find("scene 5 phase 1 step 0"), std::string::npos);
    EXPECT_NE(first.find("event 5: "), std::string::npos) << first;
    int carriers = 0;
    for (size_t at = 0; (at = first.find(" with ball ", at)) != std::string::npos; at++)
        carriers += first.compare(at + 11, 3, "0.0") != 0;
    EXPECT_GE(carriers, 3) << first;
}

// The kick-off leaves every computer player of open play in a real state
// (the takers in theirs, the others running to their places).  With acting
// on, the puppets take those in states 1, 2, 3 and 7 back in the first
// frame of play, the keepers left to their own states; an idle run keeps
// the real states and never shows a puppet.
TEST(RunnerScript, ActingPuppetsTakePlayBackInTheFirstFrameAfterARestart)
{
    auto statesAt = [](const std::string &out, int frame) {
        std::vector<int> st(23, -1);
        for (const RunnerActorRow &r : runnerActorRows(out))
            if (r.frame == frame && r.actor < 23)
                st[r.actor] = r.state;
        return st;
    };
    auto real = [](int s) { return s == 1 || s == 2 || s == 3 || s == 7; };
    for (const char *mode : {"--act", "--idle"}) {
        int a = 0;
        std::string out = runScriptRunner(std::string("--seed 3 --max-frames 400 --trace-actors all ") + mode, &a);
        ASSERT_EQ(a, 0) << out;
        size_t at = out.find("scene 5 phase 1 step 0");
        ASSERT_NE(at, std::string::npos) << out;
        int back = std::atoi(out.c_str() + out.rfind("frame ", at) + 6);
        std::vector<int> before = statesAt(out, back), after = statesAt(out, back + 1);
        int running = 0, puppets = 0;
        for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
            running += real(before[id]);
            if (id == 12)
                continue;
            puppets += after[id] == 200;
            if (std::string(mode) == "--act") {
                EXPECT_FALSE(real(after[id])) << "player " << id << " in state " << after[id];
            }
        }
        EXPECT_GE(running, 10) << mode;
        if (std::string(mode) == "--act") {
            EXPECT_GE(puppets, running) << out;
        } else {
            EXPECT_EQ(out.find(" st 200."), std::string::npos) << out;
        }
    }
}

// A scripted foul on a player who keeps the ball is played as advantage:
// play goes on until the other side wins the ball, and then the foul is
// called (phase 6), in the same frame every time.
TEST(RunnerScript, ScriptedFoulWithAdvantageReachesTheCall)
{
    std::string path = writeScript("foul.txt", "p1 owner 10\np1 foul 15 10 1 1 0 0 5\n300 owner 16\n");
    std::string args = "--seed 2 --idle --script " + path + " --max-frames 320";
    int a = 0, b = 0;
    std::string first = runScriptRunner(args, &a);
    std::string second = runScriptRunner(args, &b);
    ASSERT_EQ(a, 0) << first;
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("frame 300: scene 5 phase 6 step 0"), std::string::npos) << first;
}

// A ball over either touchline, in either half, at 60 and 50 Hz: the throw-in phase runs to
// the throw and play resumes in phase 1 within ten seconds, as a throw-in is taken in a
// real match (the placing, the computer thrower's wait of up to three seconds for a
// receiver, his turn and throw; in the idle match nobody comes free); the exit is
// logged (19), the throw too (18), and at 60 Hz the stoppage adds 60 frames.  Seed 2:
// on seed 3 at 50 Hz a challenge is called a foul while the scripted kick is on its way
// out, so a free kick comes first, and on seed 1 at 50 Hz (since the generated teams'
// tactic values became percentages) a foul is called before the kick.
TEST(RunnerScript, TouchlineExitsLeadThroughTheThrowInBackToPlay)
{
    auto added = [](const std::string &out) {
        size_t at = out.find(", added ");
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 8);
    };
    auto frameOf = [](const std::string &out, const std::string &what) {
        size_t at = out.find(what);
        if (at == std::string::npos)
            return -1;
        size_t f = out.rfind("frame ", at);
        return std::atoi(out.c_str() + f + 6);
    };
    const char *exits[] = {"400 ball 0 8000\n400 kick 6000 0xC000 0\n", "400 ball 3000 -8000\n400 kick 6000 0x4000 0\n",
                           "400 ball -5000 8000\n400 kick 6000 0xC000 0\n"};   // both touchlines, both halves
    int k = 0;
    for (const char *fps : {"60", "50"}) {
        for (const char *text : exits) {
            std::string name = "touchline" + std::to_string(k++) + ".txt";
            std::string path = writeScript(name.c_str(), text);
            std::string args = std::string("--seed 2 --idle --events --fps ") + fps + " --script " + path;
            int st = 0;
            std::string out = runScriptRunner(args + " --max-frames 1000", &st);
            ASSERT_EQ(st, 0) << out;
            int start = frameOf(out, "scene 5 phase 3 step 0");
            ASSERT_GE(start, 0) << out;
            std::string tail = out.substr(out.find("scene 5 phase 3 step 0"));
            int back = frameOf(tail, "scene 5 phase 1 step 0");
            EXPECT_GT(start, 400) << out;
            EXPECT_GT(back, start) << out;
            EXPECT_LT(back, start + 10 * std::atoi(fps)) << out;
            EXPECT_NE(out.find(" code 19 "), std::string::npos) << out;
            EXPECT_NE(out.find(" code 18 "), std::string::npos) << out;
            if (std::string(fps) == "60") {
                std::string before = runScriptRunner(args + " --max-frames 420", &st);
                EXPECT_EQ(added(out) - added(before), 60) << out;
            }
        }
    }
}

// A thrown ball that comes back out over the same touchline is out again: the thrower
// touched it last, so a second throw-in follows, taken by the other side, and play
// resumes.  The bounce is scripted as a kick back out with nobody named, ten frames
// after the throw (the ball inside the line by then), so the thrower stays the last
// toucher and the ball keeps the throw's contact kind.  Both touchlines, 60 and 50 Hz.
// Seed 2: on seed 1 at 50 Hz a foul is called before the first exit.
TEST(RunnerScript, AThrowBouncingBackOverTheSameLineIsCalledAgain)
{
    struct Case {
        const char *exit;
        const char *back;   // the kick back out over the same line
        const char *fps;
    };
    const Case cases[] = {
        {"400 ball 0 8000\n400 kick 6000 0xC000 0\n", " kick 6000 0xC000 0\n", "60"},
        {"400 ball 3000 -8000\n400 kick 6000 0x4000 0\n", " kick 6000 0x4000 0\n", "50"},
    };
    auto framesOf = [](const std::string &out, const std::string &what) {
        std::vector<int> frames;
        for (size_t at = 0; (at = out.find(what, at)) != std::string::npos; at++)
            frames.push_back(std::atoi(out.c_str() + out.rfind("frame ", at) + 6));
        return frames;
    };
    // Per throw-in: the taker and the side of the pitch (the sign of the spot's z).
    auto throwsOf = [](const std::string &out, std::vector<int> *ids, std::vector<bool> *plusZ) {
        for (size_t at = 0; (at = out.find(" kind 3 spot (", at)) != std::string::npos; at++) {
            ids->push_back(std::atoi(out.c_str() + out.find(" taker ", at) + 7));
            plusZ->push_back(std::atoi(out.c_str() + out.find(", ", at) + 2) > 0);
        }
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exit);
        std::string args = std::string("--seed 2 --idle --trace restarts --fps ") + c.fps + " --max-frames 1300";
        int st = 0;
        std::string once =
            runScriptRunner(args + " --script " + writeScript(("bounce" + std::to_string(k++)).c_str(), c.exit), &st);
        ASSERT_EQ(st, 0) << once;
        std::vector<int> thrown = framesOf(once, "play resumed");
        ASSERT_FALSE(thrown.empty()) << once;
        std::string back = c.exit + std::to_string(thrown[0] + 10) + c.back;
        std::string out =
            runScriptRunner(args + " --script " + writeScript(("bounce" + std::to_string(k++)).c_str(), back), &st);
        ASSERT_EQ(st, 0) << out;
        std::vector<int> calls = framesOf(out, " kind 3 spot (");
        std::vector<int> resumed = framesOf(out, "play resumed");
        std::vector<int> ids;
        std::vector<bool> plusZ;
        throwsOf(out, &ids, &plusZ);
        ASSERT_GE(calls.size(), 2u) << out;
        ASSERT_GE(resumed.size(), 2u) << out;
        EXPECT_EQ(resumed[0], thrown[0]) << out;
        EXPECT_GT(calls[1], resumed[0] + 10) << out;
        EXPECT_GT(resumed[1], calls[1]) << out;
        EXPECT_EQ(plusZ[0], plusZ[1]) << out;
        EXPECT_NE((ids[0] - 1) / 11, (ids[1] - 1) / 11) << "the same side threw twice\n" << out;
    }
}

// Scripted fouls at midfield, near the box, inside the goal area and wide, at
// 60 and 50 Hz: the foul (phase 6) leads to a free kick at the expected spot,
// the kick comes no earlier than 1.5 s after the 16-frame fade-in, and play
// resumes; at 60 Hz the free kick adds 80 frames.  Same seed, same output,
// and a snapshot restore over the free kick plays it the same.
TEST(RunnerScript, ScriptedFoulsLeadThroughTheFreeKickBackToPlay)
{
    auto added = [](const std::string &out) {
        size_t at = out.find(", added ");
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 8);
    };
    auto frameBefore = [](const std::string &out, size_t at) {
        size_t f = out.rfind("frame ", at);
        return std::atoi(out.c_str() + f + 6);
    };
    struct Case {
        const char *spot;
        const char *want;
    };
    const Case cases[] = {
        {"-500 3000", "spot (-500, 3000) taker "},
        {"9000 1000", "spot (9000, 1000) taker "},
        // in the fouled side's own goal area (one in the offender's area is a penalty)
        {"-12500 -1000", "spot (-12089, -2280) taker "},
        {"8000 -7000", "spot (8000, -7000) taker "},
    };
    int k = 0;
    for (const char *fps : {"60", "50"}) {
        int rate = std::atoi(fps);
        for (const Case &c : cases) {
            std::string name = "foulkick" + std::to_string(k++) + ".txt";
            std::string path = writeScript(name.c_str(), std::string("p1 foul 15 10 1 1 ") + c.spot + " 5\n");
            std::string args = std::string("--seed 2 --idle --trace restarts --fps ") + fps + " --script " + path;
            int st = 0;
            std::string out = runScriptRunner(args + " --max-frames 600", &st);
            ASSERT_EQ(st, 0) << out;
            size_t foul = out.find("phase 6 step 0");
            size_t kick = out.find("restart: frame ");
            size_t back = out.find(" play resumed");
            ASSERT_NE(foul, std::string::npos) << out;
            ASSERT_NE(kick, std::string::npos) << out;
            ASSERT_NE(back, std::string::npos) << out;
            EXPECT_LT(foul, kick);
            EXPECT_NE(out.find(" kind 2 " + std::string(c.want), kick), std::string::npos) << out;
            int ready = std::atoi(out.c_str() + kick + 15);
            int resumed = frameBefore(out, back);
            EXPECT_GE(resumed, ready + 16 + 3 * rate / 2) << out;
            EXPECT_LT(resumed, ready + 5 * rate) << out;
            EXPECT_NE(out.find("phase 1 step 0", back - 60), std::string::npos) << out;
            if (rate == 60) {
                // Measured up to the resumption: the kick may lead to
                // another restart (a corner) within the 600 frames.
                int foulFrame = frameBefore(out, foul);
                std::string before = runScriptRunner(args + " --max-frames " + std::to_string(foulFrame), &st);
                std::string taken = runScriptRunner(args + " --max-frames " + std::to_string(resumed), &st);
                EXPECT_EQ(added(taken) - added(before), 80) << out;
            }
            if (k == 1) {
                EXPECT_EQ(runScriptRunner(args + " --max-frames 600", &st), out);
            }
        }
    }
    std::string path = writeScript("foulrestore.txt", "640 foul 15 10 1 1 9000 1000 5\n");
    int st = 0;
    std::string out = runScriptRunner("--seed 2 --idle --trace restarts --script " + path +
                                    " --max-frames 1200 --restore-check 300:600", &st);
    EXPECT_EQ(st, 0) << out;
    EXPECT_NE(out.find(" play resumed"), std::string::npos) << out;
    EXPECT_NE(out.find(", no difference"), std::string::npos) << out;
}

// A restore check whose first window holds a free kick: the match starts with
// no set-piece pack in bank 4 and the restore frees the pack again, so both
// must leave the special motions in the same state (the kick-off players
// stand in the rest motion either way, never on a clip that does not exist).
TEST(RunnerScript, RestoreCheckRepeatsAFreeKickInItsFirstWindow)
{
    std::string path = writeScript("foulfirst.txt", "300 foul 15 10 1 1 9000 1000 5\n");
    int st = 0;
    std::string out = runScriptRunner("--seed 2 --idle --trace restarts --script " + path +
                                          " --max-frames 1300 --restore-check 600", &st);
    EXPECT_EQ(st, 0) << out;
    EXPECT_NE(out.find(" play resumed"), std::string::npos) << out;
    EXPECT_NE(out.find(", no difference"), std::string::npos) << out;
    EXPECT_NE(out.find("watchdog reports: 0"), std::string::npos) << out;
}

// With the referee taking part he follows play in a whole acting match
// inside his box (|x| <= 6681, |z| <= 5160) and is placed for the kick-offs and
// restarts (sub-state 50). The box bounds his target, not his body: he stops
// from a run of up to 6400 (25 units a frame) losing a tenth of his speed a
// frame, so he may come to rest up to 250 units past a target on the edge,
// and walks back from there.  Near the target (closer than 1024) he keeps a
// side step or a step move for 32 frames before choosing again; the cycle
// mover walks along his facing (not straight at the target) at up to 25 units
// a frame and its turn runs on at that speed, so one such spell may carry him
// up to 32 x 25 = 800 units out before he turns back, and the stop adds its 250.  The seed plays on past the restarts
// that have no phase handler yet (seed 8 now reaches one within 2200 frames).  (Seed 5 since knocked and tackled
// players play their reactions.)
TEST(RunnerScript, RefereeFollowsPlayInsideHisBox)
{
    int st = 0;
    std::string out = runScriptRunner("--seed 5 --act --trace-actors 0", &st);
    int following = 0, placed = 0;
    // Only while the ball is in play (phase 1): at a restart he walks to his
    // restart place, which may lie outside the box (beside a throw-in), and
    // when play resumes he comes back from there, never farther out than he
    // has been since.
    int phase = 0;
    // The next phase line is looked up once per phase line, not once per
    // trace line: a long spell of play has no phase line to find.
    size_t nextPhase = out.find(" phase ");
    float outX = 6681.0f, outZ = 5160.0f;
    for (size_t at = 0; (at = out.find(" a 0 st 224.", at)) != std::string::npos; at++) {
        for (; nextPhase != std::string::npos && nextPhase < at; nextPhase = out.find(" phase ", nextPhase + 1)) {
            phase = std::atoi(out.c_str() + nextPhase + 7);
            outX = outZ = 1e9f;
        }
        int sub = std::atoi(out.c_str() + at + 12);
        placed += sub == 50;
        if (phase != 1 || (sub != 16 && sub != 48 && sub != 49))
            continue;
        following++;
        size_t pos = out.find(" pos ", at);
        ASSERT_NE(pos, std::string::npos);
        float x = 0, y = 0, z = 0;
        ASSERT_EQ(std::sscanf(out.c_str() + pos, " pos %f %f %f", &x, &y, &z), 3);
        outX = std::max(6681.0f, std::min(outX, std::fabs(x)));
        outZ = std::max(5160.0f, std::min(outZ, std::fabs(z)));
        ASSERT_LE(std::fabs(x), outX + 1056.0f) << out.substr(at, 200);
        ASSERT_LE(std::fabs(z), outZ + 1056.0f) << out.substr(at, 200);
    }
    EXPECT_GT(following, 3000);
    EXPECT_GT(placed, 0);
}
