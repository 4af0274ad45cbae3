// The positioning step the control step runs every frame in the positioning
// states while no human rush is held: with the ball owned (come for it, or
// narrow the angle against the opponent on the ball, or take the ball off a
// team-mate's feet) and with the ball loose (the reach searches of keeper,
// team-mate and opponent, the race to the ball and the claim).  Coming for
// the ball sets the rush input 2048, which the decision turns into the rush
// state; the meeting point is left in the ball's scratch point.
#include <algorithm>
#include <cmath>

#include "prg/ai/team/nearest.h"
#include "prg/ai/zones.h"
#include "prg/match/move/act_reach.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/predict.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

float sgn(const PlayerObject *k) { return static_cast<float>(sideSign(k)); }
bool opponentLast(const PlayerObject *k) { return actLastTouchNotOwnSide(k) == 1; }
int32_t Zof(const PlayerObject *k) { return actAbility(k, 6, 0, 40); }
int32_t heightCm(const PlayerObject *k) { return gkHeightCm(k); }
uint16_t &moveMethod(PlayerObject *k) { return k->runGait; }
uint8_t &decideTimer(PlayerObject *k) { return k->stepHoldFrames; }
uint8_t &chaseTimer(PlayerObject *k) { return k->kickFollowFrames; }

struct Reach {
    float x, z;
    int32_t r;
};

Reach reachPoint(int32_t r) { return Reach{actReachX(), actReachZ(), r}; }

// A player's reach plan: loaded when still good, else searched (and stored
// when asked).
Reach planOf(PlayerObject *p, PlayerObject *asker, int32_t speed, int32_t kind, int32_t margin, int32_t height,
             bool store)
{
    if (actLoadReachPlan(p, asker))
        return reachPoint(ballObject.reachFrame);
    int32_t r = actBallReachFrame(p, p, speed, kind, margin, height);
    if (store)
        actStoreReachPlan(p);
    return reachPoint(r);
}

// The plan of a player of either side as the AI searches it (stored in state 7).
Reach otherPlan(PlayerObject *p, PlayerObject *k, int32_t margin, int32_t height)
{
    return planOf(p, k, p->keeper.reachSpeed, 0, margin, height,
                  p->actState == ACT_ST_RUN_TO_TARGET);
}

int64_t dsq(float x1, float z1, float x2, float z2) { return mtDistSq(trunc(x1), trunc(z1), trunc(x2), trunc(z2)); }
int64_t ballTo(const Reach &p) { return dsq(ballObject.posX, ballObject.posZ, p.x, p.z); }

void commit(PlayerObject *k)
{
    k->keeper.approachMode = 0;
    k->inputHeld = 2048;
}

void setTarget(float x, float z)
{
    ballObject.scratch.posX = x;
    ballObject.scratch.posZ = z;
}

}  // namespace

// ---------------------------------------------------------------------------
// The owned ball.

static void ownerIsOpponent(PlayerObject *k)
{
    int32_t Z = Zof(k);
    if (iabs(trunc(ballObject.posX)) < 5632 - Z / 5) {
        if (k->actState == ACT_ST_GK_RUSH && !cpuInPenaltyAreaOf(k, k->side)) {
            PlayerObject *O = opp(k);
            gkMatch.narrowX = O->posX;
            gkMatch.narrowZ = O->posZ;
            gkNarrowAngle(k, O);
        }
        return;
    }
    if (k->actState == ACT_ST_GK_READY && ballObject.contactKind == 5 && tc() < 9)
        return;
    k->keeper.approachMode = 0;
    Reach t = otherPlan(mate(k), k, 256, -384);
    PlayerObject *O = opp(k);
    Reach o = otherPlan(O, k, 512, -384);
    gkMatch.narrowX = o.x;
    gkMatch.narrowZ = o.z;
    Reach me = planOf(k, k, k->keeper.reachSpeed, 0, 256, -648 * heightCm(k) / 183, true);
    int32_t a = mtAngleDiff(ballDir(), k->aimDir);
    int64_t margin = 0;
    if (a >= 0x4000) {
        int64_t m = 512 - (0x8000 - a) / 32;
        margin = m * m;
    }
    bool nearer = ballTo(me) < ballTo(o) + margin;
    bool first = distSqTo(k, me.x, me.z) < distSqTo(O, o.x, o.z);
    bool notFar = mtSqrt(static_cast<float>(ballTo(me))) <= mtSqrt(static_cast<float>(ballTo(t))) + 384.0f;
    if (nearer && first && notFar) {
        k->inputHeld = 2048;
        if (k->keeper.stateCountdown == 0)
            k->keeper.stateCountdown = static_cast<uint8_t>(gameSettings.frameRate / 2);
        return;
    }
    gkNarrowAngle(k, O);
}

