// The team step: once per frame before the players' action states, it keeps
// every player's breath and stamina and the point where the ball is
// expected, then runs the team evaluations on a fixed timetable of frames
// (one side per frame; rows every 5, 10, 20 and 60 frames), so that the cost
// of a frame stays flat.  The evaluations publish what the behaviours and
// the on-ball plans read; the timetable depends only on matchFrame, the phase
// and ballHeldFlag.
#include <cmath>

#include "prg/ai/ai.h"
#include "prg/ai/ai_local.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/att_slots.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/team/nearest.h"
#include "prg/ai/manager/manager.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/data/gamedb.h"
#include "prg/data/db_player.h"
#include "prg/ai/restart/restart.h"
#include "prg/data/team_sheet.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/ball/predict.h"
#include "prg/match/people/squad.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"

// Control enters at aiTeamStep, which runs its stages in a fixed order and leaves their results in
// aiScratch, cpuSides, matchState and the players' own blocks for later readers. Work picked from
// the modulo tables mostly goes through runOp, which counts the call in aiCalls and then looks up
// a handler; the evaluations defined here are counted by hand and called directly. Later stages
// use what earlier ones left in the same frame: the alert update falls on even frames, right after
// the side watch has refreshed upfieldDefenderHold. Several counters therefore tick once per call,
// not once per frame, so moving a row to another table changes their real length.
AiCallCounts aiCalls;

void aiCallsClear() { aiCalls = AiCallCounts{}; }

// The scheduled evaluations of the team tables that later parts of the AI
// build: until then a row only counts its call.  The team roles, the
// marking and the task slots of both sides are built.
typedef void (*AiOpFn)();
static AiOpFn opFn(AiScheduledOp op)
{
    // Only operations started through runOp belong here. A code without a case yields null, so
    // runOp would count it and do nothing; a new scheduled operation needs its case as well as its
    // table row.
    switch (op) {
    case AI_OP_TEAM_ROLES: return aiTeamRolesUpdate;
    case AI_OP_FLANK_RUNNER_MARKING: return aiFlankRunnerMarking;
    case AI_OP_TACTIC_MARKING: return aiTacticMarking;
    case AI_OP_ZONAL_MARKING: return aiZonalMarking;
    case AI_OP_MARKED_BY: return aiMarkedByRefresh;
    case AI_OP_PRESS_SLOT: return aiPressSlotUpdate;
    case AI_OP_REINFORCE_MARKING: return aiReinforceMarking;
    case AI_OP_GOAL_COVER_SLOT: return aiGoalCoverSlotUpdate;
    case AI_OP_SECOND_PRESS_SLOT: return aiSecondPressSlotUpdate;
    case AI_OP_ANCHOR_COVER: return aiAnchorCoverUpdate;
    case AI_OP_CHALLENGE_SLOT: return aiChallengeSlotUpdate;
    case AI_OP_CARRY_RUN_SLOT: return aiCarryRunSlotUpdate;
    case AI_OP_SUPPORT_RUNNERS: return aiSupportRunnersUpdate;
    case AI_OP_OUTLET_SLOT: return aiOutletSlotUpdate;
    case AI_OP_JOIN_SLOTS: return aiJoinSlotsUpdate;
    case AI_OP_TASK_SLOTS: return aiTaskSlotsUpdate;
    case AI_OP_FORWARD_RUN_SLOT: return aiForwardRunSlotUpdate;
    case AI_OP_DEEP_RUN_SLOT: return aiDeepRunSlotUpdate;
    case AI_OP_SECTOR_RUNS: return aiSectorRunsUpdate;
    case AI_OP_LATE_RUN_SLOT: return aiLateRunSlotUpdate;
    case AI_OP_ATTACK_COUNTERS: return aiAttackCounters;
    case AI_OP_BALL_COUNTERS: return aiBallCounters;
    case AI_OP_SET_PIECE_RECRUIT: return aiSetPieceRecruit;
    default: return nullptr;
    }
}

static void runOp(AiScheduledOp op)
{
    aiCalls.op[op] += 1;
    if (AiOpFn fn = opFn(op))
        fn();
}

static uint8_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
static uint32_t frame() { return gameSettings.matchFrame; }
// The full mark grows with the frame rate because breath changes once per frame: at 60 it is
// 60000, and a gain of 20 a frame fills it from empty in 3000 frames.
static int32_t breathFull() { return static_cast<int32_t>(gameSettings.frameRate) * 1000; }

