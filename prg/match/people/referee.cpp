// The referee (actor 0): where he stands for each phase, his placement for
// a restart, and his action state 224 in which he waits, follows play along
// the pitch diagonal, stops to watch and plays his signals.
#include <cmath>

#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/restart/restart.h"
#include "prg/match/core/preplay.h"
#include "prg/match/restart/setpiece.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

// Turns the match phase into a target point and facing for actor 0 and steers him there.
// mtRefereePlace sets him up, with a teleport straight into SUB_PLACED, and actState224Referee
// then runs one sub-state step per call. Running play cycles through SUB_FOLLOW, SUB_STOP and
// SUB_WATCH, and back to SUB_FOLLOW once the target has moved off far enough. The steps share
// targetX, targetZ and targetFacing, which mtRefereeTarget refreshes; while he follows play, a
// step that needs a new target at once must pass force.
enum : uint8_t { SUB_WAIT = 0, SUB_FOLLOW = 16, SUB_STOP = 48, SUB_WATCH = 49,
                 SUB_PLACED = 50, SUB_SIGNAL = 51, SUB_TURN = 52 };

// The state's own bytes: the move mode and its re-evaluation countdown.
static uint8_t &moveModeOf(PlayerObject *p) { return p->act.scratchByteC; }
// Counts down once per actState224Referee call; followStep picks a new mode when it reads 0.
static uint8_t &timerAOf(PlayerObject *p) { return p->act.scratchByteE; }

// Zero counts as positive, so a spot exactly on an axis still yields a side.
static float sgn(float v) { return v < 0.0f ? -1.0f : 1.0f; }
// Angles are 16-bit, 65536 to the turn, and the cast lets the difference wrap. True when u lies
// from 0 to half a turn ahead of v: u 0x1000 and v 0xF000 differ by 0x2000, true; swapped they
// differ by 0xE000, false.
static bool wrapsBelowHalf(int32_t u, int32_t v) { return uint16_t(u - v) < 32769u; }
static const PlayerObject *kicker()
{
    uint8_t k = matchState.kickerId;
    // An id of 0 or one past the array falls back to actor 1, so callers can read side and aimDir
    // without a check.
    return &motPlayers[k >= 1 && k < MOT_ACTOR_COUNT ? k : 1];
}

static void freeKickTarget(PlayerObject *r, float X, float Z)
{
    const PlayerObject *t = kicker();
    float g = t->side ? -1.0f : 1.0f;
    int32_t w = t->aimDir;
    int32_t a = mtAngleTo(X, Z, 13465.0f * g, 0.0f);
    float tx, tz;
    // Spot not yet past halfway in g's direction: he stands 6400 out, 1024 (about 5.6 degrees) off
    // the line to the point at 13465. The offset goes to the side away from aimDir: an a ahead of
    // w is pushed further ahead, an a behind w further back.
    if (g * X <= 0.0f) {
        int32_t o = a - 1024 + (wrapsBelowHalf(a, w) ? 2048 : 0);
        tx = X + float(mtCosMul(o, 6400));
        tz = Z + float(mtSinMul(o, 6400));
    } else {
        float px = X + float(mtCosMul(a, 1792)), pz = Z + float(mtSinMul(a, 1792));
        // Past halfway: a quarter turn off the line. Subtracting 0x8000 more turns a - 0x4000 into
        // a + 0x4000, which again picks the side away from aimDir.
        int32_t u = a - 0x4000 - (wrapsBelowHalf(a, w) ? 0x8000 : 0);
        int32_t dist = g * 7705.0f <= X ? 2048 : 1536;
        tx = px + float(mtCosMul(u, dist));
        tz = pz + float(mtSinMul(u, dist));
    }
    r->targetX = tx;
    r->targetZ = tz;
    int32_t back = mtAngleTo(tx, tz, X, Z);
    // He looks back at the spot, turned a further 2560 (about 14 degrees) when aimDir lies up to
    // half a turn ahead of that direction.
    r->targetFacing = uint16_t(back + (wrapsBelowHalf(w, back) ? 2560 : 0));
}

