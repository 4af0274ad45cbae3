// The dribble turn choice: how a player about to play the ball at his feet
// changes direction with it.  The wanted direction (the stick, or the goal
// for the computer's turn-to-goal request) is compared with the facing and
// a fixed sequence of touch motions is tried against the ball's predicted
// path; the first that can meet the ball at a speed the player can run is
// started as a sub-state of the dribble (state 2).  This file holds the
// shared measures, the entry gate, the decision order and the first moves
// (quick turn, reverse on the spot, the drag-back family, the high ball);
// act_turn_cuts.cpp and act_turn_side.cpp hold the later moves.
#include "prg/match/act/act_body.h"
#include "prg/match/move/act_turn.h"

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

namespace dtn {

// The clamped prediction index lets a caller pass a frame count longer than the stored path; the
// test then reads an end entry instead of running past the arrays.
int32_t predIdx(int32_t n) { return ballPredIndex(n); }
// Scales a height limit to the player, with 183 cm as the reference. For k = 96 a player of 183
// gets -96 and one of 170 gets 96 * 170 / 183 = 89, so -89. The result is negative because up is
// negative, which is why above() tests with less-than.
int32_t limitOf(const Turn &t, int32_t k) { return -(k * t.h / 183); }
bool above(const Turn &t, int32_t n, int32_t k)
{
    return ballObject.predY[predIdx(n)] < static_cast<float>(limitOf(t, k));
}
bool below(const Turn &t, int32_t n, int32_t k)
{
    return ballObject.predY[predIdx(n)] > static_cast<float>(limitOf(t, k));
}
// Clip frames and game frames differ: k counts frames of the clip, the result counts the game
// frames needed to play them at the given rate. The ball's prediction is indexed with the latter.
int32_t framesAt(float k, float rate) { return actMotionFrames(k, rate); }
int32_t frames(const Turn &t, int32_t k) { return framesAt(static_cast<float>(k), t.e); }
int32_t angleToPred(const PlayerObject *p, int32_t n)
{
    int32_t k = predIdx(n);
    return mtAngleTo(p->posX, p->posZ, ballObject.predX[k], ballObject.predZ[k]);
}
bool owner(const PlayerObject *p) { return matchState.ballOwnerId == p->id; }
// Ids 1 to 22 count as an owner; 0 and anything above 22 both mean a loose ball.
bool noOwner() { return matchState.ballOwnerId == 0 || matchState.ballOwnerId > 22; }
bool inHands(const PlayerObject *p) { return matchState.keeperHoldsBall && matchState.ballHolderId == p->id; }
// Speed thresholds drop by 12 for each point of tiredness, so a tired player is judged fast
// sooner: base 5376 at tiredness 50 becomes 4776.
int32_t tired(const PlayerObject *p, int32_t base) { return base - 12 * p->tiredness; }
int32_t pushDefault(const PlayerObject *p, int32_t other) { return owner(p) ? 0 : other; }
// The subtraction wraps at 16 bits, so the side stays right across angle zero: b = 0x1000 and a =
// 0xF000 differ by 0x2000 and give 1. Equal angles and an exact half turn also give 1.
int32_t sideOf(int32_t b, int32_t a) { return static_cast<uint16_t>(b - a) <= 0x8000 ? 1 : 0; }

void measure(Turn &t, uint16_t m, int32_t A, int32_t M, int32_t n)
{
    // The contact point comes back through matchState, so it is copied into t at once. D is then
    // the gap between that point and the ball at frame n, and H the direction the body must travel
    // to close it. Each new measurement overwrites D and H, so a move has to measure its final
    // motion last.
    mtMotionContactPoint(t.p, m, 0, static_cast<uint16_t>(A), M);
    t.cx = matchState.contactPointX;
    t.cz = matchState.contactPointZ;
    int32_t k = predIdx(n);
    int64_t sq = mtDistSq(static_cast<int32_t>(t.cx), static_cast<int32_t>(t.cz),
                          static_cast<int32_t>(ballObject.predX[k]), static_cast<int32_t>(ballObject.predZ[k]));
    t.D = static_cast<int32_t>(mtSqrt(static_cast<float>(sq)));
    t.H = mtAngleTo(t.cx, t.cz, ballObject.predX[k], ballObject.predZ[k]);
    t.n = n;
}

int32_t runSpeed(const Turn &t, int32_t n)
{
    // The gap has to be covered in n + 1 steps; the added one also keeps the division valid when n
    // is 0.
    return static_cast<int32_t>(static_cast<float>(t.D) * gameSettings.speedDivisor / static_cast<float>(n + 1));
}

int32_t travelSpeed(Turn &t, uint16_t m, float t0, int32_t k, float rate, int32_t extra, int32_t *peak)
{
    int32_t way = motDistanceToFrame(t.p, m, t0, static_cast<float>(k), rate);
    if (peak)
        *peak = motPeakStep;
    // A clip that hardly moves would give a zero divisor here, so the distance is held at 1 or
    // more. The speed then comes out very large and fails the callers' upper limits.
    if (way < 1)
        way = 1;
    return static_cast<int32_t>(static_cast<float>(t.D + extra) * gameSettings.speedDivisor * 256.0f /
                                static_cast<float>(way));
}

void slowDown(const Turn &t, int32_t threshold)
{
    // X is 0 for a ball slower than 4096, so with such a ball the player is slowed whatever
    // threshold is passed.
    if (t.X <= threshold)
        motReduceSpeed(t.p, 1024);
}

// Commits a touch: the motion and its rate first, then the optional fields, the dribble state
// last. It makes no checks of its own, so the caller must have accepted the motion already. The
// result is DONE in each case, which lets callers cast it to Step.
int32_t startTouch(PlayerObject *p, const Go &g)
{
    MotionInstance *mi = p->motion.get();
    motStart(mi, g.m, g.t0);
    mi->rate = g.rate > 0.0f ? g.rate : actFramesToContactPer(p, g.n);
    p->act.touchFrame = g.n;
    if (g.heading != kKeep)
        p->heading = static_cast<uint16_t>(g.heading);
    if (g.speed != kKeep)
        p->speed = p->motionSpeed = g.speed;
    // Follows the speed assignment, so when both fields are given motionSpeed wins for the motion
    // while p->speed keeps g.speed.
    if (g.motionSpeed != kKeep)
        p->motionSpeed = g.motionSpeed;
    if (actUsesContactPlan(g.m))
        motApplyMotionSpeed(p);
    p->ballTouchState = 0;
    mi->mirror = static_cast<uint8_t>(g.mirror ? 1 : 0);
    actSetPendingAfterTouch(p);
    if (g.target != kKeep)
        p->targetFacing = static_cast<uint16_t>(g.target);
    if (g.want != kKeep)
        p->act.wantDir = static_cast<uint16_t>(g.want);
    if (g.drib != kKeep)
        p->act.dribbleDir = static_cast<uint16_t>(g.drib);
    if (g.turnTo != kKeep)
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, g.turnTo, g.n));
    // The push shares its word with a body contact's second point: a touch
    // started before the knock reaction has read a fresh contact leaves the
    // record whole (a negative push reads as a float NaN there).
    if (g.push != kKeep && !actContactPending(p))
        p->act.touchPush = g.push;
    if (g.aim != kKeep)
        actAimContactAtBall(p, static_cast<uint16_t>(g.aim), 0, g.n, 0);
    p->actState = ACT_ST_DRIBBLE;
    p->actSub = static_cast<uint16_t>(g.sub);
    if (g.blend > 0)
        motBlendSelf(mi, g.blend);
    return DONE;
}

}  // namespace dtn

