// State 33: a ball arriving above knee height struck first time with the
// kicking motions 116 to 121: a shot at goal in the attacking half, a
// clearance up the pitch in the own half.  The entry test plans the run-in
// and the contact for a strike 4 to 10 motion frames ahead; the handler
// jumps, strikes at the planned frame, lands and hands the player to the
// getting-up state (17).  The strike frame is kept in scratchByteD.
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/body.h"
#include "prg/match/ball/kick.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/state_duel/st_loose.h"
#include "prg/match/state_duel/st_receive.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace rcv;

namespace {

bool ownHalf(const PlayerObject *p) { return sgn(p) * p->posX <= 0.0f; }

int32_t lowestVy(const PlayerObject *p) { return -1024 - 5 * sk(p, 4, 0, 50); }

// The own-half guard: a clearance needs room, a free way to the ball and no
// team-mate already striking it in this state.
bool ownHalfAllowed(PlayerObject *p)
{
    if (actDistSqToOpponentChaser(p) > 37748736u || actBallPointClear(p, 1, 4) == 0)
        return false;
    mtTeamAi.nearestTwoToPoint(p->side ? 1 : 0, pX(0), pZ(0), 0);
    int32_t mate = actOtherChaserId(p);
    if (mate == MT_NO_ACTOR)
        mate = 1;
    return motPlayers[mate].actState != ACT_ST_ONE_TOUCH;
}

// The attacking-half guard: near enough to the goal (or to the keeper) and
// the ball coming from the goal's side or across his facing.
bool attackAllowed(PlayerObject *p)
{
    int32_t ab = mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ) & 0xffff;
    if (!(d8(ab, static_cast<int32_t>(actAngleToAttackedGoal(p))) < 56 || d8(p->facing, ballObject.direction) > 32))
        return false;
    uint32_t g = actDistSqToAttackedGoal(p);
    return g <= 26214400u && (g <= 12845056u || actDistSqToOpposingKeeper(p) <= 2359296u);
}

// The contact speed of motion m toward prediction entry i; cdir receives
// the direction of the run.
int32_t runIn(PlayerObject *p, int32_t m, int32_t n, int32_t ai, int32_t mirror, int32_t i, int32_t *cdir)
{
    contactAt(p, m, n, ai, mirror);
    *cdir = angleC(i);
    return tI(static_cast<float>(distC(i)) * div() / static_cast<float>(i + 1));
}

struct Plan {
    int32_t n, i, ai, aim, mirror, m, cdir, speed, vy;
};

// The kicking motion whose contact height at half-frame n is nearer the
// ball's, turned to the wide variant for an aim far off the ball's bearing.
// 0 when the wide variant is ruled out.
int32_t pickMotion(PlayerObject *p, const Plan &q)
{
    mtMotionContactHeight(p, 116, q.n);
    int32_t d116 = iabs(tI(pY(q.n) - cY()));
    mtMotionContactHeight(p, 118, q.n);
    int32_t d118 = iabs(tI(pY(q.n) - cY()));
    int32_t m = d116 >= d118 ? 118 : 116;
    if (d8(q.ai, q.aim) > 18) {
        m = m == 116 ? 117 : 119;
        if (ballObject.speed > 4096 && d8(q.aim, ballObject.direction) <= 32)
            return 0;
    }
    return m;
}

