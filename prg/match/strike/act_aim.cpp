// The aim of a contact motion at the ball: when a player starts a motion
// that is to meet the ball, his run must bring the motion's contact point
// (foot, head, chest) onto the ball's predicted position at the contact
// frame.  actAimContactAtBall sets heading and speed at the start,
// actCorrectContactCourse re-aims every frame during the motion, and
// actPlanContactRun computes the plan of the motions that use the contact
// plan.  Around them: the receive code and the rate and run speed of a
// contact motion.
#include <cstdlib>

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
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_record.h"

namespace {

constexpr int32_t LAST_PRED_FRAME = 223;
// The side shift of a shot's contact point, and the motion whose shift
// goes the other way.
constexpr int32_t SIDE_SHIFT = 24;
constexpr uint16_t SIDE_SHIFT_REVERSED = 865;

float sqDist(float x0, float z0, float x1, float z1)
{
    float dx = x1 - x0, dz = z1 - z0;
    return dx * dx + dz * dz;
}

// Heading and truncated distance from the contact point to prediction n.
void contactToBall(int32_t n, uint16_t *heading, int32_t *dist)
{
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    *heading = static_cast<uint16_t>(mtAngleTo(cx, cz, ballObject.predX[n], ballObject.predZ[n]));
    *dist = static_cast<int32_t>(mtSqrt(sqDist(cx, cz, ballObject.predX[n], ballObject.predZ[n])));
}

} // namespace

// The run that brings the motion's contact point onto prediction n: the
// distance left over the distance the motion itself covers from `time` to
// its contact (the same measure as the contact-motion fit test, so a plan it
// accepted is applied at the speed it accepted).
void actPlanContactRun(PlayerObject *p, uint16_t motion, uint16_t angle, int32_t mirror, float time, int32_t n,
                       float rate)
{
    if (n > LAST_PRED_FRAME) n = LAST_PRED_FRAME;
    if (n < 0) n = 0;
    mtMotionContactPoint(p, motion, 0, angle, mirror);
    float contactTime = motRecTime(motGetClip(motion)->keyFrame);
    int32_t travel = motDistanceToFrame(p, motion, time, contactTime, rate);
    if (travel < 1)
        travel = 1;   // a motion that carries no distance counts one unit, so the division stays finite
    int32_t dist;
    contactToBall(n, &matchState.planHeading, &dist);
    matchState.planSpeed = static_cast<int32_t>(static_cast<float>(dist) * gameSettings.speedDivisor * 256.0f /
                                                static_cast<float>(travel));
}

int32_t actAimContactAtBall(PlayerObject *p, uint16_t angle, int32_t halfFrame, int32_t n, int32_t margin)
{
    MotionInstance *m = p->motion.get();
    if (n > LAST_PRED_FRAME) n = LAST_PRED_FRAME;
    if (n < 0) n = 0;
    if (actUsesContactPlan(m->motionId)) {
        actPlanContactRun(p, m->motionId, angle, m->mirror, static_cast<float>(static_cast<int32_t>(m->time)), n,
                          m->rate);
        actApplyContactPlan(p);
        return p->speed;
    }
    if (matchState.ballHolderId == p->id && p->id != 0) {
        ballKickSpin(p, p->facing, p->speed, static_cast<int32_t>(ballObject.vertSpeed / -188.0f));
        matchState.ballOwnerId = p->id;
        ballPredictPath(24);
    }
    matchState.sideDefending[p->team & 1] = 0;
    p->ballTouchState = 0;
    mtMotionContactPoint(p, m->motionId, halfFrame, angle, m->mirror);
    actShiftContactSideways(p, m->motionId, angle, m->mirror);
    int32_t dist;
    contactToBall(n, &p->heading, &dist);
    if (margin >= 0 && dist < margin)
        p->speed = 0;
    else
        p->speed = static_cast<int32_t>(static_cast<float>(dist - margin) * gameSettings.speedDivisor /
                                        static_cast<float>(n + 1));
    p->motionSpeed = p->speed;
    return p->speed;
}

