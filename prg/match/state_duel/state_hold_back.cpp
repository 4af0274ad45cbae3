// Holding back in front of the goal (state 23): a defender the team AI
// holds back covers the line from the ball to his goal at a gap that
// depends on how deep the play is, waits there, sprints in to meet a loose
// ball when his timing allows, steps up to press or hands over to the
// covering run.
#include <cstdlib>

#include "prg/match/move/act_loco.h"
#include "prg/match/act/act_body.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/present/look.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/state_duel/st_press.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;
using namespace prs;

namespace {

int32_t root(uint32_t v) { return tI(mtSqrt(static_cast<float>(v))); }

}  // namespace

int32_t actCoverKickLine(PlayerObject *player)
{
    PlayerObject *p = player;
    int32_t first = (p->side & 1) ? 1 : 12;
    for (int32_t id = first; id < first + 11; id++) {
        const PlayerObject *k = &motPlayers[id];
        if (k->actState != ACT_ST_KICK || (k->actSub != 129 && k->actSub != 130))
            continue;
        float qx, qz;
        alongBy(k->posX, k->posZ, k->targetFacing, 2048, &qx, &qz);
        float gx = ownGoalX(p);
        if (distSqPts(gx, 0.0f, qx, qz) < distSqPts(gx, 0.0f, ballObject.scratch.posX, ballObject.scratch.posZ)) {
            scratchSet(qx, qz);
            return 1;
        }
        return 0;
    }
    return 0;
}

int32_t actHoldRunMode(int32_t d, PlayerObject *player, int32_t g)
{
    PlayerObject *p = player;
    const BallObject &bo = ballObject;
    if (d < 320)
        return 1;
    if (!hasOwner() && d8(p->ballAngle, bo.direction) > 103 && bo.speed > 0x3000 && distSqToPred(p, 0) < 1024u * 1024u)
        return 1;
    if (g >= 120 || (d < 512 && g >= 112) || (p->runGait == 4 && g >= 104 && d < 576))
        return 1;
    if (depthBand(p) == 5 && d < 576 && g >= 80 && d8(p->facing, p->aimDir) < 64 && d8(p->heading, p->aimDir) > 64)
        return 1;
    return 0;
}

// Steps 3 and 4: the leave tests; 1 when he left for the run to a target.
static int32_t holdLeaves(PlayerObject *p)
{
    const BallObject &bo = ballObject;
    int32_t s = sgn(p);
    int32_t side = p->side & 1;
    int32_t inState = actCountSideInState(side, ACT_ST_HOLD_BACK);
    bool V = inState >= 3;
    if (coverHold(p) == 0) {
        if (tactic(p, MT_TACTIC_GOAL_SIDE_GAP) == 0 || (depthBand(p) == 4 && !breakaway(p)))
            V = true;
        PlayerObject *C = sideChaser(side);
        if (C != p && (inState >= 2 || C->actState == ACT_ST_PRESS_HOLDER)) {
            float cx = static_cast<float>(s) * C->posX;
            if (p->playerDistSq[C->id] < 1280u * 1280u ||
                (cx < static_cast<float>(s) * p->posX && cx < static_cast<float>(s) * bo.posX))
                V = true;
        }
    }
    if (p->outfield >= 15 || p->aiPartnerId != 0 || V) {
        bool stays = (p->inputHeld & 0x200) && sideChaser(side) == p && (!hasOwner() || opponentsTouchedLast(p));
        if (!stays) {
            if (p->aiPartnerId != 39) {
                p->targetX = p->posX + 32.0f * p->velX;
                p->targetZ = p->posZ + 32.0f * p->velZ;
            }
            enter(p, ACT_ST_RUN_TO_TARGET, 0);
            mtPlayerMoveStep(p);
            return 1;
        }
    }
    if (!V && coverHold(p) != 0)
        coverHold(p) -= 1;
    return 0;
}

