// Ball-watch moves: a player walks or jogs toward his AI movement target
// while he keeps his face toward the ball.  The step (motions 284-288) and
// the jog (298-302) are the workers of the run to a target; the plain move
// serves the states that go for a loose ball and brakes the player when he
// leaves the pitch or a kicked ball comes at him.
#include <algorithm>
#include <cstdlib>

#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/state/st_ball.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

using namespace loco;

namespace {

// Within 128 units of the target (squared distance below 0x4000) the watch
// moves hand the player to the run's arrival turn: they have no arrival of
// their own, and without it a player whose run mode keeps him watching
// would step round his target for ever.
constexpr uint32_t kArriveSq = 0x4000;

int32_t side(int32_t x) { return static_cast<uint16_t>(x) <= 32768 ? 1 : 0; }
bool playing(const PlayerObject *p, uint16_t m) { return motionOf(p) == m; }

// "Start m (k)": unless m plays, start it at the playing motion's phase
// (k set) or at frame 0.  Returns 1 when it started m.
int32_t startK(PlayerObject *p, uint16_t m, int32_t k)
{
    if (playing(p, m))
        return 0;
    if (k)
        motStartAtPhase(mi(p), m, motGetPhase(mi(p)));
    else
        actMotStart(p, m, 0.0f);
    return 1;
}

// The step and jog clips run 1.4 times faster than their base rate.
void quickRate(PlayerObject *p) { mi(p)->rate = motGetClipRate(motionOf(p)) * 1.4f; }

struct Watch {
    int32_t e;  // the look angle
    int32_t d;  // the way to the target
    int32_t o;  // their difference, 1/256 turns
};

// The directions of the frame.  The look angle follows the ball on the
// frames of the other parity; the target angle is refreshed on the
// player's own parity (the step keeps a flipped one while it is held).
Watch frameDirections(PlayerObject *p, bool step)
{
    actStaminaAdd(p, -100);
    Watch w{};
    if ((gameSettings.matchFrame & 1) != (p->id & 1u)) {
        p->act.lookAngle = p->ballAngle;
        w.e = p->act.lookAngle;
        w.d = static_cast<uint16_t>(p->act.targetAngle);
    } else {
        w.e = p->act.lookAngle;
        if (step && p->act.targetHoldFrames > 0) {
            p->act.targetHoldFrames = static_cast<uint8_t>(p->act.targetHoldFrames - 1);
            w.d = static_cast<uint16_t>(p->act.targetAngle);
        } else {
            w.d = actAngleToTarget(p) & 0xffff;
            p->act.targetAngle = w.d;
        }
    }
    w.o = d8(w.d, w.e);
    return w;
}

// A playing 285 or 288 whose mirror no longer matches the target's side
// flips to the backward step 284 toward the point behind the look angle.
void flipTest(PlayerObject *p, Watch *w)
{
    if (mi(p)->mirror == side(w->d - w->e))
        return;
    w->d = static_cast<uint16_t>(w->e + 32768);
    p->act.targetHoldFrames = 16;
    p->act.targetAngle = w->d;
    motStartAtPhase(mi(p), MOT_ID_SHUFFLE_BACK, motGetPhase(mi(p)));
    quickRate(p);
    blend(p, 8);
}

void rule285(PlayerObject *p, Watch *w)
{
    if (playing(p, MOT_ID_SHUFFLE_HALF_BACK)) {
        flipTest(p, w);
        return;
    }
    setMirror(p, side(w->d - w->e));
    actMotStart(p, MOT_ID_SHUFFLE_HALF_BACK, 0.0f);
    quickRate(p);
    blend(p, 6);
}

void rule288(PlayerObject *p, Watch *w)
{
    if (playing(p, MOT_ID_SHUFFLE_SIDEWAYS)) {
        flipTest(p, w);
        return;
    }
    actMotStart(p, MOT_ID_SHUFFLE_SIDEWAYS, 0.0f);
    if (d8(p->heading, w->d) >= 48) {
        p->heading = static_cast<uint16_t>(w->d);
        p->speed = 0;
    }
    setMirror(p, side(w->d - w->e));
    p->facing = static_cast<uint16_t>(mi(p)->mirror ? w->d - 16384 : w->d + 16384);
    blend(p, 4);
}

// The step choice by the angle between the target and the look angle.
void stepChoice(PlayerObject *p, Watch *w, int32_t k)
{
    int32_t o = w->o;
    if (o >= 112) {
        if (startK(p, MOT_ID_SHUFFLE_BACK, k)) {
            quickRate(p);
            blend(p, 4);
        }
    } else if (o >= 80) {
        rule285(p, w);
    } else if (o >= 48) {
        rule288(p, w);
    } else if (o >= 16) {
        setMirror(p, side(w->d - w->e));
        if (startK(p, MOT_ID_SHUFFLE_FORWARD, k)) {
            quickRate(p);
            blend(p, 4);
        }
    } else if (startK(p, 286, k)) {
        blend(p, 4);
    }
}

bool phaseWithin(const PlayerObject *p, int32_t lo, int32_t hi)
{
    int32_t ph = motGetPhase(p->motion.get());
    return ph > lo && ph < hi;
}

// 4/5 of the squared target distance and 5/4 of the squared ball distance,
// worked in 64 bits and capped: in 32 bits 5 x B wraps for a far ball and
// would read it as near.
int32_t capped(uint64_t v) { return static_cast<int32_t>(std::min<uint64_t>(v, 0x7fffffffu)); }

}  // namespace