// A shot struck with the low contact foot meets the ball 24 units to the
// side of the point the motion's contact track names.  The shot keeps that
// foot in the fourth scratch word; the whole word counts, so it is read as
// an integer (a float view would call the pattern of -0.0 zero).
void actShiftContactSideways(PlayerObject *p, uint16_t motion, uint16_t dir, int32_t mirror)
{
    if (p->actState != ACT_ST_SHOOT || p->act.lowContactFoot == 0)
        return;
    int32_t a = dir + 0x4000;
    if (mirror == 0)
        a -= 0x8000;
    if (motion == SIDE_SHIFT_REVERSED)
        a -= 0x8000;
    a &= 0xffff;
    matchState.contactPointX += static_cast<float>(mtCosMul(a, SIDE_SHIFT));
    matchState.contactPointZ += static_cast<float>(mtSinMul(a, SIDE_SHIFT));
}

// A bouncing pass is met at the point of possession instead of its reach
// point when the runner is already heading there at pace and it lies nearer
// his heading.
int32_t actRetargetToPossessionPoint(PlayerObject *p)
{
    const BallObject &b = ballObject;
    if (b.contactKind != 1 || b.kindCountdown <= 1)
        return 0;
    float px = static_cast<float>(matchState.restartAimX), pz = static_cast<float>(matchState.restartAimZ);
    float rx = actReachX(), rz = actReachZ();
    if (sqDist(b.posX, b.posZ, rx, rz) < sqDist(b.posX, b.posZ, px, pz))
        return 0;
    if (p->actState == ACT_ST_SHOOT && mtAngleDiff8(p->ballAngle, b.direction) >= 112)
        return 0;
    if (mtAngleDiff8(p->heading, p->aimDir) > 32 || p->speed <= 2048)
        return 0;
    int32_t toPoint = mtAngleDiff(p->heading, mtAngleTo(p->posX, p->posZ, px, pz));
    int32_t toReach = mtAngleDiff(p->heading, mtAngleTo(p->posX, p->posZ, rx, rz));
    if (toPoint >= toReach)
        return 0;
    actReachPointSet(px, actReachY(), pz);
    return 1;
}

int32_t actKickThenAim(PlayerObject *p, uint16_t angle, uint16_t dir, int32_t speed, int32_t halfFrame, int32_t n,
                       int32_t margin)
{
    if (matchState.ballHolderId == p->id && p->id != 0) {
        ballKickSpin(p, dir, speed, 0);
        matchState.ballOwnerId = p->id;
    }
    return actAimContactAtBall(p, angle, halfFrame, n, margin);
}

void actCorrectContactCourse(PlayerObject *p, int32_t halfFrame)
{
    if (matchState.lastTouchers[0] != p->id && matchState.touchCount <= 16)
        return;
    MotionInstance *m = p->motion.get();
    mtMotionContactPoint(p, m->motionId, halfFrame, p->targetFacing, m->mirror);
    actShiftContactSideways(p, m->motionId, p->targetFacing, m->mirror);
    int32_t n = actFramesUntilMotionTime(p, static_cast<float>(halfFrame));
    if (n > LAST_PRED_FRAME) n = LAST_PRED_FRAME;
    if (n < 0) n = 0;
    uint16_t h0 = p->heading;
    int32_t s0 = p->speed, e = s0 - 1024;
    if (actUsesContactPlan(m->motionId)) {
        actPlanContactRun(p, m->motionId, p->targetFacing, m->mirror, m->time, n, m->rate);
        if (mtAngleDiff8(matchState.planHeading, p->heading) > 16)
            return;
        if (matchState.planSpeed > p->motionSpeed)
            matchState.planSpeed = p->motionSpeed;
        actApplyContactPlan(p);
        if (p->speed > p->topSpeed)
            p->speed = s0;
        else if (p->speed > s0 + 512)
            p->speed = s0 + 512;
        else if (s0 > 1024 && p->speed < e)
            p->speed = e;
        p->heading = static_cast<uint16_t>(mtAngleTurnToward(p->heading, h0, 256));
        return;
    }
    uint16_t a;
    int32_t dist;
    contactToBall(n, &a, &dist);
    if (mtAngleDiff8(a, p->heading) > 16)
        return;
    int32_t v = static_cast<int32_t>(static_cast<float>(dist) * gameSettings.speedDivisor / static_cast<float>(n + 1));
    if (v > s0)
        v = s0;
    else if (s0 > 1024 && v < e)
        v = e;
    p->speed = v;
    p->heading = static_cast<uint16_t>(mtAngleTurnToward(a, p->heading, 256));
}