// Step 6 with an owner: the point on the line from the ball's point 8 to
// the goal at the gap of his depth.
static void holdPointOwned(PlayerObject *p, float *rx, float *rz)
{
    const BallObject &bo = ballObject;
    int32_t band = depthBand(p);
    int32_t G;
    if (band < 3) {
        G = tactic(p, MT_TACTIC_DANGER) != 0 || tactic(p, MT_TACTIC_THREAT_TIMER) != 0 ? 1365 : 2048;
    } else if (band <= 4) {
        G = 2048;
        if (mtCpuAi.playInDefenceBand3(p)) {
            int32_t b = root(distSqTo(p, bo.posX, bo.posZ));
            G = b < 512 ? 512 : (b > 1365 ? 1365 : b);
        }
    } else {
        G = 1024;
    }
    G = actMaxInt(G, actCoverGapSearch(p, actPlayerById(matchState.ballOwnerId), 72));
    int32_t A = angleFromTo(bo.predX[8], bo.predZ[8], ownGoalX(p), 0.0f);
    alongBy(bo.predX[8], bo.predZ[8], A, G, rx, rz);
    PlayerObject *N = sideNearest(p->side);
    if (distSqTo(N, *rx, *rz) < 640u * 640u)
        alongBy(bo.predX[8], bo.predZ[8], A, G + 384, rx, rz);
    if (*rx > 12953.0f)
        *rx = 12953.0f;
    if (*rx < -12953.0f)
        *rx = -12953.0f;
}

// Step 6 with a loose ball; *P1 is set when his own reach point is taken.
static void holdPointLoose(PlayerObject *p, int32_t Y, int32_t *P1, float *rx, float *rz)
{
    const BallObject &bo = ballObject;
    int32_t s = sgn(p);
    const float tx = static_cast<float>(matchState.passTargetX), tz = static_cast<float>(matchState.passTargetZ);
    if (bo.contactKind == 1 && !Y) {
        actBallReachFrame(p, p, p->topSpeed * 9 / 10, actReactionDelay(p), 96, -256);
        actStoreReachPlan(p);
        // His own point is taken when it is clearly nearer than the pass
        // target, to him and to the opponent.
        PlayerObject *O = opponentNearest(p);
        int64_t mine = static_cast<int64_t>(distSqTo(p, bo.scratch.posX, bo.scratch.posZ)) + 65536;
        if (mine < static_cast<int64_t>(distSqTo(p, tx, tz)) && mine < static_cast<int64_t>(distSqTo(O, tx, tz))) {
            *rx = static_cast<float>(tI(bo.scratch.posX));
            *rz = static_cast<float>(tI(bo.scratch.posZ));
            *P1 = 1;
            return;
        }
    }
    // A pass still on its way and not yet slow is covered at its target.
    float bx = bo.predX[8], bz = bo.predZ[8];
    if (bo.contactKind == 1 && bo.kindCountdown > 1 && bo.speed > 0x2000) {
        bx = tx;
        bz = tz;
    }
    bool lane = actionKind(p) == 9;
    int32_t A = lane ? angleFromTo(bx, bz, static_cast<float>(-9241 * s), static_cast<float>(3 * tI(bz) / 4))
                     : angleFromTo(bx, bz, ownGoalX(p), 0.0f);
    int32_t az = std::abs(tI(bz)), gap;
    if (static_cast<float>(s) * bx >= -9241.0f)
        gap = 2048;
    else if (az >= 5160)
        gap = 768;
    else
        gap = lane ? 8729 - az + 768 : (8729 - az) / 2 + 768;
    alongBy(bx, bz, A, gap, rx, rz);
}