static void ownerIsMate(PlayerObject *k)
{
    PlayerObject *o = actPlayerById(owner());
    if (!o)
        return;
    if (k->keeper.stateWork < 4096 && actDistSqToOpponentChaser(k) < 4096u * 4096u &&
        dsq(o->posX, o->posZ, px(0), pz(0)) > 0x3ffff)
        return;
    if (!actLoadReachPlan(o, o))
        actPlanBallReach(o, -384, 0);
    int32_t ownerFrame = ballObject.reachFrame;
    actChaseAtHeadHeight(k);
    if (k->keeper.stateWork > 767)
        return;
    int32_t mine = ballObject.reachFrame;
    if ((k->actState == ACT_ST_GK_READY || k->actState == ACT_ST_GK_RUSH) && ad(k->keeper.faceAngle, o->facing) >= 80 &&
        mine + 8 < ownerFrame) {
        // Two match-wide pass countdowns (60 and 16 frames) would start
        // here; nothing in the match reads such a pair (the receivers and
        // the pass choosers keep their own timers), so none is kept.
        matchState.ballOwnerId = 0;
        enter(k, ACT_ST_KEEPER_FIRST_TIME);
        if (!actIsBusy(o))
            enter(o, ACT_ST_SETTLE, 0);
    }
}

void gkPositionWithOwner(PlayerObject *keeper)
{
    if (opponentLast(keeper))
        ownerIsOpponent(keeper);
    else
        ownerIsMate(keeper);
}

// ---------------------------------------------------------------------------
// Narrowing the angle.

namespace {

int32_t reachSpeedOf(const PlayerObject *p) { return p->keeper.reachSpeed; }

// Perpendicular distance of the keeper from the line through the goal
// centre at angle l.
float offLine(const PlayerObject *k, float gx, int32_t l)
{
    float dx = k->posX - gx, dz = k->posZ;
    float ux = static_cast<float>(mtCosMul(l, 1024)) / 1024.0f;
    float uz = static_cast<float>(mtSinMul(l, 1024)) / 1024.0f;
    return std::fabs(dx * uz - dz * ux);
}

// The narrowing point off the attacker (the ball's point ahead), the
// attacker slower to it than the keeper at their reach speeds, and the
// keeper more than 79 off the line from the goal centre to it: the keeper
// goes for the point itself, short of it toward the goal by the attacker's
// race distance (his distance to the point, at most 512).
bool raceToAttacker(const PlayerObject *k, const PlayerObject *A, float gx, float nx, float nz, int32_t l, float &tx,
                    float &tz)
{
    float aToN = mtSqrt(mtDistSqF(A->posX, A->posZ, nx, nz));
    float kToN = mtSqrt(mtDistSqF(k->posX, k->posZ, nx, nz));
    if (aToN * static_cast<float>(reachSpeedOf(k)) <= kToN * static_cast<float>(reachSpeedOf(A)) ||
        offLine(k, gx, l) <= 79.0f)
        return false;
    int32_t race = static_cast<int32_t>(std::min(aToN, 512.0f));
    int32_t back = mtAngleTo(nx, nz, gx, 0.0f);
    tx = nx + static_cast<float>(mtCosMul(back, race));
    tz = nz + static_cast<float>(mtSinMul(back, race));
    return true;
}

// The opponent of keeper k nearest to (x, z).  The search runs over the
// opposing side (their own keeper left out) and leaves its pair there.
PlayerObject *nearestAttacker(const PlayerObject *k, float x, float z)
{
    const PlayerObject *other = &motPlayers[mtOtherTeamFirstId(k->id)];
    aiFindNearestOfSide(other, x, z, 0, 0);
    return actPlayerById(matchState.sideChasers[other->side & 1][0]);
}

// A fast attacker (running speed 4096 or more) whose run crosses the
// keeper's line to him by more than an eighth of a turn.
bool attackerCrosses(const PlayerObject *k, const PlayerObject *A)
{
    return A->speed >= 4096 && ad(A->heading, mtAngleTo(A->posX, A->posZ, k->posX, k->posZ)) > 32;
}

// The adjusted distance out along the line at angle l.  "The keeper's
// ability" is his scaled positioning ability Z (0-100), so the raise while a
// team-mate chases first is (Z + 100) x 2 percent of the distance; "an
// attacker in his line" is the opponent nearest the keeper within 16/256 of
// a turn of the line from the goal centre.  Both searches run over the
// attacking side, so the pair they read is the one they just wrote.
float narrowDistance(PlayerObject *k, PlayerObject *A, float d, int32_t ang, float myDist, float gx, int32_t l)
{
    int32_t Z = Zof(k);
    bool inArea = sgn(k) * k->posX < -9241.0f && iabs(trunc(k->posZ)) <= 5160;
    if (matchState.noChaserFound[k->side & 1] == 0) {
        d += d * static_cast<float>((Z + 100) * 2) / 100.0f;
        d = std::max(d, static_cast<float>(ang > 64 ? 1024 : 12 * ang + 256));
    }
    if (inArea && attackerCrosses(k, A))
        d *= 1.5f;
    if (k->keeper.saveChance == 2)
        d *= 1.2f;
    else if (k->keeper.saveChance == 0)
        d *= 0.8f;
    d = std::max(d, 0.9f * myDist);
    PlayerObject *nearMe = nearestAttacker(k, k->posX, k->posZ);
    if (mtDistSqF(nearMe->posX, nearMe->posZ, gx, 0.0f) < 4608.0f * 4608.0f &&
        ad(mtAngleTo(gx, 0.0f, nearMe->posX, nearMe->posZ), l) <= 16)
        d -= 512.0f;
    d = std::min(d, myDist + 256.0f);
    d = std::min(d, 3840.0f);
    if (nearestAttacker(k, gx, 0.0f) != nearMe)
        d *= 0.8f;
    d = std::max(d, 939.0f);
    if (ang > 48)
        d *= 0.5f;
    return d;
}

}  // namespace

