// The dive toward the crossing point (state 138): the keeper waits out his
// reaction, lays the dive out (motion by the meet point's height and
// distance, aim, launch and vertical speed), flies to the frame where his
// hands meet the ball, catches or parries it, and lands.
#include <cmath>

#include "prg/match/ball/body.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/act/act_body.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/match/people/squad.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

struct DiveSet {
    uint16_t motion[5];
    uint16_t turn[5];
    bool parry;
};

const DiveSet kNearCatch = {{398, 397, 407, 403, 404}, {0x2000, 0x2000, 0x2000, 0x2000, 0x2000}, false};
const DiveSet kFarCatch = {{394, 396, 406, 402, 400}, {0x2000, 0x2000, 0x2000, 0x2000, 0x2000}, false};
const DiveSet kParry = {{917, 916, 923, 920, 921}, {0x4000, 0x4000, 0x4000, 0x4000, 0x2000}, true};

// The catch motions that switch to another motion when the contact frame
// passes without the ball in the hands.
struct FollowOn {
    uint16_t from, to;
};
const FollowOn kFollowOn[] = {{394, 415}, {396, 713}, {397, 417}, {398, 418}, {400, 420},
                              {402, 422}, {403, 423}, {404, 424}, {406, 426}, {407, 427}};

// The dive's frame values shared by the lay-out steps.
struct Layout {
    int32_t s;        // +1 toward the unmirrored side, -1 mirrored
    int32_t n;
    int32_t aim;
    int32_t aim2;
    int32_t wide;
    int32_t need;
    int32_t angC;
    float contactY;   // the contact point's height at half-frame 12
    uint16_t m;
};

}  // namespace

// How far a dive motion's contact height lies from the meet height, on the
// exact heights: for the parry set a point above the ball counts 7/10.
float gk::diveHeightGap(float height, float meetY, bool parry)
{
    if (!parry)
        return std::fabs(height - meetY);
    return height < meetY ? (meetY - height) * 7.0f / 10.0f : height - meetY;
}

