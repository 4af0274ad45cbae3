// Going for a loose ball (action state 27): the frame, the entry, the
// planning of the reach point and the run to it.
//
// The player plans where he meets the ball's predicted path, runs there
// with a locomotion mode chosen for the situation, may cut off or contest
// the opposing chaser, and hands over to a ball contact, a first-time strike
// or another state once the ball comes into reach.  The wait at the point,
// the close-in, the meet on the line and the give-way sub-states are in
// state_loose_wait.cpp.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/match/move/act_loco.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/match/state_duel/st_loose_state.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stl;

namespace stl {

// Carries the player from the first decision to chase until he is on the ball, and supplies the
// routines a chase calls on the way. actStateGoForBall runs one sub-state handler a frame: sub0
// resets the chase words and picks the starting sub-state, sub1 makes a first plan, and sub2
// refreshes that plan, settles on a run point and steps toward it. Plans travel through the shared
// reach point and ballObject's reach fields, which helpers may overwrite, so callers copy the
// values out and set them again. Many helpers can also change actState or actSub, which is why the
// handlers test these after a call and return early. modeStep turns the chosen runGait into one
// locomotion call, and a turn taken first replaces the step in modes 1 to 4.
void modeStep(PlayerObject *p, int32_t mode, int32_t dir, int32_t face, int32_t speed, int32_t d, int32_t autoRun,
              int32_t kind)
{
    uint16_t ud = static_cast<uint16_t>(dir), uf = static_cast<uint16_t>(face);
    if (mode >= 1 && mode <= 4 && actRunTurnIfNeeded(p, dir, speed))
        return;
    switch (mode) {
    case 0: actRunToBallPoint(p, speed, autoRun, kind); break;
    case 1: motMovePlayerLimited(p, ud, uf, speed, d); break;
    case 2: motMovePlayer(p, ud, uf, speed, d); break;
    case 3: actRunStepFast(p, dir, face, speed, d); break;
    case 4: actRunStep(p, dir, face, speed, d); break;
    case 5: actTurningRunStep(p, dir, face, speed, d); break;
    case 6: actCycleMoveStep(p, dir); break;
    case 255: break;
    default: motMovePlayer(p, ud, uf, speed, d); break;
    }
}

}  // namespace stl

