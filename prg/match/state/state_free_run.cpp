// Action state 1: free running.  The player of the controlled side under
// the stick, or his side's player nearest to the ball, runs where the stick
// points or to the point where he reaches the ball, stands and turns toward
// it, runs to a point and waits for a pass, or walks to his place while play
// is stopped.  The sub-states of running with the ball at his feet (16 to
// 20, 55, 56, 64 and 72) are in state_free_ball.cpp.
#include <cstdlib>

#include "prg/match/ball/goalline.h"
#include "prg/match/present/look.h"
#include "prg/match/people/pads.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_free.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/restart/throwin.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

// Steers one player for one frame of running, standing or walking. actStateFreeRun picks a body by
// actSub, and a shared tail then brings him back to the pitch, moves him and tests the goal frame.
// The default body resets the running fields and goes straight on into freeRun, which hands over
// to the walk of sub-state 48 once play stops. The reach point is shared global state, so a reach
// plan has to be loaded or computed before reachAngle and reachDist are used. scratchB and
// juggleCount carry values between frames and mean different things in different sub-states.
int32_t runCap(const PlayerObject *p) { return tired(p, 6400); }
int32_t stickDir(const PlayerObject *) { return mtPadDirAngle(matchState.curDirBits); }
int32_t reachAngle(const PlayerObject *p) { return angleTo(p, actReachX(), actReachZ()); }
int32_t reachDist(const PlayerObject *p)
{
    return tI(mtSqrt(static_cast<float>(distSqTo(p, actReachX(), actReachZ()))));
}
// A keeper holding the ball counts as a stop even while the phase is still in play, which is why
// stopped() has an in-play case. A player for whom holds() is true is exempt whatever the phase.
bool playStopped(const PlayerObject *p)
{
    return !holds(p) && (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || matchState.keeperHoldsBall != 0);
}
int32_t pct(int32_t v, int32_t n) { return v * n / 100; }

// Sub-state 0 (and any sub-state without a body): the entry.
void entry(PlayerObject *p)
{
    p->posY = 0.0f;
    if (mid(p) == MOT_ID_ACCELERATE_ONTO_BALL)
        p->motionDir = p->facing;
    // freeRun counts this down before testing it, so for the next 15 frames a heading far off
    // steerDir can be replaced by the direction of the reach point.
    p->act.juggleCount = 16;
    p->kickStateByte = 0;
    // A player already moving starts above the 16 that locomotion asks for before it leaves gait
    // 4. From rest he has to count up to it, one per frame.
    p->act.scratchB = p->speed >= 1024 ? 32 : 0;
    if (owns(p))
        actDribbleSessionReset(p);
    p->targetFacing = p->heading;
    p->actPending = ACT_NO_STATE;
    p->act.power = 0;
    p->act.looseBallChase = 0;
    p->act.touchPresses = 0;
    p->act.dribbleDirAlt = 0;
    p->act.turnRequest = 0;
    p->afterMoveMark = 0;
    p->actSub = 1;
}

// True when the new heading breaks the current run. Angles compared by d8 are in 256ths of a turn,
// so 32 is 45 degrees and is enough in gait 4, while other gaits need 48, or 67.5 degrees. The
// held modifier forces it at any angle.
bool swing(const PlayerObject *p, int32_t R)
{
    int32_t d = d8(R, p->act.steerDir);
    return (d >= 32 && p->runGait == 4) || d >= 48 || (p->inputHeld & ACT_IN_MOD_B);
}

