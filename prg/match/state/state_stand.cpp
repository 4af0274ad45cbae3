// State 0: a player standing.  Without the ball he turns to it and waits
// for the strike, reception, chase and action checks to send him on; with
// the ball he stands over it and, when the nearest opponent charges him,
// shields it with his back turned (motion 114) or steps round it away from
// the opponent (motion 709).  The shield's anchor (the position the motion
// is held at) is kept in the scratch words contactX1/contactZ1 and the
// opponent in scratchAngleA.
#include <cmath>

#include "prg/match/present/look.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace rcv;

namespace {

bool stick() { return matchState.curDirBits != 0; }
bool owns(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }
bool pending(const PlayerObject *p) { return p->actPending != ACT_NO_STATE; }
bool keeperHolding(const PlayerObject *p) { return matchState.keeperHoldsBall && matchState.ballHolderId == p->id; }

// An opponent by id, or null when the id names nobody of the other side.
PlayerObject *opponent(const PlayerObject *p, uint32_t id)
{
    if (id == 0 || id >= MOT_ACTOR_COUNT || motPlayers[id].side == p->side)
        return nullptr;
    return &motPlayers[id];
}
uint8_t otherNearestId(const PlayerObject *p) { return matchState.padFocusId[p->side ? 0 : 1][0]; }
PlayerObject *otherNearest(const PlayerObject *p) { return opponent(p, otherNearestId(p)); }
// The opponent he shields the ball from: the one recorded when the shield
// began, else the other side's nearest to the ball.
PlayerObject *shieldOpponent(const PlayerObject *p)
{
    PlayerObject *o = opponent(p, p->act.scratchAngleA);
    return o ? o : otherNearest(p);
}

// The anchor words hold whole units, truncated as every write of them is.
void anchorHere(PlayerObject *p)
{
    p->act.contactX1 = static_cast<float>(static_cast<int32_t>(p->posX));
    p->act.contactZ1 = static_cast<float>(static_cast<int32_t>(p->posZ));
}

void toAnchor(PlayerObject *p)
{
    p->posX = p->act.contactX1;
    p->posZ = p->act.contactZ1;
}

float distTo(const PlayerObject *p, float x, float z)
{
    float dx = x - p->posX, dz = z - p->posZ;
    return mtSqrt(dx * dx + dz * dz);
}

// The head follows the other side's nearest player while that side has
// anyone active on the pitch.
void watchOpponent(PlayerObject *p)
{
    if (actActiveOutfieldCount(p->side ? 0 : 1) > 0)
        mtPlayerMotionParamSet(p->id, otherNearestId(p));
    else
        mtPlayerMotionFlagSet(p->id, 0);
}

void restPose(PlayerObject *p, float frame, int32_t blend) { stb::start(p, 0, frame, blend); }

void resumeOrStand(PlayerObject *p)
{
    if (pending(p))
        actResumePendingState(p);
    else
        p->actSub = 2;
}

}  // namespace

// ---------------------------------------------------------------------------
// 0 and 1: without the ball.

static void standEntry(PlayerObject *p)
{
    p->posY = 0.0f;
    motTurnInPlace(p);
    actDribbleSessionReset(p);
    if (p->motion->motionId != 0)
        restPose(p, 0.0f, 4);
    p->act.word7 = 0;
    p->actPending = ACT_NO_STATE;
    if (owns(p)) {
        p->motion->mirror = static_cast<uint8_t>(foot(p));
        p->actSub = 2;
        actHoldSprintButton(p);
        actChooseNextAction(p, 0);
        return;
    }
    p->ballTouchState = 1;
    p->getUpSkill = static_cast<uint8_t>(imin(imax(actAbility(p, 1, 4, 20), 0), 100));
    p->actSub = 1;
}

