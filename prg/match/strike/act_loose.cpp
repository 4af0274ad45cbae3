// Loose-ball pursuit and taking the ball.  When the ball is free a player is
// sent after it: an outfield player runs to the ball's reach point and takes
// state 27 (go for the loose ball) or 15 (press the holder), a keeper steps
// toward it and takes keeper state 130.  At the ball, the contact test
// decides whether his motion's contact point is close enough to take it; the
// dribble-reach test tells a holder whether the ball stays within his
// stride.  actGoForBallDecision weighs going for the ball against leaving it
// to an opponent whose reach plan is better.
#include <cmath>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_ai_support.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

namespace {

// Turns the shared reach point and the ball's predicted path into run, press and take states for
// one player. The pursuit calls read the reach point as it stands, so a plan must be in place
// first; the go-or-leave decision swaps in the opponent's plan for a while and puts the player's
// back. The contact and dribble tests get their point through matchState.contactPoint, which each
// look-up overwrites. A return of 0 doesn't always mean nothing changed: a missed take can give up
// ownership, and a lost dribble puts the player in the settle state.
int32_t tI(float v) { return static_cast<int32_t>(v); }
// Coordinates lose their fractions before squaring, and results are compared with squared
// distances so that no root is needed.
uint32_t distSqI(float x0, float z0, float x1, float z1)
{
    return static_cast<uint32_t>(mtDistSq(tI(x0), tI(z0), tI(x1), tI(z1)));
}
// Full running pace less 12 per point of tiredness: 6400 fresh, 5200 at tiredness 100.
int32_t fullRun(const PlayerObject *p) { return 6400 - 12 * p->tiredness; }
int32_t distTo(const PlayerObject *p, float x, float z)
{
    float dx = x - p->posX, dz = z - p->posZ;
    return tI(mtSqrt(dx * dx + dz * dz));
}
uint16_t angleTo(const PlayerObject *p, float x, float z)
{
    return static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, x, z));
}

void keeperGoes(PlayerObject *p)
{
    uint16_t m = p->motion->motionId;
    // A keeper already in the turning step keeps his heading and takes a fixed 1024 step instead
    // of aiming afresh.
    if (m == MOT_ID_GK_TURNING_RUN_STEP) {
        actTurningRunStep(p, p->heading, p->ballAngle, fullRun(p), 1024);
        p->runGait = 4;
    } else {
        // His approach point (unless the input holds him back) may move the
        // point he steps toward.
        if (!(p->inputHeld & 0x800))
            mtKeeper.positionTarget(p, mtKeeper.standRadius(p), 0);
        // Direction and distance are read only now, because the positioning call above may have
        // changed the reach point.
        uint16_t A = angleTo(p, actReachX(), actReachZ());
        int32_t D = distTo(p, actReachX(), actReachZ());
        // From 4096 units out he runs, with the distance capped at 4096; nearer, he takes a
        // turning step over the real distance.
        if (D >= 4096) {
            p->runGait = 2;
            p->act.steerDir = A;
            motMovePlayer(p, A, p->ballAngle, fullRun(p), 4096);
        } else {
            p->runGait = 4;
            actTurningRunStep(p, A, p->ballAngle, fullRun(p), D);
        }
    }
    motBlendSelf(p->motion.get(), 10);
    p->act.keeperStartX = static_cast<float>(tI(p->posX));
    p->act.keeperStartZ = static_cast<float>(tI(p->posZ));
    p->act.reachMark = 0;
    p->actState = ACT_ST_GK_READY;
    p->actSub = 0;
}