// The locomotion of sub-state 1 toward R, D the distance to the reach point.
void locomotion(PlayerObject *p, int32_t R)
{
    int32_t D = reachDist(p);
    if (actBallReceiveCode(p) == 255) {
        if (swing(p, R)) {
            p->act.scratchB = 0;
            p->runGait = 4;
        }
        int32_t V = actCapByBallSpeedUnsteered(p, runCap(p));
        if (actRunTurnIfNeeded(p, R, V))
            return;
        // The two thresholds stop the gait from flickering. Before the tiredness scaling, a V of
        // 4600 keeps a player in gait 2 running, since it is above 4352, but does not lift one out
        // of gait 4, which takes 4864 and a scratchB above 16.
        if (V >= tired(p, 4352) && (p->runGait != 4 || (p->act.scratchB > 16 && V >= tired(p, 4864)))) {
            motMovePlayer(p, static_cast<uint16_t>(R), static_cast<uint16_t>(R), V, D);
            p->runGait = 2;
        } else {
            actRunStep(p, R, p->ballAngle, V, D);
            p->runGait = 4;
        }
        return;
    }
    if (swing(p, R))
        p->act.scratchB = 0;
    if (actRunTurnIfNeeded(p, R, p->topSpeed))
        return;
    int32_t G = static_cast<int32_t>(actBallAngleToOwnGoal(p));
    int32_t a = d8(p->ballAngle, G), b = d8(R, p->ballAngle);
    int32_t X = 4096;
    if (b <= 32) {
        X = static_cast<int32_t>(p->ballDistSq);
        // A run within 45 degrees of the ball rules faceBall out below, because 40 fails the limit
        // of 32 and b cannot also be above 48. freeRun stops counting above 32, so the value stays
        // until a swing clears it.
        p->act.scratchB = 40;
    }
    // An angle a of 80 to 95 passes only with the ball at least 1024 away, while from 96 on the
    // distance does not matter. For example, 85 passes at 1200 units and fails at 900.
    bool faceBall = ballObject.contactKind != 1 && (a >= 96 || p->ballDistSq >= 1024u * 1024u) && a >= 80 &&
                    (p->act.scratchB <= 32 || (b > 48 && distSqToPred(p, 3) <= 512u * 512u));
    if (faceBall) {
        actRunStep(p, R, p->ballAngle, runCap(p), X);
        p->runGait = 4;
    } else {
        motMovePlayer(p, static_cast<uint16_t>(R), p->ballAngle, runCap(p), X);
        p->act.scratchB = 48;
        p->runGait = 2;
    }
}

// Sub-state 1: free running.
void freeRun(PlayerObject *p)
{
    // Read before the stamina charge below, so the speed step of the ball owner further down works
    // with the value from the start of this body.
    int32_t t = p->tiredness;
    mtPlayerMotionFlagSet(p->id, 1);
    actStaminaAdd(p, -200);
    if (p->act.juggleCount != 0)
        p->act.juggleCount -= 1;
    p->ballTouchState = matchState.lastTouchers[0] == p->id ? 6 : 1;
    motStepForward(p->motion.get());
    // Only the sub-state changes here. The frame still ends with the shared tail, and stopped()
    // takes over on the next one.
    if (playStopped(p)) {
        p->actSub = 48;
        return;
    }
    if (mtPlayerControlLevel(p) == 0) {
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
        return;
    }
    // Only a player without the ball leaves it to others: the leave test
    // holds whenever his side touched the ball last and it has an owner,
    // which is the owner himself too, and would steer him away from his own
    // ball along the stick.
    if (!owns(p) && actLeaveToOthers(p)) {
        // Without the stick he keeps the heading stored on an earlier frame, so letting go does
        // not make him veer.
        int32_t R = stick() ? actRunHeadingClamp(p, stickDir(p)) : p->targetFacing;
        p->targetFacing = static_cast<uint16_t>(R);
        if (!actRunTurnIfNeeded(p, R, runCap(p)))
            motMovePlayer(p, static_cast<uint16_t>(R), p->ballAngle, runCap(p), 2048);
        actChooseNextAction(p, 1);
        return;
    }
    int32_t L384 = mark(p, 384);
    matchState.contactPointY = static_cast<float>(L384);
    int32_t A = actChaseTurnAllowance(p, d8(p->heading, ballObject.direction));
    // A result other than 1 means there is no plan to reuse, so one is computed and stored. The
    // speed assumed is the mean of his present speed and a share of his top speed: at 5600 of
    // 6000, chasing an unowned ball, it is (5600 + 5700) / 2 = 5650. Only that case uses the turn
    // allowance A.
    if (actLoadReachPlan(p, p) != 1) {
        if (matchState.ballOwnerId == 0 && p->speed > pct(p->topSpeed, 90))
            actBallReachFrame(p, p, (p->speed + pct(p->topSpeed, 95)) / 2, 0, A, L384);
        else
            actBallReachFrame(p, p, (p->speed + pct(p->topSpeed, 90)) / 2, 0, 64, L384);
        actStoreReachPlan(p);
    }
    int32_t P = reachAngle(p);
    if (actGoForBallDecision(p) != 0) {
        actTryFirstTimeStrike(p);
        return;
    }
    int32_t R, D;
    // Running to the ball gives a real distance. Under the stick there is no end point, so D is a
    // fixed 2048.
    if (actAutoRunToBall(p, P) && (matchState.ballOwnerId != 0 || actWantsBall(p))) {
        R = P;
        D = reachDist(p);
    } else {
        R = stick() ? actRunHeadingClamp(p, stickDir(p)) : p->targetFacing;
        // Shortly after entry, a heading 112.5 degrees or more from steerDir gives way to the
        // direction of the reach point.
        if (p->act.juggleCount != 0 && d8(R, p->act.steerDir) >= 80)
            R = P;
        D = 2048;
    }
    if (p->act.scratchB <= 32)
        p->act.scratchB += 1;
    p->targetFacing = p->act.dribbleDir = static_cast<uint16_t>(R);
    // Either call may have put him into another state, so nothing after this may steer him on the
    // same frame.
    if (actChooseNextAction(p, owns(p) ? 16 : 1) || actTryFirstTimeStrike(p))
        return;
    // Heights are negative upward, so this asks for a ball lower than 384. On arrival no run step
    // is issued, and he turns to the ball only once he is standing.
    if (!owns(p) && ballObject.predY[0] > -384.0f && actArrivedAtTarget(p, D, 32)) {
        if (actIsStanding(p))
            actTurnInPlace(p, p->ballAngle, 1);
        return;
    }
    if (owns(p) && stick() && d8(p->facing, p->ballAngle) <= 16) {
        actKeeperHoldStep(p, 1);
        // The last argument grows with tiredness and shrinks by one for each ten points of
        // ability: tiredness 20 and ability 70 give 20 - 7 + 28 = 41.
        motApproachSpeedPlain(p, p->runSpeed, t - actAbility(p, 2, 7, 50) / 10 + 28);
        actTargetAheadClamped(p);
        actShoulderPush(p);
        return;
    }
    locomotion(p, R);
}