using namespace dtn;

namespace {

bool playing(const PlayerObject *p, uint16_t m) { return p->motion->motionId == m; }
int32_t abilityRaw(const PlayerObject *p, int32_t w, int32_t shift)
{
    // The mask keeps seven bits, so the result lies between 0 and 127.
    return static_cast<int32_t>((actAbilityWord(p, w) >> shift) & 0x7f);
}

// The measures that the gate needs: d, U, S0, Z, dg, C, P and the rate.
bool wantedDirection(Turn &t)
{
    PlayerObject *p = t.p;
    t.stick = matchState.curDirBits != 0;
    t.goal = false;
    if (t.stick) {
        t.d = mtPlayerFacingOctant(p) & 0xffff;
    } else if (p->inputHeld & ACT_IN_MOD_B) {
        // Adding 2048 before the mask rounds the goal angle to the nearest of sixteen directions:
        // 0x17FF becomes 0x1000 and 0x1800 becomes 0x2000.
        t.d = (static_cast<int32_t>(actAngleToAttackedGoal(p)) + 2048) & 0xf000;
        t.goal = true;
    } else {
        return false;
    }
    t.U = mtAngleDiff8(t.d, p->facing);
    t.S0 = angleToPred(p, 0);
    // A loose ball coming almost straight at a player who faces it: the turn is measured from the
    // line to the ball instead of from the facing. Differences are in 8-bit angle units, where 128
    // is a half turn, so 112 means nearly head-on.
    if (noOwner() && mtAngleDiff8(t.S0, ballObject.direction) >= 112 && mtAngleDiff8(t.S0, p->facing) <= 8)
        t.U = mtAngleDiff8(t.d, t.S0);
    t.Z = sideOf(t.d, p->facing);
    t.Zp = 1 - t.Z;
    t.dg = mtAngleDiff8(t.S0, ballObject.direction);
    t.C = actDistSqToOpponentChaser(p);
    // Pressed means a turn of at most 112, a player at speed and an opposing chaser nearer than
    // 256 units (65536 is 256 squared). Later moves use it to demand a sharper turn or to drop the
    // stick direction.
    t.P = t.U <= 112 && p->speed > tired(p, 5888) && t.C < 65536;
    // The sum of two abilities sets the clip rate. Up to 120 the base rate stays; up to 160 the
    // factor is 1 + s / 400, above that 1 + s / 340. So s = 140 gives 1.35 and s = 200 about 1.59.
    // A higher rate means fewer game frames to the touch, and so a different predicted ball
    // position.
    int32_t s = actAbility(p, 2, 21, 40) + abilityRaw(p, 7, 7);
    t.base = motTimeStep;
    if (s <= 120)
        t.e = t.base;
    else if (s <= 160)
        t.e = t.base * (0.0025f * static_cast<float>(s + 400));
    else
        t.e = t.base * (0.0029411765f * static_cast<float>(s + 340));
    return true;
}

// Gate steps 8-12; true when the choice may go on.
bool possessionAllows(Turn &t)
{
    PlayerObject *p = t.p;
    int32_t tc = matchState.touchCount;
    bool last = matchState.lastTouchers[0] == p->id;
    // After his own recent touch a player at speed must wait until touchCount passes 12, unless he
    // holds the ball in his hands or a strike has been done.
    if (last && !inHands(p) && p->speed > tired(p, 4864) && matchState.strikeDone == 0 && tc <= 12)
        return false;
    if (noOwner() && ballObject.contactKind != 5 && tc <= 12)
        return false;
    if (matchState.keeperHoldsBall && p->speed >= 2048 && ballObject.state != 0)
        return false;
    if (!noOwner() && !owner(p) && tc <= 18)
        return false;
    uint16_t m = p->motion->motionId;
    // Early in these motions the turn is limited rather than refused: 72 or more becomes 72, 49 to
    // 71 stays, 48 or less ends the choice. The lowered U stays in t, and at 72 the moves that ask
    // for 80 or more are ruled out.
    if ((m == 67 || m == 68 || m == 71) && p->motion->time <= 10.0f) {
        if (t.U >= 72)
            t.U = 72;
        else if (t.U <= 48)
            return false;
    }
    if (m == 75 || m == 76)
        return false;
    if (!last && tc >= 16 && !actShouldIntercept(p))
        return false;
    return true;
}

// Gate step 11, the first-time strike: DONE when the first touch started,
// STOP when the ball is better left to it, NEXT otherwise.
Step firstTimeGate(Turn &t)
{
    PlayerObject *p = t.p;
    // b is 0 when the wanted direction sends the ball straight back along its path, and grows as
    // the direction leaves that line.
    int32_t b = mtAngleDiff8(ballObject.direction + 32768, t.d);
    bool fast = ballObject.predSpeed[0] > 6144;
    bool evade = t.C > 589824 || mtAngleDiff8(t.d, actEvadeAngle(p, t.d, 147456)) <= 32;
    // The call that starts the touch stands last, so the cheaper tests have all passed before it
    // can change the player.
    if (t.U >= 32 && fast && t.dg >= 96 && evade && p->speed <= tired(p, 7424) && noOwner() &&
        actStartFirstTouch(p, t.d, b))
        return DONE;
    if (t.dg >= 96 && b >= 40 && mtAngleDiff8(p->facing, t.S0) <= 24 && below(t, frames(t, 10) + 1, 144) && fast)
        return STOP;
    return NEXT;
}

Step gate(Turn &t)
{
    // The order matters: the cheap state and distance tests come first, then wantedDirection fills
    // U, S0, dg, C and P, which possessionAllows and firstTimeGate read. STOP here means that no
    // turn is tried in this call.
    PlayerObject *p = t.p;
    uint8_t s = p->actState;
    if (playing(p, 114) || s == ACT_ST_SHOOT || s == ACT_ST_KICK || s == ACT_ST_LOFT || s == ACT_ST_PASS ||
        s == ACT_ST_CROSS || s == ACT_ST_FIRST_TIME || s == ACT_ST_KEEPER_FIRST_TIME || s == ACT_ST_SHOOT_LOOSE)
        return STOP;
    if (p->actPending != ACT_NO_STATE || matchState.padFocusId[p->side ? 1 : 0][0] != p->id)
        return STOP;
    int32_t k0 = predIdx(0);
    // The squared limit is a distance of 2048 units from the ball at prediction frame 0.
    if (mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                 static_cast<int32_t>(ballObject.predX[k0]), static_cast<int32_t>(ballObject.predZ[k0])) > 4194304)
        return STOP;
    if (ballObject.contactKind == 5 && p->speed > tired(p, 6400) / 4 && matchState.touchCount <= 4)
        return STOP;
    if (actBallOutOfReach(p))
        return STOP;
    if (!wantedDirection(t))
        return STOP;
    if (t.goal) {
        if (s == ACT_ST_TRICK)
            return STOP;
        // The goal is already nearly ahead, so a turn is pointless. A run strike along the facing
        // is tried instead, but only when the ball or the player moves at 1024 or more.
        if (t.U < 24) {
            if (playing(p, 53) || playing(p, 54))
                return STOP;
            if (ballObject.speed >= 1024 || p->speed >= 1024)
                return actTryRunStrike(p, p->facing) ? DONE : STOP;
            return STOP;
        }
    }
    // Below 14 of 256, about 20 degrees, the facing counts as good enough. possessionAllows may
    // also lower U, so firstTimeGate has to come after it.
    if (t.U < 14 || !possessionAllows(t))
        return STOP;
    Step f = firstTimeGate(t);
    if (f != NEXT)
        return f;
    if (noOwner() && matchState.landingX != 0x7fff && matchState.lastTouchers[0] != p->id)
        return STOP;
    return NEXT;
}

