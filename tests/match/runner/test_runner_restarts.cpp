// Scripted restarts through the runner: a corner, a goal kick, a penalty and
// an offside, at 60 and 50 Hz, each through its phase trace to the taker's
// kick and back to phase 1, with its event and the added time; the snapshot
// restore over a corner; and whole computer matches that reach their final
// whistle.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/match/runner_exec.h"

namespace {

std::string runRestartRunner(const std::string &args, int *exitCode, const std::string &runner = runnerBuiltPath())
{
    int st = 0;
    std::string out = runnerExec(args, &st, runner);
    *exitCode = st >= 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

int addedFrames(const std::string &out)
{
    size_t at = out.find(", added ");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 8);
}

struct RestartCase {
    const char *name;
    const char *script;
    std::vector<const char *> trace;   // phase lines in this order
    const char *restart;               // the restart trace line: kind, spot and taker
    const char *event;
    uint32_t cause;                    // the frame before the restart's cause
    int added60, added50;
};

TEST(RunnerRestarts, EveryRestartKindReturnsToPlay)
{
    const RestartCase cases[] = {
        {"corner", "400 ball 12000 3000\n400 kick 9000 0 0 15\n",
         {"phase 4 step 0", "phase 4 step 5", "phase 4 step 9", "phase 1 step 0"},
         "kind 4 spot (13433, 8457) taker 2", " code 22 ", 399, 70, 40},
        // The idle runner's contact pass gives the ball to nobody, and there
        // the keeper's short goal kick (one draw in eight) never moves it:
        // the scene is one where he kicks long at both rates.
        {"goalkick", "400 ball 11000 4000\n400 kick 9200 0 0 9\n",
         {"phase 9 step 0", "phase 9 step 7", "phase 9 step 1", "phase 9 step 2", "phase 1 step 0"},
         "kind 9 spot (12121, 2280) taker 12", " code 20 ", 399, 50, 28},
        {"penalty", "p1 foul 15 10 1 3 11000 1000 5\n",
         {"phase 6 step 0", "phase 11 step 0", "phase 24 step 0", "phase 24 step 5", "phase 24 step 6",
          "phase 1 step 0"},
         "kind 24 spot (10649, 0) taker 2", " code 29 ", 150, 80, 46},
        {"offside", "400 place 9 9000 0 0\n400 place 6 0 0 0\n400 pass 6 9\n",
         {"phase 12 step 0", "phase 11 step 0", "phase 12 step 2", "phase 2 step 0", "phase 2 step 1",
          "phase 1 step 0"},
         "kind 2 spot (", " code 43 ", 399, 130, 74},
    };
    for (const RestartCase &c : cases) {
        std::string path = runnerScriptFile(std::string("restart-") + c.name + ".txt", c.script);
        for (int fps : {60, 50}) {
            // The idle contact pass lets only the dead ball's taker take
            // the ball, so every restart kind comes back to play on any
            // seed whose open play does not stop first.  Seed 2: on seed 3 at
            // 50 Hz a covering defender who wins the race for the loose ball
            // challenges its carrier in midfield and is called for a foul
            // just after frame 400, and on seed 1 at 50 Hz a foul is called
            // before it, so a free kick comes before every case.
            std::string args = "--seed 2 --idle --events --trace restarts --fps " + std::to_string(fps) +
                               " --script " + path;
            int st = 0;
            std::string out = runRestartRunner(args + " --max-frames 1200", &st);
            ASSERT_EQ(st, 0) << c.name << " " << fps << "\n" << out;
            size_t at = 0;
            for (const char *line : c.trace) {
                at = out.find(line, at);
                ASSERT_NE(at, std::string::npos) << c.name << " " << fps << ": " << line << "\n" << out;
            }
            size_t spot = out.find(c.restart);
            EXPECT_NE(spot, std::string::npos) << c.name << " " << fps << "\n" << out;
            // An offside free kick is taken in the attacked half (x > 0),
            // wherever the running leaves the offside player.
            if (spot != std::string::npos && c.restart[std::strlen(c.restart) - 1] == '(') {
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(out[spot + std::strlen(c.restart)])))
                    << c.name << " " << fps << "\n" << out.substr(spot, 80);
            }
            EXPECT_NE(out.find(" play resumed"), std::string::npos) << c.name << " " << fps;
            EXPECT_NE(out.find(c.event), std::string::npos) << c.name << " " << fps;
            // The restart's own added time: counted up to the frame its
            // play resumes, so a later stoppage in the same run (a shot
            // after the corner ending in a goal kick) is not charged to it.
            size_t resumed = spot == std::string::npos ? spot : out.find(" play resumed", spot);
            ASSERT_NE(resumed, std::string::npos) << c.name << " " << fps;
            size_t frameAt = out.rfind("frame ", resumed);
            ASSERT_NE(frameAt, std::string::npos) << c.name << " " << fps;
            int resumeFrame = std::atoi(out.c_str() + frameAt + 6);
            std::string after = runRestartRunner(args + " --max-frames " + std::to_string(resumeFrame), &st);
            std::string before = runRestartRunner(args + " --max-frames " + std::to_string(c.cause), &st);
            EXPECT_EQ(addedFrames(after) - addedFrames(before), fps == 60 ? c.added60 : c.added50)
                << c.name << " " << fps;
        }
    }
}

