// Scripted shots in a running match, through the script commands the
// runner's scripts use: a goal, an own goal and a wide shot.
#include "tests/match/actor_fixture.h"
#include "tests/match/play_fixture.h"

#include <string>
#include <vector>

#include "prg/match/present/flags.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/ball/kick.h"
#include "prg/match/rules/rules.h"
#include "tools/match_standin/script_goal.h"

namespace {

class ScriptedShot : public PlayFixture {
protected:
    // A match played from its start into open play.  Nobody touches the
    // ball: the shots run past the players as they stand.  The action
    // states play real clips, so the catalogue is installed here rather
    // than left behind by whichever test ran before; so are the quiet
    // keepers, AI and player records, where a runner set-up before would
    // have left its own (its keeper catches the shot on goal).
    void SetUp() override { startAt(60); }
    void startAt(int32_t fps)
    {
        actorTestMotionsInstall();
        mtKeeperServiceSet(nullptr);
        mtKeeperDispatcherSet(nullptr);
        mtTeamAiServiceSet(nullptr);
        mtCpuAiServiceSet(nullptr);
        mtFlowServiceSet(nullptr);
        ASSERT_EQ(standinMatchStart(5, fps, 0, standinSetupDefaults()), 1);
        ballContactRoutinesSet(noTouch, noBlock);
        ASSERT_TRUE(tickUntil(MT_PHASE_IN_PLAY, 400));
    }
    void TearDown() override { ballContactRoutinesSet(nullptr, nullptr); }
    static int32_t noTouch(PlayerObject *, int32_t) { return 0; }
    static int32_t noBlock(PlayerObject *) { return 0; }
    static bool tickUntil(uint8_t wanted, int frames)
    {
        for (int f = 0; f < frames; f++) {
            mtMatchTick();
            standinHudPoll();
            if (mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH && phase() == wanted)
                return true;
        }
        return false;
    }
    // Runs "COMMAND ARGS..." through the command table.
    static int32_t run(const char *name, std::vector<int32_t> args)
    {
        const StandinScriptCommand *c = standinGoalCommandFind(name);
        if (!c || static_cast<int32_t>(args.size()) < c->minArgs || static_cast<int32_t>(args.size()) > c->maxArgs)
            return 0;
        return c->run(args.data(), static_cast<int32_t>(args.size()));
    }
    // Player id shoots from (x, z) toward dir at speed.
    static void shoot(int32_t id, int32_t x, int32_t z, int32_t dir, int32_t speed)
    {
        ASSERT_EQ(run("place", {id, x - 100, z}), 1);
        ASSERT_EQ(run("ball", {x, 0, z}), 1);
        ASSERT_EQ(run("owner", {id}), 1);
        ASSERT_EQ(run("kick", {id, dir, speed, 0}), 1);
    }
    static int32_t teamOfSide(int side) { return side ^ (gameSettings.endsSwapped & 1); }
};

}  // namespace

TEST_F(ScriptedShot, GoalThenKickOffByTheConcedingSide)
{
    shoot(10, 10000, 0, 0, 30000);
    ASSERT_TRUE(tickUntil(MT_PHASE_GOAL, 200));
    EXPECT_EQ(matchState.kickerId, 10);
    EXPECT_EQ(matchState.ownGoal, 0);
    // Three seconds later the teams are placed; side 1 kicks off and play
    // goes on.
    ASSERT_TRUE(tickUntil(MT_PHASE_KICKOFF, 4 * 60));
    EXPECT_EQ(motPlayers[matchState.kickerId].side, 1);
    ASSERT_TRUE(tickUntil(MT_PHASE_IN_PLAY, 400));
    EXPECT_EQ(mtTeamScore(teamOfSide(0), 0), 1);
    EXPECT_EQ(mtTeamScore(teamOfSide(1), 0), 0);
}

TEST_F(ScriptedShot, OwnGoalCountsForTheOtherSide)
{
    shoot(15, 10000, 300, 0, 30000);
    ASSERT_TRUE(tickUntil(MT_PHASE_GOAL, 200));
    EXPECT_EQ(matchState.kickerId, 15);
    EXPECT_EQ(matchState.ownGoal, 1);
    ASSERT_TRUE(tickUntil(MT_PHASE_KICKOFF, 4 * 60));
    EXPECT_EQ(mtTeamScore(teamOfSide(0), 0), 1);
    EXPECT_EQ(mtTeamScore(teamOfSide(1), 0), 0);
}