// Move 1: the quick turn (motion 634), or the quick touch (633).
Step quickTurn(Turn &t)
{
    PlayerObject *p = t.p;
    int32_t n = frames(t, 8);
    // The height limit here is a fixed 112 and is not scaled by the player's height as in above().
    if (!(t.U >= 44 && t.U <= 76 && t.stick && p->speed < tired(p, 4352) && ballObject.predY[predIdx(n)] > -112.0f))
        return NEXT;
    // An owner who is barely moving ends the choice when this move fails; anyone else goes on to
    // the next move.
    bool slowOwner = owner(p) && p->speed < 2048;
    int32_t vs = static_cast<int32_t>(ballObject.vertSpeed);
    // A ball rising or falling fast does not suit motion 634, nor does a turn to the side that F
    // does not match, unless the ball already runs fast toward d. The quick touch is tried in its
    // place.
    if (vs >= 2256 || vs <= -2256 ||
        (t.F != t.Z && (mtAngleDiff8(ballObject.direction, t.d) > 32 || ballObject.speed <= 4096))) {
        if (actStartQuickTouch(p, t.d, t.U, t.Z, t.e))
            return DONE;
        return slowOwner ? STOP : NEXT;
    }
    int32_t A = mtAngleTurnToward(t.d, p->facing, 2366) & 0xffff;
    measure(t, 634, A, t.Zp, n);
    int32_t R = runSpeed(t, n);
    // Both limits must hold: at speed 1000 the touch may need at most 2023, at speed 2800 at most
    // 3071.
    if (!(R < 3072 && R < p->speed + 1024))
        return slowOwner ? STOP : NEXT;
    if (mtAngleDiff8(t.d, actEvadeAngle(p, t.d, 65536)) > 80)
        return STOP;
    Go g{634, 0.0f, n, t.Z, 213};
    g.heading = t.H;
    g.push = 0;
    g.target = g.want = t.d;
    g.drib = 4 * t.U;
    g.turnTo = A;
    g.aim = A;
    return static_cast<Step>(startTouch(p, g));
}