void gkNarrowAngle(PlayerObject *keeper, PlayerObject *A)
{
    PlayerObject *k = keeper;
    float gx = -13529.0f * sgn(k);
    bool far = actDistSqToOwnGoal(k) > 4096u * 4096u;
    bool cond = (owner() == 0 && ballObject.contactKind != 1) || k->keeper.stateWork < 6145 || opponentLast(k) || far;
    if (!cond || (matchState.noChaserFound[k->side & 1] == 0 && k->keeper.stateWork > 6143))
        return;
    bool rush = k->actState == ACT_ST_GK_RUSH;
    float nx = A->posX, nz = A->posZ;
    if (ad(A->heading, ballDir()) > 32) {
        int32_t i = ad(A->heading, ballDir()) > 64 ? 15 : 7;   // the ball 16 or 8 frames ahead
        nx = px(i);
        nz = pz(i);
    }
    if (iabs(trunc(ballObject.posZ)) > (rush ? 5416 : 5160))
        return;
    int32_t toN = mtAngleTo(gx, 0.0f, nx, nz);
    int32_t ang = ad(toN, k->aimDir);
    int32_t Z = Zof(k);
    if (ang >= Z / 5 + 32 + (rush ? 8 : 0))
        return;
    if (ad(ballDir(), mtAngleTo(ballObject.posX, ballObject.posZ, nx, nz)) < 16)
        nz += nz * 0.0183f;
    float ballDist = mtSqrt(mtDistSqF(ballObject.posX, ballObject.posZ, gx, 0.0f));
    float myDist = mtSqrt(mtDistSqF(k->posX, k->posZ, gx, 0.0f));
    float d = static_cast<float>(actMinInt((128 - ang) * (9 * Z + 30), 3072));
    if (ballDist > 512.0f)
        d = std::min(d, ballDist - 384.0f);
    d = d * static_cast<float>(ang + 384) / 512.0f;
    int32_t l = mtAngleTo(gx, 0.0f, nx, nz);
    float tx, tz;
    if (raceToAttacker(k, A, gx, nx, nz, l, tx, tz)) {
        setTarget(tx, tz);
    } else {
        d = narrowDistance(k, A, d, ang, myDist, gx, l);
        setTarget(gx + static_cast<float>(mtCosMul(l, static_cast<int32_t>(d))),
                  static_cast<float>(mtSinMul(l, static_cast<int32_t>(d))));
    }
    k->keeper.approachMode = 2;
    k->inputHeld = 2048;
    if (ballObject.contactKind == 1 && far) {
        float bx = k->posX + static_cast<float>(mtCosMul(k->ballAngle, 2048));
        float bz = k->posZ + static_cast<float>(mtSinMul(k->ballAngle, 2048));
        float zs = std::fabs(bz) / 12.0f;
        setTarget(bx + (ballObject.posX > bx ? zs : -zs), bz);
        moveMethod(k) = 4;
        decideTimer(k) = 2;
    }
}

// ---------------------------------------------------------------------------
// The loose ball.