static void standFree(PlayerObject *p)
{
    motStepForward(p->motion.get());
    actChaseAtHeadHeight(p);
    bool live = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY && !matchState.keeperHoldsBall;
    if (!keeperHolding(p) && !live) {
        stb::enter(p, ACT_ST_FREE_RUN, 48);
        return;
    }
    if (ballObject.contactKind != 1 && !actWantsBall(p))
        return;
    if (actTurnInPlace(p, p->ballAngle, 1) == 0) {
        motReduceSpeed(p, 1024);
        p->heading = p->facing;
    }
    if (!actLeaveToOthers(p) && (actTryFirstTimeStrike(p) || actGoForBallDecision(p)))
        return;
    actChaseCoordinate(p);
    if (owns(p) && ballObject.contactKind == 5 && p->ballDistSq >= 384u * 384u)
        matchState.ballOwnerId = 0;
    actHoldSprintButton(p);
    if (mtPlayerControlLevel(p))
        actChooseNextAction(p, 0);
    else
        stb::enter(p, ACT_ST_RUN_TO_TARGET, 12);
}

// ---------------------------------------------------------------------------
// 2: with the ball, and the start of the shield.

// The opponent's charge: his position 16 frames ahead within 256, the
// player turned toward him and he running at the player.
static bool charged(const PlayerObject *p, const PlayerObject *o, int32_t a)
{
    float ox = o->posX + 16.0f * o->velX, oz = o->posZ + 16.0f * o->velZ;
    return stb::distSqTo(p, ox, oz) < 65536u && d8(p->facing, a) <= 96 && d8(o->heading, a) <= 48;
}

static void shieldBackStart(PlayerObject *p, const PlayerObject *o)
{
    MotionInstance *mi = p->motion.get();
    stb::start(p, 114, 6.0f, 6);
    mi->rate *= 0.5f;
    p->waitFrames = 16;
    anchorHere(p);
    p->actPending = ACT_NO_STATE;
    p->moveStep = 0;
    p->act.scratchAngleA = o->id;
    p->actSub = 3;
    actChooseNextAction(p, 21);
}

static void stepRoundStart(PlayerObject *p, const PlayerObject *o, int32_t a)
{
    MotionInstance *mi = p->motion.get();
    stb::start(p, 709, 0.0f, 6);
    mi->mirror = static_cast<uint8_t>(onLeft(p->facing, a));
    p->waitFrames = 16;
    anchorHere(p);
    int32_t b = mtAngleTo(ballObject.posX, ballObject.posZ, o->posX, o->posZ) & 0xffff;
    p->targetFacing = static_cast<uint16_t>(b + 0x8000);
    p->targetX = ballObject.posX + static_cast<float>(mtCosMul(b, 192));
    p->targetZ = ballObject.posZ + static_cast<float>(mtSinMul(b, 192));
    p->actPending = ACT_NO_STATE;
    p->act.scratchAngleA = o->id;
    if (keeperHolding(p)) {
        // The keeper lets go of the ball to step round it.
        matchState.keeperHoldsBall = 0;
        matchState.ballHolderId = 0;
        ballObject.state = BALL_REST;
    }
    p->ballTouchState = 0;
    p->act.power = 0;
    p->actSub = 5;
}

static void standWithBall(PlayerObject *p)
{
    watchOpponent(p);
    p->ballTouchState = 2;
    if (p->motion->motionId == 0)
        motStepForward(p->motion.get());
    else
        restPose(p, 0.0f, 0);
    actChaseAtHeadHeight(p);
    actHoldSprintButton(p);
    motReduceSpeedAndFace(p, 1024);
    PlayerObject *o = otherNearest(p);
    if (o && p->ballDistSq < 0x12100u) {
        int32_t a = mtAngleTo(o->posX, o->posZ, p->posX, p->posZ) & 0xffff;
        if (charged(p, o, a)) {
            if (d8(o->facing, a) <= 32 && d8(p->facing, a) <= 31) {
                shieldBackStart(p, o);
                return;
            }
            stepRoundStart(p, o, a);
        }
    }
    if (actChooseNextAction(p, 0))
        return;
    if (!owns(p))
        p->actSub = 1;
}

// ---------------------------------------------------------------------------
// 3: shielding with the back to the opponent.

// Where he stands to keep the ball from o: his own distance from the ball,
// on the far side of it from o.
static void shieldSpot(const PlayerObject *p, const PlayerObject *o, float *x, float *z)
{
    int32_t away = mtAngleTo(o->posX, o->posZ, p->posX, p->posZ) & 0xffff;
    int32_t d = tI(distTo(p, ballObject.posX, ballObject.posZ));
    *x = ballObject.posX + static_cast<float>(mtCosMul(away, d));
    *z = ballObject.posZ + static_cast<float>(mtSinMul(away, d));
}

