// The full-stretch dives (states 141, 142 and 143) toward a meet point
// chosen before the state was entered.  One family: each lays itself out in
// its first frame (motion by the meet point's height, aim, launch and
// vertical speed), takes off, meets the ball at the contact frame, flies and
// lands; every frame the ball is also tested against the body, so a ball
// that misses the hands can still be deflected.  The three differ in the
// details the Rules table below holds.
#include <cmath>

#include "prg/match/ball/body.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/act/act_body.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

struct DiveRules {
    uint8_t state;
    float takeOffEnd;      // sub-state 1 lasts until this motion time
    bool keyFrameContact;  // contact at the key frame (else at time 18)
};
const DiveRules kRules141 = {141, 8.0f, false};
const DiveRules kRules142 = {142, 7.0f, false};
const DiveRules kRules143 = {143, 5.0f, true};

int32_t mirrorSign(const PlayerObject *k) { return k->motion->mirror ? -1 : 1; }
int32_t cap5(const PlayerObject *k) { return 5 * jumpAbility(k) - 12 * k->tiredness + 6784; }

// y moves by -dy; a height whose sign runs against the vertical speed (the
// body carried through the ground, or resting on it while still sinking)
// is put back on the ground.
void sinkBody(PlayerObject *k)
{
    k->posY -= k->velY;
    if ((k->velY < 0.0f && k->posY > 0.0f) || (k->velY > 0.0f && k->posY < 0.0f))
        k->posY = 0.0f;
}

// The set's motion whose contact height at half-frame 0 lies nearest the
// height (the first wins a tie), measured on the exact contact height.
uint16_t pickByHeight(PlayerObject *k, const uint16_t (&set)[5], int32_t height)
{
    uint16_t best = set[0];
    float bestDist = -1.0f;
    for (uint16_t m : set) {
        mtMotionContactHeight(k, m, 0);
        float d = diveHeightGap(matchState.contactPointY, static_cast<float>(height), false);
        if (bestDist < 0.0f || d < bestDist) {
            best = m;
            bestDist = d;
        }
    }
    return best;
}

// The low-ball variant: the ball passes below the keeper's -496 level at
// entry 18 and lies more than 768 from him.
bool passesLowFar(PlayerObject *k)
{
    return static_cast<float>(actScaleByHeight(k, -496)) > py(18) && distSqTo(k, px(F(18)), pz(18)) > 0x90000;
}

// The dive's lay-out values.
struct Plan {
    int32_t s, aim, need, angC, v;
    uint16_t m;
    bool wide;
    int32_t meetY;          // the meet point's height, whole units
    int32_t entryFacing;    // the facing wanted when the dive was chosen
};

void toMeet(PlayerObject *k, Plan &p, int32_t half)
{
    contactPoint(k, p.m, half, p.aim, k->motion->mirror);
    p.angC = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, k->keeper.meetX, k->keeper.meetZ);
}

// Sub-state 0 before the reaction has run: the frame ends waiting, or at
// the first frame a ball running well away from the meet point sends him
// back to 150.  True while the reaction runs.
bool stillReacting(PlayerObject *k)
{
    PlayerKeeperBlock &kb = k->keeper;
    int32_t R = reactionAbility(k);
    if (!(tc() < F(18 - R / 20) && kb.reactFrames != 0))
        return false;
    if (tc() == 1 && ad(ballDir(), mtAngleTo(k->posX, k->posZ, kb.meetX, kb.meetZ)) >= 64 && kb.stateWork > 1024) {
        enter(k, ACT_ST_GK_RECOVER_ON_SPOT, 0);
    } else {
        kb.throwTarget = 1;
        gkFinishAction(k);
    }
    return true;
}

// A dive that would land behind the goal line, turned off the aim, at speed:
// the ball is parried instead (throwTarget 1).
void markLateDive(PlayerObject *k, const DiveRules &r, const Plan &p, int32_t value)
{
    PlayerKeeperBlock &kb = k->keeper;
    if (kb.throwTarget != 0)
        return;
    float behind = (k->velX * 16.0f + kb.meetX) * static_cast<float>(sideSign(k));
    bool ballTest = r.state != 143 || ballSpeed() > 0x3000 || tc() < 40;
    if (behind < -13465.0f && ad(p.angC, k->aimDir) >= 72 && value > 2048 && k->speed > 2048 && ballTest)
        kb.throwTarget = 1;
}