// Sub-state 24: standing.
void standing(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    actStaminaAdd(p, -200);
    motStepForward(p->motion.get());
    if (actIsStanding(p)) {
        actTurnInPlace(p, p->facing, 1);
        // There is no return after this, so the ball tests below still run on the frame he enters
        // the standing state, and they may move him on again.
        if (p->speed < 3072)
            enter(p, ACT_ST_STAND, 0);
    }
    if (owns(p) && actStickAwayFromFacing(p)) {
        int32_t v = tI(actSpeedToCatchBall(p));
        // The global stick direction is dropped before the next action is chosen when the speed he
        // could use, the smaller of the two, is under the tired limit.
        if ((v < p->runSpeed ? v : p->runSpeed) < tired(p, 4352))
            matchState.curDirBits = 0;
    }
    if (actChooseNextAction(p, 8) || matchState.ballOwnerId != 0)
        return;
    actChaseAtHeadHeight(p);
    if (actGoForBallDecision(p) == 0)
        actChaseCoordinate(p);
}

// Sub-states 32 and 33: running to a point and waiting for the ball.
void toPointEntry(PlayerObject *p)
{
    // The hold point is where his present velocity would take him in 16 steps: from x 1000 at 40
    // per step it is 1640. He therefore runs on a little before stopping.
    p->act.holdPointX = static_cast<int16_t>(tI(p->posX + 16.0f * p->velX));
    p->act.holdPointZ = static_cast<int16_t>(tI(p->posZ + 16.0f * p->velZ));
    p->act.touchPresses = 0;
    p->afterMoveMark = 0;
    p->act.juggleCount = 0;
    p->act.scratchB = mtCpuAi.inPenaltyAreaOf(p, p->side & 1) == 0 ? 1 : 0;
    p->targetFacing = p->heading;
    p->actSub = 33;
}