// Move 2: the reverse on the spot (motions 982 and 35).
Step reverseOnSpot(Turn &t)
{
    PlayerObject *p = t.p;
    int32_t E = mtAngleDiff8(t.d, actEvadeAngle(p, t.d, 262144));
    int32_t A2 = actAbility(p, 3, 0, 40);
    // The first limit is close to top speed: with A2 = 100 it is topSpeed - 125. For a loose ball
    // 1.2 times the run speed is enough.
    bool quick = p->speed >= 3 * A2 + p->topSpeed - 425 || (noOwner() && p->speed >= p->runSpeed * 12 / 10);
    // A pressed player needs a turn of 104 rather than 80, and the way he wants to go must be
    // within 64 of the evading angle.
    if (inHands(p) || t.U < (t.P ? 104 : 80) || E > 64 || t.X > 32 || !quick)
        return NEXT;
    int32_t n = frames(t, 16);
    int32_t S = angleToPred(p, n);
    if (!actBallPointUncontested(p, n) || above(t, n, 96) || mtAngleDiff8(p->facing, S) > 16)
        return STOP;
    uint16_t m = t.U < 112 ? 982 : 35;
    // Close to an exact half turn, from 126 up, the turning side is hardly defined and can flip
    // with a tiny change of angle, so the mirror comes from F instead.
    int32_t M = t.U < 126 ? t.Zp : t.F;
    measure(t, m, S, M, n);
    if (mtAngleDiff8(t.H, p->heading) > 15)
        return STOP;
    int32_t T = travelSpeed(t, m, 0.0f, 16, t.e, 0, nullptr);
    if (T <= p->speed + 1024 && T <= p->topSpeed - 128 * p->tiredness + 512) {
        Go g{m, 0.0f, n, M, 96};
        // Only motionSpeed is set; p->speed keeps its value through the start of this touch.
        g.motionSpeed = T;
        g.heading = t.H;
        g.target = S;
        g.drib = t.d;
        g.turnTo = S;
        g.push = pushDefault(p, 512);
        return static_cast<Step>(startTouch(p, g));
    }
    // The motion fits but the speed does not. An owner with a low ball gets touchLock set, which
    // sharpCuts later reads as a reason to stop; a fast player ends the choice here.
    if (!above(t, 0, 64) && owner(p))
        ballObject.touchLock = 1;
    return p->speed > tired(p, 6400) ? STOP : NEXT;
}