// The first aim: the catching motion toward the meet point and the speed
// it needs.  False when a slow ball late on ends the dive (143 only).
bool aimTheCatch(PlayerObject *k, const DiveRules &r, Plan &p)
{
    PlayerKeeperBlock &kb = k->keeper;
    MotionInstance *mi = k->motion.get();
    mi->mirror = kb.diveSide;
    p.s = kb.diveSide ? -1 : 1;
    p.entryFacing = k->targetFacing;
    p.wide = ad(k->facing, k->targetFacing) > 32;
    p.meetY = trunc(kb.meetY);
    p.m = gkDiveMotionCatch(k, p.meetY);
    if (r.state == 141)
        p.aim = k->targetFacing - p.s * actMotionTurnRate(p.m, 18, 90);
    else
        p.aim = k->targetFacing - p.s * 7644 + (p.wide ? p.s * 5120 : 0);
    toMeet(k, p, 18);
    p.need = neededSpeed(contactDist(kb.meetX, kb.meetZ), F(18) + 1);
    int32_t cap = actMinInt(p.need, cap5(k));
    if (r.state != 143)
        markLateDive(k, r, p, p.need);
    p.v = gkDiveSpeed(k, p.m, cap, p.angC, 1024);
    if (r.state == 143) {
        markLateDive(k, r, p, p.v);
        if ((p.v < p.need || cap5(k) < p.need) && ballSpeed() < 0x3000 && tc() >= 40) {
            enter(k, ACT_ST_GK_READY, 0);
            return false;
        }
    }
    return true;
}

// Short of the meet point (or parrying already), on the ball's side of the
// goal: the parry motion instead, at the speed the distance calls for.
void aimTheParry(PlayerObject *k, const DiveRules &r, Plan &p)
{
    PlayerKeeperBlock &kb = k->keeper;
    int32_t kind = ballObject.contactKind;
    bool shortOfMeet = r.state == 143 ? cap5(k) < p.need : p.v < p.need;
    if (!(gkBallSideOfGoal(k, p.aim, kb.diveSide) == 0 && kind != 9 && (kind != 13 || kb.stateCount) &&
          (shortOfMeet || kb.throwTarget == 1)))
        return;
    kb.throwTarget = 1;
    int32_t s = r.state == 141 ? (kb.diveSide ? -1 : 1) : mirrorSign(k);
    p.aim = k->targetFacing - s * 7644 + (r.state != 141 && p.wide ? s * 5120 : 0);
    p.m = gkDiveMotionParry(k, p.meetY);
    toMeet(k, p, 18);
    float dist = contactDist(kb.meetX, kb.meetZ);
    int32_t c = trunc(static_cast<float>(trunc(dist)) * gameSettings.speedDivisor * 0.05263158f);
    p.v = gkDiveSpeed(k, p.m, actMinInt(c, cap5(k)), p.angC, 1024);
}

// The take-off: the fine aim toward the ball's line, the motion, the turn
// and the vertical speed that carries him to the meet height.
void launchDive(PlayerObject *k, const DiveRules &r, Plan &p)
{
    PlayerKeeperBlock &kb = k->keeper;
    MotionInstance *mi = k->motion.get();
    int32_t F18 = F(18);
    int32_t s2 = kb.diveSide ? -1 : 1;
    for (int32_t i = 0; i < 4 && ad(p.angC, ballDir()) >= 64; i++) {
        p.aim += 1024 * s2;
        toMeet(k, p, 12);
    }
    k->targetFacing = static_cast<uint16_t>(p.aim);
    if (r.state == 142)
        kb.diveMotion = p.m;
    if (p.m == 914 && p.need > tired(k, 6912))
        p.m = 915;
    float contactY = matchState.contactPointY;
    motStart(mi, p.m, r.state == 141 && kb.holdFrames ? 8.0f : 0.0f);
    mi->mirror = kb.diveSide;
    // Turning.
    bool turnAtOnce = r.state == 141 ? ad(k->facing, p.entryFacing) > 32 : p.wide;
    if (r.state == 143)
        motBlendSelf(mi, 6);
    if (!turnAtOnce) {
        k->turnStep = static_cast<uint16_t>(mtAngleDiff(k->facing, p.aim) / F18);
        if (r.state != 143)
            motBlendSelf(mi, 6);
    } else {
        k->facing = static_cast<uint16_t>(p.aim);
        k->turnStep = 0;
        motBlendSelf(mi, 8);
    }
    // Vertical speed.
    float dy = static_cast<float>(p.meetY) - contactY;
    if (r.state == 141) {
        k->velY = dy * 0.1f;
    } else if (r.state == 142) {
        k->velY = std::fmax(-2.0f, std::fmin(2.0f, dy / static_cast<float>(F(11))));
    } else {
        k->velY = dy / static_cast<float>(F(13));
        if (p.m == 399 && k->velY > 2.0f)
            k->velY = 2.0f;
        if (p.m == 918)
            k->velY = 0.0f;
    }
    k->heading = static_cast<uint16_t>(p.angC);
    k->speed = k->motionSpeed = p.v;
    k->posY = 0.0f;
    k->bumped = 0;
    if (r.state == 141)
        kb.stateCountdown = 0;
    k->actSub = 1;
}