static void countDown(uint8_t *c)
{
    // Stops at 0; an unguarded decrement would wrap the byte to 255 and restart the wait.
    if (*c)
        *c -= 1;
}

// ---------------------------------------------------------------------------
// Stamina and breath.

static int32_t breathDelta(const PlayerObject *p, int32_t spent)
{
    // Gives the breath change for one frame, from the heaviest effort to the lightest. Tiredness
    // lowers the speed marks, so a tired player pays at a slower pace: the second mark is 6871 at
    // tiredness 0 and 6171 at 50. With s at 100 the four results are -39, -13, +10 and +20.
    int32_t s = mtAbilityScale(aiA(p, 0, 25), 50);
    int32_t t = p->tiredness;
    if ((spent <= -300 && p->speed >= 7342 - 16 * t) || spent <= -600)
        return (s - 100) / 6 - 39;
    if (p->speed >= (13742 - 28 * t) / 2)
        return (s - 100) / 14 - 13;
    if (p->speed > 5120)
        return s / 20 + 5;
    return s / 10 + 10;
}

static void staminaStep()
{
    int32_t full = breathFull();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        if (!rec)
            continue;
        int32_t delta = breathDelta(p, rec->staminaFrameSum);
        int32_t b = rec->breath + delta;
        rec->breath = b < 0 ? 0 : b > full ? full : b;
        if (delta < 0 && full > 0) {
            // Taken from the breath already clamped above, so the share stays between 0 and 100.
            int32_t pct = static_cast<int32_t>(static_cast<int64_t>(rec->breath) * 100 / full);
            // Low breath also costs stamina, but only on frames that lose breath. The integer
            // division makes steps: 90 percent still gives 0, 89 gives -100, and an empty breath
            // gives -900.
            if (pct <= 90)
                actStaminaAdd(p, -100 * ((100 - pct) / 11));
        }
        // Must come after breathDelta has read the sum, so that the next pass judges only what is
        // spent from here on.
        rec->staminaFrameSum = 0;
    }
}

// ---------------------------------------------------------------------------
// The expected ball point.

static void expectedBallPoint()
{
    AiScratch &s = aiScratch;
    // Three sources, in order of priority: the restart aim while a contact of kind 1 is still
    // counting down, a prediction for a loose ball with a known landing point, and otherwise the
    // stored prediction entry 4. The first and last reset expectTick, so a ball that has just come
    // loose is predicted at once.
    if (ballObject.contactKind == 1 && ballObject.kindCountdown > 1) {
        s.ballExpectX = static_cast<float>(matchState.restartAimX);
        s.ballExpectZ = static_cast<float>(matchState.restartAimZ);
        s.expectTick = 0;
    } else if (matchState.ballOwnerId == 0 && matchState.landingX != 0x7fff) {
        // Runs the costly prediction on ticks 0, 1, 5, 9 and so on; the ticks between keep the
        // last point. The result is read from ballObject.scratch straight after the call.
        if (s.expectTick == 0 || s.expectTick % 4 == 1) {
            ballPredictUntil(-512, 0);
            s.ballExpectX = ballObject.scratch.posX;
            s.ballExpectZ = ballObject.scratch.posZ;
        }
        s.expectTick += 1;
    } else {
        s.ballExpectX = ballObject.predX[4];
        s.ballExpectZ = ballObject.predZ[4];
        s.expectTick = 0;
    }
}

// ---------------------------------------------------------------------------
// One side per frame, the look-ahead and the countdowns.

static void halfStep()
{
    int32_t side;
    // The arguments 2 and 13 are the first outfield ids of side 0 and side 1. Each side is handled
    // every second frame, and the shape work and the side watch alternate with them.
    if (frame() & 1) {
        aiCalls.op[AI_OP_CHASER_UPDATE] += 1;
        aiChaserUpdate(2);
        aiCalls.op[AI_OP_NEAR_BALL_UPDATE] += 1;
        aiNearBallUpdate(2);
        aiCalls.op[AI_OP_TEAM_SHAPE] += 1;
        aiTeamShapeUpdate();
        aiCalls.op[AI_OP_SHAPE_TRACKER] += 1;
        aiShapeTracker();
        side = 0;
    } else {
        aiCalls.op[AI_OP_CHASER_UPDATE] += 1;
        aiChaserUpdate(13);
        aiCalls.op[AI_OP_NEAR_BALL_UPDATE] += 1;
        aiNearBallUpdate(13);
        aiCalls.op[AI_OP_SIDE_WATCH] += 1;
        aiDefendingSideWatch();
        side = 1;
    }
    const PlayerObject *handled = &motPlayers[side ? 13 : 2];
    if (aiOutOfPossession(handled) == 1) {
        // Ticks come every second frame, so the count reaches its ceiling of 255 after 510 frames
        // out of possession. The other side is zeroed at the same time; when the handled side is
        // not out of possession, neither count changes.
        if (aiScratch.defendingTicks[side] != 255)
            aiScratch.defendingTicks[side] += 1;
        aiScratch.defendingTicks[1 - side] = 0;
    }
}