static void throwInTarget(PlayerObject *r, float X, float Z)
{
    float g = kicker()->side ? -1.0f : 1.0f;
    float x;
    // With g 1 and X -5000 the lead is 5000 / 5 + 2048 = 3048, so x is -1952. Beyond 768 he stands
    // 1280 behind the throw instead.
    if (g * X <= 768.0f)
        x = X + g * float(int32_t(std::fabs(X)) / 5 + 2048);
    else
        x = X - g * 1280.0f;
    float z = sgn(Z) * 4520.0f;
    // Reached from the second branch alone, since the first ends below 3000. A throw at g * X =
    // 10000 gives 8720, which is cut to 8217, and he moves in from 4520 to 2344 across.
    if (g * x >= 8217.0f) {
        x = g * 8217.0f;
        z = sgn(Z) * 2344.0f;
    }
    r->targetX = x;
    r->targetZ = z;
    r->targetFacing = uint16_t(mtAngleTo(x, z, X, Z));
}

// The point of play he follows.
static void followPoint(const PlayerObject *r, float *ax, float *az)
{
    const BallObject &b = ballObject;
    int32_t k = ballPredIndex(9);   // the ball 10 frames ahead
    if (matchState.keeperHoldsBall) {
        // A keeper has the ball in his hands: the referee waits near the
        // centre spot, a step over into the half away from the ball.
        *ax = b.posX < 0.0f ? 768.0f : -768.0f;
        *az = b.posZ < 0.0f ? -768.0f : 768.0f;
    } else if (b.contactKind == 1 && b.kindCountdown > 1) {
        *ax = b.predX[k];
        *az = b.predZ[k];
    } else if (matchState.landingX != 0x7fff) {
        *ax = float(matchState.landingX);
        *az = float(matchState.landingZ);
    } else if (b.speed != 0) {
        // A ball running on along his line of sight to it is followed
        // where it is; any other moving ball ten frames ahead.
        bool away = mtAngleDiff8(b.direction, r->ballAngle) < 68;
        *ax = away ? b.posX : b.predX[k];
        *az = away ? b.posZ : b.predZ[k];
    } else {
        *ax = b.posX;
        *az = b.posZ;
    }
}

static void followTarget(PlayerObject *r)
{
    float ax = 0.0f, az = 0.0f;
    followPoint(r, &ax, &az);
    // l points from him to the play along x, and the target lies 2048 beyond it. If he is heading
    // the other way and is more than 511 off in z, l flips and he aims for the near side without
    // turning round.
    int32_t l = r->posX <= ax ? 0 : 0x8000;
    if (mtAngleDiff8(r->heading, l) > 95 && std::fabs(r->posZ - az) > 511.0f)
        l ^= 0x8000;
    float x = ax + float(mtCosMul(l, 2048));
    // Reduces to -x * 5160 / 9241, the diagonal through the origin: x 4000 gives about -2234, x
    // -9241 gives 5160.
    float d = 5160.0f - (x + 9241.0f) * 5160.0f / 9241.0f;
    float z;
    if (r->posZ < az && az < d)
        z = az - 1280.0f;
    else if (r->posZ > az && az > d)
        z = az + 1280.0f;
    else
        z = d;
    // Clamped last, because x may reach 2048 beyond the play; z was worked out from the unclamped
    // x.
    r->targetX = x < -6681.0f ? -6681.0f : (x > 6681.0f ? 6681.0f : x);
    r->targetZ = z < -5160.0f ? -5160.0f : (z > 5160.0f ? 5160.0f : z);
}

// Measured from the target, not from where he is now, so targetX and targetZ must be set first.
static void faceToward(PlayerObject *r, float X, float Z)
{
    r->targetFacing = uint16_t(mtAngleTo(r->targetX, r->targetZ, X, Z));
}

