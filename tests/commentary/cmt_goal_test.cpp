// The goals: what a goal's start keeps, the three steps and the end at the
// replay's mark, own goals, the golden goal, a goal disallowed for offside,
// and the selectors of the first shout and the details.
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/present/camera.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_camera.h"
#include "prg/sound/sound.h"

namespace {

using Said = std::vector<int32_t>;

class CmtGoal : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        cmtPendingClear();
        cmtStateSet(0, CMT_PH_INPLAY);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    }
    static void unavailable(int32_t group) { cmtGroupRecord(group)->available = 0; }
    // The match gives a goal to the scorer's side (the other after an own
    // goal) and the in-play watcher sees it.
    static void goal(uint8_t scorer, bool own = false)
    {
        int32_t side = (motPlayers[scorer].team & 1) ^ (own ? 1 : 0);
        matchStats.team[side].word[0] += 1;
        matchState.kickerId = scorer;
        matchState.ownGoal = own ? 1 : 0;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
        cmtStateSet(0, CMT_PH_INPLAY);
        cmtPendingClear();
        cmtIpPhaseWatchStart();
        cmtIpPhaseWatch();
    }
    // The replay's end as the match marks it: the goal hands over.
    static void replayEnds()
    {
        sndSessionReplayEndSet(1);
        frames(1);
    }
};

TEST_F(CmtGoal, AFirstGoalKeepsItsBookkeepingForTheClose)
{
    goal(9);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_GOAL);
    EXPECT_EQ(ctx().lead[0], 1);
    EXPECT_EQ(ctx().lead[1], -1);
    EXPECT_EQ(ctx().lastGoal[0], 1);
    EXPECT_EQ(ctx().lastGoal[1], 2);
    EXPECT_EQ(ctx().goalSituation, 1);
    EXPECT_EQ(ctx().firstScorer[0], 8);
    EXPECT_EQ(cmtFlagTest(9), 1);
    EXPECT_EQ(ctx().subjectSide, 0);
    EXPECT_EQ(ctx().scorerSlot, 8);
    frames(2);   // the first shout, then the details with the voice free
    EXPECT_EQ(ctx().lastGoalSide, 255) << "the close comes at the end";
    EXPECT_TRUE(wasSaid(722)) << "the score remark's first-goal branch";
    EXPECT_EQ(ctx().goalStep, CmtFn(cmtGoalReplayWait));
    replayEnds();
    EXPECT_EQ(cmtStateGet(0), CMT_PH_KICKOFF_GOAL);
    EXPECT_EQ(ctx().lastGoalSide, 0);
    EXPECT_EQ(ctx().goalMinute[0], 10);
    EXPECT_EQ(ctx().equaliserSide, 255);
    EXPECT_EQ(g_cmt.flushes, 1);
}

TEST_F(CmtGoal, TheReplayEndCutsTheDetailsShort)
{
    goal(9);
    g_cmt.busy = 1;
    frames(3);
    clearRequests();
    replayEnds();
    EXPECT_EQ(cmtStateGet(0), CMT_PH_KICKOFF_GOAL);
    g_cmt.busy = 0;
    frames(2);
    EXPECT_TRUE(said().empty()) << "the details are never said";
}

// An equaliser: the leads become equal, the level count rises, the chain
// says 673 unless an earlier member spoke; the close makes the side the
// equaliser's, whose next goal turns the match round.
TEST_F(CmtGoal, AnEqualiserAndTheTurnaroundAfterIt)
{
    goal(15);
    replayEnds();
    clearRequests();
    minuteSet(20);
    goal(9);
    EXPECT_EQ(ctx().lead[0], 0);
    EXPECT_EQ(ctx().levelCount, 1);
    EXPECT_EQ(ctx().tieState[0], 0);
    frames(1);
    EXPECT_EQ(said()[0], 673);
    replayEnds();
    EXPECT_EQ(ctx().equaliserSide, 0);
    goal(10);
    EXPECT_EQ(ctx().goalSituation, 6);
    EXPECT_EQ(ctx().turnaroundSide, 0);
    EXPECT_EQ(ctx().turnaroundCount[0], 1);
    // Late in a half the level-late shout comes first.
    ctx().lead[0] = ctx().lead[1] = 0;
    scoreSet(2, 2);
    minuteSet(40);
    clearRequests();
    EXPECT_EQ(cmtGoalChainSay(), 1);
    EXPECT_EQ(said(), Said{668});
}

TEST_F(CmtGoal, OwnGoalsAndASecondInARow)
{
    goal(14, true);   // side 1's player: the goal is side 0's
    EXPECT_EQ(ctx().lead[0], 1);
    EXPECT_EQ(ctx().ownGoalRun[1], 1);
    EXPECT_EQ(ctx().scorerGoals, 0);
    frames(1);
    EXPECT_EQ(said(), (Said{895, 896, 897}));
    replayEnds();
    EXPECT_EQ(ctx().lastGoalSide, 0);
    EXPECT_EQ(ctx().scorerKey, -1);
    clearRequests();
    goal(16, true);
    EXPECT_EQ(ctx().ownGoalRun[1], 2);
    frames(1);
    EXPECT_EQ(said(), (Said{893, 896, 897}));
    goal(9);   // an ordinary goal ends the run
    EXPECT_EQ(ctx().ownGoalRun[1], 0);
}