static void lookAhead()
{
    uint8_t id = matchState.ballOwnerId;
    if (id == 0)
        id = aiNearestToBall(aiSide(aiSideFirstPlayer(0)));
    PlayerObject *p = aiPlayerOr1(id);
    if (frame() % 5 == 0) {
        aiCalls.op[AI_OP_GRADE_OWNER] += 1;
        cpuGradePassOptions(p);
    }
    if (frame() % 10 == 1) {
        aiCalls.op[AI_OP_GRADE_OTHER] += 1;
        cpuGradePassOptions(aiPlayerOr1(aiNearestToBall(1 - aiSide(p))));
    }
}

// ---------------------------------------------------------------------------
// The timetables.

static void table20()
{
    // With play stopped or the ball in the keeper's hands, only the roles and the marked-by table
    // are kept up, both on remainder 0; the slots and markings keep their last values.
    if (phase() != MT_PHASE_IN_PLAY || matchState.keeperHoldsBall) {
        if (frame() % 20 == 0) {
            runOp(AI_OP_TEAM_ROLES);
            runOp(AI_OP_MARKED_BY);
        }
        return;
    }
    switch (frame() % 20) {
    case 0:
        runOp(AI_OP_TEAM_ROLES);
        runOp(AI_OP_CHALLENGE_SLOT);
        runOp(AI_OP_FLANK_RUNNER_MARKING);
        break;
    case 5:
        runOp(AI_OP_TACTIC_MARKING);
        runOp(AI_OP_ZONAL_MARKING);
        break;
    case 10:
        runOp(AI_OP_PRESS_SLOT);
        runOp(AI_OP_REINFORCE_MARKING);
        break;
    case 15:
        runOp(AI_OP_MARKED_BY);
        runOp(AI_OP_GOAL_COVER_SLOT);
        break;
    default: break;
    }
}

static void table60()
{
    // There is no phase test here, so these rows run during restarts too. Rows of different tables
    // can meet: frame 65 has remainder 5 in both this table and table20, and the marking rows of
    // table20 run first.
    switch (frame() % 60) {
    case 1: runOp(AI_OP_ANCHOR_COVER); break;
    case 2: runOp(AI_OP_CARRY_RUN_SLOT); break;
    case 3: runOp(AI_OP_SUPPORT_RUNNERS); break;
    case 4: runOp(AI_OP_OUTLET_SLOT); break;
    case 5:
        runOp(AI_OP_SECOND_PRESS_SLOT);
        runOp(AI_OP_JOIN_SLOTS);
        runOp(AI_OP_TASK_SLOTS);
        runOp(AI_OP_FORWARD_RUN_SLOT);
        break;
    case 6: runOp(AI_OP_DEEP_RUN_SLOT); break;
    case 7:
        runOp(AI_OP_SECTOR_RUNS);
        runOp(AI_OP_LATE_RUN_SLOT);
        break;
    case 8:
        aiCalls.op[AI_OP_TIREDNESS] += 1;
        mtPlayersTirednessUpdate();
        break;
    case 9:
        aiCalls.op[AI_OP_EVAL_TICK] += 1;
        aiEvalRequestTick();
        break;
    default: break;
    }
}

static void facingAwayUpdate()
{
    for (int side = 0; side < 2; side++) {
        const PlayerObject *n = aiPlayerOr1(aiNearestToBall(side));
        // Judged for the player nearest the ball on each side, whether or not he holds it. A
        // difference of exactly 72 still counts as facing.
        aiScratch.holderFacingAway[side] = mtAngleDiff8(n->aimDir, n->facing) > 72 ? 1 : 0;
    }
}