// With the idle contact pass nobody takes the ball, but a corner taker who
// plays it short through the kick state must still strike it: seed 5 at
// 60 Hz is one where he does (and where play never resumed while the idle
// pass refused him too).
TEST(RunnerRestarts, IdleCornerTakerStillStrikesTheBall)
{
    std::string path = runnerScriptFile("restart-idle-corner.txt", "400 ball 12000 3000\n400 kick 9000 0 0 15\n");
    int st = 0;
    std::string out =
        runRestartRunner("--seed 5 --idle --trace restarts --fps 60 --max-frames 1200 --script " + path, &st);
    ASSERT_EQ(st, 0) << out;
    EXPECT_NE(out.find("play resumed"), std::string::npos) << out;
}

// An idle corner over several seeds and both frame rates: the corner is
// always taken and play resumes, and its taker never settles (state 24)
// while the ball still waits on its spot.  A kick motion whose contact
// reaches past the still ball used to leave him settled and the corner
// stalled; the kick state now sends him back to kick again (the unit test
// KickStates.ARestartTakerWhoseKickMissedTheStillBallKicksAgain pins that
// path).  Whether a given seed produces such a miss depends on the kick
// clips' contact points and the players' ability words, so this sweep checks
// the outcome every seed must show rather than pinning one seed's miss.
TEST(RunnerRestarts, IdleCornersAreAlwaysTakenAndTheTakerNeverSettlesBeforeTheKick)
{
    std::string path = runnerScriptFile("restart-idle-corner-sweep.txt", "400 ball 12000 3000\n400 kick 9000 0 0 15\n");
    for (int fps : {50, 60}) {
        for (int seed = 1; seed <= 5; seed++) {
            std::string at = "seed " + std::to_string(seed) + " fps " + std::to_string(fps);
            int st = 0;
            std::string out = runRestartRunner("--seed " + std::to_string(seed) + " --fps " + std::to_string(fps) +
                                                   " --idle --trace restarts --trace-actors all --max-frames 1100"
                                                   " --script " + path, &st);
            ASSERT_EQ(st, 0) << at;
            size_t restart = out.find("restart: frame ");
            ASSERT_NE(restart, std::string::npos) << at;
            size_t taker = out.find(" taker ", restart);
            ASSERT_NE(taker, std::string::npos) << at;
            int id = std::atoi(out.c_str() + taker + 7);
            size_t resumed = out.find("play resumed", restart);
            ASSERT_NE(resumed, std::string::npos) << at << ": the corner was never taken";
            std::string settle = " a " + std::to_string(id) + " st 24.";
            size_t settled = out.find(settle, restart);
            EXPECT_TRUE(settled == std::string::npos || settled > resumed)
                << at << ": taker " << id << " settled with the ball on its spot";
        }
    }
}