// A turn uses up the whole frame. Otherwise scratchB, fixed on entry by the penalty area test,
// selects the mover, and dist matters only outside that area.
void stepOrMove(PlayerObject *p, int32_t R, int32_t B, int32_t dist)
{
    if (actRunTurnIfNeeded(p, R, runCap(p)))
        return;
    if (p->act.scratchB == 0)
        actRunStep(p, R, B, runCap(p), 2048);
    else
        motMovePlayer(p, static_cast<uint16_t>(R), static_cast<uint16_t>(B), runCap(p), dist);
}

void toPoint(PlayerObject *p)
{
    actStaminaAdd(p, -200);
    motStepForward(p->motion.get());
    p->ballTouchState = 1;
    mtPlayerMotionFlagSet(p->id, 1);
    int32_t R = p->targetFacing, B = p->ballAngle;
    if (stick()) {
        R = stickDir(p);
        p->targetFacing = static_cast<uint16_t>(R);
        // Nothing in this body counts the mark down, so one touch of the stick switches him from
        // holding his point to chasing under the stick.
        p->afterMoveMark = 6;
    }
    if (actLoadReachPlan(p, p) != 1) {
        actBallReachFrame(p, p, p->topSpeed, 0, 256, -384);
        actStoreReachPlan(p);
    }
    actCallOffTeammates(p, 0);
    int32_t P = reachAngle(p);
    if (p->afterMoveMark == 0) {
        if (distSqTo(p, p->act.holdPointX, p->act.holdPointZ) < 80u * 80u)
            actTurnInPlace(p, B, 1);
        else
            stepOrMove(p, R, B, 2048);
    } else {
        int32_t Q = static_cast<int32_t>(distSqTo(p, actReachX(), actReachZ()));
        // Q is a squared distance, so 65536 means 256 units. Close to a ball that will be low, the
        // reach point overrides the stick.
        if (ballObject.predY[11] >= -384.0f && Q <= 65536)   // the ball 12 frames on
            R = P;
        if (p->act.juggleCount != 0) {
            p->act.juggleCount -= 1;
        } else {
            // The gait is picked again only on every ninth frame: the count is set to 8, eight
            // frames bring it to 0, and the next one picks. A ball coming almost straight at him,
            // above 124, gives gait 4.
            p->act.juggleCount = 8;
            p->runGait = ((d8(R, B) < 40 || Q > 65536) && d8(ballObject.direction, B) <= 124) ? 3 : 4;
        }
        if (Q < 16384 && R == P)
            actTurnInPlace(p, B, 1);
        else
            stepOrMove(p, R, B, Q);
        // The hold point follows him, so going back to the holding branch would keep him here and
        // not pull him to an old place.
        p->act.holdPointX = static_cast<int16_t>(tI(p->posX));
        p->act.holdPointZ = static_cast<int16_t>(tI(p->posZ));
    }
    uint16_t k = ballObject.contactKind;
    if (k == 13 || k == 11 ||
        (d8(ballObject.direction, P) <= 48 && ballObject.predY[0] > -256.0f && d8(p->facing, P) <= 32 &&
         d8(p->facing, B) <= 32))
        p->actSub = 1;
    if (actTryFirstTimeStrike(p))
        return;
    if (mtPlayerControlLevel(p) == 0 || (p->stayFrames == 0 && matchState.ballOwnerId != 0)) {
        if (mtPlayerIsHumanOrNearest(p)) {
            enter(p, p->speed == 0 ? ACT_ST_STAND : ACT_ST_FREE_RUN, 0);
            if (p->actState == ACT_ST_STAND)
                p->speed = 0;
        } else {
            enter(p, ACT_ST_RUN_TO_TARGET, 0);
        }
        return;
    }
    if (actChooseNextAction(p, 15) || actChaseCoordinate(p))
        return;
    // He goes on waiting only on frames where one of the two calls above accepts him. Reaching
    // this line overrides a sub-state 1 set earlier in the body.
    enter(p, ACT_ST_RUN_TO_TARGET, 0);
}

// Sub-state 48: play stopped.
void lookAtNearKeeper(PlayerObject *p)
{
    PlayerObject *k = actPlayerById(mtOtherTeamFirstId(p->id));
    if (distSqTo(p, k->posX, k->posZ) <= 384u * 384u)
        mtPlayerMotionParamSet(p->id, k->id);
}

