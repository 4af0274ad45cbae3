// Interception and contest tests of a player going for the ball.
//
// A player going for the ball first plans his own reach point into the
// ball's prediction scratch.  These tests then look at the opposing side's
// player nearest to the ball (the opposing chaser O): when O gets there
// first, the player runs goal-side of O's point instead; when O races him
// for a loose ball, he cuts O off; when the two are shoulder to shoulder,
// he aims at O's point.  They also choose how he runs to the point and
// whether a freshly planned point replaces the one he is running to.
#include <cmath>
#include <cstdlib>

#include "prg/match/ball/predict.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_duel/st_loose.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

constexpr float kGoalX = 13465.0f;

struct SavedReach {
    float   x, y, z;
    uint8_t frame;
};

SavedReach saveReach()
{
    return {ballObject.scratch.posX, ballObject.scratch.posY, ballObject.scratch.posZ, ballObject.reachFrame};
}

void restoreReach(const SavedReach &s)
{
    actReachPointSet(s.x, s.y, s.z);
    ballObject.reachFrame = s.frame;
}

int32_t sideSign(const PlayerObject *p) { return p->side & 1 ? -1 : 1; }
int32_t otherSideIx(const PlayerObject *p) { return p->side & 1 ? 0 : 1; }

// Rounded distance between two points.
int32_t distBetween(float x1, float z1, float x2, float z2)
{
    return tI(mtSqrt(static_cast<float>(mtDistSq(tI(x1), tI(z1), tI(x2), tI(z2)))) + 0.5f);
}

int32_t distToReach(const PlayerObject *p) { return distBetween(p->posX, p->posZ, actReachX(), actReachZ()); }

int32_t angleBetween(const PlayerObject *a, const PlayerObject *b)
{
    return mtAngleTo(a->posX, a->posZ, b->posX, b->posZ);
}

// The opposing side's player nearest to the ball.
PlayerObject *opposingChaser(const PlayerObject *p) { return actPlayerById(matchState.padFocusId[otherSideIx(p)][0]); }

// The opposing side names no player nearest to the ball (0 or 255): then
// nobody races him for it.  Read as an id, 0 would be the referee (actor 0)
// and 255 the first keeper, whose reach would be taken for an opponent's.
bool noOpposingChaser(const PlayerObject *p)
{
    uint8_t o = matchState.padFocusId[otherSideIx(p)][0];
    return o == 0 || o == MT_NO_ACTOR;
}

// Moves the reach point by s toward the own goal along g.
void shiftTowardOwnGoal(int32_t g, int32_t s)
{
    ballObject.scratch.posX -= static_cast<float>(mtCosMul(g, s));
    ballObject.scratch.posZ -= static_cast<float>(mtSinMul(g, s));
}

int32_t angleFromOwnGoal(const PlayerObject *p)
{
    return mtAngleTo(-kGoalX * static_cast<float>(sideSign(p)), 0.0f, actReachX(), actReachZ());
}

// The interception run of a player who has frames frames: reachFrame and
// the countdown the callers read as the frames left of the run.
void interceptFrames(PlayerObject *p, int32_t frames)
{
    ballObject.reachFrame = static_cast<uint8_t>(frames + 3);
    p->stayFrames = static_cast<uint8_t>(frames + 4);
}

// The owner-side and loose-ball gates of steps 1-5: 1 when the test goes on.
bool interceptMayGoOn(const PlayerObject *p)
{
    uint8_t owner = matchState.ballOwnerId;
    if (owner != 0) {
        if (d8(p->ballAngle, ballObject.goalAngle) >= 104 || d8(p->ballAngle, ballObject.direction) > 32)
            return false;
        const PlayerObject *o = actPlayerById(owner);
        if (o != p && p->ballDistSq < o->ballDistSq + 65536u)
            return false;
    } else if (ballObject.contactKind != 1 && matchState.touchCount <= 32) {
        return false;
    }
    uint8_t other = matchState.padFocusId[otherSideIx(p)][0];
    if (gameSettings.matchType == 5 && (other == 0 || other == MT_NO_ACTOR))
        return false;
    const PlayerObject *o = opposingChaser(p);
    bool ownLast = actLastTouchNotOwnSide(p) == 0;
    int32_t s = sideSign(p);
    int32_t k = ballObject.contactKind;
    const float sx = static_cast<float>(s) * p->posX;
    if (owner == 0 && o->ballDistSq > 1024u * 1024u && ownLast && sx > 0.0f && (k == 2 || k == 3))
        return false;
    if (ownLast && d8(ballObject.direction, p->aimDir) >= 32 && sx > 9241.0f && std::fabs(p->posZ) < 5160.0f)
        return false;
    return true;
}