// One candidate motion: its game frames to the touch, the body angle at the touch and the travel
// speed it needs.
struct DragBack {
    uint16_t m;
    int32_t n, A;
    int32_t T;
};

void dragMeasure(Turn &t, DragBack &b)
{
    // Has to run again whenever the candidate changes, since D, H, T and long88 all belong to the
    // motion measured last. The touch lies at clip frame 14 for 88 and 843 and at 10 for the
    // others.
    measure(t, b.m, b.A, t.F, b.n);
    b.T = travelSpeed(t, b.m, static_cast<float>(t.q), (b.m == 88 || b.m == 843) ? 14 : 10, t.e, 0, nullptr);
    t.long88 = b.m == 88 || b.m == 843;
}

// Move 3: the drag-back family (motions 88, 630, 637, 843; 456 for the goal turn).
Step dragBack(Turn &t, bool *tried)
{
    PlayerObject *p = t.p;
    // Set before the first return because later moves compare their speeds with cap even when this
    // move is passed over.
    t.cap = p->runSpeed * 108 / 100;
    *tried = false;
    if (t.U < (t.stick ? 80 : 88))
        return NEXT;
    // The clip starts q frames in and the wait is shortened by the same amount, so the touch frame
    // of the clip stays put: a level of 4 gives q = 2, leaving 8 clip frames to frame 10.
    t.q = actDribbleTouchLevel(p) / 2;
    int32_t q = t.q;
    int32_t n = frames(t, 10 - q);
    int32_t S = angleToPred(p, n);
    if (t.stick)
        t.S1 = S;
    int32_t B = t.d + 32768;
    int32_t run5376 = tired(p, 5376);
    if (t.stick) {
        int32_t A9 = abilityRaw(p, 10, 17);
        if (!(A9 >= 60 || p->speed < run5376))
            return NEXT;
        if ((p->speed >= run5376 && t.X > 48) || mtAngleDiff8(p->facing, S) > 40 ||
            (t.U < 104 && (!noOwner() || t.U < 100)) || t.P)
            return NEXT;
        int32_t vs = static_cast<int32_t>(ballObject.vertSpeed);
        if (vs >= 3008 || vs <= -3008)
            return NEXT;
    }
    *tried = true;
    if (!actBallPointUncontested(p, n))
        return STOP;
    int32_t w = t.F ? -1 : 1;
    DragBack b{};
    // Picks the candidate: 88 for a player at speed, 630 for a slower one with K set, 637 without
    // it, 456 for the goal turn. Each brings its own cap, which later moves read if this one hands
    // on.
    if (t.stick && p->speed > (t.K ? tired(p, 4352) : 2048)) {
        b = {88, frames(t, 14 - q), B, 0};
        t.cap = actMinInt(p->topSpeed, p->speed + 1024);
    } else if (t.stick && t.K) {
        b = {630, n, t.F ? p->facing - 6916 : p->facing + 6916, 0};
        t.cap = p->runSpeed - 1024;
    } else if (t.stick) {
        b = {637, n, B + w * actMotionTurnRate(637, 10 - q, 180), 0};
        t.cap = 3072;
    } else {
        if (above(t, 0, 48))
            return STOP;
        b = {456, n, p->facing + w * actMotionTurnRate(456, 10, 180), 0};
        t.cap = actMinInt(p->speed + 2048, tired(p, 7424));
    }
    dragMeasure(t, b);
    if (p->speed > 1536 && mtAngleDiff8(t.H, p->heading) > 40)
        return STOP;
    // Motion 88 is dropped when it would brake the player by more than 2560, would be both slow
    // and slower than he runs, or would pull him more than 63 off his heading.
    if (b.m == 88 &&
        (b.T + 2560 < p->speed || (b.T < tired(p, 4352) && b.T < p->speed) || mtAngleDiff8(t.H, p->heading) > 63)) {
        uint16_t cur = p->motion->motionId;
        if (cur == MOT_ID_RUN_CYCLE || cur == MOT_ID_RUN_WITH_BALL || cur == MOT_ID_CARRY_STYLE_A ||
            cur == MOT_ID_CARRY_STYLE_B || cur == 964)
            motStart(p->motion.get(), MOT_ID_DRAG_BACK_START, 0.0f);
        if (t.K) {
            b = {630, frames(t, 10 - q), p->facing + w * 6552, 0};
            t.cap = p->runSpeed - 1024;
        } else {
            // Only the motion changes; n, the angle and the cap of 88 carry over to 843.
            b.m = 843;
        }
        dragMeasure(t, b);
    }
    if (above(t, b.n, 48) || b.T + 2560 < p->speed)
        return STOP;
    // At speed 2000 with a cap of 6000 the touch may need up to 5000; with a cap of 3000 the cap
    // decides.
    if (b.T <= t.cap && b.T <= p->speed + 3072) {
        // Motions 637 and 843 share sub-state 89.
        int32_t sub = b.m == 88 ? 88 : b.m == 630 ? 216 : b.m == 456 ? 82 : 89;
        Go g{b.m, static_cast<float>(q), b.n, t.F, sub};
        g.speed = b.T;
        g.heading = t.H;
        g.target = b.A;
        g.want = g.drib = t.d;
        g.turnTo = b.A;
        g.push = 0;
        startTouch(p, g);
        // Sub-state 89 begins with the back to the wanted direction, so the facing is set at once
        // instead of being turned over n frames.
        if (sub == 89)
            p->facing = static_cast<uint16_t>(t.d - 32768);
        return DONE;
    }
    if (t.X <= 16 && below(t, 0, 48)) {
        p->ballTouchState = 0;
        return STOP;
    }
    return (!t.stick || p->speed < 1024) ? STOP : NEXT;
}