// force matters in the default case alone: without it the follow target is renewed on every 22nd
// match frame and stands still between. The listed phases work out theirs on each call.
void mtRefereeTarget(PlayerObject *r, int32_t force)
{
    float X = 0.0f, Z = 0.0f;
    mtRestartSpot(&X, &Z, matchState.kickerId);
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_KICKOFF:
    case MT_PHASE_GOAL:
    case MT_PHASE_INJURY:
        r->targetX = 0.0f;
        r->targetZ = -2560.0f;
        r->targetFacing = 0xc000;
        return;
    case MT_PHASE_CORNER:
    case MT_PHASE_CORNER_SCENE:
        r->targetX = sgn(X) * 6681.0f;
        r->targetZ = sgn(Z) * -2600.0f;
        faceToward(r, X, Z);
        return;
    case MT_PHASE_SHOOTOUT:
    case MT_PHASE_PENALTY:
        r->targetX = sgn(X) * 10777.0f;
        // sgn(X) sets both signs, so the two ends give spots mirrored through the centre: (10777,
        // -2216) or (-10777, 2216).
        r->targetZ = sgn(X) * -2216.0f;
        faceToward(r, X, Z);
        return;
    case MT_PHASE_GOAL_KICK:
    case MT_PHASE_OFFSIDE:
        r->targetX = X < 0.0f ? 2816.0f : -2816.0f;
        r->targetZ = sgn(Z) * 1704.0f;
        faceToward(r, X, Z);
        return;
    case MT_PHASE_PERIOD_END:
        // targetFacing keeps its previous value in this phase.
        r->targetX = 0.0f;
        r->targetZ = 10265.0f;
        return;
    case MT_PHASE_FOUL: {
        float sx = matchState.stoppageX, sz = matchState.stoppageZ;
        // Taken from the spot toward him, so he comes straight in and ends 768 short of it on his
        // own side.
        int32_t toHim = mtAngleTo(sx, sz, r->posX, r->posZ);
        r->targetX = sx + float(mtCosMul(toHim, 768));
        r->targetZ = sz + float(mtSinMul(toHim, 768));
        faceToward(r, sx, sz);
        return;
    }
    case MT_PHASE_FREE_KICK: freeKickTarget(r, X, Z); return;
    case MT_PHASE_THROW_IN: throwInTarget(r, X, Z); return;
    default:
        if (force || gameSettings.matchFrame % 22 == uint32_t(r->id % 22))
            followTarget(r);
        return;
    }
}

void mtRefereePlace(int32_t teleport)
{
    PlayerObject *r = &motPlayers[0];
    MotionInstance *mi = r->motion.get();
    r->act.stateCount = 0;
    r->waitFrames = 0;
    r->aiPartnerId = MT_NO_ACTOR;
    aiSetBehaviour(r, 55);
    // An inactive referee is put on the stand clip; actState, position and target stay as they
    // were.
    if (!matchState.actor0Active) {
        mi->live = 0;
        motStart(mi, MT_MOTION_STAND, 0.0f);
        return;
    }
    mi->live = 1;
    // Forced, because in a phase that follows play the teleport below could otherwise use a target
    // left from earlier.
    mtRefereeTarget(r, 1);
    if (!teleport)
        return;
    r->posX = r->targetX;
    r->posZ = r->targetZ;
    // The stored spot he keeps while placed.
    r->match.kickCurve = int32_t(r->targetX);
    // Whole units: the cast drops any fraction, and placedStep writes this pair back to the
    // position on each call.
    r->match.setPieceKind = int32_t(r->targetZ);
    r->facing = r->targetFacing;
    r->speed = 0;
    motStart(mi, MT_MOTION_STAND, 0.0f);
    r->actState = ACT_ST_REFEREE;
    r->actSub = SUB_PLACED;
}

// ---------------------------------------------------------------------------
// Action state 224.

// Step and loop: a clip that does not loop on its own goes back to the start
// of its window when it ends; rewinding only its time would leave it marked
// ended, so it would stand on its first frame for good.
static void stepLoop(MotionInstance *mi)
{
    motStepForward(mi);
    motLoopCycle(mi);
}

// Tiredness 50 takes 600 off, so a base of 6400 becomes 5800.
static int32_t runSpeed(const PlayerObject *r, int32_t base) { return base - 12 * r->tiredness; }

// Picks the gait from distance d, course c and ball direction b. A choice lasts 16 calls, or 32
// for modes 6 and 10. Some thresholds depend on the current mode, which keeps him from flickering
// between two gaits.
static void chooseMode(PlayerObject *r, int32_t d, int32_t c, int32_t b)
{
    uint8_t &mode = moveModeOf(r);
    timerAOf(r) = 16;
    int32_t h = mtAngleDiff(r->facing, r->heading);
    float bd2 = mtDistSqF(r->posX, r->posZ, ballObject.posX, ballObject.posZ);
    // bd2 is a squared distance, hence 1536 squared. Near his target the ball must be at least
    // 1536 away to enter this branch, but once in mode 6 a nearer ball does not end it.
    if (d < 1024 && (mode == 6 || bd2 >= 1536.0f * 1536.0f)) {
        timerAOf(r) = 32;
        mode = mtAngleDiff8(c, r->facing) <= 24 ? 6 : 10;
    } else if (h >= 0x7000) {
        mode = 3;
    } else if (h >= 0x6000) {
        // Between 0x6000 and 0x7000 mode 4 holds on; from 0x7000 it gives way to 3 as well.
        if (mode != 4)
            mode = 3;
    } else if (d >= 2048 || (mode == 0 && d > 1024)) {
        // Starts at 2048 and holds down to just above 1024: at d 1500 mode 0 goes on, but no other
        // mode changes to it. Modes 0 and 3 move alike in followStep and differ in this memory.
        mode = 0;
    } else {
        int32_t cb = mtAngleDiff8(c, b);
        if (cb >= 96)
            mode = 3;
        else if (cb > 48)
            mode = 4;
        else
            mode = mtAngleDiff8(c, r->facing) > 32 ? 4 : 8;
    }
}