int32_t actKeepsBallWatch(const PlayerObject *player, int32_t, int32_t ballTerm, int32_t k)
{
    if (player->act.aiAssign != 0)
        return 0;
    if (player->aiRunMode <= 1)
        return 1;
    if (player->aiRunMode != 2 || k > 3)
        return 0;
    int32_t dz = std::abs(static_cast<int32_t>(player->posZ) - static_cast<int32_t>(ballObject.posZ));
    return ballTerm > 76195440 || dz > 5819 ? 1 : 0;
}

void actBallWatchStep(PlayerObject *player, uint32_t D, uint32_t B)
{
    PlayerObject *p = player;
    Watch w = frameDirections(p, true);
    p->motionSpeed = p->act.runSpeedGoal;
    uint16_t m = motionOf(p);
    int32_t k = m >= 284 && m <= 288 ? 1 : 0;
    switch (m) {
    case MOT_ID_SHUFFLE_BACK:
        if (w.o >= 108)
            w.o = 113;
        stepChoice(p, &w, k);
        break;
    case MOT_ID_SHUFFLE_HALF_BACK:
        if (phaseWithin(p, 2000, 7000)) {
            w.d = p->act.turnHeading;
            rule285(p, &w);
        } else if (w.o >= 76 && w.o <= 116) {
            rule285(p, &w);
        } else {
            stepChoice(p, &w, k);
        }
        break;
    case 286:
        if (w.o <= 20)
            w.o = 15;
        stepChoice(p, &w, k);
        break;
    case MOT_ID_SHUFFLE_FORWARD:
        if (w.o >= 12 && w.o <= 16)
            w.o = 17;
        else if (w.o >= 48 && w.o <= 52)
            w.o = 47;
        stepChoice(p, &w, k);
        break;
    case MOT_ID_SHUFFLE_SIDEWAYS:
        if (phaseWithin(p, 1500, 7000)) {
            w.d = p->act.turnHeading;
            rule288(p, &w);
        } else if ((w.o >= 44 && w.o <= 48) || (w.o >= 80 && w.o <= 84)) {
            rule288(p, &w);
        } else {
            stepChoice(p, &w, k);
        }
        break;
    default:
        stepChoice(p, &w, k);
        break;
    }
    actRunTurnStep(p, w.d);
    p->act.steerDir = p->heading;
    if (D < kArriveSq) {
        p->actSub = 10;
        return;
    }
    if (p->waitFrames == 0 &&
        !actKeepsBallWatch(p, capped(uint64_t{D} * 4 / 5), capped(uint64_t{B} * 5 / 4), 0))
        p->actSub = 1;
}