// Motions 642 and 661 near the owner: a quick turn onto the ball's line
// (state 12 sub-state 201).  1 when it started.
int32_t turnOntoOwner(PlayerObject *p)
{
    // Needs an owner: the caller has checked that ballOwnerId isn't 0.
    PlayerObject *o = actPlayerById(matchState.ballOwnerId);
    uint16_t dir = ballObject.direction;
    // The unsigned difference wraps, so it finds the shorter way round: direction 0x1000 and
    // facing 0xF000 give 0x2000, which is on this side.
    bool onSide = static_cast<uint16_t>(dir - p->facing) <= 0x8000;
    // Aims 5 degrees (910.22) short of the ball's line on the near side. Going through int32_t
    // lets a negative value wrap: direction 0 gives -910 and then 64626.
    uint16_t L = static_cast<uint16_t>(static_cast<int32_t>(onSide ? dir - 910.22f : dir + 910.22f));
    int32_t diff = mtAngleDiff8(p->facing, L);
    // Needs the owner within 352 units (0x1e400 is 352 squared) and a turn of 33 to 80. Nothing
    // has been written yet, so the caller can go on with its ordinary run.
    if (distSqI(p->posX, p->posZ, o->posX, o->posZ) >= 0x1e400u || diff <= 32 || diff > 80)
        return 0;
    p->targetFacing = L;
    p->act.turnHeading = L;
    motStart(p->motion.get(), MOT_ID_CUT_IN, 12.0f);
    int32_t frames = static_cast<int32_t>(motFrameCount(MOT_ID_CUT_IN)) - 2;
    p->turnStep = static_cast<uint16_t>(mtAngleDiff(p->facing, p->targetFacing) / (frames > 0 ? frames : 1));
    p->motion->mirror = onSide ? 1 : 0;
    // The clip starts at frame 12, so the facing is advanced by the twelve steps skipped: a turn
    // of 12000 over 30 frames is 400 a frame, 4800 at once.
    if (p->motion->mirror)
        p->facing = static_cast<uint16_t>(p->facing + 12 * p->turnStep);
    else
        p->facing = static_cast<uint16_t>(p->facing - 12 * p->turnStep);
    // In this sub-state the field carries the owner's player id, not an angle.
    p->act.turnFacing = o->id;
    motBlendSelf(p->motion.get(), 8);
    p->actState = ACT_ST_CHALLENGE;
    p->actSub = 201;
    return 1;
}

} // namespace

// Returns 1 once the player has been given a pursuit state and 0 when he is left as he was.
// Outfield players press if the ball has an owner and the last touch wasn't their side's;
// otherwise they go for the loose ball.
int32_t actGoForLooseBall(PlayerObject *p)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return 0;
    if (!p->outfield) {
        if (p->stayFrames != 0)
            return 0;
        keeperGoes(p);
        return 1;
    }
    uint16_t m = p->motion->motionId;
    bool general = true;
    if (m == MOT_ID_SLIDE_STRAIGHT_TURNED || m == MOT_ID_KNOCKED_AIRBORNE_END) {
        // Coming out of these two motions he heads for the ball's predicted place at entry 8,
        // though the distance is still that to the reach point.
        actRunStep(p, angleTo(p, ballObject.predX[8], ballObject.predZ[8]), p->ballAngle, fullRun(p),
                   distTo(p, actReachX(), actReachZ()));
        general = false;
    } else if ((m == 642 || m == 661) && matchState.ballOwnerId != 0) {
        if (turnOntoOwner(p))
            return 1;
    }
    if (general) {
        actChaseAtHeadHeight(p);
        p->targetX = actReachX();
        p->targetZ = actReachZ();
        motMovePlayer(p, angleTo(p, actReachX(), actReachZ()), p->ballAngle, fullRun(p),
                      distTo(p, actReachX(), actReachZ()));
    }
    motBlendSelf(p->motion.get(), 8);
    if (matchState.ballOwnerId != 0 && actLastTouchNotOwnSide(p)) {
        p->actState = ACT_ST_PRESS;
        p->actSub = 0;
        return 1;
    }
    // Has to read the old state before the next line replaces it: 98 marks a player coming out of
    // a challenge, 255 any other.
    p->act.contactBy = p->actState == ACT_ST_CHALLENGE ? 98 : 255;
    p->actState = ACT_ST_LOOSE_BALL;
    p->actSub = 0;
    return 1;
}

int32_t actGoForLooseBallLate(PlayerObject *p)
{
    // A recoverAt of 0 means the motion offers no early way out, so the answer is 0 however late
    // it is.
    uint8_t r = p->motion->record.recoverAt;
    if (r != 0 && p->motion->time > motRecTime(r))   // time above 2 x recoverAt
        return actGoForLooseBall(p);
    return 0;
}