int32_t gkDropsBelowReach(PlayerObject *keeper)
{
    PlayerObject *o = opp(keeper);
    if (ballObject.posY < -128.0f) {
        if (ad(o->ballAngle, ballDir()) > 71 && distSqTo(keeper, o->posX, o->posZ) < 768 * 768)
            return 1;
    }
    if (ballObject.posY > -480.0f && std::fabs(ballObject.vertSpeed) < 9024.0f)
        return 0;
    return 1;
}

int32_t gkKeeperWinsRace(PlayerObject *keeper, PlayerObject *A, int64_t a, int64_t b, int64_t c, int64_t d,
                         int32_t flag)
{
    PlayerObject *k = keeper;
    if (chaseTimer(k))
        return 1;
    if (b > 0xffff && ballSpeed() > 8191) {
        float sx = sgn(k) * ballObject.scratch.posX;
        if (sx > -13465.0f && d + 0x10000 < b)
            return 0;
        if (!flag) {
            if (distSqTo(A, px(8), pz(8)) < 409600)
                return 0;
            if (a + 1024 < c)
                return 1;
        } else if (a + 256 < c) {
            return 1;
        }
        return k->actState == ACT_ST_GK_RUSH || motionOf(k) == MOT_ID_SETTLE_TO_STAND_B ? 1 : 0;
    }
    return b < d || a < c ? 1 : 0;
}