namespace {

// A body contact started when his state or sub-state changed.  The check
// measures the opponent from the contact point left by the last contact
// computation: his own clip's point is computed first (as every other caller
// of the check does), not one another player's planning left behind (a
// receiver's own first-time contact point lies at his feet, and any chaser
// facing him would knock him down from anywhere).
bool bodyContactStarted(PlayerObject *p)
{
    uint8_t s = p->actState;
    uint16_t u = p->actSub;
    // Adding 0.5 before the cast rounds the clip time to the nearest frame, so a time of 7.6 gives
    // frame 8.
    mtMotionContactPoint(p, p->motion->motionId, static_cast<int32_t>(p->motion->time + 0.5f), p->facing,
                         p->motion->mirror);
    actBodyContactCheck(p);
    return p->actState != s || p->actSub != u;
}

// He counts as a chaser when either of his side's two focus ids is his, or when
// actIsSecondNearBall says so. sub0 sends everyone else to run to a target instead.
bool sideChaser(const PlayerObject *p)
{
    const uint8_t *n = matchState.padFocusId[p->side & 1];
    return n[0] == p->id || n[1] == p->id || actIsSecondNearBall(p);
}

void toRunToTarget(PlayerObject *p)
{
    p->actPending = ACT_NO_STATE;
    enter(p, ACT_ST_RUN_TO_TARGET, 0);
}

// ---------------------------------------------------------------------------
// Sub-state 0: entry.

void sub0(PlayerObject *p)
{
    p->ballTouchState = 2;
    p->getUpSkill = static_cast<uint8_t>(actAbility(p, 1, 4, 20));
    // The exits from here to the reset below leave the chase words untouched, so they may still
    // hold values from before this entry.
    if (!sideChaser(p)) {
        toRunToTarget(p);
        return;
    }
    if (bodyContactStarted(p))
        return;
    // actSub is not advanced here, so unless a helper moves him on, the entry is tried again next
    // frame. After more than 8 counts of touchCount he leaves for a plain run, unless he entered
    // with 32 or actChaseCoordinate keeps him.
    if (loose() && !actWantsBall(p)) {
        actBallWatchMove(p);
        actChaseAtHeadHeight(p);
        actCallOffTeammates(p, 1);
        if (matchState.touchCount > 8 && p->act.chaseEntry != 32 && !actChaseCoordinate(p))
            toRunToTarget(p);
        return;
    }
    actBallWatchMove(p);
    subTimer(p) = 0;
    actAimOffsetX(p) = 0;
    actAimOffsetZ(p) = 0;
    keep(p, p->targetX, p->targetZ);
    // kNoHeight marks that no plan is kept yet: choosePoint then takes the fresh plan whatever the
    // kept point holds, and highBallGiveUp does not lower the reach height.
    keptH(p) = kNoHeight;
    closePhase(p) = 0;
    p->act.scratchByteF = 0;
    p->kickStateByte = 0;
    reachKind(p) = 0;
    p->act.reachMark = 0;
    // 128 has no case of its own in modeStep and would take the default step. With modeTimer at 0,
    // the next gait choice can replace it at once.
    p->runGait = actInNoTurnMotion(p) ? 4 : 128;
    p->modeTimer = 0;
    p->moveStep = 0;
    p->waitFrames = 0;
    p->kickFollowFrames = 4;
    watching(p) = 0;
    p->actPending = ACT_NO_STATE;
    if (actChooseNextAction(p, 17) || actTryFirstTimeStrike(p))
        return;
    actClearReachPlan(p);
    uint8_t e = p->act.chaseEntry;
    // Five entry values start their own sub-state. Any other, including the 255 set for an unknown
    // sub-state, starts at 2 and so skips the planning in sub1.
    p->actSub = (e == 1 || e == 2 || e == 32 || e == 40 || e == 48) ? e : 2;
    int32_t x = tI(p->posX), z = std::abs(tI(p->posZ));
    bool nearArea = ballObject.contactKind != 11 && std::abs(x) > 9241 && z < 5160;
    // Reach heights are kept positive while the ball's y is negative above the ground, hence the
    // sign change when the height is passed to the planner.
    if (nearArea && (attackHalf(p) || oppDistSq(p) < 4096u * 4096u))
        reachHeight(p) = hk(p, 544);
    else
        reachHeight(p) = inOwnArea(p) ? hk(p, 448) : hk(p, 320);
    uint16_t k = ballObject.contactKind;
    // The ball's x ten frames ahead counts as much as the player's own, but z is the player's.
    // With predX[10] at 9500, the player at x 8000 and z 3000, the kind is 1. This test comes
    // first, so it also wins over a defending side.
    if ((std::abs(tI(ballObject.predX[10])) > 9241 || std::abs(x) > 9241) && z < 5160)
        chaseKind(p) = 1;
    else if (matchState.sideDefending[p->team & 1])
        chaseKind(p) = 2;
    else if (k == 2 || k == 6 || k == 8)
        chaseKind(p) = 0;
    else
        chaseKind(p) = 2;
}

// ---------------------------------------------------------------------------
// Sub-state 1: planning the chase.

int32_t planKind(const PlayerObject *p, int32_t A)
{
    int32_t diff = d8(A, ballObject.direction);
    switch (chaseKind(const_cast<PlayerObject *>(p))) {
    case 0:
    case 3: return 5;
    case 1:
        if (diff <= 32)
            return 0;
        if (ballObject.contactKind == 11 || ballObject.contactKind == 13)
            return 7;
        if (matchState.landingPubX != 0x7fff && diff > 112)
            return 1;
        if (!landingSet() && !attackHalf(p))
            return 4;
        return 7;
    default: return 0;
    }
}

// The run of the planning frame toward a point D away.
void planRun(PlayerObject *p, int32_t A, int32_t D, int32_t K, int32_t F, int32_t autoRun, bool &waited)
{
    int32_t t = p->tiredness;
    int32_t L;
    if (K == 7 && attackHalf(p)) {
        L = paceOver(D, F);
        if (p->modeTimer == 0) {
            p->modeTimer = 8;
            p->runGait = L > 6400 - 12 * t ? 0 : L < 4352 - 12 * t ? 4 : 2;
        }
    } else {
        L = p->topSpeed;
        p->runGait = 0;
    }
    waited = actShouldWaitForBall(p, A) != 0;
    if (waited) {
        uint32_t s = distSqToPred(p, 0);
        // While he waits, his pace follows the ball's: a ball of speed 4000 that is 200 away gives
        // 110 percent, or 4400. Inside 160 he drops to 95 percent, a little slower than the ball.
        int32_t pct = s <= 160u * 160u ? 95 : s <= 224u * 224u ? 110 : 120;
        L = ballObject.speed * pct / 100;
        if (p->runGait == 0 && L <= 6400 - 12 * t)
            p->runGait = 2;
    }
    int32_t R = angleTo(p, actReachX(), actReachZ());
    if (actSideStepTest(p, R, A, D)) {
        p->runGait = 5;
        p->modeTimer = 8;
    }
    int32_t mode = p->runGait;
    // Gaits 0, 4 and 5 use the pace as it stands. The rest are stepped as mode 2 with a floor of
    // 5120 less 12 per point of tiredness, so a slow waiting pace does not reach them.
    if (mode == 0 || mode == 4 || mode == 5)
        modeStep(p, mode, R, A, L, D, autoRun, 0);
    else
        modeStep(p, 2, R, A, std::max(L, 5120 - 12 * t), D, autoRun, 0);
}

// Makes the first plan, or loads the stored one, and runs on it in the same frame. He moves to
// sub-state 2 for a high or fast ball, to 3 when he is already at the point, and otherwise stays
// here.
void sub1(PlayerObject *p, int32_t A, int32_t autoRun)
{
    uint16_t bd = ballObject.direction;
    bool calm = !inOwnArea(p) && matchState.touchCount > 24 && ballObject.speed < 16385;
    p->ballTouchState = (calm || d8(A, bd) <= 79) ? 2 : 1;
    actChaseModeUpdate(p);
    int32_t K = planKind(p, A);
    int32_t turnAllow = actChaseTurnAllowance(p, d8(p->heading, bd));
    int32_t F;
    float ox, oy, oz;
    if (actLoadReachPlan(p, p)) {
        F = ballObject.reachFrame;
        ox = actReachX(), oy = actReachY(), oz = actReachZ();
    } else {
        // The plan assumes 95 percent of top speed, while planRun uses full top speed by default,
        // which leaves him some time in hand.
        actBallReachFrame(p, p, p->topSpeed * 95 / 100, K, turnAllow, -256);
        F = ballObject.reachFrame;
        subTimer(p) = static_cast<uint8_t>(F);
        // These are copied before the intercept attempt, so the shared point receives the plain
        // plan, while ox, oy and oz below are read after it and follow any change it made.
        float rx = actReachX(), ry = actReachY(), rz = actReachZ();
        actTryIntercept(p, 1);
        actStoreReachPlan(p);
        actSetSharedReachPoint(p, rx, ry, rz, static_cast<uint16_t>(F));
        keptH(p) = std::abs(ballObject.reachHeight);
        ox = actReachX(), oy = actReachY(), oz = actReachZ();
    }
    // Loading the opposing chaser's plan can replace the reach point, so the player's own is put
    // back from ox, oy and oz before he runs.
    actLoadReachPlan(p, actOpposingChaser(p));
    if (actChooseNextAction(p, 17))
        return;
    actReachPointSet(ox, oy, oz);
    if (!loose() || actWantsBall(p)) {
        uint16_t k = ballObject.contactKind;
        if (k != 1 && k != 6 && k != 15 &&
            (ballObject.predY[0] <= -384.0f || std::fabs(ballObject.vertSpeed) > 6016.0f)) {
            // A high or fast-dropping ball: he closes in from the next frame
            // on, and still runs this one.
            reachHeight(p) = hk(p, 384);
            p->actSub = 2;
        }
        actCallOffTeammates(p, 1);
        int32_t D = dist(p, ox, oz);
        bool waited = false;
        // A point within 31 counts as reached. Sub-state 3 set here also replaces the 2 that a
        // high ball may have set just above.
        if (D > 31) {
            planRun(p, A, D, K, F, autoRun, waited);
        } else {
            keep(p, p->posX, p->posZ);
            p->targetFacing = static_cast<uint16_t>(A);
            p->actSub = 3;
        }
        // The step may already have moved him to another state, whose facing and sub-state must
        // not be overwritten here.
        if (p->actState != ACT_ST_LOOSE_BALL)
            return;
        if (p->actSub == 3) {
            actBallPlayChoice(p, A);
            return;
        }
        p->targetFacing = p->facing;
        if (!waited || d8(p->facing, mtPlayerFacingOctant(p)) <= 32) {
            if (!actTryFirstTimeStrike(p))
                actBallPlayChoice(p, A);
        } else if (!actChooseDribbleTurn(p)) {
            actBallPlayChoice(p, A);
        }
        return;
    }
    actBallWatchMove(p);
}

// ---------------------------------------------------------------------------
// Sub-states 2 and 8: the run to the reach point.

int32_t runKind(PlayerObject *p, int32_t d, uint32_t s0)
{
    int32_t K;
    switch (chaseKind(p)) {
    case 1:
        if (actDistSqToAttackedGoal(p) < 4608u * 4608u || actDistSqToOwnGoal(p) < 4608u * 4608u)
            K = 7;
        else
            K = (d < 33 || s0 < 1024u * 1024u) ? 0 : 1;
        break;
    case 0:
    case 3: K = 1; break;
    default: K = d > 80 ? 1 : 0; break;
    }
    if (actReactionDelay(p) || K == 1)
        K = reachHeight(p) < hk(p, 528) ? 1 : 0;
    reachKind(p) = static_cast<uint16_t>(K);
    return K;
}

// The words can hold another state's scratch on the first frame: their
// differences are taken in 64 bits.
int64_t gap(int32_t a, int32_t b) { return std::llabs(static_cast<int64_t>(a) - b); }

// Step 4: the run point between the kept one and the fresh plan.
void choosePoint(PlayerObject *p, int32_t d, uint32_t s0, float &px, float &pz)
{
    float ox = static_cast<float>(keptX(p)), oz = static_cast<float>(keptZ(p));
    float fx = actReachX(), fz = actReachZ();
    int32_t fh = std::abs(ballObject.reachHeight);
    int32_t fF = ballObject.reachFrame;
    // The two points' distance as it is: a gap of 255.5 is more than 255.
    float apartSq = mtDistSqF(ox, oz, fx, fz);
    bool offset = actAimOffsetX(p) != 0 || actAimOffsetZ(p) != 0;
    int32_t st = subTimer(p);
    bool fresh;
    // sub2 sets the height to 64 when he heads over the touchline, which forces the fresh plan
    // here on the next frame.
    if (reachHeight(p) == 64 || keptH(p) == kNoHeight)
        fresh = true;
    else if ((actBallAtChestSoon(p) || (st < 16 && d > 96) || apartSq < 128.0f * 128.0f ||
              (s0 <= 512u * 512u && d > 64)) &&
             !offset)
        fresh = false;
    else if (matchState.touchCount < 48)
        fresh = !(d > 95 && gap(fh, reachHeight(p)) >= gap(keptH(p), reachHeight(p)));
    else {
        int32_t hd = d8(p->heading, ballObject.direction);
        // Later on, the kept point survives only when he heads across the ball's path, the two
        // points lie within 255 of each other and the fresh plan is sooner than the frames left.
        fresh = hd < 32 || hd > 96 || apartSq > 255.0f * 255.0f || fF >= st;
    }
    if (fresh) {
        // subTimer holds the frames left until the meeting. sub2 counts it down before each
        // refresh, so it can be compared with a new reach frame.
        subTimer(p) = static_cast<uint8_t>(fF);
        keep(p, fx, fz);
        keptH(p) = fh;
        px = fx, pz = fz;
    } else {
        px = ox, pz = oz;
    }
}

// Step 12: a high ball he cannot reach is given up.
void highBallGiveUp(PlayerObject *p, int32_t face, int32_t D)
{
    int32_t kh = keptH(p);
    int32_t st = std::min<int32_t>(subTimer(p), BALL_PRED_FRAMES - 1);
    uint32_t near = actNearestOpponentDistSq(p);
    if (d8(face, ballObject.direction) > 123 && int64_t(kh) - 48 < reachHeight(p) && kh != kNoHeight && D < 192 &&
        ballObject.predVert[st] > 0 && !inAttackArea(p) && near >= 1024u * 1024u) {
        watching(p) = 0;
        // The new height is 48 under the kept one, so 300 becomes 252. The floor of 72 keeps it
        // clear of 64, which choosePoint reads as an order to replan.
        reachHeight(p) = static_cast<int32_t>(std::max<int64_t>(int64_t(kh) - 48, 72));
    }
    // An opponent this close raises the height again. The lowering above needs him at least 1024
    // away, so the two cannot both act in one frame.
    if (near < 512u * 512u)
        reachHeight(p) = std::max(reachHeight(p), hk(p, 384));
}

// Works in a fixed order: refresh the plan, choose the point, adjust it, set the frame budget,
// pace and gait, step, and then try the contacts. The later parts use the adjusted point and
// distance, so moving a step up would feed it stale values.
void sub2(PlayerObject *p, int32_t A, int32_t autoRun)
{
    int32_t t = p->tiredness;
    uint16_t bd = ballObject.direction;
    actChaseModeUpdate(p);
    uint32_t s0 = distSqToPred(p, 0);
    int32_t d = d8(A, bd);
    int32_t K = runKind(p, d, s0);
    int32_t S = matchState.touchCount > 32 ? p->topSpeed : actChaseRunSpeed(p, d);
    int32_t turnAllow = actChaseTurnAllowance(p, d8(p->heading, bd));
    if (subTimer(p) > 0)
        subTimer(p) -= 1;
    actChaseRefreshPlan(p, S, K, turnAllow);
    float px, pz;
    choosePoint(p, d, s0, px, pz);
    int32_t K2 = subTimer(p);
    int32_t ah = p->heading;
    // Looks 512 ahead along his heading. If that lies past the touchline limit of 8729, the plan
    // is marked for replacement and 8 frames are added to the budget that the run is paced over.
    if (std::abs(tI(p->posZ) + mtSinMul(ah, 512)) > 8729) {
        reachHeight(p) = 64;
        K2 += 8;
    }
    K2 = std::max(K2, 1);
    if (actStopBeforeKeeper(p))
        return;
    if (p->actState != ACT_ST_LOOSE_BALL || (loose() && !actWantsBall(p))) {
        actBallWatchMove(p);
        actChooseNextAction(p, 17);
        return;
    }
    int32_t R = angleTo(p, px, pz);
    // When ball, run and facing all point much the same way and the ball is low, the aim is drawn
    // back toward him by half the ball's distance, at most 128. A ball 200 away gives 100, one 400
    // away gives 128.
    if (lowAt(0, hk(p, 384)) && d8(bd, p->facing) <= 48 && d8(bd, A) <= 48 && d8(bd, R) <= 48) {
        int32_t back = std::min(tI(mtSqrt(static_cast<float>(s0))) / 2, 128);
        px -= static_cast<float>(mtCosMul(R, back));
        pz -= static_cast<float>(mtSinMul(R, back));
    }
    int32_t D = dist(p, px, pz);
    if (reachHeight(p) < hk(p, 448) && d8(R, A) > 95 && D > 1536)
        reachHeight(p) = hk(p, 448);
    keep(p, px, pz);
    actSetTargetClamped(p, px, pz);
    p->ballTouchState = 1;
    if (D < 512 && (ballObject.predVert[4] > 0 || s0 <= 1536u * 1536u))
        p->act.reachMark = 1;
    // Frame budget.
    int32_t goalDir = static_cast<int32_t>(actAngleToAttackedGoal(p));
    float gx = 13465.0f * static_cast<float>(sgn(p));
    bool spare = false;
    // By default 12 frames are taken off the budget, so 30 becomes 18. The other two branches are
    // for a run toward a point within 5120 of the attacked goal; they set spare, which eases the
    // pace and the gait below.
    if (d8(R, goalDir) > 48 || mtDistSqF(px, pz, gx, 0.0f) >= 5120.0f * 5120.0f || d8(R, A) > 80) {
        K2 = std::max(K2 - 12, 1);
    } else if (subTimer(p) < 20) {
        K2 = std::max(K2 - (d8(p->facing, p->ballAngle) / 16 + 12), 1);
        spare = true;
    } else {
        // Starts from subTimer, not K2, so frames added at the touchline are dropped. subTimer is
        // at least 20 here, which leaves 8 or more without a clamp.
        K2 = subTimer(p) - 12;
        spare = true;
    }
    int32_t M = paceOver(D, K2);
    if (spare && K2 >= 33)
        M = M * 8 / 10;
    // Mode.
    if (p->modeTimer == 0) {
        // The chosen gait is held while modeTimer runs, but the tests below act on every frame.
        // Their order matters: a spare run turns gait 4 into 2, a ball coming at him from off his
        // steering line sets 4 again, and a side step overrides both.
        p->modeTimer = 8;
        p->runGait = static_cast<uint16_t>(actChaseMoveMode(p, D, M, A, R, autoRun));
    }
    if (spare && K2 > 8 && p->runGait == 4)
        p->runGait = 2;
    if (d > 95 && d8(R, p->act.steerDir) > 55)
        p->runGait = 4;
    // Facing a ball that comes at him, he is held to 5376 less 12 per point of tiredness, which is
    // 4176 at tiredness 100.
    if (d > 111 && d8(p->facing, A) <= 32 && (D < 512 || distSqToPred(p, 9) < 1024u * 1024u))
        M = std::min(M, 5376 - 12 * t);
    int32_t face = A;
    // Close to a low, slow ball he stops turning to the ball itself and faces along its travel, or
    // takes the opposing chaser's facing when the opponent is within 256.
    if (D < 256 && lowAt(0, hk(p, 384)) && ballObject.speed < 2048) {
        const PlayerObject *o = actOpposingChaser(p);
        face = oppDistSq(p) > 256u * 256u ? bd : o->facing;
    }
    if (!spare && actSideStepTest(p, R, face, D)) {
        p->runGait = 5;
        p->modeTimer = 8;
    }
    modeStep(p, p->runGait, R, face, M, D, autoRun, 1);
    if (actChooseNextAction(p, 17))
        return;
    highBallGiveUp(p, face, D);
    // The routines that follow read the shared reach point, so it must be the adjusted run point.
    // It is set again before the arrival step because the calls between may have moved it.
    pointSet(px, pz);
    actCallOffTeammates(p, 1);
    actChaseLateSwitch(p, face, D);
    // The arrival step is the last resort, after a play on the ball and a lunge. State and
    // sub-state are tested again because these calls, or the late switch, may have moved him on.
    if (p->actState == ACT_ST_LOOSE_BALL && !actBallPlayChoice(p, A) && !actChaseTryLunge(p, face) &&
        p->actState == ACT_ST_LOOSE_BALL && (p->actSub == 2 || p->actSub == 8)) {
        p->targetFacing = p->facing;
        pointSet(px, pz);
        actChaseArrivalStep(p, R, face, M, D, s0);
    }
    if (p->kickStateByte == 0)
        actTryFirstTimeStrike(p);
}

}  // namespace

