// Whole matches through the runner: level matches with extra time end in a
// shoot-out with a winner and nothing freezes in their scenes; fixed seeds
// give the same bits in the sanitized and the optimised build and on a
// rerun; and the batch check against its ranges (disabled here:
// scripts/test.sh runs the same 200 matches as a step of its own).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "tools/match_standin/setup.h"
#include "tests/match/runner_exec.h"

namespace {

std::vector<std::string> hashLines(const std::string &out)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while ((at = out.find("hash", at)) != std::string::npos) {
        size_t end = out.find('\n', at);
        lines.push_back(out.substr(at, end - at));
        at = end;
    }
    return lines;
}

}  // namespace

// Level matches after extra time go to a shoot-out: matches are played in
// batches of seeds until 20 shoot-outs have been played, and each one ends
// with a winner; no non-play step lasts over 60 s (each kick is a step of
// its own), nobody stands over 10 s in one state on a finished clip (the
// line waiting at halfway through the kicks included), and every match
// ends before its frame cap.
TEST(RunnerAcceptance, DrawnMatchesWithExtraTimeEndWithAShootOutWinner)
{
    std::string runner = runnerReleasePath();
    if (runner.empty())
        GTEST_SKIP() << "TL_RELEASE_BINARY_DIR is not set";
    // Over a third of the computer's matches at the default level stay
    // level (15 of seeds 1-40); the cap is far beyond what 20 shoot-outs
    // need and only stops a simulation that no longer draws.  Small batches
    // play few matches past the one that brings the 20th shoot-out (the
    // 51st match now: 55 played, where batches of 20 played 60).
    const int wanted = 20, batch = 5, cap = 200;
    int shootouts = 0, played = 0;
    std::string out;
    while (shootouts < wanted && played < cap) {
        int st = 0;
        out = runnerExec("--matches " + std::to_string(batch) + " --seed " + std::to_string(played + 1) +
                             " --extra-time --shootout",
                         &st, runner);
        played += batch;
        // 3 reports stalls (judged per row below); anything else but 0 is a
        // crash or a match that could not be played.
        ASSERT_TRUE(WIFEXITED(st) && (WEXITSTATUS(st) == 0 || WEXITSTATUS(st) == 3))
            << "runner status " << st << "\n" << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
        size_t at = 0;
        while ((at = out.find("\nmatch ", at)) != std::string::npos) {
            size_t end = out.find('\n', at + 1);
            std::string line = out.substr(at + 1, end - at - 1);
            at = end;
            SCOPED_TRACE(line);
            // Stalls of the restarts in play belong to the restarts' own checks.
            EXPECT_EQ(line.find("phase 8 step"), std::string::npos) << "the shoot-out stalled";
            EXPECT_EQ(line.find("phase 10 step"), std::string::npos) << "the period end stalled";
            size_t fa = line.find(", frozen actor ");
            if (fa != std::string::npos) {
                unsigned actors = 0;
                ASSERT_EQ(std::sscanf(line.c_str() + fa, ", frozen actor %u", &actors), 1);
                EXPECT_EQ(actors, 0u) << "an actor stood over 10 s on a finished clip";
            }
            size_t fz = line.find(") step ");
            if (fz != std::string::npos) {
                unsigned steps = 0, ball = 0, frameCap = 0;
                ASSERT_EQ(std::sscanf(line.c_str() + fz, ") step %u ball %u cap %u", &steps, &ball, &frameCap), 3);
                EXPECT_EQ(steps, 0u) << "a non-play step lasted over 60 s";
                EXPECT_EQ(frameCap, 0u);
            }
            if (line.find(": stall at frame") != std::string::npos)
                continue;
            // Every match level after extra time goes to a shoot-out, and
            // only those.
            int g0 = -1, g1 = -1;
            ASSERT_EQ(std::sscanf(line.c_str() + line.find(": ") + 2, "%d-%d", &g0, &g1), 2);
            size_t so = line.find("shoot-out ");
            EXPECT_EQ(so != std::string::npos, g0 == g1) << "a level match without a shoot-out, or the reverse";
            if (so == std::string::npos)
                continue;
            int a = -1, b = -1;
            ASSERT_EQ(std::sscanf(line.c_str() + so, "shoot-out %d-%d", &a, &b), 2);
            EXPECT_NE(a, b) << "a shoot-out without a winner";
            shootouts++;
        }
    }
    ASSERT_GE(shootouts, wanted) << "only " << shootouts << " shoot-outs in " << played << " matches\n"
                                 << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
}