TEST_F(ScriptedShot, WideShotIsAGoalKick)
{
    shoot(10, 10000, 3000, 0, 30000);
    ASSERT_TRUE(tickUntil(MT_PHASE_GOAL_KICK, 200));
    EXPECT_EQ(matchState.kickerId, 12);
    EXPECT_EQ(matchState.secondActorId, 10);
    EXPECT_EQ(matchFlags.outOfPlayKind, 1u);
    EXPECT_EQ(ballObject.lastOutKind, 0);
}

TEST_F(ScriptedShot, CommandsRefuseBadArguments)
{
    EXPECT_EQ(standinGoalCommandFind("shoot"), nullptr);
    EXPECT_EQ(run("place", {23, 0, 0}), 0);
    EXPECT_EQ(run("place", {5, 20000, 0}), 0);
    EXPECT_EQ(run("ball", {0, 10, 0}), 0);
    EXPECT_EQ(run("owner", {23}), 0);
    EXPECT_EQ(run("kick", {0, 0, 100, 0}), 0);
    EXPECT_EQ(run("kick", {5, 70000, 100, 0}), 0);
    EXPECT_EQ(run("kick", {5, 0, 100, 65}), 0);
    EXPECT_EQ(run("owner", {0}), 1);
}

namespace {

// The period-end whistle around the goal net at time up, at 60 and 50 Hz.
// The whistle is asked in open play and in the frame the ball goes out.  A
// ball touching a net lies inside the penalty area, where a loose ball makes
// the referee wait (the rule before the net's), and a ball in the goal is a
// goal at once; a ball going out for a goal kick ends the period through the
// goal kick's rule, before the net's.
class ScriptedWhistle : public ScriptedShot, public ::testing::WithParamInterface<int32_t> {
protected:
    // The keeper of the goal at +x stands aside, so no save decides.
    void SetUp() override
    {
        startAt(GetParam());
        ASSERT_EQ(run("place", {12, 12000, 6000}), 1);
    }
    // The period's time and added time are up; no added time comes.  No
    // referee bias and nothing pending that an earlier test may have left.
    static void timeUp()
    {
        matchState.periodFramesLeft = 0;
        matchState.addedTimeFrames = 0;
        matchState.addedTimeShown = 1;
        matchState.pendingStop = 0x7fff;
        matchState.offsideWindow = 0x7fff;
        matchState.teamHold[0] = matchState.teamHold[1] = 0;
        matchState.whistleWait = 0;
        matchState.overtimeFrames = 0;
        matchSetup.refereeBiasOn = 0;
    }
    // Ticks until the phase is `wanted`; the whistle's rule of every frame
    // in *rules.
    static bool tickWatching(uint8_t wanted, int frames, std::vector<uint8_t> *rules)
    {
        for (int f = 0; f < frames; f++) {
            mtMatchTick();
            standinHudPoll();
            rules->push_back(mtPeriodEndWhistleRule());
            if (phase() == wanted)
                return true;
        }
        return false;
    }
};

TEST_P(ScriptedWhistle, AShotIntoTheGoalAtTimeUpIsAGoal)
{
    timeUp();
    shoot(10, 10000, 0, 0, 30000);
    std::vector<uint8_t> rules;
    ASSERT_TRUE(tickWatching(MT_PHASE_GOAL, 200, &rules))
        << "phase " << int(phase()) << " rule " << int(rules.back()) << " ball " << ballObject.posX << " "
        << ballObject.posZ << " speed " << ballObject.speed << " owner " << int(matchState.ballOwnerId);
    EXPECT_EQ(rules.back(), 1) << "asked in the goal's first frame, which ends nothing";
    rules.pop_back();
    for (uint8_t r : rules)
        EXPECT_EQ(r, 5) << "the referee waits while the loose ball is in the area";
}

TEST_P(ScriptedWhistle, AWideShotAtTimeUpEndsThePeriodAsItGoesOut)
{
    timeUp();
    shoot(10, 10000, 3000, 5226, 24000);
    std::vector<uint8_t> rules;
    ASSERT_TRUE(tickWatching(MT_PHASE_PERIOD_END, 200, &rules));
    EXPECT_EQ(rules.back(), 7) << "asked in the goal kick's first frame";
    rules.pop_back();
    for (uint8_t r : rules)
        EXPECT_EQ(r, 5);
    EXPECT_EQ(matchFlags.outOfPlayKind, 1u) << "the ball went out for a goal kick";
}

INSTANTIATE_TEST_SUITE_P(Rates, ScriptedWhistle, ::testing::Values(60, 50));

}  // namespace