// Leaving the shield: the pending state, or back to standing over the ball.
static void shieldEnd(PlayerObject *p)
{
    restPose(p, 0.0f, 8);
    resumeOrStand(p);
}

static void shieldHeld(PlayerObject *p, uint32_t u, int32_t v)
{
    actChooseNextAction(p, 21);
    if (!pending(p)) {
        if (stick()) {
            stb::start(p, 106, 0.0f, 4);
            actDribbleSessionReset(p);
            p->act.kickKind = 0;
            stb::enter(p, ACT_ST_FREE_RUN, 72);
        }
        return;
    }
    (void)u;
    (void)v;
    bool low = ballObject.predY[0] > -160.0f && iabs(tI(ballObject.vertSpeed)) < 3760;
    if (actSpeedToCatchBall(p) > static_cast<float>(4352 - 12 * p->tiredness) || low)
        actResumePendingState(p);
}

static void standShield(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    PlayerObject *o = shieldOpponent(p);
    if (!o) {   // nobody to shield from: he stands over the ball again
        p->actSub = 2;
        return;
    }
    mtPlayerMotionFlagSet(p->id, 1);
    float ox = o->posX + o->velX, oz = o->posZ + o->velZ;
    int32_t T = p->ballDistSq < o->ballDistSq
                    ? (mtAngleTo(ballObject.posX, ballObject.posZ, ox, oz) + 0x8000) & 0xffff
                    : p->ballAngle;
    actChaseAtHeadHeight(p);
    uint16_t before = p->facing;
    uint16_t toward = stb::turn(p->facing, T, 4096);
    p->facing = stb::turn(toward, before, 512);
    toAnchor(p);
    int32_t a = mtAngleTo(o->posX, o->posZ, p->posX, p->posZ) & 0xffff;
    int32_t aBall = mtAngleTo(o->posX, o->posZ, ballObject.posX, ballObject.posZ) & 0xffff;
    if (stb::distSqTo(p, o->posX, o->posZ) <= 0xc400u && d8(a, aBall) > 15) {
        p->actSub = 2;
        return;
    }
    int32_t v = tI(distTo(p, o->posX + 16.0f * o->velX, o->posZ + 16.0f * o->velZ));
    if (d8(o->heading, p->facing) > 47 || d8(o->facing, a) > 63)
        v = 0x7fffffff;
    actChallengeFromBehind(p);
    if (p->actState == ACT_ST_KNOCKED)
        return;
    int32_t speedBefore = p->speed;
    bool stepped = false;
    bool last = matchState.lastTouchers[0] == p->id;
    if ((v < 152 && last) || v > 223) {
        p->speed = 0;
        if (v < 152 && (o->actState == ACT_ST_CHALLENGE || o->actState == ACT_ST_PRESS)) {
            motStepForward(mi);
            stepped = true;
        }
    } else {
        float qx, qz;
        shieldSpot(p, o, &qx, &qz);
        p->heading = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, qx, qz));
        if (distTo(p, qx, qz) >= 9.0f) {
            motApproachSpeed(p, 2048, 8);
            motStepForward(mi);
            stepped = true;
        } else {
            p->speed = 0;
        }
    }
    uint32_t u = stb::distSqTo(p, ballObject.posX, ballObject.posZ);
    if (!stepped && (u > 287u * 287u || p->facing != before || p->speed > speedBefore || mi->time < 6.0f))
        motStepForward(mi);
    if (motIsFinished(mi))
        stb::start(p, 114, 6.0f, 0);
    if (v > 224 || u > 512u * 512u) {
        shieldEnd(p);
        return;
    }
    if (ballObject.predY[8] < -96.0f || p->waitFrames != 0 || (u < 320u * 320u && v <= 256 && last)) {
        shieldHeld(p, u, v);
        return;
    }
    shieldEnd(p);
    actChooseNextAction(p, 0);
}