static void followStep(PlayerObject *r)
{
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    motStepForward(r->motion.get());
    r->ballTouchState = 3;
    // The course to the old target has to be read before mtRefereeTarget may replace it; c0
    // against c shows how far the course has swung.
    int32_t c0 = mtAngleTo(r->posX, r->posZ, r->targetX, r->targetZ);
    mtRefereeTarget(r, 0);
    int32_t c = mtAngleTo(r->posX, r->posZ, r->targetX, r->targetZ);
    int32_t d = int32_t(std::sqrt(mtDistSqF(r->posX, r->posZ, r->targetX, r->targetZ)));
    int32_t b = mtAngleTo(r->posX, r->posZ, ballObject.predX[0], ballObject.predZ[0]);
    // He stops within 256 of the target, or when at a speed of 4096 or more the new course is 104
    // or more off the old, so he brakes and turns instead of swinging round at speed.
    if (d < 256 || (r->speed >= 4096 && mtAngleDiff8(c, c0) >= 104)) {
        moveModeOf(r) = 0;
        r->waitFrames = 0;
        r->targetFacing = ph == MT_PHASE_IN_PLAY ? r->ballAngle : r->facing;
        actTurnToFace(r, r->targetFacing);
        r->actSub = SUB_STOP;
        return;
    }
    // These phases bypass chooseMode and go by distance alone: up to 768 the plain cycle, up to
    // 1280 the short walk, beyond that the run.
    if (ph == MT_PHASE_THROW_IN || ph == MT_PHASE_FOUL) {
        if (d <= 768)
            actCycleMoveStep(r, c);
        else
            actCycleMoveStepSpecial(r, c, d <= 1280 ? MOT_ID_SHORT_WALK_CYCLE : MOT_ID_RUN_CYCLE);
        return;
    }
    if (ph == MT_PHASE_PERIOD_END) {
        actCycleMoveStep(r, c);
        return;
    }
    if (timerAOf(r) == 0)
        chooseMode(r, d, c, b);
    switch (moveModeOf(r)) {
    case 0:
    case 3: actRunStepFast(r, c, b, runSpeed(r, 6400), d); break;
    case 4: actRunStep(r, c, b, runSpeed(r, 5376), d); break;
    case 6: actCycleMoveStepFacing(r, c, b); break;
    case 10: actStepMove(r, c, b); break;
    default: actCycleMoveStepSpecial(r, c, MOT_ID_REFEREE_CYCLE); break;
    }
}

static void watchStep(PlayerObject *r)
{
    stepLoop(r->motion.get());
    mtRefereeTarget(r, 0);
    float m = mtDistSqF(r->posX, r->posZ, r->targetX, r->targetZ);
    int32_t face = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY
                       ? mtAngleTo(r->posX, r->posZ, ballObject.predX[0], ballObject.predZ[0])
                       : mtAngleTo(r->posX, r->posZ, r->targetX, r->targetZ);
    actTurnToFace(r, face);
    int32_t between = mtAngleDiff(r->ballAngle, ballObject.direction);
    // The slack shrinks from 768, when the ball runs straight along his line of sight, to 256 when
    // it comes straight back; a between of 0x4000 gives 256 + 256 = 512. It never falls below the
    // 256 at which followStep stops him. Squared below because m is a squared distance.
    float e = float((0x8000 - between) / 64 + 256);
    if (e * e < m) {
        r->waitFrames = 0;
        r->actSub = SUB_FOLLOW;
    }
}

static void placedStep(PlayerObject *r)
{
    stepLoop(r->motion.get());
    // Written back on each call so that no drift can add up while he is placed.
    r->posX = float(r->match.kickCurve);
    r->posZ = float(r->match.setPieceKind);
    r->speed = 0;
    // With the two-man prompt up and no restart pending, an interrupted set piece releases him;
    // otherwise he stays until the phase is in play.
    if (matchState.pendingRestart != 0 || !mtTwoManPromptActive()) {
        if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY) {
            r->waitFrames = 0;
            r->actSub = SUB_FOLLOW;
        }
        return;
    }
    if (mtSetPieceInterrupted()) {
        r->waitFrames = 0;
        r->actSub = SUB_FOLLOW;
    }
}