// Sub-state 0: the reaction wait, then the lay-out.  False when the frame
// ends here.
bool setUp(PlayerObject *k, const DiveRules &r)
{
    PlayerKeeperBlock &kb = k->keeper;
    if (stillReacting(k))
        return false;
    Plan p{};
    if (!aimTheCatch(k, r, p))
        return false;
    aimTheParry(k, r, p);
    if (r.state != 143 && kb.stateCount == 0 && kb.throwTarget == 1 && ballSpeed() < 0x3000 && tc() >= 40 &&
        (r.state != 141 || kb.holdFrames == 0)) {
        enter(k, ACT_ST_GK_READY, 0);
        return false;
    }
    launchDive(k, r, p);
    return true;
}

struct FollowOn {
    uint16_t from, to;
};
const FollowOn kAfter141[] = {{395, 416}, {399, 419}, {401, 421}, {405, 425}};
const FollowOn kAfter142[] = {{393, 414}};
const FollowOn kAfter143[] = {{399, 419}, {401, 421}};

template <size_t N> void followOn(MotionInstance *mi, const FollowOn (&list)[N])
{
    for (const FollowOn &f : list)
        if (f.from == mi->motionId) {
            motStart(mi, f.to, 0.0f);
            return;
        }
}

void contactFrame(PlayerObject *k, const DiveRules &r, int32_t B0)
{
    MotionInstance *mi = k->motion.get();
    if (gkHandsReachBall(k, 64)) {
        int32_t v = k->speed;
        int32_t dir = 0x3e00 + mtRandom(4096);
        int32_t speed = v / 2 + mtRandom(v / 2);
        speed -= mtRandom(512);
        int32_t lift = r.state == 141 ? 4 + mtRandom(4) : r.state == 142 ? mtRandom(6) : 2;
        gkCatchOrParry(k, dir, speed, lift);
        if (r.state != 143)
            gkBendBallDirection(k, B0);
    }
    k->actSub = 3;
    if (holder() != k->id) {
        if (r.state == 141) {
            followOn(mi, kAfter141);
            k->actSub = 128;
        } else if (r.state == 142) {
            followOn(mi, kAfter142);
        } else {
            followOn(mi, kAfter143);
            k->actSub = 4;
        }
    }
    actLandingVelocity(k);
    if (r.state == 141) {
        k->keeper.reactFrames = static_cast<uint8_t>(2 * mi->record.syncEnd - trunc(mi->time));
    } else if (r.state == 142) {
        int32_t left = gkMotionWindowEnd(k) - trunc(mi->time);
        k->keeper.reactFrames = static_cast<uint8_t>(left);
        if (left != 0)
            k->velY = k->posY / static_cast<float>(left);
    }
}

void turnBack(PlayerObject *k, int32_t deg)
{
    k->turnStep = static_cast<uint16_t>(actTurnPerFrame(k, deg));
    k->facing = static_cast<uint16_t>(k->facing - mirrorSign(k) * k->turnStep);
}

void turnToMirror(PlayerObject *k, int32_t step)
{
    k->turnStep = static_cast<uint16_t>(step);
    k->facing = static_cast<uint16_t>(k->facing + (k->motion->mirror ? step : -step));
}

