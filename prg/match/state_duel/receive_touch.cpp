// A receiver's first touch: the action check hands an owner who is to play
// the ball on to it; it knocks the ball the way he wants to go, at a pace
// from his run and the arriving ball, makes him the owner and sends him on.
// Also the clearance direction of the own-half strikes and the receiver's
// turn to face a ball arriving from behind.
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/kick.h"
#include "prg/match/people/pads.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace rcv;

namespace {

// The engine records a receiver only as the owner; a keeper's hands as the
// holder.
bool holderOrOwner(const PlayerObject *p)
{
    return matchState.ballHolderId == p->id || matchState.ballOwnerId == p->id;
}

// The side turn of the motions that take the ball across the body.
int32_t touchBase(const PlayerObject *p)
{
    uint16_t m = p->motion->motionId;
    if (m != 698 && m != 700 && m != 702)
        return p->facing;
    return p->motion->mirror ? p->facing - 0xc00 : p->facing + 0xc00;
}

void firstTouch(PlayerObject *p)
{
    int32_t A = sk(p, 4, 14, 40);
    // The touch meets the ball where it will be next frame (entry 0 of the
    // prediction is one frame ahead).
    ballObject.posY = ballObject.predY[0];
    int32_t S = actBallMeetSpeed(p);
    int32_t D = limitTo(mtPlayerFacing(p), touchBase(p), 0x800);
    // Both terms draw from the match random channel: taken in turn so the
    // draws come in this order in every build.
    int32_t S2 = actKickSpeedAdjust(p, D, S);
    S2 += actKickBonusSpeed(p) + d16(p->facing, D) / 4;
    // Pressed: a harder, less exact touch.
    if (actDistSqToOpponentChaser(p) <= 0x10000u) {
        S2 = (mtRandom(20) + 120) * S2 / 100 + 0x400;
        D += mtRandomSigned(0xc00);
    }
    int32_t along = d16(D, ballObject.direction);
    if (along <= 0x4000)
        S2 = imax(S2, ballObject.speed - along / 4 - 10 * A - 0x400);
    int32_t low = -(actHeightCm(p) * 144 / 183);
    int32_t V = matchState.ballOwnerId == p->id && ballObject.predY[0] >= static_cast<float>(low)
                    ? (99 - A) / 20
                    : tI(ballObject.vertSpeed);
    int32_t L = actElevationSpreadSmall(p, V) + 2;
    int32_t e = d8(D, ballObject.direction) / 16;
    L += e + mtRandom(e);
    ballKickSpin(p, D & 0xffff, S2, L);
    matchState.ballOwnerId = p->id;
    ballPredictPath(24);
    matchState.bounceCount = 1;
    ballContactKindSet(5);
    ballObject.contactSkip = 3;
    ballObject.spin = -0xc00 - mtRandom(0x400);
    matchState.touchCount = -4;
    ballObject.touchLock = p->speed >= p->runSpeed ? 8 : 4;
}

}  // namespace

int32_t actBallMeetSpeed(PlayerObject *p)
{
    int32_t S = imax(p->speed, 0x1100 - 12 * p->tiredness);
    if (matchState.ballOwnerId == 0 && matchState.touchCount < 49)
        S += (48 - matchState.touchCount) * 128;
    S += ballObject.speed / 64 - 512;
    int32_t diff = d8(p->facing, ballObject.direction);
    if (p->speed < ballObject.speed && diff <= 64)
        S += ((64 - diff) * ballObject.speed) >> 8;
    if (matchState.lastTouchers[0] != p->id && !mtRandomPercent(static_cast<int16_t>(sk(p, 4, 14, 40)))) {
        int32_t v = iabs(tI(ballObject.vertSpeed));
        S += v / 16 + mtRandom(v / 8);
    }
    return S;
}

void actReceiveTouchKick(PlayerObject *p)
{
    uint8_t end = p->act.receiveEnd;
    if (end == 1)
        return;
    bool resume = end != 3;
    if (end != 2 && end != 3 && holderOrOwner(p))
        firstTouch(p);
    if (p->actPending == ACT_NO_STATE) {
        if (!resume)
            return;
        matchState.bounceCount = 0;
        stb::enter(p, p->speed == 0 ? ACT_ST_STAND : ACT_ST_FREE_RUN, p->speed == 0 ? 0 : 18);
        return;
    }
    uint16_t m = p->motion->motionId;
    if (m == 54 || (m >= 697 && m <= 702))
        stb::enter(p, ACT_ST_FREE_RUN, 19);
    else
        actResumePendingState(p);
}

// The owner the action check hands on plays his first touch.
void actHeldBallKick(PlayerObject *player) { actReceiveTouchKick(player); }

int32_t actClearanceDir(PlayerObject *p, float)
{
    return actSafeClearDir(p, limitTo(p->facing, p->aimDir, 0x3000));
}

// A slow receiver with the ball coming at him from well behind his facing
// turns round to face it (state 11's turn, sub-state 24) while it is still
// at least eight frames away.
int32_t actReceiveTurnCheck(PlayerObject *p, int32_t ballAngle, int32_t ballDist)
{
    if (p->speed >= 0x800 || ballDist > 768 || d8(p->facing, ballAngle) <= 96)
        return 0;
    if (d8(ballObject.direction, ballAngle + 0x8000) > 32)
        return 0;
    if (ballObject.speed > 0 && static_cast<float>(ballDist) * div() / static_cast<float>(ballObject.speed) < 8.0f)
        return 0;
    MotionInstance *mi = p->motion.get();
    motStart(mi, MOT_ID_TURN_TO_RECEIVE, 0.0f);
    motBlendSelf(mi, 4);
    p->targetFacing = static_cast<uint16_t>(ballAngle);
    stb::enter(p, ACT_ST_MEET_PASS, 24);
    return 1;
}
