// The in-play phase: the frame's order (nothing while a replay shows), the
// touch histories, the remark watcher each touch calls for, the match-phase
// watcher that leaves play, the rotating checks and the ball's zones.
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/act_states.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/record/replay_kind.h"
#include "prg/motion/actor.h"

namespace {

class CmtInPlay : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        cmtPendingClear();
        cmtStateSet(0, CMT_PH_INPLAY);
        cmtInPlayChooserStart(1);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    }
    static void touch(uint8_t toucher, uint8_t kind)
    {
        std::memmove(matchState.lastTouchers + 1, matchState.lastTouchers, 9);
        matchState.lastTouchers[0] = toucher;
        ballObject.contactKind = kind;
    }
};

TEST_F(CmtInPlay, AReplayStopsEverything)
{
    cmtIpPhaseWatchStart();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    touch(5, 1);
    rplKindSet(3);
    frames(10);
    EXPECT_EQ(ctx().playFrame, 0);
    EXPECT_EQ(ctx().ownerHistory[0], 255) << "no touch is tracked";
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY) << "no pending function ran";
    rplKindSet(0);
    frames(1);
    EXPECT_EQ(ctx().playFrame, 1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_TOUCHLINE);
}

TEST_F(CmtInPlay, TouchesBetweenTeamMatesAreEachRecorded)
{
    touch(5, 1);
    frames(1);
    cmtStateSet(1, 3);
    touch(6, 1);   // the same kind, another toucher
    frames(1);
    EXPECT_EQ(cmtStateGet(1), 0) << "a new touch starts the step again";
    EXPECT_EQ(ctx().ownerHistory[0], 6);
    EXPECT_EQ(ctx().ownerHistory[1], 5);
    EXPECT_EQ(ctx().touchKindHistory[0], 1);
    EXPECT_EQ(ctx().touchKindHistory[1], 1);
    EXPECT_EQ(ctx().ownerSideHistory[0], 0);
    EXPECT_EQ(ctx().possessionFrames, 2) << "the team kept the ball";
    touch(15, 5);
    frames(1);
    EXPECT_EQ(ctx().ownerSideHistory[0], 1);
    EXPECT_EQ(ctx().attackSign, -1);
    EXPECT_EQ(ctx().possessionFrames, 1);
}

TEST_F(CmtInPlay, TouchKindsThatAreNotRecorded)
{
    touch(5, 5);
    cmtIpTouchTrack(&ctx());
    ballObject.contactKind = 0;   // the same toucher lets the loose ball come to rest
    EXPECT_EQ(cmtIpTouchTrack(&ctx()), 0);
    EXPECT_EQ(ctx().touchKindHistory[0], 5);
    // A free kick's touch is left to the free kick, whoever took it.
    ctx().nextKickKind = 3;
    touch(7, 7);
    EXPECT_EQ(cmtIpTouchTrack(&ctx()), 0);
    EXPECT_EQ(ctx().touchKindHistory[0], 5);
    EXPECT_EQ(ctx().ownerHistory[0], 7) << "the toucher is still kept";
}

TEST_F(CmtInPlay, TheChooserAddsTheWatcherOfEachTouchKind)
{
    struct Row {
        uint8_t kind;
        CmtFn added;
    } rows[] = {{1, cmtPassWatch},          {2, cmtPassWatch},          {3, cmtPassWatch},
                {7, cmtPassWatch},          {8, cmtPassWatch},          {4, cmtShotWatch},
                {9, cmtShotWatch},          {5, cmtIpPossessionRemark}, {10, cmtIpChallengeStart},
                {14, cmtIpChallengeStart},  {15, cmtIpChallengeStart},  {11, cmtIpBlockRemark},
                {13, cmtIpGoalFrameRemark}, {6, nullptr},               {12, nullptr}};
    for (const Row &r : rows) {
        cmtPendingClear();
        ctx().touchKindHistory[0] = r.kind;
        ctx().ownerSideHistory[0] = ctx().ownerSideHistory[1] = 0;
        cmtIpChooser();
        EXPECT_EQ(ctx().pendingCount, r.added ? 1u : 0u) << int(r.kind);
        EXPECT_EQ(ctx().pending[0], r.added) << int(r.kind);
    }
    // A goal kick's kick is no shot.
    cmtPendingClear();
    ctx().nextKickKind = 2;
    ctx().touchKindHistory[0] = 4;
    cmtIpChooser();
    EXPECT_EQ(ctx().pendingCount, 0u);
}