static void table10()
{
    switch (frame() % 10) {
    case 0:
        aiCalls.op[AI_OP_DEFENDER_JOIN] += 1;
        aiDefenderJoinUpdate();
        break;
    case 2:
        aiCalls.op[AI_OP_ALERT] += 1;
        aiAlertUpdate();
        break;
    case 3:
        aiCalls.op[AI_OP_FACING_AWAY] += 1;
        facingAwayUpdate();
        break;
    case 6:
        aiCalls.op[AI_OP_GRID] += 1;
        aiOccupancyGridUpdate();
        break;
    case 8:
        runOp(AI_OP_ATTACK_COUNTERS);
        runOp(AI_OP_BALL_COUNTERS);
        break;
    default: break;
    }
}

static bool trainingStops()
{
    // Only match type 5 can stop the step, and kind 0 does so only together with its sub-mode.
    if (gameSettings.matchType != 5)
        return false;
    uint32_t k = mtTrainingKindGet();
    return k == 1 || k == 2 || (k == 0 && mtTrainingSubModeIs1());
}

void aiTeamStep()
{
    if (phase() == MT_PHASE_IN_PLAY)
        staminaStep();
    // Set before the evaluations below, so that any of them reading the expected point gets this
    // frame's value.
    expectedBallPoint();
    halfStep();
    lookAhead();
    for (int side = 0; side < 2; side++) {
        countDown(&aiScratch.quickPassHold[side]);
        countDown(&aiScratch.wideDribbleMark[side]);
    }
    table20();
    // Not on a timetable: it runs on every frame for as long as the throw-in stays in step 9.
    if (phase() == MT_PHASE_THROW_IN && mtPhaseGet(MT_LEVEL_STEP) == 9)
        runOp(AI_OP_SET_PIECE_RECRUIT);
    table60();
    table10();
    // Rises by one each frame here, whatever its name suggests, and stays at 255 once there.
    if (matchState.touchCount != 255)
        matchState.touchCount += 1;
    // The evaluations have already run by now; training only skips the strategy keys, the tactic
    // icon timers and the tactic buttons.
    if (trainingStops())
        return;
    aiCalls.op[AI_OP_STRATEGY_KEYS] += 1;
    aiStrategyKeysHuman();
    mtTacticIconTimers();
    mtTacticButtonsRead();
}

// ---------------------------------------------------------------------------
// Evaluations of this step.

static int32_t canPlayClass(const PlayerObject *p, int32_t cls)
{
    return dbPlayerCanPlayClass(dbSquadPlayerAttrBlock(aiTeam(p), p->squadSlot, 0), cls);
}

static void defenderJoinTeam(int32_t firstOutfield)
{
    // Builds a 0 to 99 value from the mean tiredness of the side's defenders and of positions 8
    // and 9, with a surcharge for men who cannot play the class. Fresh players give a high value.
    // Four men at tiredness 20, one of them a defender out of position, sum to 150 and average 37;
    // press mode 2 makes it 57, which leaves 2, or 42 when lead is set.
    int32_t n = 0, sum = 0, lead = 0;
    const PlayerObject *first = &motPlayers[firstOutfield];
    for (int id = firstOutfield; id < firstOutfield + 10; id++) {
        const PlayerObject *p = &motPlayers[id];
        if (!aiMotionLive(p))
            continue;
        if (p->outfield <= 7) {
            n++;
            sum += p->tiredness;
            if (!canPlayClass(p, 1) && !canPlayClass(p, 2) && !canPlayClass(p, 3))
                sum += 70;
            // One live defender with this flag is enough; it raises the ceiling from 59 to 99,
            // unless press mode 0 cancels it below.
            if (aiF(p, 7, 4))
                lead = 1;
        } else if (p->outfield == 8 || p->outfield == 9) {
            n++;
            sum += p->tiredness;
            if (!canPlayClass(p, 4))
                sum += 20;
        }
    }
    // With nobody counted the previous value stays, and the division below is never reached with
    // 0.
    if (n == 0)
        return;
    int32_t team = aiTeam(first);
    int32_t a = sum / n;
    switch (matchState.pressMode[team]) {
    case 0: lead = 0; break;
    case 1: a += 40; break;
    case 2: a += 20; break;
    default: break;
    }
    int32_t v = a < 59 + 40 * lead ? 59 + 40 * lead - a : 0;
    aiScratch.defenderJoin[team] = static_cast<uint8_t>(v > 99 ? 99 : v);
}

void aiDefenderJoinUpdate()
{
    defenderJoinTeam(2);
    defenderJoinTeam(13);
}