namespace {

// The set's motion whose contact point at half-frame 0 lies nearest in height
// to the meet point (the first wins a tie); sets turnStep from its turn.
uint16_t pickFromSet(PlayerObject *k, const DiveSet &set)
{
    float meetY = static_cast<float>(trunc(k->keeper.meetY));
    int32_t best = -1;
    float bestDist = 0.0f;
    for (int32_t i = 0; i < 5; i++) {
        mtMotionContactHeight(k, set.motion[i], 0);
        float d = diveHeightGap(matchState.contactPointY, meetY, set.parry);
        if (best < 0 || d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    uint16_t m = set.motion[best];
    k->turnStep = static_cast<uint16_t>(set.turn[best] / F(static_cast<int32_t>(motFrameCount(m))));
    return m;
}

void aimFromTurn(PlayerObject *k, Layout &L)
{
    L.aim2 = L.aim - 12 * L.s * k->turnStep;
    // Wide is measured against the plain side aim, before the turn allowance.
    L.wide = ad(k->facing, L.aim) > 32 ? 1 : 0;
}

// Contact point of the motion at half-frame 12 along aim2, the angle from it
// to the meet point and (when wanted) the speed that distance needs.
void contactToMeet(PlayerObject *k, Layout &L, bool withNeed)
{
    contactPoint(k, L.m, 12, L.aim2, k->keeper.diveSide);
    L.contactY = matchState.contactPointY;
    L.angC = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, k->keeper.meetX, k->keeper.meetZ);
    if (withNeed)
        L.need = neededSpeed(contactDist(k->keeper.meetX, k->keeper.meetZ), L.n + 1);
}

bool parrySwitch(PlayerObject *k, int32_t v, int32_t need)
{
    if (k->keeper.throwTarget == 1)
        return true;
    int32_t sp = ballSpeed();
    int32_t K = keeperAbility(k);
    return ballObject.contactKind != 9 && v > 2048 && (v > need || sp > 0x1800) &&
           !(ballObject.contactKind == 13 && k->keeper.stateCount) && !(k->keeper.stateCount == 0 && tc() > 40) &&
           (owner() == 0 || matchState.sideDefending[k->team & 1]) && sp >= 0x3000 &&
           (v < need || sp > 40 * K + 0x6000 || tc() < 20);
}

// The reaction wait: true while the keeper still waits (the frame ends).
bool reactionWait(PlayerObject *k, int32_t n)
{
    int32_t W = T(k, 19);
    if (ballSpeed() > 0x2800) {
        if (py(n) < static_cast<float>(actScaleByHeight(k, -432)))
            W += F(4);
        else if (py(n) > static_cast<float>(actScaleByHeight(k, -128)))
            W += F(2);
    }
    if (!(tc() < W && k->keeper.reactFrames != 0))
        return false;
    gkFinishAction(k);
    if (ballSpeed() > 0x3000)
        k->keeper.throwTarget = 1;
    if (tc() == 1)
        gkEnterReady(k);
    return true;
}

void verticalSpeed(PlayerObject *k, const Layout &L)
{
    float meetY = static_cast<float>(trunc(k->keeper.meetY));
    float ch = L.contactY;
    uint16_t m = L.m;
    if (m == 400 || m == 404) {
        k->velY = 0.0f;
        return;
    }
    bool plain = m == 394 || m == 398 || m == 402 || m == 403 || m == 406 || m == 407;
    if (!plain && std::fabs(meetY - ch) >= 16.0f)
        ch += meetY > ch ? 16.0f : -16.0f;
    int32_t vy = liftSpeed(meetY - ch);
    vy = motClampInt(vy, 3072, -512 - 5 * jumpAbility(k));
    k->velY = static_cast<float>(vy);
}

// Sub-state 0 past the reaction wait: lays the dive out and starts it.
void layOut(PlayerObject *k)
{
    PlayerKeeperBlock &kb = k->keeper;
    MotionInstance *mi = k->motion.get();
    Layout L{};
    L.n = F(12);
    L.s = kb.diveSide ? -1 : 1;
    if (trunc(kb.meetX) != trunc(px(L.n)))
        kb.throwTarget = 1;
    int64_t d2 = distSqTo(k, kb.meetX, kb.meetZ);
    int32_t a0 = mtAngleTo(k->posX, k->posZ, kb.meetX, kb.meetZ);
    L.aim = kb.diveSide == 1 ? a0 - 0x4000 : a0 + 0x4000;
    L.m = pickFromSet(k, d2 <= 0x19000 ? kNearCatch : kFarCatch);
    aimFromTurn(k, L);
    contactToMeet(k, L, true);
    int32_t v = gkDiveSpeed(k, L.m, L.need, L.angC, 1024);
    if (trunc(kb.meetY) < -16 - (600 * gkHeightCm(k) / 183))
        kb.throwTarget = 1;
    if (gkBallSideOfGoal(k, L.aim2, kb.diveSide) != 1 && parrySwitch(k, v, L.need)) {
        kb.throwTarget = 1;
        L.m = pickFromSet(k, kParry);
        aimFromTurn(k, L);
        contactToMeet(k, L, true);
    }
    for (int32_t i = 0; i < 4 && ad(L.angC, ballDir()) >= 64; i++) {
        L.aim2 += 1024 * L.s;
        contactToMeet(k, L, false);
    }
    L.need = neededSpeed(contactDist(kb.meetX, kb.meetZ), L.n + 1);
    v = gkDiveSpeed(k, L.m, L.need, L.angC, 1024);
    motStart(mi, L.m, 0.0f);
    k->targetFacing = static_cast<uint16_t>(L.aim2);
    mi->mirror = kb.diveSide;
    k->bumped = 0;
    motBlendSelf(mi, 4);
    gkDiveFacing(k, mi->mirror, L.n);
    if (L.wide == 0) {
        k->turnStep = static_cast<uint16_t>(mtAngleDiff(k->facing, L.aim2) / L.n);
    } else {
        k->facing = static_cast<uint16_t>(L.aim2);
        k->turnStep = 0;
        motBlendSelf(mi, 8);
    }
    k->speed = v;
    k->heading = static_cast<uint16_t>(L.angC);
    k->posY = 0.0f;
    verticalSpeed(k, L);
    k->actSub = 1;
}

int32_t mirrorSign(const PlayerObject *k) { return k->motion->mirror ? -1 : 1; }

// The hands meet the ball at the contact frame.
void contactFrame(PlayerObject *k, int32_t B0)
{
    uint16_t m = motionOf(k);
    int64_t spd = k->speed;
    int32_t sq = static_cast<int32_t>(spd * spd / 0x1100);
    if (gkHandsReachBall(k, 64)) {
        int32_t dir, speed, lift;
        if (m == 398) {
            dir = 0x3e00 + mtRandom(4096);
            speed = sq + mtRandom(2048) - 2048;
            lift = 4 + mtRandom(3);
        } else if (m == 916 || m == 917 || m == 920 || m == 921 || m == 923) {
            dir = 0x4000 + mtRandom(2048);
            speed = sq + mtRandom(2048);
            lift = 0;
        } else {
            matchState.touchCount = static_cast<int16_t>(tc() + mtRandom(keeperAbility(k) / 10) + 8);
            dir = 0x4000 + mtRandom(2048);
            if (!mtRandomPercent(k->keeper.saveChance) && tc() < 48)
                speed = sq + mtRandom(2048);
            else
                speed = -mtRandom(512);
            lift = 4 + mtRandom(3);
        }
        gkCatchOrParry(k, dir, speed, lift);
        gkBendBallDirection(k, B0);
    }
    if (holder() != k->id)
        for (const FollowOn &f : kFollowOn)
            if (f.from == motionOf(k)) {
                motStart(k->motion.get(), f.to, 0.0f);
                break;
            }
    actLandingVelocity(k);
    k->actSub = 3;
}

void flight(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    switch (k->actSub) {
    case 1:
        motStepForward(mi);
        actTurnFacing(k, k->turnStep);
        if (mi->time >= 5.0f)
            k->actSub = 2;
        break;
    case 2: {
        motStepForward(mi);
        actTurnFacing(k, k->turnStep);
        k->posY += k->velY / gameSettings.speedDivisor;
        int32_t B0 = ballSpeed();
        if (motIsAtFrame(mi, 12.0f))
            contactFrame(k, B0);
        break;
    }
    case 3: {
        int32_t step = actTurnPerFrame(k, 45);
        if (holder() != k->id)
            step /= 2;
        k->turnStep = static_cast<uint16_t>(step);
        k->facing = static_cast<uint16_t>(k->facing - mirrorSign(k) * k->turnStep);
        motStepForward(mi);
        k->posY -= k->velY;
        k->speed = k->speed * 99 / 100;
        if (motIsFinished(mi)) {
            gkLandFromDive(k);
        } else if (mi->time >= static_cast<float>(gkMotionWindowEnd(k))) {
            k->actSub = 4;
            k->posY = 0.0f;
        }
        break;
    }
    case 4:
        motStepForward(mi);
        k->speed = k->speed * 92 / 100;
        if (motIsFinished(mi))
            gkLandFromDive(k);
        break;
    case 254:
    case 255: {
        bool knocked = k->actSub == 254;
        motStepForward(mi);
        k->posY = 0.0f;
        k->facing = static_cast<uint16_t>(k->facing - mirrorSign(k) * 455);
        if (knocked)
            k->speed = actMaxInt(k->speed * 95 / 100, 1024);
        else
            k->speed = k->speed * 93 / 100;
        if (motIsFinished(mi)) {
            motStart(mi, MOT_ID_GK_TURNING_RUN_STEP, 0.0f);
            if (knocked)
                k->speed = 0;
            enter(k, ACT_ST_GK_GET_UP_TURN, 0);
        }
        break;
    }
    default:
        break;
    }
}

void frameEnd(PlayerObject *k, int32_t N)
{
    MotionInstance *mi = k->motion.get();
    mtPlayerMoveStep(k);
    gkKeepBallInArea(k);
    int32_t d;
    if (k->actSub > 2 && mi->frameNo != 0 && ballSpeed() >= 0x3800)
        d = ballDeflectDirection(k);
    else
        d = gkParryDirection(k, 0x4000 + mtRandom(2048), 0);
    int32_t lift = mi->time <= 12.0f ? mtRandom(8) : gkParryLift();
    int32_t half = k->speed / 2;
    int32_t speed = half - mtRandom(512);
    speed += mtRandom(half);
    int32_t before = ballSpeed();
    if (ballBodyHit(k, N, d, speed, lift, 0))
        gkBendBallDirection(k, before);
    if (holder() == k->id || k->actSub <= 2)
        return;
    int32_t o = gkMeetAttacker(k);
    if (o == 0 || owner() == 0 || actModeTrainingOr8() != 0)
        return;
    judgeCollision(k, o);
}

}  // namespace

void gkState138(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    actStaminaAdd(k, -600);
    int32_t N = 24;
    if (k->actSub == 0) {
        if (reactionWait(k, F(12)))
            return;
        layOut(k);
    } else {
        if ((k->actSub == 1 || k->actSub == 2) && k->keeper.throwTarget == 0)
            N = 22;
        flight(k);
    }
    frameEnd(k, N);
}