// Step 7.3: a chaser whom the opposing chaser beats to the ball leaves the
// chase for the controlled run or the covering run.
void leaveChaseForCover(PlayerObject *p, const PlayerObject *o, int32_t frames)
{
    if (p->actState != ACT_ST_LOOSE_BALL || actDistSqToOwnGoal(p) <= 3584u * 3584u)
        return;
    if (p->cpuCapable == 0 && mtFlow.actorCulled(p))
        return;
    int32_t k = ballObject.contactKind;
    bool ownKick = actLastTouchNotOwnSide(p) == 0 && ((k >= 1 && k <= 3) || k == 7);
    if (o->ballDistSq > 384u * 384u && ownKick)
        return;
    if (p->cpuCapable == 0 && mtPlayerHasPad(p)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    enter(p, ACT_ST_COVER, 0);
    p->stayFrames = static_cast<uint8_t>(frames + 4);
}

// Step 7: the opposing chaser reaches the ball first.  The scratch holds
// his point; ownPoint is the caller's.
int32_t opponentFirst(PlayerObject *p, const PlayerObject *o, int32_t frames, int32_t a,
                      int32_t allowStateChange)
{
    SavedReach theirs = saveReach();
    int32_t h = actHeightCm(p);
    int32_t n = ballPredictUntil(-352 * h / 183, 3);
    float run = static_cast<float>(distToReach(p)) * gameSettings.speedDivisor / static_cast<float>(n + 4);
    if (static_cast<float>(p->topSpeed + 256) > run) {
        ballObject.reachFrame = static_cast<uint8_t>(n);
        return 0;
    }
    restoreReach(theirs);
    if (actDistSqToAttackedGoal(o) < 3072u * 3072u && actReachY() < -384.0f) {
        ballObject.reachFrame = static_cast<uint8_t>(frames);
        return 1;
    }
    if (allowStateChange)
        leaveChaseForCover(p, o, frames);
    int32_t g = angleFromOwnGoal(p);
    int32_t e = d8(g, a);
    int32_t d = distToReach(p);
    if (e > 16) {
        int32_t s = e >= 56 ? d / 2 : (e - 16) * d / 80;
        if (matchState.ballOwnerId == 0)
            s = s * 15 / 10;
        if (s < 256)
            s = 256;
        shiftTowardOwnGoal(g, s);
        interceptFrames(p, frames);
        return 1;
    }
    int32_t toPoint = mtAngleTo(o->posX, o->posZ, actReachX(), actReachZ());
    if (d8(a, p->aimDir) <= 32 && d8(a, toPoint) <= 32) {
        ballObject.reachFrame = static_cast<uint8_t>(frames);
        return 0;
    }
    int32_t s = d;
    if (d8(a, o->heading) <= 64)
        s = s * 90 / 100;
    if (s > 640)
        s = 640;
    shiftTowardOwnGoal(g, s);
    interceptFrames(p, frames);
    return 1;
}

// Step 8: the two cut-off tests of a loose ball the other side played.
bool mayCutOff(const PlayerObject *p, const PlayerObject *o, const SavedReach &own)
{
    int32_t toO = angleBetween(p, o);
    bool low = ballObject.predY[0] > -160.0f && std::fabs(ballObject.vertSpeed) < 3760.0f;
    if (low && d8(toO, angleToPred(p, 0)) <= 32 && p->playerDistSq[o->id] < p->ballDistSq &&
        d8(o->heading, ballObject.direction) <= 80)
        return true;
    if (d8(o->heading, ballObject.direction) > 48 || p->playerDistSq[o->id] >= 1024u * 1024u ||
        d8(p->facing, toO) > 88)
        return false;
    if (mtDistSq(tI(actReachX()), tI(actReachZ()), tI(own.x), tI(own.z)) >= 2048 * 2048)
        return false;
    if (o->speed <= tired(p, 5376))
        return false;
    uint16_t toP = static_cast<uint16_t>(angleBetween(o, p) - o->heading);
    uint16_t toBall = static_cast<uint16_t>(o->ballAngle - o->heading);
    return (toP < 0x8000) != (toBall < 0x8000);
}

// Step 9: the cut-off point, goal-side of the opposing chaser's point, on
// the ground.
int32_t cutOff(PlayerObject *p, int32_t frames, int32_t a)
{
    if (ballObject.contactKind == 1 && ballObject.kindCountdown > 1)
        actReachPointSet(static_cast<float>(matchState.passTargetX), actReachY(),
                         static_cast<float>(matchState.passTargetZ));
    int32_t g = angleFromOwnGoal(p);
    int32_t e = d8(g, a);
    int32_t d = distToReach(p);
    int32_t s = e >= 56 ? d / 2 : e > 16 ? (e - 16) * d / 80 : d;
    s /= 2;
    if (s < 256)
        s = 256;
    shiftTowardOwnGoal(g, s);
    ballObject.scratch.posY = -28.0f;
    ballObject.reachFrame = static_cast<uint8_t>(frames + 3);
    return 1;
}

}  // namespace