int32_t actBallAtContactPoint(PlayerObject *p, int32_t mode)
{
    // Keeps a ball of contact kind 11 from being taken again while its owner's touch count is
    // negative or the touch lock is running.
    if (ballObject.contactKind == 11 &&
        ((matchState.ballOwnerId == p->id && matchState.touchCount < 0) || ballObject.touchLock != 0))
        return 0;
    uint8_t k = matchState.ballHolderId;
    if ((k == 1 || k == 12) && k != p->id)
        return 0;
    MotionInstance *m = p->motion.get();
    float y0 = ballObject.predY[0];
    mtMotionContactPoint(p, m->motionId, static_cast<int32_t>(m->time), p->facing, m->mirror);
    float cy = matchState.contactPointY;
    // Heights grow more negative upwards: a ball higher than 640, or more than 128 above the
    // contact point, is out of reach. The next tests tighten this for certain motions.
    if (y0 < -640.0f || cy - 128.0f > y0)
        return 0;
    uint16_t id = m->motionId;
    bool wide = id == 256 || (id >= 260 && id <= 262) || id == 264 || id == 265;
    if ((wide || id == 677) && cy - 64.0f > y0)
        return 0;
    if ((id == 762 || id == 772 || id == 774 || id == 775 || id == 779) && std::abs(tI(y0 - cy)) >= 128)
        return 0;
    float px = matchState.contactPointX, pz = matchState.contactPointZ;
    if (id != 466 && id != 805) {
        // The player is moved one frame on to match predX[0], which is the ball one frame ahead.
        px += p->velX;
        pz += p->velZ;
    }
    uint32_t Q = distSqI(px, pz, ballObject.predX[0], ballObject.predZ[0]);
    // Stored before the range is judged, so it is updated on a near miss too.
    matchState.contactDistSq = Q;
    // Squares of 66 and 48 units; the narrowed take below is 40. At 60 units a wide motion takes
    // the ball (3600 against 4356), but not with the opposing chaser nearer.
    uint32_t R = wide ? 4356u : 2304u;
    // The other side's chaser (its nearest to the ball) standing nearer to
    // the ball than the contact point narrows the take.
    const PlayerObject *opp = actPlayerById(matchState.padFocusId[p->side ? 0 : 1][0]);
    if (distSqI(opp->posX, opp->posZ, ballObject.predX[0], ballObject.predZ[0]) < Q ||
        std::abs(ballObject.predX[0]) > 13465.0f)
        R = 1600u;
    if (Q > R) {
        // An owner whose contact point misses the ball loses ownership here, so this test is more
        // than a question.
        if (matchState.ballOwnerId == p->id) {
            p->ballTouchState = 3;
            matchState.ballOwnerId = 0;
        }
        return 0;
    }
    if (!ballContactTakesAllowed(p))
        return 0;
    // Mode 1 puts the ball at its predicted place, mode 2 at the contact point; any other mode
    // leaves it where it is.
    if (mode == 1) {
        ballObject.posX = ballObject.predX[0];
        ballObject.posZ = ballObject.predZ[0];
    } else if (mode == 2) {
        ballObject.posX = px;
        ballObject.posZ = pz;
    }
    if (p->actState != ACT_ST_KICK && p->actState != ACT_ST_LOFT)
        mtPadSwitchPlayer(p, 4);
    ballReceive(p, 0);
    // Checked after the receive, so a touch already at the head of the list isn't entered twice.
    if (matchState.lastTouchers[0] != p->id)
        ballTouchRecord(p->id);
    return 1;
}