// ---------------------------------------------------------------------------
// The frame.

void actStateGoForBall(PlayerObject *player)
{
    PlayerObject *p = player;
    mtPlayerMotionFlagSet(p->id, 1);
    motStepForward(p->motion.get());
    // autoRun is 0 only for a player with cpuCapable 1 at a cpuLevel under 2.
    int32_t autoRun = (p->cpuCapable == 1 && matchSetup.cpuLevel < 2) ? 0 : 1;
    int32_t A = angleToPred(p, 0);
    // Set before the handler so that the handler can clear it for this frame, as highBallGiveUp
    // does.
    watching(p) = 1;
    actStaminaAdd(p, -300);
    switch (p->actSub) {
    case 0: sub0(p); break;
    case 1: sub1(p, A, autoRun); break;
    case 2:
    case 8: sub2(p, A, autoRun); break;
    case 3: sub3(p, A, autoRun); break;
    case 32:
    case 33:
    case 34: sub32(p, A, autoRun); break;
    case 40: sub40(p, A, autoRun); break;
    case 48: sub48(p, A, autoRun); break;
    case 49: sub49(p, A, autoRun); break;
    case 64: sub64(p, A, autoRun); break;
    case 96: sub96(p, A, autoRun); break;
    case 98: sub98(p, A, autoRun); break;
    case 160: sub160(p, A, autoRun); break;
    // An unknown sub-state restarts the chase in the same frame. Entry 255 is not one sub0
    // honours, so a completed entry leads to sub-state 2.
    default:
        p->act.chaseEntry = 255;
        p->actSub = 0;
        sub0(p);
        break;
    }
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}