int32_t actBallReceiveCode(PlayerObject *p)
{
    if ((matchState.ballOwnerId != 0 && matchState.ballOwnerId != p->id) || p->turningFrames != 0 ||
        p->motion->motionId == 829)
        return 128;
    uint32_t d = static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                                static_cast<int32_t>(ballObject.predX[10]),
                                                static_cast<int32_t>(ballObject.predZ[10])));
    int32_t o = mtPlayerFacingOctant(p);
    if (ballObject.speed < 4096 && d <= 0x14400u &&
        ballObject.predY[0] < static_cast<float>(-96 * actHeightCm(p) / 183) && matchState.curDirBits != 0 &&
        mtAngleDiff8(o, p->facing) >= 64)
        return 255;
    if (d > 0x40000u)
        return 255;
    if (matchState.ballOwnerId == p->id)
        return 128;
    return mtAngleDiff8(o, ballObject.direction) <= 48 ? 255 : 128;
}

int32_t actKeeperMotionNoted(const PlayerObject *p)
{
    return p->motionNote == 185 || p->motionNote == MOT_ID_WALK_SHARP_PIVOT ? 1 : 0;
}

float actContactRate(const PlayerObject *p)
{
    int32_t e = actAbility(p, 2, 21, 40) + static_cast<int32_t>((actAbilityWord(p, 7) >> 7) & 0x7f);
    float base = motGetClipRate(p->motion->motionId);
    if (e > 100)
        return static_cast<float>(e + 576) * base / 576.0f;
    return base;
}

int32_t actContactRunSpeed(const PlayerObject *p)
{
    int32_t tired = 12 * p->tiredness;
    if (ballObject.speed == 0 && p->speed > 4352 - tired)
        return p->speed;
    int32_t e = actUsesContactPlan(p->motion->motionId) ? 512 : 0;
    int32_t kind = motSpecialActionOf(p->motion->motionId);
    // The run-ups of these two types keep their own pace: neither capped nor raised.
    if (kind == 26 || kind == 27)
        return p->speed + e;
    int32_t v;
    int32_t r = -48 * actHeightCm(p) / 183;
    float vs = ballObject.vertSpeed < 0 ? -ballObject.vertSpeed : ballObject.vertSpeed;
    if (static_cast<float>(r) < ballObject.predY[0])
        v = p->speed + e + (vs > 3008.0f ? 1024 : 1536);
    else
        v = p->speed + e + 1536;
    if (v > p->topSpeed) v = p->topSpeed;
    if (v < 5376 - tired) v = 5376 - tired;
    return v;
}

// The turning and long kicks try start frames kFirst, kFirst - 2, ... 0 of
// their motion, the later the start the sooner the contact (16 - k clip
// frames ahead, in game frames at the contact rate): the first start from
// which the motion meets the ball along aim is taken.
int32_t actFirstFittingStart(PlayerObject *p, uint16_t m, int32_t mirror, int32_t kFirst, uint16_t aim,
                             int32_t speedCap, float rate, int32_t *frames)
{
    if (m == 0)
        return -1;
    for (int32_t k = kFirst; k >= 0; k -= 2) {
        int32_t f = actMotionFrames(static_cast<float>(16 - k), rate);
        if (actPlanContactMotion(p, m, mirror, k, f, aim, speedCap, rate)) {
            *frames = f;
            return k;
        }
    }
    return -1;
}