// Sub-state 3, flight and landing.  False when the frame ends at once.
bool flight(PlayerObject *k, const DiveRules &r)
{
    MotionInstance *mi = k->motion.get();
    PlayerKeeperBlock &kb = k->keeper;
    if (r.state == 143) {
        float key2 = 2.0f * static_cast<float>(mi->record.keyFrame);
        if (mi->time >= key2 + 8.0f && mi->time <= key2 + 18.0f && gkDropOnBall(k))
            return false;
    }
    motStepForward(mi);
    sinkBody(k);
    uint16_t m = mi->motionId;
    if (r.state == 141) {
        turnBack(k, 45);
        if (kb.reactFrames == 2 && gkGetUpAfterSave(k))
            return false;
        if (motIsFinished(mi)) {
            gkLandFromDive(k);
        } else {
            k->speed = k->speed * 99 / 100;
            if (kb.reactFrames == 0) {
                k->actSub = 4;
                k->posY = 0.0f;
            }
        }
    } else if (r.state == 142) {
        if (m == 914 || m == 915) {
            turnToMirror(k, 409);
            motApplyClipSpeed(k);
        } else {
            actTurnFacing(k, k->turnStep);
            k->speed = k->speed * 99 / 100;
        }
        if (kb.reactFrames == 1 && gkGetUpAfterSave(k))
            return false;
        if (motIsFinished(mi)) {
            k->speed = k->speed * 9 / 10;
            gkLandFromDive(k);
        } else if (kb.reactFrames == 0) {
            k->actSub = 4;
        }
    } else {
        turnBack(k, 45);
        if (m == 918 || m == 919) {
            k->facing = static_cast<uint16_t>(k->facing - mirrorSign(k) * (k->turnStep * 92 / 100));
            motApplyClipSpeed(k);
        } else if (m == 399) {
            if (mi->time > static_cast<float>(gkMotionWindowEnd(k)))
                k->speed = k->speed * 92 / 100;
        } else {
            k->speed = k->speed * 97 / 100;
        }
        if (motIsFinished(mi))
            gkLandFromDive(k);
    }
    return true;
}

// Sub-state 4, on the ground.  False when the frame ends at once.
bool onGround(PlayerObject *k, const DiveRules &r)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    uint16_t m = mi->motionId;
    if (r.state == 141) {
        if (motIsFinished(mi)) {
            gkLandFromDive(k);
            return true;
        }
        if (m == 405)
            motApplyClipSpeed(k);
        else
            k->speed = k->speed * 99 / 100;
    } else if (r.state == 142) {
        if (gkTrapWithFeet(k))
            return false;
        if (m == 414) {
            turnToMirror(k, 255);
            motApplyMotionSpeed(k);
        } else if (m == 914 || m == 915) {
            turnToMirror(k, 409);
            motApplyClipSpeed(k);
        } else {
            actTurnFacing(k, k->turnStep);
            k->speed = k->speed * 90 / 100;
        }
        if (motIsFinished(mi))
            gkLandFromDive(k);
    } else {
        sinkBody(k);
        k->speed = k->speed * 94 / 100;
        if (motIsAtFrame(mi, static_cast<float>(motFrameCount(m)) - 10.0f) && gkGetUpAfterSave(k))
            return false;
        if (motIsFinished(mi))
            gkLandFromDive(k);
    }
    return true;
}

void frameEnd(PlayerObject *k, const DiveRules &r, int32_t B0)
{
    MotionInstance *mi = k->motion.get();
    mtPlayerMoveStep(k);
    gkKeepBallInArea(k);
    int32_t d;
    if (k->actSub > 2 && mi->frameNo != 0 && ballSpeed() > 14335)
        d = ballDeflectDirection(k);
    else
        d = gkParryDirection(k, 0x3e00 + mtRandom(4096), 0);
    int32_t lift;
    if (r.state == 141) {
        lift = mi->time < 19.0f ? trunc(k->velY / 1024.0f) : gkParryLift();
    } else if (r.state == 142) {
        lift = mi->time < 19.0f ? mtRandomSigned(8) : gkParryLift();
        if (lift < 16)
            lift += mtRandom(16 - lift);
    } else {
        lift = gkParryLift();
    }
    int32_t v = k->speed;
    int32_t speed = v / 2 + mtRandom(v / 2);
    speed -= mtRandom(512);
    int32_t set = k->actSub == 2 && k->keeper.throwTarget == 0 ? 20 : 24;
    if (ballBodyHit(k, set, d, speed, lift, 0)) {
        gkBendBallDirection(k, B0);
        ballObject.contactSkip = 0;
        if (r.state == 143)
            gkMeetAttacker(k);
    }
    if (r.state != 143)
        return;
    if (holder() != k->id && k->actSub > 2)
        gkChallengeFoul(k);
    else
        gkAttackerHurdles(k);
}