void aiDefendingSideWatch()
{
    const PlayerObject *d = aiSideFirstPlayer(1);
    // Called on even frames only. A hold of 12 set now is counted down by the next twelve calls,
    // so the positions are looked at again 26 frames later.
    if (aiScratch.upfieldDefenderHold != 0) {
        aiScratch.upfieldDefenderHold -= 1;
    } else {
        static const uint8_t codes[5] = {1, 3, 7, 4, 5};
        for (uint8_t code : codes) {
            uint8_t id = aiPlayerAtPosition(d, code);
            // The sign turns x into the player's own direction of play, so a positive product
            // means he is beyond the halfway line. Id 0 means nobody holds that position.
            if (id && aiSign(&motPlayers[id]) * motPlayers[id].posX > 0.0f)
                aiScratch.upfieldDefenderHold = 12;
        }
    }
    for (int team = 0; team < 2; team++) {
        // lastPossession is a copy of the sideDefending flag, kept to notice a change. When both
        // flags turn over together, the reset runs once for each team.
        if (matchState.sideDefending[team] != aiScratch.lastPossession[team]) {
            aiScratch.lastPossession[team] = matchState.sideDefending[team];
            cpuOnBallReset();
        }
    }
}

// The angle from the ball to the goal a side attacks.
static int32_t goalFromBall(int32_t side)
{
    return mtAngleTo(ballObject.posX, ballObject.posZ, side ? -13465.0f : 13465.0f, 0.0f);
}

// The player whose lane the alert latch watches.
static PlayerObject *alertSubject()
{
    if (matchState.ballOwnerId >= 1 && matchState.ballOwnerId <= 22)
        return &motPlayers[matchState.ballOwnerId];
    // With no owner and equal flags, neither side can be preferred, so the nearer of the two
    // closest players is taken; a tie goes to side 0.
    if (matchState.sideDefending[0] == matchState.sideDefending[1]) {
        PlayerObject *a = aiPlayerOr1(aiNearestToBall(0)), *b = aiPlayerOr1(aiNearestToBall(1));
        float da = mtDistSqF(a->posX, a->posZ, ballObject.posX, ballObject.posZ);
        float db = mtDistSqF(b->posX, b->posZ, ballObject.posX, ballObject.posZ);
        return db < da ? b : a;
    }
    return aiPlayerOr1(aiNearestToBall(aiSide(aiSideFirstPlayer(0))));
}

void aiAlertUpdate()
{
    if (phase() != MT_PHASE_IN_PLAY || matchState.keeperHoldsBall)
        return;
    AiScratch &s = aiScratch;
    // Tested before the increment, and one tick is ten frames: counting from 0, the first latch
    // sets on the twelfth call and the second on the eighteenth.
    if (s.playTicks > 10)
        s.playLatch10 = 1;
    if (s.playTicks > 16)
        s.playLatch16 = 1;
    if (s.playTicks != 255)
        s.playTicks += 1;
    if (matchState.ballOwnerId != 0)
        countDown(&s.alertCount);

    const PlayerObject *d = aiSideFirstPlayer(1);
    int32_t dSide = aiSide(d), aSide = 1 - dSide;
    const PlayerObject *a = aiPlayerOr1(aiNearestToBall(aSide));
    int32_t band = cpuPlayDepthBand(255);
    // A clear lane is trusted for five ticks without a new count, and alertCount is held at 5
    // meanwhile. The lane is counted again on the sixth tick.
    if (cpuSides.holderUnpressedHold[aSide] != 0) {
        cpuSides.holderUnpressedHold[aSide] -= 1;
        s.alertCount = 5;
    } else if (band == 4 && std::fabs(ballObject.posZ) > 6184.0f && std::fabs(ballObject.posX) > 9241.0f) {
        // The ball deep in a corner of the end (its position untruncated):
        // no lane to judge.
        cpuSides.holderUnpressed[aSide] = 0;
        // Returning here also leaves the defending side's lane flag and hold untouched for this
        // tick.
        s.alertCount = 0;
        s.alertLatch = 0;
        return;
    } else {
        int32_t r = cpuCountOpponentsInLane(a, goalFromBall(aSide));
        cpuSides.holderUnpressed[aSide] = r == 0 ? 1 : 0;
        // One opponent in the lane still renews the alert, though only an empty lane marks the
        // holder unpressed. With two or more the count is left to run down.
        if (r <= 1)
            s.alertCount = 5;
        if (cpuSides.holderUnpressed[aSide] == 1)
            cpuSides.holderUnpressedHold[aSide] = 5;
    }
    // The same hold for the other side, but it has no effect on alertCount.
    if (cpuSides.holderUnpressedHold[dSide] != 0) {
        cpuSides.holderUnpressedHold[dSide] -= 1;
    } else if (cpuCountOpponentsInLane(d, goalFromBall(dSide)) == 0) {
        cpuSides.holderUnpressed[dSide] = 1;
        cpuSides.holderUnpressedHold[dSide] = 5;
    } else {
        cpuSides.holderUnpressed[dSide] = 0;
    }
    // An expired count is set back to 1 in two cases. Band 5 also ends the tick with the latch as
    // it was, while an upfield defender lets the latch test below go on.
    if (s.alertCount == 0) {
        if (band == 5) {
            s.alertCount = 1;
            return;
        }
        if (s.upfieldDefenderHold != 0)
            s.alertCount = 1;
    }
    // Counted down before the test, unlike the lane holds: a hold of 5 keeps the latch for four
    // more ticks, and the fifth judges it afresh.
    countDown(&s.alertLatchHold);
    if (s.alertLatchHold != 0) {
        s.alertLatch = 1;
        return;
    }
    const PlayerObject *p = alertSubject();
    uint32_t limit = band > 1 ? 2048u * 2048u : 2816u * 2816u;
    int32_t sc = aiS(p, 0, 18, 50);
    // While latched, an opponent must come twice as close to break it, which keeps the latch from
    // flickering: with sc at 50 the distance is 362 unlatched and 181 latched.
    int32_t dist = s.alertLatch ? (512 - 3 * sc) / 2 : 512 - 3 * sc;
    int32_t window = s.alertLatch ? 35 : 44;
    // Checked first, so a close opponent clears the latch whatever the pressure test would say.
    if (cpuOpponentWithin(p, dist)) {
        s.alertLatch = 0;
    } else if (cpuOpponentPressure(p, p->aimDir, window, limit) == 1) {
        s.alertLatch = 1;
        s.alertLatchHold = 5;
    } else {
        s.alertLatch = 0;
    }
}