// A corner played short from the spot (the taker's state 48 sub-state 32)
// at 60 and 50 Hz: the taker, placed beside the ball, is handed to the kick
// state and his first kick motion plays the ball; he never goes back to wait
// for it (sub-state 1) after a kick motion, and play resumes while that first
// kick motion still plays.  Seeds 8 and 16 at 60 Hz are ones where one step
// of the run-up took him from rest to full pace almost onto the ball and his
// kick on the run then ran him past it untouched.  Which seeds play the
// corner short moves with the computer's choices, so the test only asks that
// both frame rates see such a corner among these seeds (10 and 14 joined
// when none of the others played it short at 60 Hz any more, once the match
// called its built routines for the team AI's nearest pairs and places; 9
// and 17 when the match took the game's default options, referee and
// injuries on, and none of the others played it short at 50 Hz; 26, the
// only one of seeds 1-40 that does at 60 Hz, when the reach searches took
// the top running speed and the reading mends of the chase, the reception
// and the support runs moved play).
TEST(RunnerRestarts, ShortCornerTakerPlaysTheBallWithHisFirstKick)
{
    std::string path = runnerScriptFile("restart-short-corner.txt", "400 ball 12000 3000\n400 kick 9000 0 0 15\n");
    for (int fps : {60, 50}) {
        int shortCorners = 0;
        for (int seed : {3, 8, 9, 10, 14, 16, 17, 19, 22, 23, 26}) {
            std::string at = "seed " + std::to_string(seed) + " fps " + std::to_string(fps);
            int st = 0;
            std::string out = runRestartRunner("--seed " + std::to_string(seed) + " --fps " + std::to_string(fps) +
                                                   " --idle --trace restarts --trace-actors 2 --max-frames 800"
                                                   " --script " + path, &st);
            ASSERT_EQ(st, 0) << at;
            ASSERT_NE(out.find("kind 4 spot (13433, 8457) taker 2"), std::string::npos) << at;
            size_t resumedAt = out.find("play resumed");
            ASSERT_NE(resumedAt, std::string::npos) << at << ": the corner was never taken";
            int resumed = std::atoi(out.c_str() + out.rfind("frame ", resumedAt) + 6);
            bool fromSpot = false;
            int kickSub = 0;   // the first kick-motion sub-state of state 5
            int backAt = 0;    // the first frame back in sub-state 1 after it
            for (const RunnerActorRow &r : runnerActorRows(out)) {
                if (r.actor != 2 || r.frame > resumed)
                    continue;
                fromSpot = fromSpot || (r.state == 48 && r.sub == 32);
                if (!fromSpot || r.state != 5)
                    continue;
                if (kickSub == 0 && r.sub > 2)
                    kickSub = r.sub;
                if (kickSub != 0 && r.sub == 1 && backAt == 0)
                    backAt = r.frame;
                if (r.frame == resumed) {
                    EXPECT_EQ(r.sub, kickSub) << at << ": play resumed outside his first kick motion";
                }
            }
            if (fromSpot) {
                shortCorners++;
                EXPECT_NE(kickSub, 0) << at;
                EXPECT_EQ(backAt, 0) << at << ": back to wait for the ball after his kick motion";
            }
        }
        EXPECT_GT(shortCorners, 0) << "fps " << fps;
    }
}

TEST(RunnerRestarts, RestoreCheckOverACornerFindsNoDifference)
{
    std::string path = runnerScriptFile("restart-restore.txt", "400 ball 12000 3000\n400 kick 9000 0 0 15\n");
    int st = 0;
    std::string out = runRestartRunner("--seed 3 --idle --trace restarts --script " + path +
                                           " --max-frames 1200 --restore-check 300:600", &st);
    EXPECT_EQ(st, 0) << out;
    EXPECT_NE(out.find(" play resumed"), std::string::npos) << out;
    EXPECT_NE(out.find(", no difference"), std::string::npos) << out;
}

// Two exits over the same touchline, the second after the first throw has
// been taken, at 60 and 50 Hz: each is a throw-in from its own spot that
// is taken and gives play back, and the snapshot restore across them plays
// the same.  The second ball goes out at frame 850: at 60 Hz the first throw
// gives play back at frame 769, and the second throw, at computer level 0 in the
// idle match, at frame 1213.
TEST(RunnerRestarts, SecondExitOverTheSameTouchlineIsAnotherThrowIn)
{
    std::string path = runnerScriptFile("restart-throw-twice.txt", "400 ball -5000 8000\n400 kick 6000 0xC000 0\n"
                                                                   "850 ball -3000 8000\n850 kick 6000 0xC000 0\n");
    for (const char *fps : {"60", "50"}) {
        int st = 0;
        std::string out = runRestartRunner(std::string("--seed 3 --idle --trace restarts --fps ") + fps + " --script " +
                                               path + " --max-frames 1500 --restore-check 300:600", &st);
        ASSERT_EQ(st, 0) << out;
        size_t first = out.find("kind 3 spot (-5000, 9113)");
        size_t second = out.find("kind 3 spot (-3000, 9113)");
        ASSERT_NE(first, std::string::npos) << fps << "\n" << out;
        ASSERT_NE(second, std::string::npos) << fps << "\n" << out;
        size_t resumed = out.find(" play resumed", first);
        EXPECT_LT(resumed, second) << fps;
        EXPECT_NE(out.find(" play resumed", second), std::string::npos) << fps;
        EXPECT_NE(out.find(", no difference"), std::string::npos) << out;
    }
}