namespace {

struct Free {
    int32_t Z, R;
    Reach P;
    bool shot, inArea;
};

// Step 3: the reaction window by the contact kind.  0 go on, 1 no rush,
// 2 nothing at all this frame.
int32_t kindGate(PlayerObject *k, const Free &f)
{
    int32_t R20 = f.R / 20;
    int32_t kind = ballObject.contactKind;
    bool mine = lastToucher() == k->id;
    switch (kind) {
    case 1: {
        // A team-mate's pass is left to its receiver only while it runs: one
        // that has come to rest is a loose ball he takes like any other (the
        // team's chaser choice sends nobody to a pass whose touch is old, so
        // left to the receiver it could lie in his area for good).
        if (!opponentLast(k))
            return ballSpeed() == 0 ? 0 : 1;
        int32_t a = ad(ballDir(), k->aimDir - 0x8000);
        return tc() < F(19 - R20) - a / 16 ? 1 : 0;
    }
    case 2:
        if (mine || ad(ballDir(), k->aimDir) < 31)
            return 1;
        [[fallthrough]];
    case 3:
        if (f.shot && matchState.pendingRestart == 21)
            return tc() >= F(21 - R20) ? 0 : 1;
        if (tc() < F(23 - R20))
            return 1;
        return tc() >= F(47 - R20) || actShotLaneFree(k, static_cast<int16_t>(-13465 * sideSign(k)), 0) ? 0 : 1;
    case 4: return tc() >= F(21 - R20) ? 0 : 1;
    case 6:
        if (k->keeper.stateWork > 511)
            return 2;
        k->inputHeld = 0;
        return 0;
    case 7: return 2;
    case 8: return mine ? 1 : 0;
    case 11: return mine || tc() >= F(31 - R20) ? 0 : 1;
    case 12: return 1;
    default: return 0;
    }
}

// The 256 shift back against a fast dropping ball.
void shiftBack(PlayerObject *k, int32_t r)
{
    if (ballSpeed() > 6144 && std::abs(ballObject.predVert[pi(r)]) > std::abs(pv(r)) &&
        (k->keeper.stateWork <= 319 || ad(k->keeper.faceAngle, ballDir()) < 16)) {
        int32_t back = ballDir() + 0x8000;
        ballObject.scratch.posX += static_cast<float>(mtCosMul(back, 256));
        ballObject.scratch.posZ += static_cast<float>(mtSinMul(back, 256));
    }
}

bool inClaimZone(const PlayerObject *k, const Free &f)
{
    return sgn(k) * f.P.x < static_cast<float>(20 * f.Z - 11289) &&
           iabs(trunc(f.P.z)) < 2 * f.Z + 2344;
}

// Step 5: the frames until the ball comes down to the reach height (b) and
// the attacker nearest the reach point (x2); a ball he reaches in time with
// an opponent last on it is claimed.  True when the step is done.
bool claimFallingBall(PlayerObject *k, const Free &f, int32_t r, float sx, int32_t height, int32_t &b,
                      PlayerObject *&x2)
{
    if (ballObject.vertSpeed > 0.0f && py(8) > static_cast<float>(height))
        height = trunc(py(8));
    b = ballPredIndex(ballPredictUntil(height, 0));
    x2 = nearestAttacker(k, f.P.x, f.P.z);
    int32_t n = trunc(mtSqrt(static_cast<float>(distSqTo(k, f.P.x, f.P.z)))) * gameSettings.speedDivisor /
                actMaxInt(k->keeper.reachSpeed * 95 / 100, 1);
    if (k->actState != ACT_ST_GK_RUSH)
        n -= f.Z / 10 - 12;
    int32_t tactic = k->tacticPosition;
    int32_t e = tactic == 2 ? -8 : tactic == 0 ? 8 : 0;
    if (opponentLast(k) && sx < -9497.0f && b >= n + e) {
        commit(k);
        ballObject.keeperClaim = 1;
        setTarget(f.P.x, f.P.z);
        shiftBack(k, r);
        return true;
    }
    return false;
}

// Step 6: a cross with the shot word: he goes for it unless already close
// and turned off it.  True when the step is done.
bool crossWithShotWord(PlayerObject *k, const Free &f)
{
    if (ballObject.contactKind == 4 && f.shot && k->keeper.mayUseHands &&
        (std::fabs(px(0)) > 13721.0f || k->keeper.stateWork < 6144)) {
        if (!(distSqTo(k, f.P.x, f.P.z) < 0x9000 && ad(k->aimDir, k->keeper.faceAngle) > 63)) {
            setTarget(f.P.x, f.P.z);
            commit(k);
        }
        return true;
    }
    return false;
}

// Step 7: against the opposing chaser (the nearer of the two to the ball):
// he narrows the angle, or leaves the ball to a nearer team-mate.  True when
// the step is done.
bool narrowOnChaser(PlayerObject *k, const Free &f, int32_t b, PlayerObject *x2)
{
    PlayerObject *X = opp(k);
    Reach xp = otherPlan(X, k, 768, -704);
    if (x2 && x2 != X) {
        Reach x2p = otherPlan(x2, k, 768, -704);
        if (!(ballTo(xp) < ballTo(x2p))) {
            X = x2;
            xp = x2p;
        }
    }
    Reach tgt = xp;
    bool front = sgn(k) * xp.x > -13465.0f;
    if (front && ballTo(f.P) < ballTo(xp))
        tgt = f.P;
    gkMatch.narrowX = tgt.x;
    gkMatch.narrowZ = tgt.z;
    setTarget(tgt.x, tgt.z);
    bool tfront = sgn(k) * tgt.x > -13465.0f;
    int64_t xd = distSqTo(X, tgt.x, tgt.z), kd = distSqTo(k, tgt.x, tgt.z);
    if (xd < kd && tfront) {
        chaseTimer(k) = 1;
        k->keeper.reactFrames = 2;
        int32_t nearLim = k->actState == ACT_ST_GK_RUSH ? 2048 : 3072;
        int32_t angLim = k->actState == ACT_ST_GK_RUSH ? 48 : 32;
        if (kd < static_cast<int64_t>(nearLim) * nearLim || (!f.shot && ad(ballDir(), X->aimDir) > angLim))
            return true;
        gkNarrowAngle(k, X);
        chaseTimer(k) = 0;
        k->keeper.reactFrames = 0;
        return true;
    }
    int64_t lim = static_cast<int64_t>(b) * X->keeper.reachSpeed / 256 + 512;
    if (cpuPlan(k) == 0 && xd < lim * lim) {
        PlayerObject *m = mate(k);
        if (distSqTo(m, tgt.x, tgt.z) + 0x10000 < kd)
            return true;
        if (f.Z > 49)
            gkNarrowAngle(k, X);
        return true;
    }
    return false;
}

// Steps 4-7, the falling ball.  True when the step is done.
bool fallingBall(PlayerObject *k, Free &f)
{
    int32_t h = heightCm(k);
    bool kind2 = !f.inArea || (ballObject.contactKind == 4 && f.shot && k->keeper.stateWork < 6144);
    int32_t height = kind2 ? -640 * h / 183 : -648 * h / 183;
    if (ad(k->keeper.faceAngle, ballDir()) < 32)
        height = -384;
    int32_t r;
    if (actLoadReachPlan(k, k)) {
        r = ballObject.reachFrame;
    } else {
        r = actBallReachFrame(k, k, k->keeper.reachSpeed * 9 / 10, kind2 ? 2 : 3, 256, height);
        actStoreReachPlan(k);
    }
    f.P = reachPoint(r);
    r = actMaxInt(r - 4, 1);
    f.P.r = r;
    k->keeper.holdFrames = neededSpeed(mtSqrt(static_cast<float>(distSqTo(k, f.P.x, f.P.z))), r);
    if (r > 222)
        return true;
    float sx = sgn(k) * f.P.x;
    if (ballObject.contactKind != 4 && chaseTimer(k) == 0 && k->keeper.mayUseHands && cpuPlan(k) == 0 &&
        sx < -9497.0f && iabs(trunc(f.P.z)) < 5032 &&
        (distSqTo(k, f.P.x, f.P.z) < 512 * 512 || (sx < -13081.0f && iabs(trunc(f.P.z)) < 963))) {
        commit(k);
        PlayerObject *m = mate(k);
        if (distSqTo(k, f.P.x, f.P.z) < 256 * 256 && tc() > 31 &&
            (k->actState == ACT_ST_GK_READY || k->actState == ACT_ST_GK_RUSH) && k->keeper.stateWork < 1024 &&
            k->ballDistSq < m->ballDistSq)
            gkCallOff(k, m, 1);
        shiftBack(k, r);
        return true;
    }
    int32_t b = 0;
    PlayerObject *x2 = nullptr;
    if (claimFallingBall(k, f, r, sx, height, b, x2))
        return true;
    if (crossWithShotWord(k, f))
        return true;
    return narrowOnChaser(k, f, b, x2);
}

}  // namespace