// ---------------------------------------------------------------------------
// 4 to 6.

static void standBackOut(PlayerObject *p)
{
    motStepBackward(p->motion.get());
    if (motIsFinished(p->motion.get())) {
        restPose(p, 0.0f, 0);
        p->actSub = 2;
    }
    actChooseNextAction(p, 0);
}

static void standStepRound(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    PlayerObject *o = shieldOpponent(p);
    if (!o) {   // nobody to shield from: he stands over the ball again
        p->actSub = 2;
        return;
    }
    actChargePower(p);
    actPadRumble(p, p->act.power);
    mtPlayerMotionFlagSet(p->id, 1);
    toAnchor(p);
    motStepForward(mi);
    actChaseAtHeadHeight(p);
    int32_t oA = mtAngleTo(o->posX, o->posZ, ballObject.predX[0], ballObject.predZ[0]) & 0xffff;
    int32_t back = (oA - 0x8000) & 0xffff;
    p->targetX = ballObject.predX[0] + static_cast<float>(mtCosMul(back, 192));
    p->targetZ = ballObject.predZ[0] + static_cast<float>(mtSinMul(back, 192));
    p->facing = stb::turn(p->targetFacing, p->facing, 1280);
    int32_t m = mtAngleTo(p->posX, p->posZ, p->targetX, p->targetZ) & 0xffff;
    actChallengeFromBehind(p);
    p->heading = stb::turn(oA + 0x8000, m, d16(m, back) * 7 / 10);
    if (distTo(p, p->targetX, p->targetZ) > 15.0f) {
        motApplyMotionSpeed(p);
    } else {
        stb::start(p, 114, 6.0f, 4);
        anchorHere(p);
        p->actSub = 3;
        motReduceSpeed(p, 1024);
    }
    actChallengeFromBehind(p);
    actChooseNextAction(p, 3);
    if (!pending(p) && p->waitFrames == 0 && stick() && actGoForLooseBall(p))
        return;
    if (motIsFinished(mi)) {
        if (actTryResumePending(p) || stick()) {
            stb::start(p, 0, 6.0f, 4);
        } else {
            stb::start(p, 114, 6.0f, 4);
            anchorHere(p);
            p->actSub = 3;
        }
    }
}

static void standBehindBall(PlayerObject *p)
{
    watchOpponent(p);
    p->ballTouchState = 0;
    motStepForward(p->motion.get());
    actChaseAtHeadHeight(p);
    actHoldSprintButton(p);
    float bx = ballObject.predX[0], bz = ballObject.predZ[0];
    int32_t g = mtAngleTo(bx, bz, static_cast<float>(sgn(p) * 13465), 0.0f) & 0xffff;
    float tx = bx - static_cast<float>(mtCosMul(g, 128)), tz = bz - static_cast<float>(mtSinMul(g, 128));
    float d = distTo(p, tx, tz);
    if (!(p->motion->motionId == 0 && d < 32.0f)) {
        int32_t dir = mtAngleTo(p->posX, p->posZ, tx, tz) & 0xffff;
        if (d < 321.0f)
            actRunStep(p, dir, p->ballAngle, 4352 - 12 * p->tiredness, tI(d));
        else
            motMovePlayer(p, static_cast<uint16_t>(dir), p->ballAngle, 5376 - 12 * p->tiredness, tI(d));
    }
    if (actChooseNextAction(p, 0))
        return;
    if (!owns(p)) {
        p->actSub = 1;
    } else if (d < 16.0f) {
        ballObject.touchLock = 3;
        p->actSub = 2;
    }
}

void actStateStand(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    actStaminaAdd(p, -100);
    switch (p->actSub) {
    case 0:
        standEntry(p);
        if (p->actSub == 1)
            standFree(p);
        break;
    case 1: standFree(p); break;
    case 2: standWithBall(p); break;
    case 3: standShield(p); break;
    case 4: standBackOut(p); break;
    case 5: standStepRound(p); break;
    case 6: standBehindBall(p); break;
    default: break;
    }
    mtPlayerMoveStep(p);
    uint16_t m = p->motion->motionId;
    if (m == 114 || m == 709)
        anchorHere(p);
}