// Ten whole matches of the computer AI with one team on both sides: none
// stalls, nobody freezes, each gets a line, the totals close the table, and the same seeds
// print the same lines again.  The ten and the repeat play in the optimised
// runner when there is one; the split batch plays in the sanitized one, so
// the batch's processes and pipes run under the sanitizers too.
TEST(RunnerRestarts, TenComputerMatchesReachTheirFinalWhistle)
{
    int st = 0;
    std::string out = runRestartRunner("--matches 10 --seed 1", &st, runnerFastPath());
    ASSERT_EQ(st, 0) << out;
    EXPECT_EQ(out.find(": stall at"), std::string::npos) << out;
    EXPECT_NE(out.find("match 9 seed 10: "), std::string::npos) << out;
    EXPECT_NE(out.find("totals over 10 matches (0 stalled)"), std::string::npos) << out;
    EXPECT_NE(out.find("note: one team plays on both sides"), std::string::npos) << out;
    // Nobody, the referee included, stands 10 s in one state on a finished
    // clip (seed 1's referee once did, watching on his ended stop clip).
    EXPECT_EQ(out.find("frozen actor "), std::string::npos) << out;
    std::string again = runRestartRunner("--matches 2 --seed 1", &st, runnerFastPath());
    ASSERT_EQ(st, 0) << again;
    // Played in two processes side by side (match K in process K mod 2), the
    // batch prints the same lines in the same order.
    std::string split = runRestartRunner("--matches 3 --seed 1 --jobs 2", &st);
    ASSERT_EQ(st, 0) << split;
    for (const char *prefix : {"match 0 seed 1: ", "match 1 seed 2: ", "match 2 seed 3: "}) {
        auto line = [&](const std::string &text) {
            size_t a = text.find(prefix);
            return a == std::string::npos ? std::string() : text.substr(a, text.find('\n', a) - a);
        };
        EXPECT_FALSE(line(out).empty()) << prefix;
        if (std::string(prefix) != "match 2 seed 3: ") {
            EXPECT_EQ(line(out), line(again));
        }
        EXPECT_EQ(line(out), line(split));
    }
    EXPECT_LT(split.find("match 1 seed 2: "), split.find("match 2 seed 3: "));
}

// Fifty computer matches with the team AI placing every restart (a release
// runner, TL_RELEASE_BINARY_DIR): no phase step holds for 60 s, so every
// restart that occurs is taken and play resumes, and no actor freezes.
TEST(RunnerRestarts, FiftyMatchesTakeEveryRestart)
{
    std::string release = runnerReleasePath();
    if (release.empty())
        GTEST_SKIP() << "TL_RELEASE_BINARY_DIR is not set";
    int st = 0;
    std::string out = runnerExec("--matches 50 --seed 1 --stall-frames 3600", &st,
                                 release);
    ASSERT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
    EXPECT_NE(out.find("totals over 50 matches (0 stalled)"), std::string::npos) << out;
    EXPECT_EQ(out.find("motion watchdog:"), std::string::npos) << out;
}

// Match K of a batch is the single run of seed S + K: the batch sets every
// match up afresh (nothing of match 0 carries into match 1) and a single run
// keeps the computer's hooks the batch has (the computer managers'
// substitutions at half-time draw from the match generator).  The whole match,
// past the break and its ratings, ends on the same state hash (a release
// runner, TL_RELEASE_BINARY_DIR).  Batches from seeds 1 and 3 caught the
// records a match left to the next (its substitution queue, the substitution
// scene and notice records, clips beyond the next match's own); seed 6 left
// none that showed.
TEST(RunnerRestarts, ABatchMatchIsItsSingleRunReplayed)
{
    std::string release = runnerReleasePath();
    if (release.empty())
        GTEST_SKIP() << "TL_RELEASE_BINARY_DIR is not set";
    std::string runner = release;
    for (int seed : {1, 3, 6}) {
        SCOPED_TRACE("batch from seed " + std::to_string(seed));
        int st = 0;
        std::string batch = runnerExec("--matches 2 --seed " + std::to_string(seed) + " --level 2", &st, runner);
        ASSERT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0) << batch;
        size_t row = batch.find("match 1 seed " + std::to_string(seed + 1) + ": ");
        ASSERT_NE(row, std::string::npos) << batch;
        size_t at = batch.find(", hash ", row);
        ASSERT_LT(at, batch.find('\n', row)) << batch;
        std::string single = runnerExec("--one-team --seed " + std::to_string(seed + 1) + " --level 2", &st, runner);
        ASSERT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0) << single;
        EXPECT_NE(single.find("\nhash: " + batch.substr(at + 7, 16) + "\n"), std::string::npos)
            << batch.substr(row, batch.find('\n', row) - row) << "\n" << single;
    }
}

}  // namespace