namespace {

// The jog's pivot and turn motions have their own handling.  Returns 1 when
// the frame ends here.
int32_t jogTurnMotions(PlayerObject *p)
{
    switch (motionOf(p)) {
    case MOT_ID_RUN_PIVOT_FAST:
        p->facing = turn(p->facing, p->act.turnFacing, p->turnStep);
        motReduceSpeed(p, 1024);
        p->speed = std::max(p->speed, 1024);
        if (!finished(p))
            return 1;
        if (d8(p->facing, p->act.turnFacing) <= 32)
            p->facing = p->act.turnFacing;
        actMotStart(p, MOT_ID_RUN, 16.0f);
        p->turningFrames = 0;
        return 0;
    case MOT_ID_PIVOT_SLOW:
        p->turningFrames = 2;
        moveFacing(p, p->turnStep, true);
        motApplyMotionSpeed(p);
        if (!finished(p))
            return 1;
        motChainNext(mi(p));
        p->heading = p->act.turnHeading;
        p->act.steerDir = p->act.turnHeading;
        p->turningFrames = 0;
        return 0;
    case MOT_ID_RUN_TURN:
    case MOT_ID_STAND_SHORT:
        p->moveStep = 0;
        if (d16(p->facing, p->act.turnHeading) <= p->turnStep)
            p->facing = p->act.turnHeading;
        else
            moveFacing(p, p->turnStep, true);
        motApproachMotionSpeed(p, p->act.runSpeedGoal * 24 / 16, p->tiredness + 12);
        p->heading = turn(p->heading, p->act.turnFacing, 1024);
        p->act.steerDir = p->heading;
        if (!finished(p)) {
            motApplyMotionSpeed(p);
            return 1;
        }
        motStartAtPhase(mi(p), MOT_ID_SIDE_RUN, 0);
        p->motionSpeed = p->speed;
        blend(p, 4);
        return 0;
    default:
        return -1;
    }
}

// The jog's hysteresis by the playing motion.
void jogHysteresis(const PlayerObject *p, Watch *w)
{
    int32_t &o = w->o;
    switch (motionOf(p)) {
    case 298: if (o >= 108) o = 113; break;
    case 300: if (o <= 20) o = 15; break;
    case MOT_ID_WATCH_JOG:
        if (o >= 12 && o <= 16) o = 17;
        else if (o >= 48 && o <= 52) o = 47;
        break;
    case MOT_ID_WATCH_JOG_TURNED:
        if (o >= 44 && o <= 48) o = 49;
        else if (o >= 80 && o <= 84) o = 79;
        break;
    case 299:
        if (o >= 76 && o <= 80) o = 81;
        else if (o >= 112 && o <= 116) o = 111;
        break;
    default: break;
    }
}

// The jog choice.  Returns 1 when a pivot or facing turn took the frame.
int32_t jogChoice(PlayerObject *p, const Watch &w, int32_t k)
{
    int32_t o = w.o;
    if (o >= 16 && actStartPivotTurn(p, w.e, w.d))
        return 1;
    if (o >= 112) {
        if (startK(p, 298, k))
            blend(p, 4);
    } else if (o >= 80) {
        setMirror(p, side(w.d - w.e));
        if (startK(p, 299, k))
            blend(p, 4);
    } else if (o >= 16) {
        if (actStartFacingTurn(p, w.e, w.d))
            return 1;
        setMirror(p, side(w.d - w.e));
        uint16_t m = o >= 48 ? MOT_ID_WATCH_JOG_TURNED : MOT_ID_WATCH_JOG;
        int32_t started = 0;
        if (!playing(p, m)) {
            if (k)
                motStartAtPhase(mi(p), m, m == MOT_ID_WATCH_JOG ? 0 : motGetPhase(mi(p)));
            else
                actMotStart(p, m, 0.0f);
            started = 1;
        }
        if (started)
            blend(p, 4);
    } else if (startK(p, 300, k)) {
        blend(p, 4);
    }
    p->runGait = 4;
    return 0;
}

}  // namespace