// Alternates two clips until play begins: action 41 loops until waitFrames reads 0, then action 43
// plays the signal and hands back to 41. Both are started at half their clip rate.
static void signalStep(PlayerObject *r)
{
    MotionInstance *mi = r->motion.get();
    motStepForward(mi);
    motApplyMotionSpeed(r);
    uint16_t action = motSpecialActionOf(mi->motionId);
    if (action == 41) {
        if (r->waitFrames != 0) {
            motLoopCycle(mi);
        } else {
            uint16_t id = mtTakerMotion(43);
            motStart(mi, id, 0.0f);
            mi->rate = motGetClipRate(id) * 0.5f;
            // Six rewinds, so the stretch up to the second mark is reached seven times before the
            // clip runs on to its end.
            r->act.stateCount = 6;
        }
    } else if (action == 43) {
        // The record's two frame marks (times are twice the stored bytes).
        float second = motRecTime(mi->record.syncEnd);
        if (mi->time >= second && r->act.stateCount != 0) {
            r->act.stateCount -= 1;
            mi->time = motRecTime(mi->record.syncStart);
        } else if (motIsFinished(mi)) {
            uint16_t id = mtTakerMotion(41);
            motStart(mi, id, 0.0f);
            mi->rate = motGetClipRate(id) * 0.5f;
            mtRefereeTarget(r, 1);
            // The pause before the next signal: one second of frames and 8 more, 68 at a rate of
            // 60.
            r->waitFrames = uint8_t(gameSettings.frameRate + 8);
        }
    }
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY)
        r->actSub = SUB_FOLLOW;
}

static void turnStep(PlayerObject *r)
{
    MotionInstance *mi = r->motion.get();
    motStepForward(mi);
    r->turnStep = uint16_t(actTurnPerFrame(r, 90));
    // A mirrored clip turns the other way; the cast wraps the angle at a full turn.
    r->facing = uint16_t(r->facing + (mi->mirror ? -int32_t(r->turnStep) : int32_t(r->turnStep)));
    motApplyMotionSpeed(r);
    if (motIsFinished(mi)) {
        motChainNext(mi);
        // Three seconds of frames, held in a byte: 60 gives 180, and a rate above 85 would not
        // fit.
        r->waitFrames = uint8_t(gameSettings.frameRate * 3);
        mtRefereeTarget(r, 1);
        r->actSub = SUB_FOLLOW;
    }
}

// His head: at a foul on the offender, in the shoot-out, the period's end
// and the offside call as their scenes set it, else on the ball.
static void lookByPhase(const PlayerObject *r)
{
    uint8_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    if (ph == MT_PHASE_SHOOTOUT || ph == MT_PHASE_PERIOD_END || ph == MT_PHASE_OFFSIDE)
        return;
    if (ph == MT_PHASE_FOUL) {
        mtPlayerMotionFlagSet(r->id, 2);
        mtPlayerMotionParamSet(r->id, matchState.kickerId);
        return;
    }
    mtPlayerMotionFlagSet(r->id, 1);
}

void actState224Referee(PlayerObject *r)
{
    MotionInstance *mi = r->motion.get();
    // Kept to see at the end whether a sub-state changed the clip, in which case the change is
    // blended.
    uint16_t before = mi->motionId;
    actPerceptionRefresh(r, 0);
    lookByPhase(r);
    switch (r->actSub) {
    case SUB_WAIT:
        stepLoop(mi);
        r->topSpeed = 7342 - 16 * r->tiredness;
        r->accelRate = 129;
        r->speed = 0;
        if (ballObject.state != 0) {
            r->waitFrames = 0;
            r->actSub = SUB_FOLLOW;
        }
        break;
    case SUB_FOLLOW: followStep(r); break;
    case SUB_STOP:
        motStepForward(mi);
        if (actStopMotion(r, 0)) {
            r->waitFrames = 16;
            r->actSub = SUB_WATCH;
        }
        break;
    case SUB_WATCH: watchStep(r); break;
    case SUB_PLACED: placedStep(r); break;
    case SUB_SIGNAL: signalStep(r); break;
    case SUB_TURN: turnStep(r); break;
    default: break;
    }
    // Comes after the sub-state, so he moves with the speed it has just set.
    mtPlayerMoveStep(r);
    if (timerAOf(r) > 0)
        timerAOf(r) -= 1;
    if (mi->motionId != before)
        motBlendSelf(mi, 8);
}