// ---------------------------------------------------------------------------
// The routines of the run.

void actChaseModeUpdate(PlayerObject *player)
{
    PlayerObject *p = player;
    if (gameSettings.matchFrame % 16 != 0)
        return;
    int32_t z = std::abs(tI(p->posZ));
    bool central;
    if (ballObject.contactKind != 3 && std::abs(tI(ballObject.predX[10])) <= 9241 && std::abs(tI(p->posX)) <= 8729)
        central = false;
    else
        central = z < 2344 || (chaseKind(p) == 1 && z < 5160);
    if (chaseKind(p) == 1) {
        if (!central && oppDistSq(p) < 2048u * 2048u)
            chaseKind(p) = 2;
    } else if (central && (matchState.touchCount <= gameSettings.frameRate ||
                           d8(p->heading, ballObject.direction) > 48)) {
        chaseKind(p) = 1;
    }
}

void actChaseAimOffset(PlayerObject *player)
{
    PlayerObject *p = player;
    // The words can hold another state's scratch on the first frame: the
    // fade runs in 64 bits.
    int64_t e = actAimOffsetX(p), f = actAimOffsetZ(p);
    // With no direction pressed the offset loses a tenth a frame, 500 becoming 450 and then 405,
    // and snaps to 0 below 64. It is not added to the reach point here, but until it is 0 it still
    // counts as an offset in choosePoint.
    if (matchState.curDirBits == 0) {
        if (e > -64 && e < 64)
            e = 0;
        if (f > -64 && f < 64)
            f = 0;
        actAimOffsetX(p) = static_cast<int32_t>(e * 9 / 10);
        actAimOffsetZ(p) = static_cast<int32_t>(f * 9 / 10);
        return;
    }
    uint16_t bd = ballObject.direction;
    int32_t a = mtPlayerFacingOctant(p);
    if (d8(a, bd) <= 8)
        a = bd;
    else if (d8(a, bd) > 111)
        a = static_cast<uint16_t>(bd + 0x8000);
    int64_t c, d;
    if (p->inputHeld & 0x4000) {
        c = mtCosMul(a, 512);
        d = mtSinMul(a, 512);
    } else {
        e = e * 9 / 10;
        f = f * 9 / 10;
        int32_t b = turn(a, static_cast<uint16_t>(bd + 0x8000), 0x4000);
        c = mtCosMul(b, -64);
        d = mtSinMul(b, -64);
    }
    // One tenth of the target is mixed with nine tenths of the old offset. Holding the button
    // toward a component of 512 gives 51, then 97. Without the button the old offset was already
    // cut above, so it keeps about 81 percent a frame.
    e = (c + 9 * e) / 10;
    f = (d + 9 * f) / 10;
    actAimOffsetX(p) = static_cast<int32_t>(e);
    actAimOffsetZ(p) = static_cast<int32_t>(f);
    pointSet(actReachX() + static_cast<float>(e), actReachZ() + static_cast<float>(f));
}