void aiOccupancyGridUpdate()
{
    for (auto &col : aiScratch.occupancyGrid)
        for (uint8_t &cell : col)
            cell = 0;
    for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
        if (id == 12)
            continue;
        PlayerObject *p = &motPlayers[id];
        bool onGrid = aiMotionLive(p) && p->posX >= -13465.0f && p->posX <= 13465.0f && p->posZ >= -8729.0f &&
                      p->posZ <= 8729.0f;
        if (!onGrid) {
            // 255 marks a player without a cell, so a stale cell from an earlier pass is never
            // left behind.
            p->ai.gridCol = p->ai.gridRow = 255;
            continue;
        }
        // Maps the pitch onto 27 columns and 17 rows. The centre spot gives 13.5 and 8.5, hence
        // cell 13, 8; a player exactly on the far line gives 27 or 17, which the clamps below
        // bring back to the last cell.
        int32_t col = static_cast<int32_t>((p->posX + 13465.0f) * 27.0f / 26930.0f);
        int32_t row = static_cast<int32_t>((p->posZ + 8729.0f) * 17.0f / 17458.0f);
        col = col > 26 ? 26 : col;
        row = row > 16 ? 16 : row;
        // Both sides share one byte: ids up to 11 add to the low four bits, the others to the high
        // four. Ten outfield players a side cannot overflow a half. A cell of 33 holds one man of
        // side 0 and two of side 1.
        aiScratch.occupancyGrid[col][row] += id <= 11 ? 1 : 16;
        p->ai.gridCol = static_cast<uint8_t>(col);
        p->ai.gridRow = static_cast<uint8_t>(row);
    }
}

int32_t aiGridCount(int32_t column, int32_t row, int32_t side)
{
    // Lets callers ask about neighbours of an edge cell without checking the range themselves.
    if (column < 0 || column >= AI_GRID_COLS || row < 0 || row >= AI_GRID_ROWS)
        return 0;
    uint8_t cell = aiScratch.occupancyGrid[column][row];
    return side ? cell >> 4 : cell & 15;
}

void aiEvalRequestTick()
{
    AiScratch &s = aiScratch;
    // Called once every 60 frames. Five calls count down and the sixth raises the requests, so
    // they come 360 frames apart.
    if (s.evalCountdown != 0) {
        s.evalCountdown -= 1;
        return;
    }
    s.evalCountdown = 5;
    for (int team = 0; team < 2; team++)
        s.evalRequestA[team] = s.evalRequestB[team] = 1;
}