// Move 4: a high ball at the touch frame (the contact-height and bounce
// touches), else the reverse knock for a full reverse.
Step highBall(Turn &t, bool dragTried)
{
    PlayerObject *p = t.p;
    if (!t.stick || t.U < 80)
        return NEXT;
    (void)dragTried;
    // Tests the height at the frame where the touch would fall: clip frame 16 for the reverse
    // knock, otherwise that of the last drag-back measured. q is valid because dragBack sets it
    // for each stick turn of 80 or more.
    int32_t n = t.U >= 112 ? frames(t, 16) : frames(t, (t.long88 ? 14 : 10) - t.q);
    if (above(t, n, 96)) {
        if (actStartHeightTouch(p, t.d, t.S0, t.e, t.Z) || actStartBounceTouch(p, t.d, t.S0, t.e, t.Z))
            return DONE;
        return NEXT;
    }
    return t.U >= 112 ? reverseKnock(t) : NEXT;
}

}  // namespace

// Runs the gate and then the moves in a fixed order until one returns something other than NEXT.
// Returns 1 when a touch was started and 0 when none was; NEXT is turned into 0 at the end, so the
// caller does not see it. The moves share t and some change it, so their order is part of the
// behaviour.
int32_t actChooseDribbleTurn(PlayerObject *player)
{
    Turn t{};
    t.p = player;
    t.h = actHeightCm(player);
    t.F = static_cast<int32_t>((actAbilityWord(player, 7) >> 21) & 1);
    t.K = actSkillFlag(player);
    Step s = gate(t);
    if (s != NEXT)
        return s;
    if (inHands(player)) {
        // With the ball in the hands its path is predicted again from rest, before any move reads
        // the prediction arrays.
        ballObject.speed = 0;
        ballPredictPath(24);
    }
    // A slow ball counts as not crossing, whatever its direction.
    t.X = ballObject.speed >= 4096 ? mtAngleDiff8(player->facing, ballObject.direction) : 0;
    t.S1 = t.S0;
    bool dragTried = false;
    if ((s = quickTurn(t)) != NEXT || (s = reverseOnSpot(t)) != NEXT || (s = dragBack(t, &dragTried)) != NEXT)
        return s;
    if ((s = highBall(t, dragTried)) != NEXT)
        return s;
    bool cut = false;
    if ((s = sharpCuts(t, &cut)) != NEXT || (s = pressureAndStrikeTurns(t)) != NEXT)
        return s;
    // Turns below 44 go to the small and side touches; larger ones, and every goal turn that got
    // this far, go to runOnTouches.
    if (t.U < 44 && !t.goal) {
        if ((s = smallTurns(t)) != NEXT)
            return s;
        s = sideTouches(t);
        return s == NEXT ? 0 : s;
    }
    s = runOnTouches(t);
    return s == NEXT ? 0 : s;
}