// Returns 0 only when he is clearly first to a slow ball on the pitch, less than 384 from the
// point. At 300 away the opponent must be about 593 or more away. The sum is made in 64 bits so
// that it cannot wrap.
int32_t actChaseKeepAutoRun(PlayerObject *player)
{
    PlayerObject *p = player;
    float x = actReachX(), z = actReachZ();
    uint32_t d2 = distSqTo(p, x, z);
    if (static_cast<uint64_t>(oppDistSq(p)) < static_cast<uint64_t>(d2) + 512u * 512u || std::fabs(x) > 13465.0f)
        return 1;
    if (std::fabs(z) <= 8729.0f && ballObject.speed < 6144 && d2 < 384u * 384u)
        return 0;
    return 1;
}

// Gives a ball coming at him a last change of plan. He must be slow enough and already facing
// about the right way. Paths that do not return earlier reach the end, where the plan is cleared
// and sub-state 98 begins.
void actChaseLateSwitch(PlayerObject *player, int32_t faceDir, int32_t dist)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    uint16_t bd = ballObject.direction;
    if (p->speed >= 7424 - 12 * t || ballObject.contactKind == 6 || p->speed > 6400 - 12 * t ||
        d8(p->facing, faceDir) >= 64 || d8(faceDir, bd) <= 103)
        return;
    if (p->cpuCapable != 0) {
        uint64_t o = oppDistSq(p);
        // Here the opponent must be a real rival to cause a change: within 512, or not much
        // farther from the ball than the player is.
        if (o >= static_cast<uint64_t>(distSqToPred(p, 0)) + 512u * 512u && o > 512u * 512u)
            return;
        if (landingSet()) {
            reachHeight(p) = std::max(reachHeight(p), hk(p, 384));
            return;
        }
    } else {
        bool dirPressed = matchState.curDirBits != 0;
        float x = actReachX(), z = actReachZ();
        uint32_t ballSq = distSqToPred(p, 0);
        // With a direction and the button held near the attacked goal, and a ball above his reach
        // that is still farther off than the point, he stops where he is. The chase words are
        // cleared before the free run state starts.
        if (actDistSqToAttackedGoal(p) < 4352u * 4352u && (p->inputHeld & 0x4000) && inAttackArea(p) && dirPressed &&
            actBallAboveReach(p) && matchState.touchCount >= 32 && distSqTo(p, x, z) < 512u * 512u &&
            ballSq > 768u * 768u && ballSq >= distSqTo(p, x, z)) {
            p->targetX = p->posX;
            p->targetZ = p->posZ;
            p->waitFrames = 0;
            subTimer(p) = 0;
            keptX(p) = 0;
            enter(p, ACT_ST_FREE_RUN, 33);
            return;
        }
        // For a landing or quicker ball, the pad must point back against its travel, and he must
        // be slow or have the ball almost dead ahead of its path. Otherwise the chase goes on
        // unchanged.
        if (landingSet() || ballObject.speed > 4095) {
            if (!dirPressed ||
                d8(static_cast<uint16_t>(bd + 0x8000), mtPadDirAngle(matchState.curDirBits)) > 47)
                return;
            if (p->speed >= 5376 - 12 * t && d8(p->ballAngle, bd) <= 119)
                return;
            if ((dist >= 512 && ballObject.speed > 8191 && p->actSub != 96 && p->actSub != 3) || landingSet()) {
                chaseKind(p) = 2;
                return;
            }
        }
    }
    actClearReachPlan(p);
    enter(p, ACT_ST_LOOSE_BALL, 98);
}