void keeperHoldsRun(PlayerObject *p, int32_t R, int32_t B, int32_t V, int32_t D)
{
    int32_t t = p->tiredness;
    (void)t;
    int32_t s = p->posZ >= 0.0f ? 1 : -1;
    float ax = std::abs(p->posX), az = std::abs(p->posZ);
    // Beyond the goal line and just outside a post, he is given a new target on the touchline at
    // halfway, on his own side of the goal, so that he does not walk through the net. From x 13500
    // and z -1000 it becomes (0, -8729), and it stays his target afterwards.
    if (ax > 13465.0f && az > 951.0f && az <= 1219.0f) {
        p->targetX = 0.0f;
        p->targetZ = static_cast<float>(s * 8729);
        R = angleTo(p, p->targetX, p->targetZ);
    } else {
        PlayerObject *K = actPlayerById(mtOtherTeamFirstId(p->id));
        if (distSqTo(p, K->posX, K->posZ) <= 1024u * 1024u)
            R = angleTo(p, 0.0f, K->posZ <= p->posZ ? 8729.0f : -8729.0f);
        else
            R = angleTo(p, 0.0f, p->posZ);
    }
    bool ownLast = actLastTouchNotOwnSide(p) == 0;
    if ((ownLast && p->outfield <= 7) || D <= 512) {
        actCycleMoveTo(p, p->targetX, p->targetZ, MOT_ID_REFEREE_CYCLE);
    } else if (!ownLast) {
        if (actStaminaPercent(p) <= 50)
            actCycleMoveStep(p, R);
        else
            actCycleMoveTo(p, p->targetX, p->targetZ, MOT_ID_REFEREE_CYCLE);
    } else {
        // The shared reach point is overwritten with his target because actRunToBallPoint is given
        // no destination of its own. The height is kept.
        actReachPointSet(p->targetX, actReachY(), p->targetZ);
        if (p->inputHeld & ACT_IN_DASH) {
            if (actStaminaPercent(p) <= 50)
                actCycleMoveTo(p, p->targetX, p->targetZ, MOT_ID_REFEREE_CYCLE);
            else
                actRunToBallPoint(p, p->topSpeed, 1, 0);
        } else if (actStaminaPercent(p) <= 50) {
            actCycleMoveStep(p, R);
        } else {
            motMovePlayer(p, static_cast<uint16_t>(R), static_cast<uint16_t>(B), V, D);
        }
    }
}

// The computer-run receiver the thrower has chosen is sent where the throw
// wants him.  The thrower's receiver is his throw's only while he holds the
// ball in state 44 (before that it is left from open play).
void throwInReceiverTarget(const PlayerObject *p)
{
    const PlayerObject *k = actPlayerById(mtPlayerIdOr1(matchState.kickerId));
    if (k->act.passReceiver != p->id || mtPlayerHasPad(p) || mtThrowInThrowerGet() != k->id ||
        k->actState != ACT_ST_THROW_IN)
        return;
    mtThrowInReceiverTarget();
}