int32_t actTryIntercept(PlayerObject *player, int32_t allowStateChange)
{
    PlayerObject *p = player;
    if (!interceptMayGoOn(p))
        return 0;
    if (noOpposingChaser(p))
        return 0;
    SavedReach own = saveReach();
    PlayerObject *o = opposingChaser(p);
    uint8_t os = o->actState;
    if (os == ACT_ST_KNOCKED || os == ACT_ST_TACKLED || os == ACT_ST_SETTLE || os == ACT_ST_OFF_PITCH)
        return 0;
    if (!actLoadReachPlan(o, p))
        actPlanBallReach(o, -544, o->actState == ACT_ST_RUN_TO_TARGET ? 1 : 0);
    int32_t frames = ballObject.reachFrame;
    int32_t a = angleTo(p, actReachX(), actReachZ());
    int32_t margin = static_cast<float>(sideSign(p)) * p->posX > 0.0f ? 128 : 64;
    float bx = ballObject.posX, bz = ballObject.posZ;
    if (d8(a, angleBetween(p, o)) <= 48 &&
        distBetween(bx, bz, actReachX(), actReachZ()) + margin < distBetween(bx, bz, own.x, own.z))
        return opponentFirst(p, o, frames, a, allowStateChange);
    if (matchState.ballOwnerId != 0 || actLastTouchNotOwnSide(p) == 0 || !mayCutOff(p, o, own)) {
        restoreReach(own);
        return 0;
    }
    return cutOff(p, frames, a);
}

int32_t actContestOpponentReach(PlayerObject *player)
{
    PlayerObject *p = player;
    PlayerObject *o = opposingChaser(p);
    if (!actReactionReady(p) || noOpposingChaser(p) || distSqTo(p, actReachX(), actReachZ()) >= 1024u * 1024u ||
        p->playerDistSq[o->id] >= 512u * 512u)
        return 0;
    mtFlow.actorCullClear(p);
    mtFlow.actorCullClear(o);
    if (o->posY != 0.0f)
        return 0;
    int32_t a1 = angleBetween(p, o);
    int32_t a2 = angleToPred(p, 0);
    if (d8(a1, a2) >= 64)
        return 0;
    int32_t a3 = angleTo(p, actReachX(), actReachZ());
    int32_t bd = ballObject.direction;
    if (p->playerDistSq[o->id] >= 320u * 320u) {
        int32_t e1 = d8(bd, a1), e3 = d8(bd, a3);
        if ((e1 > 32 && e1 < 96) || o->speed > tired(p, 6400) || (e3 > 32 && e3 < 96) || d8(a2, a1) >= 32)
            return 0;
    }
    SavedReach own = saveReach();
    if (!actLoadReachPlan(o, p))
        actPlanBallReach(o, actScaleByHeight(o, -576), o->actState == ACT_ST_RUN_TO_TARGET ? 1 : 0);
    if (actDistSqToOwnGoal(p) > 4608u * 4608u && actReachY() < -384.0f) {
        restoreReach(own);
        return 0;
    }
    if (d8(a2, a1) <= 32 && d8(bd, a2) >= 112 && p->playerDistSq[o->id] < distSqToPred(p, 0) &&
        p->actState == ACT_ST_LOOSE_BALL) {
        int32_t lift = actScaleByHeight(p, 384);
        if (actReachHeight(p) < lift)
            actReachHeight(p) = lift;
    }
    ballObject.scratch.posX += static_cast<float>(mtCosMul(a2, 32));
    ballObject.scratch.posZ += static_cast<float>(mtSinMul(a2, 32));
    return 1;
}