TEST_F(CmtGoal, AGoldenGoalEndsTheMatch)
{
    gameSettings.currentPeriod = 2;
    matchSetup.goalRuleExtraTime = 1;
    matchState.goldenGoalFlag = 1;
    goal(9);
    EXPECT_EQ(ctx().goalSituation, 3);
    frames(1);
    EXPECT_EQ(said(), (Said{667, 685}));
    EXPECT_EQ(cmtStateGet(0), CMT_PH_MATCH_END);
    EXPECT_EQ(ctx().lastGoalSide, 0) << "closed before the match end";
    // An own golden goal says nothing before the match end.
    clearRequests();
    goal(14, true);
    frames(1);
    EXPECT_TRUE(said().empty());
    EXPECT_EQ(cmtStateGet(0), CMT_PH_MATCH_END);
}

// The camera mode the match's camera reports (the offside scene asks for
// the event camera that ends on the referee, mode 21).
uint8_t s_cameraMode;
uint8_t cameraMode() { return s_cameraMode; }

TEST_F(CmtGoal, ADisallowedGoalLeavesTheLeadAndEndsInAFreeKick)
{
    uint8_t (*modeGet)() = mtCam.modeGet;
    mtCam.modeGet = cameraMode;
    s_cameraMode = MT_CAM_MODE_STANDARD;
    scoreSet(1, 0);
    ctx().lead[0] = 1;
    ctx().lead[1] = -1;
    cmtSetSubjectSide(0);
    matchState.kickerId = 9;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_AFTER_OFFSIDE);
    cmtIpPhaseWatchStart();
    cmtIpPhaseWatch();
    EXPECT_EQ(cmtStateGet(0), CMT_PH_OFFSIDE_GOAL);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    frames(3);   // the camera is not yet on the offside's event camera
    EXPECT_EQ(said()[0], 669) << "the tally counts the goal as if it stood";
    EXPECT_EQ(cmtStateGet(0), CMT_PH_OFFSIDE_GOAL);
    EXPECT_EQ(ctx().lead[0], 1);
    clearRequests();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_REPLAY);
    frames(1);
    EXPECT_TRUE(said().empty()) << "the replay's camera is not the event camera";
    s_cameraMode = MT_CAM_MODE_EVENT_REFEREE;
    frames(1);
    EXPECT_EQ(said(), (Said{889, 891, 892, 539}));
    EXPECT_EQ(cmtStateGet(0), CMT_PH_FREE_KICK);
    EXPECT_EQ(ctx().lead[0], 1);
    EXPECT_EQ(ctx().subjectPlayerSlot, 8);
    mtCam.modeGet = modeGet;
}

// ---- the selectors ------------------------------------------------------------------------------

TEST_F(CmtGoal, AThirdGoalOfTheScorer)
{
    goal(9);
    ctx().scorerGoals = 3;
    clearRequests();
    cmtGoalKindRemark();
    EXPECT_EQ(said(), (Said{748, 761}));
    clearRequests();
    cmtGoalSituation();
    EXPECT_EQ(said(), (Said{827, 828, 829})) << "an early lead has the lower priority number";
    ctx().playFrame = 10000;
    clearRequests();
    cmtGoalSituation();
    EXPECT_EQ(said(), Said{843});
}

TEST_F(CmtGoal, TheMinuteRemark)
{
    struct Row {
        int32_t minute;
        uint8_t period;
        bool over;
        Said said;
    } rows[] = {{45, 1, false, {697}}, {47, 1, false, {697}}, {12, 0, false, {}},   {0, 0, false, {687}},
                {42, 0, false, {695}}, {86, 1, false, {705}}, {90, 2, false, {707}}, {117, 3, false, {712}},
                {120, 3, false, {}},   {45, 0, true, {696}},  {90, 1, true, {706}},  {105, 2, true, {709}},
                {120, 3, true, {713}}};
    for (const Row &r : rows) {
        clearRequests();
        minuteSet(r.minute);
        gameSettings.currentPeriod = r.period;
        matchState.clockStopped = r.over ? 1 : 0;
        cmtGoalMinuteRemark();
        EXPECT_EQ(said(), r.said) << r.minute << " " << int(r.period) << " " << r.over;
    }
    gameSettings.matchType = 5;   // training says no minute
    clearRequests();
    minuteSet(45);
    cmtGoalMinuteRemark();
    EXPECT_TRUE(said().empty());
}