void actBallWatchJog(PlayerObject *player, uint32_t D, uint32_t B)
{
    PlayerObject *p = player;
    Watch w = frameDirections(p, false);
    int32_t own = jogTurnMotions(p);
    if (own == 1)
        return;
    uint16_t m = motionOf(p);
    int32_t k = m >= 298 && m <= 302 ? 1 : 0;
    if (own < 0)
        jogHysteresis(p, &w);
    if (p->speed > 2048 && (d16(w.d, p->heading) >= 16384 || d16(w.e, p->facing) >= 16384)) {
        p->actSub = 10;
        return;
    }
    if (jogChoice(p, w, k))
        return;
    actRunTurnStep(p, w.d);
    p->act.steerDir = p->heading;
    if (D < kArriveSq) {
        p->actSub = 10;
        return;
    }
    if (p->waitFrames != 0)
        return;
    int32_t g = actRunGaitChoice(p, w.d, w.o, d16(p->facing, w.d), D, B, 1);
    if (g == 0) {
        actTurnToFace(p, w.e);
        p->actSub = 29;
    } else if (g == 4 || (g == 3 && d8(p->heading, w.d) <= 16)) {
        p->actSub = 1;
    }
}

// ---------------------------------------------------------------------------
// The plain ball-watch move of the loose-ball states.