// Returns 1 when it has chosen what follows the run, and 0 when the run simply goes on. It relies
// on the reach point that sub2 set just before the call.
int32_t actChaseArrivalStep(PlayerObject *player, int32_t runDir, int32_t faceDir, int32_t speed, int32_t dist,
                            uint32_t nearSq)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    uint16_t bd = ballObject.direction;
    int32_t g = hk(p, 576);
    const PlayerObject *last = actPlayerById(matchState.lastTouchers[0]);
    // The limits lie 128 beyond the pitch bounds of 13465 and 8729. If the ball will be past them
    // in 15 frames after an opponent's touch, and he is nearer to it than that opponent, he
    // settles and lets it go.
    if (p->ballDistSq < 768u * 768u &&
        (std::fabs(ballObject.predX[15]) > 13593.0f || std::fabs(ballObject.predZ[15]) > 8857.0f) &&
        (last->side & 1) != (p->side & 1) && p->ballDistSq < last->ballDistSq) {
        p->stayFrames = 18;
        enter(p, ACT_ST_SETTLE, 0);
        return 1;
    }
    bool inPlay = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY;
    // A high kept point counts as unreached down to a distance of 32. Lower ones end the run
    // earlier, through actArrivedAtTarget within 191. Out of play, the second test also ends it 32
    // past the goal line.
    bool running = (keptH(p) >= g && dist >= 32) ||
                   ((dist > 191 || !actArrivedAtTarget(p, dist, 64)) &&
                    (inPlay || std::abs(tI(p->posX)) < 13497));
    if (running) {
        if (ballObject.contactKind == 1) {
            p->actSub = 1;
            return 1;
        }
        if (speed < 6400 - 12 * t && actShouldWaitForBall(p, faceDir)) {
            waitForBall(p);
            return 1;
        }
        int32_t ad = static_cast<int32_t>(p->aimDir);
        bool ownKick = actLastTouchNotOwnSide(p) == 0;
        float gx = 13465.0f * static_cast<float>(sgn(p));
        if (p->stayFrames == 0 && p->actSub != 8 && subTimer(p) > 31 && d8(bd, ad) <= 56 && d8(runDir, ad) <= 32 &&
            matchState.touchCount > 39 && ownKick && actDistSqToAttackedGoal(p) > 6144u * 6144u &&
            !inAttackArea(p) && !inOwnArea(p) && mtDistSqF(actReachX(), actReachZ(), gx, 0.0f) > 6144.0f * 6144.0f &&
            speed > 6400 - 12 * t) {
            bool lively = std::fabs(ballObject.vertSpeed) > 6016.0f || ballObject.predY[0] < -384.0f;
            if (lively && (ballObject.speed < 4096 || d8(runDir, bd) <= 32) && d8(p->facing, runDir) <= 48 &&
                p->speed >= 4352 - 12 * t) {
                p->act.chaseEntry = 32;
                // Going back to sub-state 0 runs the whole entry reset again, and sub0 then starts
                // sub-state 32 from chaseEntry.
                p->actSub = 0;
                return 1;
            }
        }
        if (speed >= 6400 - 12 * t)
            return 0;
        if (ballObject.predY[0] > -160.0f && std::fabs(ballObject.vertSpeed) < 3760.0f)
            return 0;
        // 73983 is one less than 272 squared, so a long run goes on while the ball is 272 or more
        // away.
        if (dist > 511 && nearSq > 73983u)
            return 0;
        if (d8(p->facing, runDir) > 16 || d8(p->facing, faceDir) > 16 || d8(runDir, bd) > 16 ||
            ballObject.speed >= 6400 - 12 * t)
            return 0;
        p->targetFacing = p->heading;
        p->actSub = 40;
        return 1;
    }
    // Gait 255 makes modeStep do nothing, so he takes no further run step through it.
    if (mid(p) == 0)
        p->runGait = 255;
    if (d8(faceDir, bd) <= 32 && keptH(p) < g)
        waitForBall(p);
    else
        p->actSub = 96;
    return 1;
}