TEST_F(CmtGoal, TheScoreRemark)
{
    cmtSetSubjectSide(0);
    ctx().lastGoalSide = 0;
    ctx().goalMinute[0] = 255;
    struct Row {
        int32_t lead, g0, g1, playFrame;
        std::vector<Said> allowed;
    } rows[] = {{2, 2, 0, 599, {{715}}},       {2, 2, 0, 600, {{741}, {737}}}, {2, 3, 1, 0, {{741}, {744}}},
                {5, 5, 0, 0, {{740}}},         {5, 6, 1, 0, {}},               {-1, 1, 2, 0, {{732}}},
                {-5, 0, 5, 0, {{}}},           {7, 7, 0, 0, {{744}}}};
    for (const Row &r : rows) {
        clearRequests();
        ctx().lead[0] = r.lead;
        scoreSet(r.g0, r.g1);
        ctx().playFrame = r.playFrame;
        cmtGoalScoreRemark();
        bool ok = r.allowed.empty() && said().empty();
        for (const Said &a : r.allowed)
            ok = ok || said() == a;
        EXPECT_TRUE(ok) << r.lead << " " << r.g0 << "-" << r.g1 << " at " << r.playFrame;
    }
    // A second goal of the side within five minutes of the same half.
    clearRequests();
    ctx().lead[0] = 2;
    scoreSet(2, 0);
    ctx().goalMinute[0] = 8;
    minuteSet(12);
    cmtGoalScoreRemark();
    EXPECT_TRUE(said() == Said{745} || said() == Said{746});
}

TEST_F(CmtGoal, TheSituationRemark)
{
    cmtSetSubjectSide(0);
    ctx().lastGoalSide = 1;
    struct Row {
        int32_t lead, minute;
        uint8_t levels, situation;
        Said said;
    } rows[] = {{0, 60, 2, 1, {683}}, {0, 60, 1, 1, {682}}, {0, 75, 2, 1, {684}}, {2, 70, 0, 1, {680}},
                {2, 50, 0, 1, {681}}, {2, 40, 0, 1, {}},    {1, 40, 0, 3, {685}}};
    for (const Row &r : rows) {
        clearRequests();
        ctx().lead[0] = r.lead;
        minuteSet(r.minute);
        ctx().levelCount = r.levels;
        ctx().goalSituation = r.situation;
        cmtGoalSituationRemark();
        EXPECT_EQ(said(), r.said) << r.lead << " " << r.minute;
    }
    // The same side again, quickly: 686 replaces the choice.
    clearRequests();
    ctx().goalSituation = 1;
    ctx().lead[0] = 2;
    ctx().lastGoalSide = 0;
    ctx().goalTime[0] = 1000;
    ctx().playFrame = 2799;
    cmtGoalSituationRemark();
    EXPECT_EQ(said(), Said{686});
}

// Every goal-kind candidate failing leaves the default; a best that cannot
// be queued falls back to the style, frame and default candidates in turn.
TEST_F(CmtGoal, TheGoalKindDefaultAndItsFallbacks)
{
    goal(9);
    ctx().scorerGoals = 1;
    ctx().shotStyle = 2;
    ctx().goalFramePart = 4;   // no part of the frame the remarks know
    ctx().scorerKey = -1;
    minuteSet(20);
    clearRequests();
    cmtGoalKindRemark();
    EXPECT_EQ(said(), Said{790});
    ctx().scorerGoals = 3;
    ctx().goalFramePart = 0;
    ctx().goalMouth = 2;
    unavailable(748);
    clearRequests();
    cmtGoalKindRemark();
    EXPECT_EQ(said(), Said{789}) << "no follow-up for a fallback";
}

// The style remark names the scorer's line by his formation position (a
// forward: 779), not by the AI's own code.
TEST_F(CmtGoal, TheStyleRemarkByTheScorersFormationPosition)
{
    goal(9);
    ctx().scorerGoals = 1;
    ctx().shotStyle = 0;
    ctx().shotKind = 15;
    ctx().goalFramePart = 4;
    ctx().scorerKey = -1;
    motPlayers[9].outfield = 27;
    motPlayers[9].positionCode = 3;
    minuteSet(20);
    bool forward = false;
    for (int32_t run = 0; run < 24; run++) {
        clearRequests();
        cmtGoalKindRemark();
        ASSERT_FALSE(said().empty());
        int32_t g = said()[0];
        EXPECT_TRUE(g == 786 || g == 783 || g == 779) << g;
        forward = forward || g == 779;
    }
    EXPECT_TRUE(forward);
}

TEST_F(CmtGoal, TheAfterReplayRemark)
{
    cmtSetSubjectSide(0);
    struct Row {
        int32_t lead, g0, g1, minute;
        uint8_t shotKind;
        Said said;
    } rows[] = {{1, 1, 0, 20, 0, {873, 874}}, {2, 2, 0, 50, 0, {879, 880}}, {0, 1, 1, 50, 0, {877, 878}},
                {-1, 1, 2, 50, 0, {881, 882}}, {-1, 2, 3, 50, 6, {883, 884}}, {3, 3, 0, 50, 6, {885, 886}},
                {3, 3, 0, 50, 10, {887, 888}}};
    for (const Row &r : rows) {
        clearRequests();
        ctx().lead[0] = r.lead;
        scoreSet(r.g0, r.g1);
        minuteSet(r.minute);
        ctx().shotKind = r.shotKind;
        ctx().goalSituation = 1;
        cmtGoalAfterReplay();
        EXPECT_EQ(said(), r.said) << r.lead << " " << r.g0 << "-" << r.g1;
    }
}

}  // namespace