namespace {

// The ability in bits 7-13 of the second word, in tenths.
int32_t agilityTenth(const PlayerObject *p) { return actAbility(p, 2, 7, 50) / 10; }

bool inList(uint16_t m, std::initializer_list<uint16_t> l) { return std::find(l.begin(), l.end(), m) != l.end(); }

// Motions that keep their own way and face the ball.  Returns 1 when the
// motion was one of them (the move is done for the frame).
int32_t ownMotion(PlayerObject *p, int32_t top)
{
    uint16_t m = motionOf(p);
    if (inList(m,
               {MOT_ID_RUN_IN_TURN, 32, MOT_ID_TURN_STEP, MOT_ID_ACCELERATE_ONTO_BALL, 107, 108, MOT_ID_TURN_TO_RECEIVE,
                110, MOT_ID_RUN_PIVOT_FAST, MOT_ID_PIVOT_SLOW, MOT_ID_BRAKING_TURN, 586, 588, 589, 591, 593, 594})) {
        motMovePlayer(p, p->act.turnHeading, p->ballAngle, top, 1024);
    } else if (m == 48 || m == 829) {
        motHandleTransition(p, p->facing, 256);
    } else if (m == MOT_ID_STRIKE_END) {
        motApproachSpeed(p, p->topSpeed, p->accelRate - agilityTenth(p) + 48);
        if (finished(p))
            actMotStart(p, MOT_ID_LAST_STRIDES, 0.0f);
    } else if (m == MOT_ID_STAND_SLOWED) {
        if (finished(p)) {
            actMotStart(p, MOT_ID_STAND_WATCH, 18.0f);
        } else {
            p->facing = turn(p->facing, p->act.turnHeading, 2048);
            p->heading = turn(p->heading, p->act.turnHeading, 2048);
            p->speed = std::max(p->speed * 97 / 100, 1920);
        }
    } else if (inList(m, {689, MOT_ID_TRAP_TURN, 771, 772, 773, 775, 788, 791})) {
        motReduceSpeed(p, 1024);
        if (finished(p))
            actMotStart(p, MOT_ID_REST, 0.0f);
    } else {
        return 0;
    }
    return 1;
}

void runOrMove(PlayerObject *p, int32_t dir, int32_t face, int32_t top)
{
    if (d8(p->facing, p->heading) <= 32 && p->speed > 4352 - 12 * p->tiredness)
        motMovePlayer(p, static_cast<uint16_t>(dir), static_cast<uint16_t>(face), top, 1024);
    else
        actRunStep(p, dir, face, top, 192);
}

// The locomotion step of the other motions.  Returns 1 when the move is
// done for the frame (no brake test).
int32_t stepMotion(PlayerObject *p, int32_t dir, int32_t face, int32_t top)
{
    uint16_t m = motionOf(p);
    if (m >= 25 && m <= 29) {
        motChangeMirrored(mi(p), MOT_ID_LAST_STRIDES, mi(p)->mirror);
        m = MOT_ID_LAST_STRIDES;
    }
    if (m == MOT_ID_GOAL_STAND_RUN) {
        bool keeper = motIsKeeperId(p->id);
        if (keeper && motIsAtFrame(mi(p), 4.0f)) {
            if (p->speed >= 2048)
                actRunStep(p, dir, face, top, 192);
            else
                actMotStart(p, MOT_ID_GOAL_STAND_RUN, 6.0f);
            return 0;
        }
        m = MOT_ID_RUN;
    }
    if (inList(m, {0, MOT_ID_STAND, MOT_ID_BRAKE_NO_JOG_OUT, 795, MOT_ID_TURN_ON_SPOT, 885})) {
        actTurnInPlace(p, face, 1);
        return 1;
    }
    if (inList(m, {103, MOT_ID_RUN_PIVOT, MOT_ID_RUN_PIVOT_SYNCED, 203, MOT_ID_RUN_CYCLE, MOT_ID_SPRINT_STOP,
                   MOT_ID_REFEREE_CYCLE, MOT_ID_JOG, MOT_ID_RUN_WITH_BALL})) {
        p->stepHoldFrames = 0;
        motMovePlayer(p, static_cast<uint16_t>(dir), static_cast<uint16_t>(face), top, 1024);
    } else if (inList(m, {MOT_ID_CATCH_UP_RUN, 33, 34, 38, 39, 40, MOT_ID_STRAFE, 50, MOT_ID_STRAFE_BACK, 199, 200, 201,
                          MOT_ID_STRAFE_TURN, MOT_ID_SLOW_START_PIVOT})) {
        motMovePlayer(p, static_cast<uint16_t>(dir), static_cast<uint16_t>(face), top, 1024);
    } else if (inList(m, {MOT_ID_LAST_STRIDES, MOT_ID_SPRINT, MOT_ID_BARGE_RUN, 45, 46, 47,
                          MOT_ID_SPRINT_WATCHING_BALL})) {
        if (actShoulderDuelStep(p, p->facing, p->topSpeed))
            return 1;
        p->stepHoldFrames = 0;
        motApproachSpeed(p, p->topSpeed, p->accelRate - agilityTenth(p) + 40);
        p->heading = turn(p->heading, p->facing, 384);
    } else if (inList(m, {MOT_ID_RUN, 111, MOT_ID_STEP_AWAY, 292, 300, 304, 815, MOT_ID_WALK_TURN_BACK,
                          MOT_ID_STAND_WATCH, MOT_ID_STAND_WATCH_ALT})) {
        if (p->speed < 2048)
            actMotStart(p, MOT_ID_REST, 0.0f);
        else
            actRunStep(p, dir, face, top, 192);
    } else if (m == 291 || m == 294 || m == MOT_ID_SIDE_RUN) {
        actRunStep(p, dir, face, top, 2048);
    } else if (inList(m, {312, 313, 314, 315, 316, 317, 408, 434, 435})) {
        actTurningRunStep(p, dir, face, top, 2048);
    } else if (m == MOT_ID_KEEPER_STAND) {
        motReduceSpeed(p, 1024);
    } else if (m == MOT_ID_STOP || m == MOT_ID_STOP_STRAIGHT) {
        if (m == MOT_ID_STOP)
            motReduceSpeed(p, 1024);
        else
            motDriveActor(p);
        if (finished(p))
            actMotStart(p, MOT_ID_REST, 0.0f);
        actTargetAheadClamped(p);
        return 1;
    } else {
        runOrMove(p, dir, face, top);
    }
    return 0;
}

}  // namespace

void actBallWatchMove(PlayerObject *player)
{
    PlayerObject *p = player;
    int32_t dir = actAngleToTarget(p) & 0xffff;
    if (d8(p->heading, dir) >= 96)
        dir = p->heading;
    int32_t face = p->ballAngle;
    int32_t top = 6400 - 12 * p->tiredness;
    if (ownMotion(p, top))
        return;
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        face = dir;
    if (stepMotion(p, dir, face, top))
        return;
    int32_t px = static_cast<int32_t>(p->posX), pz = static_cast<int32_t>(p->posZ);
    if (mtDistSq(px, pz, static_cast<int32_t>(p->targetX), static_cast<int32_t>(p->targetZ)) < 4096)
        p->holdCount = 64;
    bool off = std::abs(px) > 13465 || std::abs(pz) > 8729;
    bool ballAtHim = (ballObject.contactKind == 4 || ballObject.contactKind == 6) && p->outfield &&
                     p->ballDistSq < 16777216u && d8(p->ballAngle, ballObject.direction) >= 96;
    if ((off || ballAtHim) && actBrakeStep(p, 0))
        motChangeBlend(mi(p), MOT_ID_REST, 0.0f);
}