// One plan of the entry test: a strike at motion frame n.  True when every
// test passed; the contact point then holds the planned meeting point.
bool planStrike(PlayerObject *p, bool own, int32_t k, Plan &q)
{
    q.n = k + 4;
    q.i = actFramesForSpeed(q.n);
    int32_t i = q.i;
    if (actBallPointContested(p, i, 65536))
        return false;
    int32_t r = mtRandom(3);
    q.ai = angleP(p, i);
    if (own)
        q.aim = actClearanceAim(p, limitTo(actClearanceDir(p, 0.0f), q.ai, 0x3800));
    else
        q.aim = actShotAimDir(p, i + 1, r != 0 ? 2 : 0);
    if (d8(p->facing, q.ai) > 32 || d8(q.ai, ballObject.direction) <= 32 || (!own && d8(q.ai, q.aim) > 96))
        return false;
    q.mirror = onLeft(q.aim, q.ai);
    q.m = pickMotion(p, q);
    if (q.m == 0)
        return false;
    q.speed = runIn(p, q.m, q.n, q.ai, q.mirror, i, &q.cdir);
    if (!(pY(i) < static_cast<float>(actScaleByHeight(p, -96))))
        return false;
    if (!own && (d8(q.ai, q.cdir) > 48 || d8(p->facing, q.aim) >= 64 || d8(q.cdir, q.aim) > 96))
        return false;
    int32_t slow = 4352 - 12 * p->tiredness;
    if (p->speed < slow && q.speed < slow && (q.m == 116 || q.m == 117)) {
        q.m += 4;
        q.speed = runIn(p, q.m, q.n, q.ai, q.mirror, i, &q.cdir);
        if (q.m == 121 && q.speed > 1024 && d8(q.ai, q.cdir) > 95)
            return false;
    }
    if (q.speed < 2048 || q.speed + 2560 < p->speed)
        return false;
    q.speed = imin(q.speed, actTurnSpeedLimit(p, q.cdir, p->heading, imin(p->speed + 1536, p->topSpeed), 64));
    int32_t lo = lowestVy(p);
    if (i - 3 == 0) {
        q.vy = lo;
    } else {
        q.vy = tI((pY(i) - cY()) * div() / static_cast<float>(i - 3));
        q.vy = imax(imin(q.vy, q.m == 116 ? 1024 : 0), lo);
    }
    contactCarry(i + 1, q.cdir, q.speed, static_cast<float>((i - 3) * q.vy) / div());
    int32_t kind = !own && k == 4 && ballObject.speed > 5120 ? 1 : 0;
    if (kind == 0 && iabs(tI(pY(i) - cY())) > 64)
        return false;
    if (own && pY(i) > cY() + 8.0f && actBallNearOwnGoalLine(p) == 0)
        return false;
    return actContactMeetsBall(p, i, 1, kind, 65536) != 0;
}

void commit(PlayerObject *p, const Plan &q)
{
    MotionInstance *mi = p->motion.get();
    motStart(mi, static_cast<uint16_t>(q.m), 0.0f);
    motBlendSelf(mi, 8);
    p->ballTouchState = 0;
    mi->mirror = static_cast<uint8_t>(q.mirror);
    p->targetFacing = static_cast<uint16_t>(q.ai);
    actTurnFacing(p, 0x1000);
    p->velY = static_cast<float>(q.vy);
    p->speed = q.speed;
    p->heading = static_cast<uint16_t>(q.cdir);
    p->act.dribbleDir = static_cast<uint16_t>(q.aim);
    p->act.scratchByteD = static_cast<uint8_t>(q.n);
    stb::enter(p, ACT_ST_ONE_TOUCH, 0);
}

// The strike: power from the run, lift from the ball's height against the
// contact point; a clearance goes higher and slower and sends the chasers
// to its landing point, a shot is recorded as one.
void strike(PlayerObject *p)
{
    bool own = sgn(p) * p->posX < 0.0f;
    float y0 = ballObject.predY[0], c = cY();
    int32_t tech = sk(p, 4, 7, 50);
    int32_t D0 = actKickDirSpread(p, p->act.dribbleDir, 0);
    int32_t V = imax(p->speed * 12 / 10 + mtRandom(2048) + 8192, 18432);
    V = V * 576 / (d8(p->facing, D0) + 576);
    if (p->speed > 1024 && d8(D0, p->heading) <= 32)
        V += p->speed;
    V = imin(imax(V, 17408), 27648);
    int32_t L;
    if (d8(D0, ballObject.direction) <= 32) {
        L = mtRandom(119 - tech) + 4;  // the level may draw too: after
        L += actCpuKickLevel(p);
        V = imax(p->speed + 7168, ballObject.speed + 2560);
    } else {
        L = mtRandom((99 - tech) / 5 + 8) - 8;
    }
    int32_t D = limitTo(D0, p->facing, 20 * tech + 0x4000 - p->speed / 4);
    if (V < 14336 && L < 4)
        L = mtRandom(10) + 4;
    int32_t k = tI(c - y0);
    L += k / 2;
    if (y0 >= c) {
        k = imin(k, 32);
        V = V * 256 / ((128 - k) * 2);
        if (own && y0 > c + 16.0f) {
            L = imax(L + 24, 24);
            V -= 2048 + mtRandom(2048);
        } else {
            L = imin(L, -4);
        }
    } else {
        L = imax(L, 8);
        if (c - y0 > 28.0f && L <= 15)
            L = 16;
        else
            L = imin(L, 28);
        if (own) {
            L = imax(L + 32, 32);
            V -= 2048 + mtRandom(2048);
        }
    }
    if (p->motion->motionId == 118)
        D = limitTo(D, p->facing, 0x1800);
    // The two draws in turn: as arguments of one call their order would be
    // the compiler's.
    int32_t curl = 144 - d8(D, p->facing) - mtRandom(32);
    int32_t spin = -32 - mtRandom(128);
    spinSet(onLeft(D, p->facing), curl, spin);
    strikeKick(p, D, V, L);
    if (own) {
        ballLandingPointPublish();
        actSendChasers(p, 1, 1, static_cast<float>(matchState.landingX), static_cast<float>(matchState.landingZ));
        matchState.touchCount = 0;
        ballContactKindSet(8);
        mtOffsideMarkOnPass(p);
    } else {
        actShotAftermath(p, 1);
    }
}