int32_t actBallInDribbleReach(PlayerObject *p, int32_t n)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    // Control is over when another player owns the ball or touched it last under 3 counts ago, or
    // when play has stopped for a throw-in or goal.
    if (phase == MT_PHASE_THROW_IN || phase == MT_PHASE_GOAL ||
        (matchState.ballOwnerId != 0 && matchState.ballOwnerId != p->id) ||
        (matchState.lastTouchers[0] != p->id && matchState.touchCount < 3)) {
        p->ballTouchState = 0;
        p->actState = ACT_ST_SETTLE;
        p->actSub = 0;
        return 0;
    }
    if (ballObject.contactSkip != 0)
        return 0;
    // A holder first knocks the ball on ahead of him. The path must then be predicted anew,
    // because the loop below reads it.
    if (matchState.ballHolderId == p->id && p->id != 0) {
        uint16_t dir = mtAngleDiff8(p->facing, ballObject.direction) > 24
                           ? p->facing
                           : static_cast<uint16_t>(mtAngleTurnToward(ballObject.direction, p->facing, 3072));
        ballKickSpin(p, dir, p->speed + 1792, 0);
        matchState.ballOwnerId = p->id;
        ballPredictPath(24);
        ballObject.touchLock = 4;
        actClearReachPlan(p);
    }
    int32_t m = actFramesForSpeed(n) & 0xff;
    mtMotionContactPoint(p, MOT_ID_STEP_BACK, 0, p->facing, 0);
    int32_t v = p->speed > fullRun(p) ? p->speed : fullRun(p);
    // The reach is his run over m + 1 frames, at no less than full pace, plus 224 units. It is the
    // same for each sampled frame, so the ball has to come within it just once.
    int32_t R = tI(static_cast<float>(v * (m + 1)) / gameSettings.speedDivisor + 224.0f);
    uint32_t RR = static_cast<uint32_t>(R) * static_cast<uint32_t>(R);
    for (int32_t i = 0; i < m && i < 224; i += 2)
        if (distSqI(matchState.contactPointX, matchState.contactPointZ, ballObject.predX[i], ballObject.predZ[i]) <= RR)
            return 1;
    return 0;
}

int32_t actBallAtChestSoon(PlayerObject *p)
{
    if (mtAngleDiff8(p->heading, ballObject.direction) >= 64 || ballObject.vertSpeed < 376.0f ||
        mtAngleDiff8(p->facing, ballObject.direction) >= 32)
        return 0;
    if (mtAngleDiff8(p->facing, ballObject.direction) <= 16 &&
        distSqI(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]) > 0xffffu && ballObject.speed > 4096)
        return 0;
    int32_t lo = actScaleByHeight(p, -448), hi = actScaleByHeight(p, -256);
    // Samples every second frame up to 14. Entry i - 1 is the ball i frames ahead, so it is paired
    // with the player moved by i velocity steps; within 128 units counts.
    for (int32_t i = 2; i <= 14; i += 2) {
        float y = ballObject.predY[i - 1];
        if (y > static_cast<float>(lo) && y < static_cast<float>(hi) &&
            distSqI(ballObject.predX[i - 1], ballObject.predZ[i - 1], p->posX + i * p->velX, p->posZ + i * p->velZ) <
                0x4000u)
            return 1;
    }
    return 0;
}