// Returns 0 when a stored plan was still usable and 1 after making a new one. The aim offset is
// applied in both cases, so steering works on frames without a new plan.
int32_t actChaseRefreshPlan(PlayerObject *player, int32_t speed, int32_t kind, int32_t turnAllow)
{
    PlayerObject *p = player;
    if (actLoadReachPlan(p, p)) {
        matchState.contactFrame = ballObject.reachFrame;
        ballObject.reachHeight = keptH(p);
        actChaseAimOffset(p);
        return 0;
    }
    float ox = actReachX(), oy = actReachY(), oz = actReachZ();
    uint8_t oF = ballObject.reachFrame;
    int32_t F = actBallReachFrame(p, p, speed, kind, turnAllow, -reachHeight(p));
    matchState.contactFrame = static_cast<uint8_t>(F);
    float fx = actReachX(), fz = actReachZ();
    // Guards against a sudden jump: if the new point is more than 2048 from the old one and
    // farther from him, the old point and its frame are put back.
    if (keptH(p) != kNoHeight && d8(p->ballAngle, ballObject.direction) > 79 &&
        distSqTo(p, ox, oz) < distSqTo(p, fx, fz) && mtDistSqF(ox, oz, fx, fz) > 2048.0f * 2048.0f) {
        actReachPointSet(ox, oy, oz);
        ballObject.reachFrame = oF;
    }
    pointSet(std::clamp(actReachX(), -13465.0f, 13465.0f), std::clamp(actReachZ(), -8729.0f, 8729.0f));
    float rx = actReachX(), ry = actReachY(), rz = actReachZ();
    uint8_t rF = ballObject.reachFrame;
    int32_t rh = ballObject.reachHeight;
    actTryIntercept(p, 1);
    actContestOpponentReach(p);
    actStoreReachPlan(p);
    actSetSharedReachPoint(p, rx, ry, rz, rF);
    // The intercept and contest calls may change the reach height, and choosePoint reads it right
    // after this, so the planned value is restored.
    ballObject.reachHeight = rh;
    actChaseAimOffset(p);
    // A new plan lets sub2 choose the gait again at once. Gaits 0 and 3 serve out their time
    // instead.
    if (p->runGait != 0 && p->runGait != 3)
        p->modeTimer = 0;
    return 1;
}

int32_t actShouldWaitForBall(PlayerObject *player, int32_t faceDir)
{
    // The least rule: a ball above his chest, coming at him, that drops
    // below it within 8 frames at a point no opponent is nearer to, before
    // it crosses a goal line.
    PlayerObject *p = player;
    int32_t chest = hk(p, 432);
    // Up is negative, so with a chest height of 432 a ball at y -500 passes and one at -432 does
    // not.
    if (!(ballObject.posY < static_cast<float>(-chest)))
        return 0;
    if (d8(ballObject.direction, static_cast<uint16_t>(faceDir + 0x8000)) > 32)
        return 0;
    for (int k = 0; k < 8; k++) {
        float x = ballObject.predX[k], z = ballObject.predZ[k];
        if (std::fabs(x) > 13465.0f)
            return 0;
        // The first frame at which the ball is low enough decides, and an opponent exactly as near
        // as he is means no waiting.
        if (lowAt(k, chest))
            return actNearestOpponentDistSqAt(p, x, z) > distSqTo(p, x, z) ? 1 : 0;
    }
    return 0;
}