// The strike window: from the planned frame to frame 20, while the ball is
// nearest the contact point now.  True when the ball is close and still
// coming (the body then leaves it to the foot).
bool strikeCheck(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    float sf = static_cast<float>(p->act.scratchByteD);
    if (matchState.touchCount <= 16 || !(motIsAtFrame(mi, sf) || (mi->time >= sf && mi->time <= 20.0f)))
        return false;
    contactAt(p, mi->motionId, tI(mi->time + 0.5f), p->facing, mi->mirror);
    int32_t a = actContactDistNow(p), b = actContactDistNext(p);
    if (a <= b && actBallContactTest(p, 1, 2))
        strike(p);
    return a <= 56 && a < b;
}

}  // namespace

int32_t actTryState33(PlayerObject *p)
{
    bool own = ownHalf(p);
    if (own ? !ownHalfAllowed(p) : !attackAllowed(p))
        return 0;
    Plan q{};
    for (int32_t k = 0; k <= 6; k++) {
        if (planStrike(p, own, k, q)) {
            commit(p, q);
            return 1;
        }
    }
    return 0;
}

void actState33(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    if (p->actSub == 0) {
        motStepForward(mi);
        actTurnFacingDefault(p);
        if (mi->time >= 4.0f)
            p->posY += p->velY / div();
        if (mi->time > 10.0f) {
            actLandingVelocity(p);
            p->actSub = 1;
        }
    } else if (p->actSub == 1) {
        motStepForward(mi);
        p->posY -= p->velY;
        p->speed = p->speed * 98 / 100;
        if (oppositeSigns(p->posY, p->velY))
            p->posY = 0.0f;
        // Landed once the airborne part of the clip is over.
        if (mi->time > motRecTime(mi->record.syncEnd)) {
            p->posY = 0.0f;
            p->velY = -1880.0f;
            p->speed = p->speed * 95 / 100;
            p->actSub = 2;
        }
    } else if (p->actSub == 2) {
        motStepForward(mi);
        p->speed = p->speed * 95 / 100;
        if (motIsFinished(mi)) {
            motStart(mi, MOT_ID_GET_UP_FROM_FALL, 0.0f);
            motBlendSelf(mi, 4);
            stb::enter(p, ACT_ST_DOWN, 0);
        }
    }
    bool footNear = p->actState == ACT_ST_ONE_TOUCH && strikeCheck(p);
    actPlanReachIfStale(p);
    if (!footNear && tI(mi->time) >= 4 && matchState.lastTouchers[0] != p->id) {
        int32_t d = ballDeflectDirection(p);
        if (ballBodyHit(p, 24, d, p->speed, -4 - mtRandom(4), BODY_DEFLECT))
            actDeflectionGoalCheck(p);
    }
    contactAt(p, mi->motionId, tI(mi->time + 0.5f), p->facing, mi->mirror);
    actBodyContactCheck(p);
    if (sgn(p) * p->posX < 0.0f && tI(mi->time) >= 8 && matchState.lastTouchers[0] != p->id &&
        matchState.padFocusId[p->side ? 1 : 0][0] == p->id)
        actChaseCoordinate(p);
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}