// ---------------------------------------------------------------------------
// The locomotion mode of the run to the reach point.

namespace {

struct MoveModeIn {
    PlayerObject *p;
    int32_t dist, speed, faceDir, runDir, autoRun;
    int32_t g, l, h;
    uint32_t near;
};

int32_t t12(const MoveModeIn &m, int32_t base) { return tired(m.p, base); }

// The ball at or above height mark k (k/183 of his height) at prediction
// frame n.
bool ballAtOrAbove(const MoveModeIn &m, int32_t n, int32_t k)
{
    return ballObject.predY[n] <= static_cast<float>(-(k * m.h / 183));
}

// Step 4.1.1, a run with the automatic run allowed.
int32_t autoRunMode(MoveModeIn &m)
{
    PlayerObject *p = m.p;
    int32_t dist = m.dist, speed = m.speed, g = m.g, l = m.l;
    uint16_t mode = p->runGait;
    if (speed >= t12(m, 6400) || dist >= 4 * l + 1536) {
        bool wide = g >= 40;
        if (dist < 100 && wide)
            return 4;
        bool highAhead = ballAtOrAbove(m, 4, 432) && actDistSqToOwnGoal(p) >= 4608u * 4608u &&
                         actDistSqToAttackedGoal(p) >= 4608u * 4608u;
        if (!highAhead && (ballObject.predY[0] > -768.0f || ballObject.predY[16] > -768.0f) && dist < 1024 &&
            distSqToPred(p, 16) < 2048u * 2048u && g >= 96)
            return 3;
        bool runTest = speed >= t12(m, 5888) ||
                       (((dist >= 6 * l + 896 && (dist >= 1280 || m.near >= 1280u * 1280u)) || !wide) &&
                        (g < 24 || dist >= 4 * g + 576));
        if (runTest) {
            if (d8(m.faceDir, ballObject.direction) >= 32 && dist < 1280 && (speed < t12(m, 5888) || dist < 512))
                return 2;
            if (dist >= 768 || l < 96)
                return g < 48 || dist >= 1024 || actIsSprinting(p) ? 0 : 2;
        }
        return 3;
    }
    if (mode != 3 && mode != 4)
        goto tail;
    if (dist >= 1152 || g <= 96)
        goto tail;
    return 3;
tail:
    if (speed < t12(m, 4096) && dist < 768 && g > 112)
        return 1;
    bool fast = speed >= t12(m, 5376);
    if (mode == 1 && !fast && dist < 768)
        return 1;
    if (mode == 3 && dist < 2048)
        dist = 896;
    else if (dist < 512)
        return 3;
    if (matchState.touchCount > 16 && (fast || g <= 112 || dist >= 1024))
        return 2;
    return 3;
}

}  // namespace