TEST_F(CmtInPlay, HeldBallsDeflectionsAndChangesOfTeam)
{
    ctx().touchKindHistory[0] = 0;
    matchState.keeperHoldsBall = 1;
    cmtIpChooser();
    EXPECT_EQ(ctx().pending[0], CmtFn(cmtKeeperWatch));
    // A deflection off a kicking player is his kick; off a busy keeper it is
    // the keeper's ball.
    cmtPendingClear();
    ctx().touchKindHistory[0] = 11;
    matchState.lastTouchers[0] = 7;
    motPlayers[7].actState = ACT_ST_RUN_ON_CLEAR;
    cmtIpChooser();
    EXPECT_EQ(ctx().pending[0], CmtFn(cmtPassWatch));
    EXPECT_EQ(ctx().kickFollowUp, 2);
    cmtPendingClear();
    matchState.lastTouchers[0] = 12;
    motPlayers[12].actState = ACT_ST_GK_DIVE_AT_FEET;
    cmtIpChooser();
    EXPECT_EQ(ctx().pending[0], CmtFn(cmtKeeperBallWatch));
    // The ball changed team: a pass lost is a turnover, a tackle's ball is
    // possession, a throw's nothing.
    struct Row {
        uint8_t before;
        CmtFn added;
    } rows[] = {{1, cmtIpTurnoverRemark}, {8, cmtIpTurnoverRemark}, {14, cmtIpPossessionRemark}, {6, nullptr}};
    for (const Row &r : rows) {
        cmtPendingClear();
        ctx().touchKindHistory[0] = 5;
        ctx().touchKindHistory[1] = r.before;
        ctx().ownerSideHistory[0] = 1;
        ctx().ownerSideHistory[1] = 0;
        cmtIpChooser();
        EXPECT_EQ(ctx().pending[0], r.added) << int(r.before);
    }
}

// The match-phase watcher: each stopping phase its commentary phase; the
// pending list, watcher included, is emptied; other phases leave it waiting.
TEST_F(CmtInPlay, ThePhaseWatcherLeavesPlayForEachStoppage)
{
    struct Row {
        uint8_t matchPhase;
        uint8_t phase;
    } rows[] = {{MT_PHASE_THROW_IN, CMT_PH_TOUCHLINE}, {MT_PHASE_CORNER, CMT_PH_ENDLINE},
                {MT_PHASE_GOAL_KICK, CMT_PH_ENDLINE},  {MT_PHASE_FOUL, CMT_PH_FOUL},
                {18, CMT_PH_FOUL},                     {MT_PHASE_GOAL, CMT_PH_GOAL},
                {MT_PHASE_OFFSIDE, CMT_PH_OFFSIDE},    {MT_PHASE_AFTER_OFFSIDE, CMT_PH_OFFSIDE_GOAL}};
    for (const Row &r : rows) {
        cmtStateSet(0, CMT_PH_INPLAY);
        cmtPendingClear();
        cmtIpPhaseWatchStart();
        cmtPendingAdd(cmtShotWatch);
        ctx().lastCrossFrame[0] = 5;
        mtPhaseSet(MT_LEVEL_PHASE, r.matchPhase);
        cmtIpPhaseWatch();
        EXPECT_EQ(cmtStateGet(0), r.phase) << int(r.matchPhase);
        EXPECT_EQ(ctx().pendingCount, 0u) << int(r.matchPhase);
        EXPECT_EQ(ctx().matchPhaseLast, r.matchPhase);
        EXPECT_EQ(ctx().lastCrossFrame[0], CMT_NEVER);
        EXPECT_EQ(ctx().inPlayChooser, CmtFn(cmtIpChooser));
    }
    cmtStateSet(0, CMT_PH_INPLAY);
    cmtIpPhaseWatchStart();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IDLE);
    cmtIpPhaseWatch();
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
    EXPECT_EQ(cmtPendingHas(cmtIpPhaseWatch), 1);
}

TEST_F(CmtInPlay, APeriodEndGoesToHalfTimeOrTheMatchEnd)
{
    cmtIpPhaseWatchStart();
    cmtPendingAdd(cmtShotWatch);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
    gameSettings.currentPeriod = 0;
    cmtIpPhaseWatch();
    EXPECT_EQ(cmtStateGet(0), CMT_PH_HALFTIME);
    EXPECT_EQ(ctx().pendingCount, 0u);
    cmtStateSet(0, CMT_PH_INPLAY);
    gameSettings.currentPeriod = 1;
    scoreSet(1, 0);
    cmtIpPhaseWatch();
    EXPECT_EQ(cmtStateGet(0), CMT_PH_MATCH_END);
}

// One pending function runs a frame, in turn.
TEST_F(CmtInPlay, PendingFunctionsRunOneAFrameInTurn)
{
    ctx().touchKindHistory[0] = 0;   // the ball as the histories have it: no touch
    cmtIpPhaseWatchStart();
    cmtPendingAdd(cmtKoWaitVoice);
    g_cmt.busy = 1;   // the kick-off's wait stays pending
    frames(1);
    EXPECT_EQ(ctx().pendingCursor, 1u);
    frames(1);
    EXPECT_EQ(ctx().pendingCursor, 0u);
    g_cmt.busy = 0;
    frames(2);   // the watcher, then the wait, which hands on
    EXPECT_EQ(cmtPendingHas(cmtKoWaitVoice), 0);
    EXPECT_EQ(cmtPendingHas(cmtKoPeriodRemarks), 1);
}