void diveState(PlayerObject *k, const DiveRules &r)
{
    MotionInstance *mi = k->motion.get();
    actStaminaAdd(k, -1000);
    mtPlayerMotionFlagSet(k->id, 1);
    int32_t B0 = ballSpeed();
    bool goOn = true;
    switch (k->actSub) {
    case 0:
        goOn = setUp(k, r);
        break;
    case 1:
        motStepForward(mi);
        actTurnFacing(k, k->turnStep);
        if (mi->time >= r.takeOffEnd)
            k->actSub = 2;
        break;
    case 2:
        motStepForward(mi);
        actTurnFacing(k, k->turnStep);
        k->posY += k->velY;
        if (r.keyFrameContact ? motIsAtKeyFrame(mi) : motIsAtFrame(mi, 18.0f))
            contactFrame(k, r, B0);
        break;
    case 3:
        goOn = flight(k, r);
        break;
    case 4:
        goOn = onGround(k, r);
        break;
    case 128:
        if (r.state == 141) {
            motStepForward(mi);
            turnBack(k, 23);
            sinkBody(k);
            k->speed = k->speed * 94 / 100;
            if (motIsFinished(mi))
                gkLandFromDive(k);
        }
        break;
    default:
        break;
    }
    if (goOn)
        frameEnd(k, r, B0);
}

}  // namespace

void gkState141(PlayerObject *keeper) { diveState(keeper, kRules141); }
void gkState142(PlayerObject *keeper) { diveState(keeper, kRules142); }
void gkState143(PlayerObject *keeper) { diveState(keeper, kRules143); }

int32_t gkDiveSpeed(PlayerObject *keeper, uint16_t motion, int32_t cap, int32_t direction, int32_t extra)
{
    PlayerObject *k = keeper;
    int32_t K = keeperAbility(k), spd = k->speed, d;
    if (spd >= 3072 && ad(k->heading, direction) >= 96) {
        d = 1536;
    } else if (motion == 917) {
        d = actMinInt(actMaxInt(spd + 2 * K, 5 * K + 3072), 5 * K + 6144);
    } else {
        mtMotionContactHeight(k, motion, 0);
        float y0 = matchState.contactPointY;
        float a = static_cast<float>(7 * K) + 2.0f * y0 + static_cast<float>(extra) + static_cast<float>(spd) + 1024.0f;
        float b = static_cast<float>(5 * K) + 2.0f * y0 + 4352.0f;
        float c = static_cast<float>(5 * K) + y0 + 6144.0f;
        d = actMinInt(actMaxInt(trunc(a), trunc(b)), trunc(c));
        if (motion == 445 || motion == 447)
            d += 1536;
    }
    if (ballObject.contactKind == 9) {
        if ((actAbilityWord(k, 8) >> 7) & 1)
            d += 2048 + mtRandom(512);
        else
            d += 1536;
    }
    if (spd >= 1536 && ad(direction, k->heading) > 23)
        d = actMaxInt(actTurnSpeedLimit(k, direction, k->heading, d, 96), 5 * K + 3584);
    k->speed = actMinInt(d, cap);
    return k->speed;
}

uint16_t gkDiveMotionCatch(PlayerObject *keeper, int32_t height)
{
    static const uint16_t kCatch[5] = {393, 395, 405, 401, 399};
    uint16_t m = pickByHeight(keeper, kCatch, height);
    return m == 393 && passesLowFar(keeper) ? 395 : m;
}

uint16_t gkDiveMotionParry(PlayerObject *keeper, int32_t height)
{
    static const uint16_t kParry[5] = {914, 915, 922, 919, 918};
    uint16_t m = pickByHeight(keeper, kParry, height);
    return m == 914 && passesLowFar(keeper) ? 915 : m;
}