namespace {

// Step 8: the main reach search.
int32_t mainReach(PlayerObject *k, Free &f)
{
    int32_t h = heightCm(k);
    bool crossShot = ballObject.contactKind == 4 && f.shot;
    int32_t kind, height;
    if (!f.inArea || crossShot) {
        kind = 2;
        height = -640 * h / 183;
    } else {
        kind = 3;
        height = ballObject.vertSpeed > 0.0f ? -648 * h / 183 : -(648 * h / 183) - 48;
    }
    int32_t margin = k->keeper.mayUseHands ? actChaseTurnAllowance(k, ad(k->heading, ballDir())) : 64;
    int32_t speed = k->speed;
    if (k->actState == ACT_ST_GK_LAND || k->actState == ACT_ST_GK_REACTION_SAVE) {
        margin = 32;
        speed = tired(k, 5888);
    } else if (ad(k->keeper.faceAngle, k->heading) < 32 && k->speed > tired(k, 4352)) {
        speed = k->keeper.reachSpeed * 95 / 100;
    }
    int32_t r;
    if (k->keeper.stateWork < 384 || !actLoadReachPlan(k, k)) {
        r = actBallReachFrame(k, k, speed, kind, margin, height);
        actStoreReachPlan(k);
        f.P = reachPoint(r);
        r = actMaxInt(r - 4, 1);
        k->keeper.holdFrames = neededSpeed(mtSqrt(static_cast<float>(distSqTo(k, f.P.x, f.P.z))), r);
    } else {
        r = ballObject.reachFrame;
        f.P = reachPoint(r);
    }
    f.P.r = r;
    return r;
}

void callOffAndRush(PlayerObject *k, PlayerObject *T)
{
    gkCallOff(k, T, 0);
    k->inputHeld = 2048;
}

// Steps 11 and 12: he wins the race.
// mateFirst: the team-mate is nearer his point than the attacker is his,
// each with the margins of the race (the team-mate's m, the attacker's
// ability, rush and last-touch margins).
void wins(PlayerObject *k, Free &f, PlayerObject *T, const Reach &t, PlayerObject *Y, const Reach &y, int64_t a,
          int64_t U, int64_t V, int64_t W, bool claim, bool mateFirst)
{
    bool yBehind = sgn(k) * y.x < -13465.0f;
    float sx = sgn(k) * f.P.x;
    if (gkMayUseHands(k, 0) && sx < -5145.0f && iabs(trunc(f.P.z)) < 5160 &&
        (cpuPlan(k) > 0 || yBehind || sgn(k) * y.x < -9497.0f)) {
        if (!gkBallToOwnKeeper(k) && !(ad(ballDir(), k->aimDir) < 96)) {
            int32_t lim = chaseTimer(k) ? 2047 : 3072;
            if (pv(f.P.r) > lim && !f.shot && yBehind) {
                chaseTimer(k) = 64;
                commit(k);
                ballObject.keeperClaim = 3;
                int32_t to = mtAngleTo(k->posX, k->posZ, y.x, y.z);
                setTarget(y.x - static_cast<float>(mtCosMul(to, 640)), y.z - static_cast<float>(mtSinMul(to, 640)));
                moveMethod(k) = U < 0x90000 || moveMethod(k) == 6 ? 6 : 8;
                decideTimer(k) = 8;
                return;
            }
        }
        if (!f.shot && yBehind) {
            chaseTimer(k) = 4;
            return;
        }
        if (ad(k->keeper.faceAngle, ballDir()) < 64 && ballSpeed() > 2048 &&
            (k->keeper.stateWork > 768 || k->actState != ACT_ST_GK_RUSH) && W < V && t.r < f.P.r)
            return;
        int32_t height = k->keeper.mayUseHands ? 64 - 648 * heightCm(k) / 183 : -256;
        bool k8 = k->keeper.stateWork > 2047 || actDistSqToOpponentChaser(k) < 3072u * 3072u ||
                  ad(k->keeper.faceAngle, ballDir()) < 96;
        int32_t r = actBallReachFrame(k, k, k->keeper.reachSpeed * 95 / 100, k8 ? 8 : 9, 64, height);
        Reach np = reachPoint(r);
        if (sgn(k) * np.x < -13465.0f) {
            ballObject.keeperClaim = 3;
            return;
        }
        commit(k);
        ballObject.keeperClaim = 2;
        if (cpuPlan(k) == 0)
            cpuPlan(k) = 16;
        if (tc() >= 32 && (k->actState == ACT_ST_GK_READY || k->actState == ACT_ST_GK_RUSH)) {
            bool force = k->keeper.stateWork < 1024 &&
                         (distSqTo(k, Y->posX, Y->posZ) > 2048 * 2048 || a < 0x24000);
            gkCallOff(k, T, force ? 1 : 0);
        }
        return;
    }
    if (opponentLast(k) && ballSpeed() > 8703 && ad(ballDir(), k->keeper.faceAngle) < 56 && !gkBallToOwnKeeper(k) &&
        !f.shot && yBehind && (U < 2048 * 2048 || sgn(k) * px(10) < -13337.0f)) {
        chaseTimer(k) = 16;
        return;
    }
    k->keeper.approachMode = 0;
    if (claim) {
        setTarget(f.P.x, f.P.z);
        if (distSqTo(Y, px(0), pz(0)) < 2048 * 2048)
            k->keeper.approachMode = 1;
        ballObject.keeperClaim = 0;
    } else {
        if (mateFirst && T->actState != ACT_ST_SETTLE && T->actState != ACT_ST_KNOCKED) {
            if (!opponentLast(k))
                chaseTimer(k) = 16;
            k->keeper.holdFrames = tired(k, 4352);
            gkNarrowAngle(k, Y);
            return;
        }
        if (k->keeper.stateWork > 5120) {
            if (!opponentLast(k))
                chaseTimer(k) = 16;
            gkNarrowAngle(k, Y);
            return;
        }
        ballObject.keeperClaim = 1;
        if (!actLoadReachPlan(k, k)) {
            actBallReachFrame(k, k, k->keeper.reachSpeed * 9 / 10, 0, 64, -320);
            actStoreReachPlan(k);
        }
    }
    callOffAndRush(k, T);
}

// Steps 9 and 10: the race.  True when the step ended with an action.
void race(PlayerObject *k, Free &f)
{
    int64_t U = distSqTo(k, f.P.x, f.P.z);
    int64_t V = ballTo(f.P);
    bool claim = inClaimZone(k, f);
    if (k->keeper.stateWork < 256 || (claim && f.shot && ballObject.contactKind == 4)) {
        commit(k);
        return;
    }
    if (f.P.r > 223) {
        if (k->actState == ACT_ST_GK_RUSH) {
            setTarget(k->keeper.standX, k->keeper.standZ);
            k->inputHeld = 2048;
        }
        return;
    }
    PlayerObject *T = mate(k);
    Reach t = otherPlan(T, k, 96, -384);
    int64_t tdist = distSqTo(T, t.x, t.z);
    int64_t W = ballTo(t);
    PlayerObject *Y;
    int32_t kind = ballObject.contactKind;
    if ((kind == 2 || kind == 3 || kind == 4 || kind == 8) && tc() <= 48) {
        Y = opp(k);
    } else {
        float yx = px(9), yz = pz(9);   // the ball 10 frames ahead
        // The bounce count is the kind countdown (see the stance's threat
        // point): at 2 or more the reference point is the kick's aim.
        if (ballObject.kindCountdown >= 2)
            cpuPlayRefPoint(k, &yx, &yz);
        Y = actNearestOpponentTo(k, yx, yz);
        if (!Y)
            Y = opp(k);
    }
    int64_t m = k->actState == ACT_ST_GK_RUSH ? 0 : 0x40000;
    bool joins = T->actState == ACT_ST_SETTLE || T->actState == ACT_ST_KNOCKED ||
                 ad(T->facing, mtAngleTo(T->posX, T->posZ, t.x, t.z)) > 32 || tdist + m >= U ||
                 matchState.noChaserFound[k->side & 1];
    if (!joins) {
        bool farOut = actDistSqToOwnGoal(k) >= 3072u * 3072u;
        if (k->actState == ACT_ST_GK_RECOVER || k->actState == ACT_ST_GK_LAND ||
            (k->actState == ACT_ST_GK_RUSH && farOut)) {
            gkNarrowAngle(k, Y);
        } else if (k->actState == ACT_ST_GK_RUSH) {
            if (chaseTimer(k)) {
                commit(k);
                ballObject.keeperClaim = 3;
            }
        } else {
            return;
        }
        if (k->actState == ACT_ST_GK_RUSH || k->actState == ACT_ST_GK_RECOVER || k->actState == ACT_ST_GK_LAND) {
            moveMethod(k) = U < 0x90000 || moveMethod(k) == 6 ? 6 : 8;
            decideTimer(k) = 8;
        }
        return;
    }
    // The attacker's point is only looked at: unlike the team-mate's, it is
    // never kept in his own plan.
    Reach y = planOf(Y, k, Y->keeper.reachSpeed, 0, 256, -704, false);
    gkMatch.narrowX = y.x;
    gkMatch.narrowZ = y.z;
    int64_t yd = distSqTo(Y, y.x, y.z);
    int64_t pen = static_cast<int64_t>(50 - f.Z) * (50 - f.Z) * 8;
    int64_t a = U;
    if (f.Z < 50) {
        if (k->actState != ACT_ST_GK_RUSH)
            a = U + pen;
    } else {
        yd += pen;
    }
    if (k->actState != ACT_ST_GK_RUSH && !claim)
        a += 0x100000;
    int64_t c = yd + (k->actState == ACT_ST_GK_RUSH ? 0x10000 : 0) + (lastToucher() == k->id ? 0x40000 : 0);
    ballObject.scratch.posX = y.x;
    ballObject.scratch.posZ = y.z;
    // The race is judged with the attacker's point in the scratch point, and
    // a win leaves it there: each rule of the win that goes for a point
    // writes its own.
    if (gkKeeperWinsRace(k, Y, a + m, V, c, ballTo(y), claim ? 1 : 0)) {
        wins(k, f, T, t, Y, y, a, U, V, W, claim, tdist + m < c);
        return;
    }
    if (claim && f.Z > 94) {
        float line = matchState.defenceLineX[k->side & 1];   // the side's defensive (offside) line
        float gx = -13465.0f * sgn(k);
        if (sgn(k) * px(20) < sgn(k) * line && ad(mtAngleTo(y.x, y.z, gx, 0.0f), k->aimDir) > 87) {
            k->keeper.approachMode = 1;
            k->inputHeld = 2048;
            return;
        }
    }
    if (opponentLast(k) || t.r >= f.P.r) {
        if (k->actState == ACT_ST_GK_READY && !f.shot && ad(Y->facing, ballDir()) > 31 && k->keeper.stateWork > 2048 &&
            ad(mtAngleTo(Y->posX, Y->posZ, k->posX, k->posZ), static_cast<int32_t>(actBallAngleToOwnGoal(k))) > 7)
            return;
        gkNarrowAngle(k, Y);
        return;
    }
    chaseTimer(k) = 2;
}

}  // namespace

void gkPositionFreeBall(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    if (phase() == MT_PHASE_SHOOTOUT || k->ballDistSq > 0x5100000u || mtPadSlotDriving(k->id) != MT_PAD_NO_SLOT)
        return;
    if (tc() < 1 || std::fabs(px(0)) > 13593.0f ||
        (k->actState != ACT_ST_GK_RUSH && ballSpeed() > 0x3000 && std::fabs(ballObject.posX) <= 4096.0f &&
         ad(ballDir(), k->keeper.faceAngle) < 16)) {
        k->keeper.approachMode = 0;
        k->inputHeld = 0;
        return;
    }
    Free f{};
    f.Z = Zof(k);
    f.R = reactionAbility(k);
    f.shot = k->keeper.stateCount != 0;
    f.inArea = sgn(k) * k->posX <= -9241.0f;
    int32_t gate = kindGate(k, f);
    if (gate == 2)
        return;
    if (gate == 1) {
        k->inputHeld = 0;
        return;
    }
    k->inputHeld = 0;
    if (gkDropsBelowReach(k)) {
        if (fallingBall(k, f))
            return;
    }
    mainReach(k, f);
    race(k, f);
}