// Sub-state 1, the run.  1 when he is not ready yet (the end of frame
// follows at once).
static int32_t holdRun(PlayerObject *p, int32_t A0, int32_t Y, int32_t P1, float rx, float rz, int32_t angT, int32_t d)
{
    const BallObject &bo = ballObject;
    int32_t L = level();
    if (Y) {
        actBallWatchMove(p);
        return 1;
    }
    if (p->runGaitFrames == 0) {
        p->runGaitFrames = 8;
        p->runGait = actHoldRunMode(d, p, d8(A0, bo.goalAngle)) ? 4 : 1;
    }
    int32_t Lc = actCoverDistance(p);
    if (actArrivedAtTarget(p, d, Lc)) {
        subTimer(p) = 12;
        scratchF(p) = Lc;
        p->actSub = 2;
        return 1;
    }
    if (steered(p) || L >= 2) {
        if (d8(p->heading, angT) <= 32) {
            int32_t g = d8(bo.goalAngle, A0);
            if (g <= 96 && d > 4 * g + 768 &&
                (d >= 4 * g + 1024 || g <= 32 || (hasOwner() && tactic(p, MT_TACTIC_GOAL_SIDE_GAP) != 0)))
                p->actSub = 3;
        }
        // A steered player going for his own reach point sprints on his
        // timing whatever his heading.
        if (steered(p) && P1) {
            int32_t r10 = actReactionAbility(p), age = matchState.touchCount;
            if (age >= p->tiredness - r10 + 32 || age >= waitTable(L) + p->tiredness - r10)
                p->actSub = 3;
        }
    }
    uint16_t m = mid(p);
    if (p->actSub == 3 && (m == MOT_ID_LAST_STRIDES || m == MOT_ID_SPRINT_WATCHING_BALL)) {
        scratchSet(rx, rz);
        actRunToBallPoint(p, p->topSpeed, 1, 0);
        return 0;
    }
    int32_t V = tI(static_cast<float>(d) * gameSettings.speedDivisor);
    if (!actRunTurnIfNeeded(p, angT, V)) {
        if (p->runGait == 4)
            actRunStep(p, angT, A0, V, d);
        else
            motMovePlayerLimited(p, static_cast<uint16_t>(angT), static_cast<uint16_t>(A0), V, d);
    }
    return 0;
}

// Sub-state 3, the sprint in to meet the ball.
static void holdSprintIn(PlayerObject *p, int32_t A0, float rx, float rz, int32_t angT, int32_t d)
{
    const BallObject &bo = ballObject;
    actStaminaAdd(p, -200);
    float z16 = bo.predZ[16];
    if (p->runGaitFrames == 0) {
        p->runGaitFrames = 16;
        p->runGait = 0;
        if (hasOwner() && std::abs(tI(p->posZ - z16)) < 768 && std::abs(tI(rz - z16)) < 768 &&
            std::abs(tI(z16)) < 7705 && d8(p->aimDir, angT) >= 80 && d8(A0, angT) <= 40)
            p->runGait = 128;   // run beside the ball
    }
    float z = rz;
    if (p->runGait == 128)
        z = p->posZ < z16 ? z16 - 384.0f : z16 + 384.0f;
    scratchSet(rx, z);
    actRunToBallPoint(p, p->topSpeed, 1, 0);
    int32_t sx = sgn(p) * tI(p->posX);
    if (d < 512 ||
        (d < 1024 && (d8(bo.goalAngle, A0) >= 104 || d8(p->facing, A0) >= 88 || sx >= 13209))) {
        p->runGait = 0;
        p->runGaitFrames = 0;
        p->actSub = 4;
        p->waitFrames = 4;
        p->speed = tired(p, 6400);
    }
}

// Holding back ends when he wins the ball, play stops, the pad takes him
// over or he leaves his post.
bool holdBackStops(PlayerObject *p)
{
    if (owns(p)) {
        enter(p, ACT_ST_FREE_RUN, 18);
        mtPlayerMoveStep(p);
        return true;
    }
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || matchState.keeperHoldsBall) {
        enter(p, ACT_ST_FREE_RUN, 48);
        mtPlayerMoveStep(p);
        return true;
    }
    if (steered(p) && mtPlayerHasPad(p)) {
        enter(p, ACT_ST_COVER, 0);
        coverHold(p) = static_cast<uint8_t>(gameSettings.frameRate / 2);
        mtPlayerMoveStep(p);
        return true;
    }
    if (holdLeaves(p))
        return true;
    return false;
}