// Four fixed seeds of the computer AI at the default level (named, since
// the single runs of these tests play level 0 otherwise), one of them
// through extra time and a shoot-out: the sanitized build and the optimised
// build end on the same hash, and the optimised build repeats its hash
// sequence.
TEST(RunnerAcceptance, FixedSeedsGiveTheSameBitsInBothBuildsAndOnRerun)
{
    std::string runner = runnerReleasePath();
    if (runner.empty())
        GTEST_SKIP() << "TL_RELEASE_BINARY_DIR is not set";
    // Seed 8 is level after extra time at level 2 and goes to its shoot-out
    // (seeds 2, 1, 10, 6, 2, 1, 6, 1, 2, 1, 3, 2, 4, 10, 1, 5, 6, 1, 7, 1, 4, 1, 2, 7, 16, 7, 3, 1, 2, 4, 5, 1 and 7 were in
    // turn, until the raised kicks and volleys
    // met the ball at their own heights, the generated teams' key players
    // took the kinds the computer reads, the reversing kicks' contact
    // heights and the clip times of the first-time kicks and reactions were
    // mended, the first-time contacts met the ball above the knee, the
    // computer's kicks took the receiver and kind its plans hand over, and a
    // kicker waiting for a high free ball met it first time, and a receiver
    // whose turn clip ended short of his meet point ran on, the generated
    // squads took their two-footed players and acrobats, the dribble's
    // run-on touches met the ball at their planned contact, a planned
    // header played its clip on and met the ball, the set-piece taker
    // struck with the player actions' own shot, cross and pass, the
    // turning-kick passer settled when his clip ended, the players'
    // contact points and bones took their own heights, the team AI answered
    // the pressing and covering states' tactic values, a waiting receiver
    // went for a ball that was no longer a pass, the front fall came to
    // rest, the thrower at a throw-in waited for a clear lane from his
    // partner while players who ran into the goal frame staggered back,
    // the match called its built routines where stand-ins had answered for
    // them, the thrower's receiver came from the on-ball AI's search and his
    // throw to him took the lofted-kick speed, the generated teams' run
    // and stay settings became percentages, the keeper's narrowing
    // searched the attacking side, the keeper settled, stored his reach
    // plan, threw, picked his motion by the ball's height and called off his
    // team-mates with the players' own actions, a player sent off no
    // longer took a restart, the free kick's players settled on their
    // places around a ball at rest before the taker was set apart, the
    // computer thrower turned toward his receiver, the computer managers were
    // asked at every restart, an offside called at a free kick's kick
    // survived the resumption of play, play settled twice more after a
    // free kick's wall and once before a throw, and a head-on bump spent
    // its contact record once it played, and the run-contact starters' kicks
    // off the contact plan kept the run speed their start aimed, and
    // computer players took the button choice's shot gate through the
    // shot test, and players watched the ball on their runs to their
    // targets, and the second half's restart takers came from the side of
    // their team and a keeper rushing at a ball he owned ran at it, and the
    // match was set up as the match flow sets up a fixture, and free kicks
    // and corners went to the takers the stored plans name by set-piece kind,
    // and a watcher dropped his action's repeats once play was on, and a
    // first-time kicker cleared wide past a chaser cutting his lane, and the
    // computer managers made their period-start substitutions only at
    // half-time, and a set piece's ball lay dead on its spot until its taker
    // played it, and the slides met the ball at their rounded frames and
    // weighed the opponent nearest their point, and the standing run turned
    // by the 8-bit angle rule, and the dribble touches drew their lift after
    // their speed, and the keeper's claim on a loose ball lasted only the
    // frame that wrote it, and the free kick kept the on-ball flag by team
    // after the ends swap, and the players ran their ball-reach searches at
    // their top running speed, and the referee followed a ball running away
    // from him where it was, and a one-touch contact left the ball halfway
    // to the contact point, and a receiver ran one way while facing another
    // with the turning run step and stepped square onto the ball's line,
    // and a ground pass kept slower only along the z axis near a touchline,
    // and the second chaser ran the chase engine's hold down, and a kick
    // set-up that found no back or turning kick went on to the wide-turn
    // kicks: seeds 8 to 16 are decided before the shoot-out, seed 17
    // reaches one; and since the long-chain draw, the taker's placement,
    // the wall's count-down and the dead-ball walk-ons moved play, seeds
    // 16 to 18 are decided before it and seed 15, the nearest, reaches one;
    // and since the approach's catch-up under a high ball and its side test
    // of the meeting point itself moved play, seeds 12 to 17 are decided
    // before it and seed 18, the nearest, reaches one; and since the taker's
    // hold at the ball, the set pieces' direction of play, the whole-step
    // angle limits and the keepers' side rule moved play, seed 18 is decided
    // before it and seed 17, the nearest, reaches one; and since the
    // kick-off, the shoot-out's line and the period-end scenes play their
    // own motion sets, seed 17 is decided before it and seed 16, the
    // nearest, reaches one; and since the restart takers became the ball's
    // last handler, the deep band's thresholds moved and the aim point
    // counts whole steps, seeds 15 to 17 are decided before it and seed
    // 14, as near as 18, reaches one; and since the runner's motion
    // catalogue holds every motion set, seed 14 is decided before it and
    // seed 13, as near as 15, reaches one; and since a runner's goal chosen
    // before he tired further is averaged, seed 13 is decided before it and
    // seed 15, the nearest, reaches one; and since the close-up's chance
    // is drawn first, state 11's run-end mark shares the action check's
    // byte, the players have their feint and juggling skills and the
    // settling clips play at their own rates, seed 15 is decided before it
    // and seed 14, the nearest, reaches one; and since a braking player's
    // limited turn keeps to the side of its direction, seed 14 is decided
    // before it and seed 15, the nearest, reaches one; and since the
    // conceding side's reactions, the box counts that count the player
    // himself, the cross kind's draws, the keeper's come-out, the dead-ball
    // reaction, the dodges, body contact and the braking limits moved play,
    // seed 15 is decided before it and seed 16, the nearest, reaches one;
    // and since the long ball's odds draw is made whatever the holder's
    // state, seed 16 is decided before it and seed 14, as near as 18,
    // reaches one; and since the team AI's task-slot draws are made whenever
    // their rule is reached, the loose-ball and angled slides read the
    // ball's frames since its last touch and the meet state's two
    // countdowns swapped back, seed 14 is decided before it (0-1 in normal
    // time) and seed 16, as near as 18, reaches one: 0-0 after extra time,
    // 8-7 on kicks; and since the keeper rush's arrival, the far ball's
    // owner-only hold, the loose ball's falling test, the keeper's race
    // points, the feint's list draw and the pass kick's spin moved play,
    // seed 16 is decided before it (1-0 in normal time) and seed 17, the
    // nearest, reaches one: 0-0 after extra time, 4-5 on kicks; and since
    // the run touch's loose-ball break-off and late feint read the motion
    // time, seed 17 is decided in extra time (0-1) and seed 18, the
    // nearest, reaches one: 0-0 after extra time, 8-7 on kicks; and since
    // the volley's luck draws are made whenever it is judged and the
    // second-ball wait lasts a turn longer, seed 18 is decided in normal
    // time (1-0) and seed 19, as near as 17 (already in the list), reaches
    // one: 0-0 after extra time, 3-4 on kicks; and since the motion time's
    // rules read the float time in the first touch, the free ball, the
    // settle jog and the restarts, the pass kick's strength after a pass and
    // the nearest-two reach points moved play, seed 19 still reaches one:
    // 0-0 after extra time, 6-7 on kicks; and since the task candidates'
    // draws are made whenever their rules are reached, the dribble's run
    // touch waits on its pending rule, the trailing-late test reads the
    // score by team, the knock-on reads the ball's height and the
    // celebration chase keeps its bands and angle limits, seed 19 is
    // decided in normal time (1-0) and seed 18, the nearest, reaches one:
    // 1-1 after extra time, 5-3 on kicks; and since the computer set-piece
    // taker grades his pass options, the set-piece shots' aim, the chase
    // coordination's kept reach point, the first-time clearance's strict
    // reach of the goal line and the strict "within" angles of the
    // conceding side and the pair pose moved play, seed 18 is decided in
    // normal time (1-3) and seed 19, as near as 17 (already in the list),
    // reaches one again: 1-1 after extra time, 4-3 on kicks; and since the
    // team-task candidate's urge roll is drawn whenever its gate is asked,
    // the computer taker's open team-mate is one graded above 3, the run-up
    // stores the ball point it runs to, the keeper's stance limits are
    // strict, the taker placement clears its count-downs and the computer
    // manager's push and the overlap's flank draws are made whenever asked,
    // seed 19 is decided in normal time (1-0) and seed 18, the nearest (20
    // is decided too), reaches one: 1-1 after extra time, 3-4 on kicks; and
    // since the lead striker's chance draws are made whatever decides them,
    // seed 18 is decided in normal time (0-1) and seed 19, as near as 17 (already
    // in the list), reaches one: 0-0 after extra time, 5-3 on kicks; and since
    // the loose ball's and the pass receiver's distance limits are strict and
    // their angle limits inclusive, the first touch's pace and course limits
    // are strict, the ball two frames ahead is the prediction's entry 2 and a
    // pad player's first-time aim takes his facing within 32, seed 19 is
    // decided in normal time (0-2), as is 18 (0-1), and seed 20, the nearest,
    // reaches one: 0-0 after extra time, 4-5 on kicks; and since a midfield
    // runner's position-code draw is made whatever his side of the pitch
    // gives, seed 20 is decided in extra time (0-1), as is 21 (1-0), 19 and
    // 18 in normal time, and seed 22, the nearest, reaches one: 1-1 after
    // extra time, 2-4 on kicks; and since the ball k frames ahead is read at
    // the prediction's entry k - 1 throughout and the chases', slides' and
    // watchers' bare distance limits are strict, seed 22 is decided in normal
    // time (1-0), as are 21 (2-0), 23 (0-2) and 20 (0-2), and seed 24, the
    // nearest, reaches one: 0-0 after extra time, 2-4 on kicks).
    const std::string level = "--level " + std::to_string(standinSetupDefaults().cpuLevel) + " ";
    const char *const seeds[] = {"--seed 24 --extra-time --shootout", "--seed 8", "--seed 17", "--seed 44"};
    for (const char *args : seeds) {
        SCOPED_TRACE(args);
        std::string with = level + args + " --hash-every 3000";
        int a = 0, b = 0, c = 0;
        std::string mine = runnerExec(with, &a);
        std::string theirs = runnerExec(with, &b, runner);
        std::string again = runnerExec(with, &c, runner);
        ASSERT_EQ(a, 0) << mine.substr(mine.size() > 2000 ? mine.size() - 2000 : 0);
        ASSERT_EQ(b, 0);
        if (std::string(args).find("--shootout") != std::string::npos) {
            // The seed must really reach its shoot-out, and the shoot-out a winner.
            size_t so = mine.find("shoot-out goals: ");
            ASSERT_NE(so, std::string::npos) << "no shoot-out";
            int h = -1, v = -1;
            ASSERT_EQ(std::sscanf(mine.c_str() + so, "shoot-out goals: %d - %d", &h, &v), 2);
            EXPECT_NE(h, v);
        }
        std::vector<std::string> hm = hashLines(mine), ht = hashLines(theirs), ha = hashLines(again);
        ASSERT_GE(hm.size(), 4u);
        EXPECT_EQ(hm.back(), ht.back());
        EXPECT_EQ(ht, ha);
        EXPECT_EQ(hm, ht);
    }
}

// The whole acceptance batch: 200 seeded matches meet every range of the
// runner's check (tools/match_runner/match_check.cpp), freezes included.
// Disabled here because scripts/test.sh runs the same check on every run,
// as a step of its own that fails the run on a miss.
TEST(RunnerAcceptance, DISABLED_TwoHundredMatchesMeetTheRangeTable)
{
    std::string runner = runnerReleasePath();
    if (runner.empty())
        GTEST_SKIP() << "TL_RELEASE_BINARY_DIR is not set";
    int st = 0;
    std::string out = runnerExec("--matches 200 --check", &st, runner);
    EXPECT_NE(out.find("check passed"), std::string::npos) << out.substr(out.find("check over"));
    EXPECT_EQ(st, 0);
}