TEST_F(CmtInPlay, BallZonesAlongTheAttack)
{
    struct Row {
        float x;
        int32_t zone;
    } rows[] = {{7962, 4}, {7961, 3}, {2561, 3}, {2560, 2}, {-5452, 2}, {-5452.5f, 1}, {-10264, 1}, {-10265, 0}};
    for (int32_t sign : {1, -1})
        for (const Row &r : rows) {
            ctx().attackSign = sign;
            ballObject.posX = r.x * float(sign);
            EXPECT_EQ(cmtIpBallZone(), r.zone) << r.x << " " << sign;
        }
}

// A stand-in HUD whose injury notice shows frame s_noticeFrame (0: none).
int32_t s_noticeFrame;
int32_t noticeAtFrame(int32_t n) { return s_noticeFrame != 0 && n == s_noticeFrame; }

TEST_F(CmtInPlay, RotatingChecksSpeakOnlyWhenTheyHold)
{
    // The box tackle: the owner in the area he attacks, the previous
    // toucher of the other team down.
    matchState.ballOwnerId = 9;
    matchState.lastTouchers[1] = 14;
    motPlayers[9].posX = 10000;
    motPlayers[14].actState = ACT_ST_TACKLED;
    cmtIpBoxTackleCheck();
    EXPECT_EQ(said(), std::vector<int32_t>{420});
    motPlayers[14].actState = ACT_ST_FREE_RUN;
    cmtIpBoxTackleCheck();
    motPlayers[14].actState = ACT_ST_TACKLED;
    motPlayers[9].posX = -10000;
    cmtIpBoxTackleCheck();
    EXPECT_EQ(said().size(), 1u);
    // The injury check speaks only while the HUD's injury notice shows:
    // none installed, none showing, then the notice's frame 1 (a light
    // injury: the record has no injury days) and its scene frame 2.
    mtPeople.foul.injuredActor = 9;
    cmtIpInjuryCheck();
    EXPECT_EQ(said().size(), 1u);
    for (int32_t frame : {0, 1, 2}) {
        s_noticeFrame = frame;
        cmtInjuryOverlaySet(noticeAtFrame);
        cmtIpInjuryCheck();
    }
    cmtInjuryOverlaySet(nullptr);
    EXPECT_EQ(said(), (std::vector<int32_t>{420, 494, 496}));
    // The kick-off half's flag goes once play crosses into the other half.
    cmtFlagSet(4, 1);
    ballObject.posX = 1280;
    ctx().ownerSideHistory[0] = 0;
    cmtIpHalfwayCheck();
    EXPECT_EQ(cmtFlagTest(4), 1);
    ballObject.posX = 1281;
    cmtIpHalfwayCheck();
    EXPECT_EQ(cmtFlagTest(4), 0);
}

TEST_F(CmtInPlay, KickFollowUpsByTheNewestTouch)
{
    struct Row {
        uint8_t kind;
        CmtFn fn;
    } rows[] = {{1, cmtPassWatch}, {8, cmtPassWatch}, {4, cmtShotWatch}, {9, cmtRunTracker}, {5, cmtRunTracker}};
    for (const Row &r : rows) {
        ctx().touchKindHistory[0] = r.kind;
        EXPECT_EQ(cmtIpKickFollowUp(cmtRunTracker), r.fn) << int(r.kind);
    }
    EXPECT_EQ(cmtKeeperBusy(5), 0);
    motPlayers[1].actState = 161;
    EXPECT_EQ(cmtKeeperBusy(1), 1);
    motPlayers[1].actState = 139;
    EXPECT_EQ(cmtKeeperBusy(1), 0);
}

}  // namespace

namespace {

// The phases still to come hand back to play once the match plays again:
// the histories cleared, the watcher back, INPLAY; the offside hands over
// to the disallowed goal.
TEST_F(CmtInPlay, ThePhasesToComeHandBackToPlay)
{
    for (uint8_t phase : {CMT_PH_TOUCHLINE, CMT_PH_ENDLINE, CMT_PH_CORNER, CMT_PH_FOUL, CMT_PH_FREE_KICK,
                          CMT_PH_OFFSIDE}) {
        cmtPendingClear();
        cmtStateSet(0, phase);
        ctx().ownerHistory[0] = 4;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
        frames(2);
        EXPECT_EQ(cmtStateGet(0), phase) << int(phase);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        frames(1);
        EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY) << int(phase);
        EXPECT_EQ(ctx().ownerHistory[0], 255) << int(phase);
        EXPECT_EQ(cmtPendingHas(cmtIpPhaseWatch), 1) << int(phase);
    }
    cmtStateSet(0, CMT_PH_OFFSIDE);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_AFTER_OFFSIDE);
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_OFFSIDE_GOAL);
}

TEST_F(CmtInPlay, TheToucherGivesTheAttackSign)
{
    touch(15, 5);
    EXPECT_EQ(cmtIpTouchTrack(&ctx()), 1);
    EXPECT_EQ(ctx().attackSign, -1);
    EXPECT_EQ(ctx().ownerSideHistory[0], 1);
    touch(255, 5);   // nobody: actor 1's data
    cmtIpTouchTrack(&ctx());
    EXPECT_EQ(ctx().attackSign, 1);
    EXPECT_EQ(ctx().ownerHistory[0], 255);
    EXPECT_EQ(ctx().ownerSideHistory[0], 0);
}

}  // namespace