void stopped(PlayerObject *p)
{
    p->ballTouchState = 0;
    lookAtNearKeeper(p);
    mtPadPlayerRefresh(p->id);   // a pad player keeps reading his pad while play stands
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (phase == MT_PHASE_THROW_IN)
        throwInReceiverTarget(p);
    if (phase == MT_PHASE_GOAL) {
        enter(p, ACT_ST_CELEBRATION, 0);
        return;
    }
    if (matchState.keeperHoldsBall != 0 && gameSettings.matchType != 5 && actLastTouchNotOwnSide(p) == 1 &&
        matchState.lastTouchers[1] == p->id && matchState.touchCount < 96 &&
        distSqTo(p, ballObject.posX, ballObject.posZ) < 3584u * 3584u)
        enter(p, ACT_ST_WATCH, 0);
    motStepForward(p->motion.get());
    int32_t B = p->ballAngle;
    int32_t D = tI(mtSqrt(static_cast<float>(distSqTo(p, p->targetX, p->targetZ))));
    int32_t t = p->tiredness;
    if (!actArrivedAtTarget(p, D, 64)) {
        int32_t R = angleTo(p, p->targetX, p->targetZ);
        // Speed is proportional to the distance left, so he slows as he arrives. With a divisor of
        // 4, 1000 units ask for 4000, and the tired cap limits the far end.
        int32_t V = tI(static_cast<float>(D) * gameSettings.speedDivisor);
        if (V > runCap(p))
            V = runCap(p);
        bool dash = (p->inputHeld & ACT_IN_DASH) != 0;
        switch (phase) {
        case MT_PHASE_IN_PLAY:
            keeperHoldsRun(p, R, B, V, D);
            break;
        case MT_PHASE_FREE_KICK: case MT_PHASE_CORNER: case MT_PHASE_GOAL_KICK:
            if (dash)
                actRunStepFast(p, R, B, V, D);
            else
                actRunStep(p, R, B, V < 5632 - 12 * t ? V : 5632 - 12 * t, D);
            break;
        case MT_PHASE_THROW_IN:
            if (p->modeTimer == 0) {
                p->modeTimer = 16;
                // Above 512 units the pick is gait 2 and up to 256 it is gait 4. Between them only
                // gait 1 turns into 2, so at 400 a player in gait 4 stays there. The timer holds
                // each pick, but below 128 gait 4 is forced at once.
                p->runGait = D <= 512 && (D <= 256 || p->runGait != 1) ? 4 : 2;
            }
            if (D < 128)
                p->runGait = 4;
            if (p->runGait == 2 || dash)
                motMovePlayer(p, static_cast<uint16_t>(R), static_cast<uint16_t>(B), V, D);
            else
                actRunStep(p, R, B, V < 5376 - 12 * t ? V : 5376 - 12 * t, D);
            break;
        default:
            if (D <= 256)
                actRunStep(p, R, B, V, D);
            else
                motMovePlayer(p, static_cast<uint16_t>(R), static_cast<uint16_t>(B), V, D);
            break;
        }
    } else {
        p->runGait = 4;
        if (phase == MT_PHASE_THROW_IN)
            actBrakeTurnSettle(p, B, 318);
        else if (actIsStanding(p))
            actTurnInPlace(p, B, 1);
    }
    if (phase == MT_PHASE_IN_PLAY && ballObject.state != 0)
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
}

}  // namespace

// Limits a heading once he is 112 units or more beyond a line, where c points straight back. A
// heading within 90 degrees of c becomes c, the exact opposite also clears the stick, and the rest
// slide along the line. With c 0, heading 40000 becomes 49152 and 30000 becomes 16384.
int32_t actRunHeadingClamp(PlayerObject *player, int32_t direction)
{
    PlayerObject *p = player;
    int32_t a = direction & 0xffff, result = a;
    auto clampTo = [&](int32_t c) {
        if (d8(a, c) <= 64)
            return c;
        int32_t o = (c + 32768) & 0xffff;
        if (a == o) {
            matchState.curDirBits = 0;
            return c;
        }
        return static_cast<int32_t>(
            static_cast<uint16_t>(static_cast<uint16_t>(a - o) > 32768 ? o - 16384 : o + 16384));
    };
    if (std::abs(tI(p->posZ)) >= 8841)
        result = clampTo(angleTo(p, p->posX, 0.0f));
    // Both tests start from the original direction, so beyond a corner this result replaces the
    // one for the touchline.
    if (std::abs(tI(p->posX)) >= 13577)
        result = clampTo(angleTo(p, 0.0f, p->posZ));
    return result;
}

void actStateFreeRun(PlayerObject *player)
{
    PlayerObject *p = player;
    // Charged in every sub-state. The running and standing bodies charge another 200 themselves,
    // while the stopped walk does not.
    actStaminaAdd(p, -100);
    switch (p->actSub) {
    case 1:
        freeRun(p);
        break;
    case 16: case 18: case 19: case 20: case 55: case 56: case 64: case 72:
        if (actFreeBallBody(p))
            return;   // shield broken: the frame ends without the tail
        break;
    case 24:
        standing(p);
        break;
    case 32:
        toPointEntry(p);
        toPoint(p);
        break;
    case 33:
        toPoint(p);
        break;
    case 48:
        stopped(p);
        break;
    default:
        entry(p);
        freeRun(p);
        break;
    }
    // The tail also runs after a body has entered another state, so he still moves on the frame of
    // the change.
    actReturnToPitch(p);
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}
