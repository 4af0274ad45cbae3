// Scenario scripts of the headless runner: a script plays, traces and
// hashes the same way every time and in every build; a bad line is refused
// with its line number.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/match/runner_exec.h"
#include "tools/match_runner/script.h"

namespace {

std::string runRunner(const std::string &args, int *exitCode)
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
    std::string path = ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
    std::ofstream(path) << text;
    return path;
}

// A human midfielder running under his controller, the ball kicked across
// him, a state queued for another player.  Phase 2 (free kick) has no handler
// yet, so the runner's stand-in frame plays it; a controller drives a player
// only in phase 1 and in the restarts 2, 3, 4 and 9 (phase 5 would leave the
// human to the computer).
const char *s_scenario =
    "# scenario of the runner test\n"
    "0 phase 2\n"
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
    "40 state 16 5 0 8\n";

TEST(RunnerScript, PlaysTracesAndHashesTheSameEveryTime)
{
    std::string path = writeScript("scenario.txt", s_scenario);
    std::string args = "--script " + path + " --max-frames 120 --trace-actors 7,16 --hash-every 60";
    int a = 0, b = 0;
    std::string first = runRunner(args, &a);
    std::string second = runRunner(args, &b);
    ASSERT_EQ(a, 0) << first;
    EXPECT_EQ(first, second);
    // The same in a Debug+ASan and a Release build.
    EXPECT_NE(first.find("hash: 627a8f7cdaea488d"), std::string::npos) << first;

    // The human's pad words reach him while he runs to his target, the kick
    // moves the ball, the script writes the state it names.
    EXPECT_NE(first.find("f 13 a 7 st 7.32 pend 255 mot 292 t 11.000 pos -2482.156 0.000 59.297 spd 2816 in 00002000"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("f 40 a 16 st 5.0 pend 8 "), std::string::npos) << first;
}

// A script that jumps into play skips the restart that opens it: the
// in-play phase must not raise an offside flag at once, and the human keeps
// getting his pad words.
TEST(RunnerScript, ScriptedPlayStaysInPlayUnderTheController)
{
    std::string path = writeScript("inplay.txt", "0 phase 1\n0 slot 0 0 0 7 1\n2 pad 0 0x2000 0\n");
    int a = 0;
    std::string out = runRunner("--script " + path + " --max-frames 6 --trace-actors 7 --idle", &a);
    ASSERT_EQ(a, 0) << out;
    EXPECT_EQ(out.find("phase 12"), std::string::npos) << out;
    size_t at = out.find("f 6 a 7 ");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_NE(out.find(" in 00002000 ", at), std::string::npos) << out;
}

TEST(RunnerScript, NoScriptPlaysAsBefore)
{
    int a = 0;
    std::string plain = runRunner("--max-frames 30 --trace-actors 5", &a);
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
    std::string first = runRunner(args, &a);
    std::string second = runRunner(args, &b);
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
    };
    for (const auto &c : bad) {
        std::string text = std::string("0 phase 1\n# fine so far\n") + c.line + "\n4 owner 0\n";
        std::string path = writeScript("bad.txt", text);
        int code = 0;
        std::string out = runRunner("--script " + path + " --max-frames 5", &code);
        EXPECT_EQ(code, 2) << c.line;
        EXPECT_NE(out.find("line 3: "), std::string::npos) << c.line << "\n" << out;
        EXPECT_NE(out.find(c.why), std::string::npos) << c.line << "\n" << out;
        EXPECT_EQ(out.find("hash:"), std::string::npos) << c.line;
    }
    int code = 0;
    runRunner("--script /nonexistent/script.txt", &code);
    EXPECT_EQ(code, 2);
    runRunner("--trace-actors 5,x", &code);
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
// same seed plays the same match, the throw-in leads back to open play,
// and the players took, carried and played the ball on the way.
TEST(RunnerScript, ActingPuppetsPlayThroughAThrowIn)
{
    int a = 0, b = 0;
    std::string first = runRunner("--seed 8 --act --events --stats", &a);
    std::string second = runRunner("--seed 8 --act --events --stats", &b);
    EXPECT_EQ(first, second);
    EXPECT_EQ(a, 0) << first;
    size_t throwIn = first.find("phase 3 step 9");
    ASSERT_NE(throwIn, std::string::npos) << first;
    EXPECT_NE(first.find("scene 5 phase 1 step 0", throwIn), std::string::npos) << first.substr(throwIn);
    EXPECT_NE(first.find("scene 5 phase 1 step 0"), std::string::npos);
    EXPECT_NE(first.find("event 5: "), std::string::npos) << first;
    int carriers = 0;
    for (size_t at = 0; (at = first.find(" with ball ", at)) != std::string::npos; at++)
        carriers += first.compare(at + 11, 3, "0.0") != 0;
    EXPECT_GE(carriers, 3) << first;
}

// A scripted foul on a player who keeps the ball is played as advantage:
// play goes on until the other side wins the ball, and then the foul is
// called (phase 6), in the same frame every time.
TEST(RunnerScript, ScriptedFoulWithAdvantageReachesTheCall)
{
    std::string path = writeScript("foul.txt", "p1 owner 10\np1 foul 15 10 1 1 0 0 5\n300 owner 16\n");
    std::string args = "--seed 2 --idle --script " + path + " --max-frames 320";
    int a = 0, b = 0;
    std::string first = runRunner(args, &a);
    std::string second = runRunner(args, &b);
    ASSERT_EQ(a, 0) << first;
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("frame 300: scene 5 phase 6 step 0"), std::string::npos) << first;
}

// A ball over either touchline, in either half, at 60 and 50 Hz: the throw-in phase runs to
// the throw and play resumes in phase 1 within five seconds; the exit is
// logged (19), the throw too (18), and at 60 Hz the stoppage adds 60 frames.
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
            std::string args = std::string("--seed 3 --idle --events --fps ") + fps + " --script " + path;
            int st = 0;
            std::string out = runRunner(args + " --max-frames 1000", &st);
            ASSERT_EQ(st, 0) << out;
            int start = frameOf(out, "scene 5 phase 3 step 0");
            std::string tail = out.substr(out.find("scene 5 phase 3 step 0"));
            int back = frameOf(tail, "scene 5 phase 1 step 0");
            EXPECT_GT(start, 400) << out;
            EXPECT_GT(back, start) << out;
            EXPECT_LT(back, start + 5 * std::atoi(fps)) << out;
            EXPECT_NE(out.find(" code 19 "), std::string::npos) << out;
            EXPECT_NE(out.find(" code 18 "), std::string::npos) << out;
            if (std::string(fps) == "60") {
                std::string before = runRunner(args + " --max-frames 420", &st);
                EXPECT_EQ(added(out) - added(before), 60) << out;
            }
        }
    }
}