int32_t actChaseMoveMode(PlayerObject *player, int32_t dist, int32_t speed, int32_t faceDir, int32_t runDir,
                         int32_t autoRun)
{
    PlayerObject *p = player;
    MoveModeIn m{p, dist, speed, faceDir, runDir, autoRun, d8(faceDir, runDir), d8(runDir, p->facing),
                 actHeightCm(p), distSqToPred(p, 0)};
    int32_t g = m.g, l = m.l;
    int32_t bd = ballObject.direction;
    uint16_t mode = p->runGait;
    int32_t age = matchState.touchCount;
    if (age <= 32 && matchState.ballOwnerId == 0 && d8(p->ballAngle, bd) > 103 && ballObject.speed > 0x3000 &&
        m.near < 1024u * 1024u)
        return 4;
    if (actLastTouchNotOwnSide(p) && age <= 24 && mode == 4)
        return 4;
    if (matchState.lastTouchers[0] == p->id)
        return 0;
    bool go = l < 40 || speed >= tired(p, 5888) || (dist >= 1024 && (p->speed > 1024 || dist >= 1280));
    if (!go) {
        if ((dist < 768 && mode == 4) || (dist < 256 && g < 96) || (dist <= 256 && mode != 3))
            return 4;
        return 3;
    }
    if (dist >= 512 || speed > tired(p, 6144)) {
        if ((dist > 768 || d8(runDir, bd) <= 95) && dist > 256 && autoRun == 1 && (mode == 0 || dist > 512))
            return autoRunMode(m);
        float vs = std::fabs(ballObject.vertSpeed);
        if (ballObject.speed < 10240 && ballObject.predY[0] > -72.0f && vs < 3008.0f && d8(p->heading, runDir) <= 48 &&
            d8(p->facing, runDir) <= 48) {
            p->modeTimer = static_cast<uint8_t>(p->modeTimer * 2);
            return 2;
        }
        if (speed > tired(p, 6912) && ballObject.predY[0] > -160.0f && vs < 3760.0f && d8(p->heading, runDir) <= 32 &&
            d8(p->facing, runDir) <= 32)
            return 2;
        if (speed <= tired(p, 6400) || dist <= 256 || (mode != 3 && dist <= 384)) {
            if (d8(faceDir, bd) >= 80)
                return 4;
            if (mode != 3 && mode != 4 && (dist >= 768 || g <= 112) && speed <= tired(p, 4096) && dist <= 768)
                return 1;
        }
        return 3;
    }
    if (ballObject.speed > 8191) {
        if (g <= 32 && d8(runDir, bd) <= 32 && ballObject.predY[0] > -256.0f && ballObject.predY[10] > -256.0f)
            return 2;
        bool hurry = p->speed > tired(p, 7424) || dist > 256 || (g > 112 && mode == 3);
        if (hurry)
            return m.near < 512u * 512u ? 4 : 3;
        return 4;
    }
    return 3;
}

// ---------------------------------------------------------------------------
// Whether a freshly planned reach point replaces the old one.

int32_t actAcceptNewReachPoint(PlayerObject *player, int32_t dir, uint32_t shiftSq, float oldX, float oldZ,
                               float newX, float newZ)
{
    PlayerObject *p = player;
    float bx = ballObject.posX, bz = ballObject.posZ;
    int64_t dOld = mtDistSq(tI(bx), tI(bz), tI(oldX), tI(oldZ));
    int64_t dNew = mtDistSq(tI(bx), tI(bz), tI(newX), tI(newZ));
    int32_t bd = ballObject.direction;
    if (p->actState == ACT_ST_LOOSE_BALL && (actAimOffsetX(p) != 0 || actAimOffsetZ(p) != 0) && shiftSq > 256)
        return 1;
    if (matchState.landingX != 0x7fff && shiftSq < 2048 && dOld < dNew && matchState.touchCount > 50)
        return 0;
    if (tI(oldX) == 32767)
        return 1;
    // Running along the ball's line: a slow runner takes the new point, a
    // quick one when it lies no farther off the line than the old one; a
    // point farther off goes on to the rules below.
    if (d8(dir, bd) <= 64 && d8(p->facing, dir) <= 64 &&
        (p->speed <= tired(p, 3328) || d8(angleTo(p, oldX, oldZ), bd) >= d8(angleTo(p, newX, newZ), bd)))
        return 1;
    if (p->actState == ACT_ST_SHOOT && d8(dir, p->aimDir) <= 32 && d8(p->facing, dir) <= 8)
        return 1;
    if (shiftSq < 128u * 128u)
        return 0;
    if (dOld < dNew)
        return 1;
    if (shiftSq <= 1024u * 1024u)
        return 0;
    if (distSqTo(p, newX, newZ) < 512u * 512u || actNearestOpponentDistSqAt(p, newX, newZ) >= 2048u * 2048u)
        return 0;
    return d8(p->facing, angleTo(p, newX, newZ)) <= 32 && d8(bd, dir) >= 120 ? 1 : 0;
}