// The point he holds (rx, rz) and his distance d to it; true when he goes
// to press the ball instead.
bool holdBackPoint(PlayerObject *p, int32_t A0, PlayerObject *O, int32_t &Y, int32_t &P1, float &rx, float &rz,
                   int32_t &d)
{
    const BallObject &bo = ballObject;
    if (hasOwner()) {
        Y = p->waitFrames != 0 || matchState.touchCount < 3 * actCoverWaitFrames(p) / 2 ? 1 : 0;
        holdPointOwned(p, &rx, &rz);
    } else {
        Y = actWantsBall(p) ? 0 : 1;
        holdPointLoose(p, Y, &P1, &rx, &rz);
    }
    scratchSet(rx, rz);
    // The distance is taken to this point: the kick line and the old point
    // below change where he runs, not how far he counts himself from it.
    d = root(distSqTo(p, rx, rz));
    if (actCoverKickLine(p)) {
        rx = bo.scratch.posX;
        rz = bo.scratch.posZ;
    } else if (!Y && d8(bo.goalAngle, A0) >= 112 && actShouldCloseBall(p)) {
        enter(p, ACT_ST_PRESS, 0);
        mtPlayerMoveStep(p);
        return true;
    }
    // A loose pass of the other team: keep the controller switch off him
    // while he is not the one to meet it.
    if (!hasOwner() && opponentsTouchedLast(p) && bo.contactKind == 1 && matchState.touchCount <= 32 &&
        p->ballDistSq > O->ballDistSq && d8(A0, actBallAngleToOwnGoal(p)) <= 112)
        *actPadSwitchLock(p) = 2;
    if (hasOwner() && !opponentsTouchedLast(p)) {
        rx = static_cast<float>(scratchC(p));
        rz = static_cast<float>(scratchD(p));
    }
    rx = static_cast<float>(tI(rx));
    rz = static_cast<float>(tI(rz));
    return false;
}

// A fresh hold: the point he started from and the timers.
void restartHoldBack(PlayerObject *p)
{
    stepUpFlag(p) = 0;
    scratchC(p) = tI(p->posX + 32.0f * p->velX);
    scratchD(p) = tI(p->posZ + 32.0f * p->velZ);
    scratchE(p) = 0;
    subTimer(p) = 0;
    coverHold(p) = 0;
    p->act.scratchAngleB = 0;
}

// The sub-states: the run to the point, the brake turn, the sprint in and
// the run onto the ball.
void holdBackSubState(PlayerObject *p, int32_t A0, int32_t Y, int32_t P1, float rx, float rz, int32_t angT, int32_t d)
{
    switch (p->actSub) {
    case 1:
        holdRun(p, A0, Y, P1, rx, rz, angT, d);
        break;
    case 2:
        if (!actBrakeTurnSettle(p, A0, 318) && p->speed >= 1024)
            break;
        if (subTimer(p) != 0)
            subTimer(p) -= 1;
        else if (d > scratchF(p) - p->tackleRating + 164 && !Y)
            p->actSub = 1;
        break;
    case 3:
        holdSprintIn(p, A0, rx, rz, angT, d);
        break;
    default:
        scratchSet(rx, rz);
        actRunToBallPoint(p, p->topSpeed, 0, 0);
        if (p->waitFrames == 0 || sgn(p) * tI(p->posX) >= 13209)
            p->actSub = 1;
        break;
    }
}

void actStateHoldBack(PlayerObject *player)
{
    PlayerObject *p = player;
    actCoverKind(p);
    motStepForward(p->motion.get());
    if (holdBackStops(p))
        return;
    mtPlayerMotionFlagSet(p->id, 1);
    p->ballTouchState = 2;
    actStaminaAdd(p, -100);
    int32_t A0 = angleToPred(p, 0);
    PlayerObject *O = opponentNearest(p);
    int32_t Y, P1 = 0;
    float rx, rz;
    int32_t d = 0;
    if (holdBackPoint(p, A0, O, Y, P1, rx, rz, d))
        return;
    actSetTargetClamped(p, rx, rz);
    int32_t angT = angleTo(p, rx, rz);
    scratchC(p) = tI(rx);
    scratchD(p) = tI(rz);
    if (p->actSub == 0 || p->actSub > 4) {
        restartHoldBack(p);
        p->actSub = 1;
    }
    holdBackSubState(p, A0, Y, P1, rx, rz, angT, d);
    if (actBallPlayChoice(p, A0) || actTryChallenge(p) || hasOwner() || distSqToPred(p, 4) > 512u * 512u) {
        mtPlayerMoveStep(p);
        return;
    }
    p->targetFacing = p->facing;
    actTryFirstTimeStrike(p);
    mtPlayerMoveStep(p);
}