int32_t actGoForBallDecision(PlayerObject *p)
{
    if ((mtTrainingKindGet() == 1 && mtTrainingDrillGet() != 4) || p->stayFrames != 0)
        return 0;
    float Px = actReachX(), Py = actReachY(), Pz = actReachZ();
    // The reach point is shared, and weighing the opponent overwrites it. Each return after that
    // must call this, or the player would go on with the opponent's target.
    auto restore = [&]() { actReachPointSet(Px, Py, Pz); };
    uint32_t Q = distSqI(p->posX, p->posZ, Px, Pz);
    // A landingX of 0x7fff stands for no landing point.
    bool landing = matchState.landingX != 0x7fff;
    if (Q > 0x24000u && landing)
        return 0;
    bool last = matchState.lastTouchers[0] == p->id;
    if (p->speed < 4352 - 12 * p->tiredness && last && ballObject.contactKind == 5)
        return 0;
    if (p->cpuCapable == 1 && matchSetup.cpuLevel == 1)
        return 0;
    if (!last && matchState.ballOwnerId == 0 && matchState.touchCount <= 20)
        return 0;
    if (!actLastTouchNotOwnSide(p)) {
        if (matchState.ballOwnerId != 0 || landing)
            return 0;
        uint16_t k = ballObject.contactKind;
        if (((k >= 1 && k <= 6) || k == 8 || k == 9 || k == 15) && Q > 0x24000u) {
            if (mtAiSup.playInOwnHalf(p))
                return 0;
            if (mtAngleDiff8(ballObject.direction, angleTo(p, Px, Pz)) > 16)
                return 0;
        }
    }
    PlayerObject *O = actOpposingChaser(p);
    // An opponent without a stored plan gets one worked out here, kept only if he is running to a
    // target.
    if (!actLoadReachPlan(O, p)) {
        actBallReachFrame(O, p, O->speed, 0, 192, -420 * actHeightCm(p) / 183);
        if (O->actState == ACT_ST_RUN_TO_TARGET)
            actStoreReachPlan(O);
    }
    float P2x = actReachX(), P2z = actReachZ();
    // Compares how far from the ball each would meet it. An owned ball adds 1024 squared, so the
    // player then needs a clearly better point.
    uint32_t B = distSqI(ballObject.posX, ballObject.posZ, Px, Pz) + (matchState.ballOwnerId != 0 ? 0x100000u : 0u);
    uint16_t G = angleTo(p, Px, Pz);
    uint16_t toO = angleTo(p, O->posX, O->posZ);
    // The opponent stands in the way of his run, so he leaves it.
    if (mtAngleDiff8(G, toO) <= 32) {
        restore();
        return 0;
    }
    int32_t run = fullRun(p);
    // Goes when his meeting point is nearer the ball or, failing that, when he is at pace beside a
    // running opponent within 320 units, going much the same way and about as near the ball.
    bool goes = B < distSqI(ballObject.posX, ballObject.posZ, P2x, P2z) ||
                (p->speed > 5888 - 12 * p->tiredness && distSqI(p->posX, p->posZ, O->posX, O->posZ) < 0x19000u &&
                 O->speed > run / 2 && p->ballDistSq < O->ballDistSq + 4096u &&
                 mtAngleDiff8(O->heading, p->heading) <= 48 && mtAngleDiff8(G, toO) <= 80);
    if (!goes) {
        restore();
        return 0;
    }
    const uint8_t *pair = matchState.padFocusId[p->side ? 1 : 0];
    // The second chaser gives way when the first is nearer the reach point than the ball distance
    // B.
    if (pair[1] == p->id) {
        PlayerObject *N = actPlayerById(pair[0]);
        if (N != p && distSqI(N->posX, N->posZ, Px, Pz) < B) {
            restore();
            return 0;
        }
    }
    if (p->actState == ACT_ST_PRESS) {
        p->act.stateCount = static_cast<uint8_t>(p->act.stateCount + 2);
    } else {
        p->actSub = 0;
        if (matchState.ballOwnerId != 0) {
            p->actState = ACT_ST_PRESS;
        } else {
            p->actState = ACT_ST_LOOSE_BALL;
            // Uses the saved coordinates, since the shared point still holds the opponent's.
            actSetTargetClamped(p, Px, Pz);
            p->act.contactBy = 255;
        }
    }
    restore();
    return 1;
}

// Changes nothing; the tests run from plain to skill-based and the first that holds answers. A
// ball within 3072 units (0x900000) is due at once.
int32_t actReachLatchDue(PlayerObject *p)
{
    if (p->ballDistSq < 0x900000u)
        return 1;
    if (actNearestOpponentDistSq(p) >= 0x100000u && ballObject.vertSpeed > -3008.0f)
        return 1;
    int32_t tired = 12 * p->tiredness;
    if (mtAngleDiff8(ballObject.direction, p->heading) <= 48 && mtAngleDiff8(ballObject.direction, p->facing) <= 48 &&
        p->speed > 5888 - tired)
        return 1;
    uint8_t t = matchState.lastTouchers[0];
    bool ownLast = t != MT_NO_ACTOR && t != 0 && actPlayerById(t)->side == p->side;
    if (!ownLast && actDistSqToOwnGoal(p) >= 0x1440000u && mtAngleDiff8(ballObject.direction, p->aimDir) >= 80)
        return 1;
    if (matchState.touchCount >= 16 && ballObject.speed < 8192 && ballObject.posY > -96.0f)
        return 1;
    // Skill shortens the wait and looks further along the path: 80 waits for 28 - 8 = 20 in
    // actFramesForSpeed terms and reads entry 4 of the vertical prediction.
    int32_t e = actAbility(p, 2, 14, 50);
    if (matchState.touchCount < actFramesForSpeed(28 - e / 10))
        return 0;
    if (ballObject.predVert[e / 20] >= 752)
        return 1;
    if (matchState.touchCount < actFramesForSpeed((p->speed >= 2048 ? 52 : 44) - e / 10))
        return 0;
    return 1;
}
