// Action state 7: the run to the movement target that the off-ball AI
// writes.  Every player without an action of his own is here: he runs to
// his target with the locomotion motions, keeps his face toward the ball or
// his look angle, chooses a gait, sprints on long straight runs, turns and
// pivots when the target swings, stops on arrival, turns to face and
// stands, and starts again when the target moves away.  The sub-states
// besides the run itself are in state_run_subs.cpp.
//
// The frame values: D the squared distance to the target, B the squared
// distance to the ball, K the target angle and L the look angle of the
// frame (refreshed on alternate frames: the target angle on frames of the
// player's own parity, the look at the ball on the others), I the angle
// between K and L in 1/256 of a turn and m the Angle16 difference between
// the facing and K.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/restart/restart.h"
#include "prg/match/standin/stand_states.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/state/state_run_local.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"

using namespace loco;

namespace {

// Declared ahead because subStart goes straight into the run within the same frame. subRun works
// as a chain of stages: motions already under way are continued first, then come the arrival test,
// the run-in motions, the brake test, the gait choice and the gait start. A stage that ends the
// frame stops the chain, so the later stages may assume that the earlier ones left the frame open.
void subRun(PlayerObject *p, ActRunFrame *f, bool fromStart);

// Sub-state 12: the start of a run.
void subStart(PlayerObject *p, ActRunFrame *f)
{
    // The run start, entered from sub-state 12 and from the dispatcher's default case. It settles
    // the heading and the speed goal, clears both frame counters and enters sub-state 1 without
    // losing a frame.
    p->getUpSkill = static_cast<uint8_t>(actAbility(p, 1, 4, 20));
    p->act.lookAngle = p->ballAngle;
    uint16_t toTarget = static_cast<uint16_t>(actAngleToTarget(p));
    p->targetFacing = toTarget;
    // Only a player below 2048 snaps his heading to the target. A faster one keeps his direction
    // of travel, and the turn and brake tests of subRun deal with the difference.
    if (p->speed < 2048)
        p->heading = toTarget;
    int32_t full = tired(p, 6400);
    // The goal is lifted to the tired value of 2816 first and capped at that of 6400 second, so
    // the cap wins. A held dash takes the full speed whatever the goal was: a goal of 3000 becomes
    // tired(p, 6400).
    if (p->act.runSpeedGoal < tired(p, 2816))
        p->act.runSpeedGoal = tired(p, 2816);
    if (p->act.runSpeedGoal > full || (p->inputHeld & ACT_IN_DASH))
        p->act.runSpeedGoal = full;
    p->turningFrames = 0;
    p->waitFrames = 0;
    p->actSub = 1;
    // Sub-state 1 is set before the call because subRun ends the frame early when actSub is
    // anything else.
    subRun(p, f, true);
}

// The sprint and stride ends, the short stop and the turns on the run.
int32_t continueStridesAndTurns(PlayerObject *p, ActRunFrame *f, int32_t /*S*/, uint16_t m, bool done)
{
    // Return values of the continue helpers: -1 means that the motion is not in this helper's list
    // and the next one is asked, 0 that it was handled and the frame goes on to the arrival test,
    // 1 that subRun must return at once.
    int32_t R = gameSettings.frameRate;
    switch (m) {
    case MOT_ID_LAST_STRIDES: case MOT_ID_SPRINT:
        // A sprint motion met in sub-state 1 is wound down through sub-state 8. The wait scales
        // with the frame rate: at 60 frames a second R / 8 gives 7 frames here, and R / 2 gives 30
        // for the sprint that watches the ball.
        motChangeSynced(mi(p), MOT_ID_JOG, 0.0f);
        p->waitFrames = static_cast<uint8_t>(R / 8);
        p->actSub = 8;
        frameEnd(p);
        return 1;
    case MOT_ID_SPRINT_WATCHING_BALL:
        motChangeSynced(mi(p), MOT_ID_RUN_PIVOT, 0.0f);
        p->waitFrames = static_cast<uint8_t>(R / 2);
        p->actSub = 8;
        frameEnd(p);
        return 1;
    case MOT_ID_SHORT_STOP:
        if (done) {
            motChainNext(mi(p));
            return 0;
        }
        motApplyMotionSpeed(p);
        frameEnd(p);
        return 1;
    case 32: case 586: case 591:
        if (done) {
            motChainNext(mi(p));
            return 0;
        }
        // The turn follows the target only while the target stays within 24 of the turn's heading.
        // After a wider swing it finishes toward the old heading, and the stages after it answer
        // the new angle.
        if (d8(p->act.turnHeading, f->K) <= 24) {
            p->act.turnHeading = static_cast<uint16_t>(f->K);
            actTurnRateToAngle(p, f->K);
        }
        motApplyMotionSpeed(p);
        frameEnd(p);
        return 1;
    case 33: case 588: case 34: case 593: case 594: case 589:
        if (done) {
            // turningFrames is written as 2 on each frame of these turns, so it has to be cleared
            // at the end or the player would still count as turning in the next motion.
            p->turningFrames = 0;
            motChainNext(mi(p));
            blend(p, m == 589 ? 6 : 4);
            return 0;
        }
        p->turningFrames = 2;
        p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
        motApplyMotionSpeed(p);
        frameEnd(p);
        return 1;
    case 48:
        if (done) {
            actMotStart(p, MOT_ID_STEP_AWAY, 6.0f);
            p->heading = p->act.steerDir = p->act.turnHeading;
            p->waitFrames = 0;
            return 0;
        }
        // The wait is refreshed to a full second of frames while motion 48 lasts and zeroed at its
        // end, which lets subRun choose a gait on that very frame.
        p->waitFrames = static_cast<uint8_t>(R);
        motApplyMotionSpeed(p);
        frameEnd(p);
        return 1;
    default:
        return -1;
    }
}

// The strafes, the pivot back into the run cycle and the turns about the body.
int32_t continueStrafesAndPivots(PlayerObject *p, ActRunFrame *f, int32_t S, uint16_t m, bool done)
{
    switch (m) {
    case MOT_ID_STRAFE: case 50: case MOT_ID_STRAFE_BACK: case 199: case 200: case 201: case MOT_ID_STRAFE_TURN:
        // The strafe steers at the target as it is now: along the direction
        // fixed at its start it can pass the target, and a strafe whose
        // mirror matches the side of a reached direction never ends.
        p->act.turnHeading = static_cast<uint16_t>(f->K);
        // A nonzero result from actStrafeStep leaves the frame open for the rest of subRun, before
        // any movement step is taken here.
        if (actStrafeStep(p, p->act.turnHeading, S))
            return 0;
        mtPlayerMoveStep(p);
        // This is the arrival test of subRun, with the same D and speed. Returning 0 therefore
        // leads directly to the arrival branch there, which moves the player to sub-state 11.
        if (f->D < static_cast<uint32_t>(static_cast<int64_t>(p->speed) * p->speed / 3072))
            return 0;
        actRunExitCheck(p);
        return 1;
    case 107:
        if (done) {
            motStartAtPhase(mi(p), MOT_ID_RUN_CYCLE, 0);
            blend(p, 4);
            p->waitFrames = 0;
            p->runGait = 128;
            return 0;
        }
        turnByStep(p, p->act.turnHeading);
        p->act.steerDir = p->heading;
        // These two values keep the pivot from being replaced: a nonzero wait skips the gait
        // choice while the phase is in play, and gait 255 makes gaitStart return at once. The end
        // of the motion sets 0 and 128 to open both again. The run-in turns use the same pair.
        p->waitFrames = 2;
        p->runGait = 255;
        motApplyMotionSpeed(p);
        // The rest of the frame is measured against the pivot's own heading instead of the target,
        // so the brake test does not break off a pivot that is still coming round. D is left
        // alone, so arrival is still judged by the real target.
        f->K = p->act.turnHeading;
        recompute(p, f);
        return 0;
    case 185:
        if (done) {
            motChainNext(mi(p));
            blend(p, 6);
            p->heading = p->act.steerDir = p->facing;
            // Motion 185 turns against the sense of its mirror, where 186 to 189 turn with it, and
            // it flips the mirror for the motion that follows. The uint16_t cast lets the facing
            // wrap past a full turn.
            mi(p)->mirror ^= 1;
            p->turningFrames = 0;
            return 0;
        }
        p->facing = static_cast<uint16_t>(p->facing - sense(p) * p->turnStep);
        motApplyMotionSpeed(p);
        frameEnd(p);
        return 1;
    case 186: case 188: case 187: case 189:
        if (done) {
            // 186 and 188 are first halves that lead into another turn motion, so the heading is
            // not touched yet. 187 and 189 complete the turn, and travel and steering are then set
            // to the facing reached.
            if (m == 186 || m == 188) {
                motStartTurnMotion(p);
            } else {
                motChainNext(mi(p));
                blend(p, 6);
                p->heading = p->act.steerDir = p->facing;
                p->turningFrames = 0;
            }
            return 0;
        }
        p->facing = static_cast<uint16_t>(p->facing + sense(p) * p->turnStep);
        motApplyMotionSpeed(p);
        frameEnd(p);
        return 1;
    default:
        return -1;
    }
}

// The side-on and braking turns and the turns that chain into a new run.
int32_t continueBrakingTurns(PlayerObject *p, ActRunFrame *f, int32_t /*S*/, uint16_t m, bool done)
{
    switch (m) {
    case MOT_ID_TURN_SIDE_ON:
        if (done) {
            actMotStart(p, MOT_ID_REST, 0.0f);
            p->heading = p->act.steerDir = p->act.turnHeading;
            // Returning 0 with a changed sub-state does not start sub-state 4 in this frame.
            // subRun still makes the arrival test, which may put 11 in its place, and then ends
            // the frame because actSub is no longer 1.
            p->actSub = 4;
            return 0;
        }
        p->facing = turn(p->facing, sideOn(p, p->heading), 3072);
        motReduceSpeed(p, 1024);
        frameEnd(p);
        return 1;
    case MOT_ID_BRAKING_TURN:
        if (done) {
            actMotStart(p, MOT_ID_REST, 0.0f);
            mi(p)->mirror = 0;
            p->heading = p->act.steerDir = p->act.turnHeading;
            p->waitFrames = static_cast<uint8_t>(actRunWaitFrames(p));
            p->actSub = 5;
            return 0;
        }
        // The body turns only if turningFrames was already nonzero when the frame began. Otherwise
        // the player brakes with his facing unchanged.
        if (p->turningFrames != 0) {
            p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
            p->turningFrames += 1;
        }
        motApplyMotionSpeed(p);
        frameEnd(p);
        return 1;
    case 296: case 297:
        if (done) {
            motChainNext(mi(p));
            mi(p)->mirror ^= 1;
            p->heading = p->act.steerDir = m == 296 ? p->facing : p->act.turnHeading;
            return 0;
        }
        motApplyMotionSpeed(p);
        // A target that has swung 40 or more from the planned heading cuts the turn short. The
        // motion's speed has been applied by then, and the 0 lets the later stages pick a new
        // motion in this frame.
        if (d8(p->act.turnHeading, f->K) >= 40) {
            blend(p, 4);
            if (m == 296)
                p->turningFrames = 0;
            return 0;
        }
        frameEnd(p);
        return 1;
    case 305: case 306:
        if (done) {
            motChainNext(mi(p));
            p->heading = p->act.steerDir = p->act.turnHeading;
            // 305 ends in the stand of sub-state 4. 306 goes on mirrored to the ball-watching jog
            // of sub-state 32.
            if (m == 305) {
                p->actSub = 4;
            } else {
                mi(p)->mirror ^= 1;
                p->actSub = 32;
                blend(p, 6);
            }
            return 0;
        }
        motApplyMotionSpeed(p);
        frameEnd(p);
        return 1;
    default:
        return -1;
    }
}

// The stops, the turns in place and the side-on brake into a run.
int32_t continueStopsAndTurnsInPlace(PlayerObject *p, ActRunFrame *f, int32_t S, uint16_t m, bool done)
{
    switch (m) {
    case 307:
        p->moveStep = 0;
        p->facing =
            static_cast<uint16_t>(mtAngleClampAround(p->act.turnHeading, p->facing, p->turnStep, !mi(p)->mirror));
        // The speed asked for is one and a half times S: 4864 gives 7296. The tired full speed
        // goes along as a separate argument.
        motSetMotionSpeed(p, S * 24 / 16, tired(p, 6400));
        p->act.steerDir = p->heading;
        motApplyMotionSpeed(p);
        // The speed is applied before this test, so the player also moves on the frame in which
        // the turn ends or is given up. The turn is given up once the target is more than 31 from
        // its heading.
        if (done || d8(p->act.turnHeading, f->K) > 31) {
            motChainNext(mi(p));
            blend(p, 4);
            return 0;
        }
        p->heading = p->act.turnHeading;
        frameEnd(p);
        return 1;
    case MOT_ID_STOP_STRAIGHT:
        if (done) {
            actMotStart(p, MOT_ID_REST, 0.0f);
            return 0;
        }
        motDriveActor(p);
        frameEnd(p);
        return 1;
    case 795: case 885:
        // These turns in place do not look at the done flag. They aim at the look angle L rather
        // than the target and end the frame each time.
        actTurnInPlace(p, f->L, 1);
        frameEnd(p);
        return 1;
    case 814:
        if (done)
            return 0;
        motDriveActor(p);
        p->act.steerDir = p->heading;
        frameEnd(p);
        return 1;
    case 829:
        p->facing = turn(p->facing, sideOn(p, p->heading), 2048);
        motReduceSpeed(p, 512);
        // The change goes by the motion time, not by its end: from time 20 the goal-stand run is
        // entered at 16 with the mirror flipped. Before that the body keeps turning side-on while
        // the speed is reduced by 512 a frame.
        if (mi(p)->time >= 20.0f) {
            actMotStart(p, MOT_ID_GOAL_STAND_RUN, 16.0f);
            mi(p)->mirror ^= 1;
            p->heading = p->act.steerDir = p->act.turnHeading;
            blend(p, 8);
            actRunExitCheck(p);
        } else {
            p->turningFrames = 1;
            frameEnd(p);
        }
        return 1;
    default:
        // The last helper of the chain answers 0 for a motion it does not know, so runContinue
        // does not return -1 and an ordinary running motion falls through to the arrival test.
        return 0;
    }
}

// The motions continued in sub-state 1: 1 when the frame has ended.
int32_t runContinue(PlayerObject *p, ActRunFrame *f, int32_t S)
{
    // The motion and its done flag are read once, before any helper runs. A helper that changes
    // the motion must return 0 or 1, never -1, or the next helper would act on the old number.
    uint16_t m = motionOf(p);
    bool done = finished(p) != 0;
    int32_t r;
    if ((r = continueStridesAndTurns(p, f, S, m, done)) >= 0)
        return r;
    if ((r = continueStrafesAndPivots(p, f, S, m, done)) >= 0)
        return r;
    if ((r = continueBrakingTurns(p, f, S, m, done)) >= 0)
        return r;
    return continueStopsAndTurnsInPlace(p, f, S, m, done);
}

// The turning run-ins: the run-in turn, the turn steps and the slowing turn.
int32_t runInTurns(PlayerObject *p, ActRunFrame * /*f*/, uint16_t m, bool done, int32_t t)
{
    switch (m) {
    case MOT_ID_RUN_IN_TURN:
        if (done) {
            actMotStart(p, MOT_ID_RUN_PIVOT, 42.0f);
            p->runGait = 128;
            p->waitFrames = 0;
            return 0;
        }
        turnByStep(p, p->act.turnHeading);
        actSlowForTurn(p, p->act.turnHeading);
        p->heading = turn(p->heading, p->act.turnHeading, 8192);
        p->act.steerDir = p->heading;
        // Speed is shed while the heading is still coming round and gained only once it is exact.
        // A swing of 20000 closes in steps of 8192, 8192 and 3616, so two frames slow down and the
        // third begins to approach the goal.
        if (p->heading == p->act.turnHeading) {
            int32_t goal = p->act.runSpeedGoal < tired(p, 5376) ? p->act.runSpeedGoal : tired(p, 5376);
            motApproachSpeed(p, goal, t + 32);
        } else {
            motReduceSpeed(p, 1024);
        }
        p->waitFrames = 2;
        p->runGait = 255;
        return 0;
    case 103: case MOT_ID_TURN_STEP:
        if (done) {
            if (m == 103)
                actMotStart(p, MOT_ID_RUN_PIVOT, 0.0f);
            else
                motChainNext(mi(p));
            p->waitFrames = 0;
            p->runGait = 128;
            return 0;
        }
        // The heading jumps to the turn heading in the first frame while the body follows by its
        // turn step. Only the turn step motion sets gait 255; 103 leaves runGait as it was and
        // relies on the wait alone.
        if (m == 103)
            p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
        else
            turnByStep(p, p->act.turnHeading);
        motApplyMotionSpeed(p);
        p->heading = p->act.steerDir = p->act.turnHeading;
        p->waitFrames = 2;
        if (m == MOT_ID_TURN_STEP)
            p->runGait = 255;
        return 0;
    case 105:
        if (done) {
            motChainNext(mi(p));
            p->actSub = 23;
            p->waitFrames = 8;
            return 0;
        }
        turnByStep(p, p->act.turnHeading);
        p->heading = turn(p->heading, p->act.turnHeading, 8192);
        p->act.steerDir = p->heading;
        {
            int32_t goal = p->act.runSpeedGoal < tired(p, 4352) ? p->act.runSpeedGoal : tired(p, 4352);
            // The approach is gentler up to motion time 6, with a step of tiredness + 16, and then
            // uses tiredness + 32. The goal is capped at the tired value of 4352.
            motApproachSpeed(p, goal, mi(p)->time <= 6.0f ? t + 16 : t + 32);
        }
        p->waitFrames = 2;
        p->runGait = 255;
        return 0;
    default:
        return -1;
    }
}

// The run-ins onto the ball, the pivots and the goal-stand run.
int32_t runInPivots(PlayerObject *p, ActRunFrame *f, uint16_t m, bool done, int32_t t)
{
    switch (m) {
    case MOT_ID_ACCELERATE_ONTO_BALL: case MOT_ID_TURN_TO_RECEIVE:
        if (done) {
            motChangeSynced(mi(p), MOT_ID_JOG, 20.0f);
            blend(p, 4);
            p->waitFrames = 0;
            p->runGait = 128;
            return 0;
        }
        p->facing = turn(p->facing, p->act.turnHeading, 2048);
        p->heading = p->act.steerDir = p->act.turnHeading;
        // These motions end the frame here, so neither the brake test nor the gait choice can
        // break them off. Arrival still can, because its test comes before the run-ins.
        motApplyMotionSpeed(p);
        p->waitFrames = 2;
        frameEnd(p);
        return 1;
    case 111:
        if (done) {
            actMotStart(p, MOT_ID_JOG, 20.0f);
            p->waitFrames = 0;
            return 0;
        }
        // The turn of this run-in uses turnFacing as its step, as written.
        p->facing = turn(p->facing, p->act.turnHeading, p->act.turnFacing);
        p->heading = p->act.steerDir = p->act.turnHeading;
        // No speed is gained before motion time 4; until then the player only turns.
        if (mi(p)->time >= 4.0f)
            motApproachSpeed(p, tired(p, 4352), 12);
        return 0;
    case MOT_ID_RUN_PIVOT:
        // Before the sync start the pivot owns the frame. The extra 128 is added on each frame
        // from time 2 up to, but not including, 6, on top of the normal approach.
        if (mi(p)->time < syncStartNow(p)) {
            p->facing = turn(p->facing, p->act.turnHeading, 4096);
            p->heading = p->act.turnHeading;
            motApproachSpeed(p, tired(p, 4864), t + 16);
            if (mi(p)->time >= 2.0f && mi(p)->time < 6.0f)
                p->speed += 128;
            frameEnd(p);
            return 1;
        }
        p->act.steerDir = p->heading;
        if ((matchState.ballOwnerId != 0 || f->B > 2048u * 2048u) && f->I >= 18 && f->I <= 84)
            f->I = 50;
        return 0;
    case MOT_ID_RUN_PIVOT_FAST:
        if (done) {
            actMotStart(p, MOT_ID_RUN, 22.0f);
            p->runGait = 128;
            p->waitFrames = 0;
            return 0;
        }
        {
            uint8_t save = mi(p)->mirror;
            // The mirror is cleared for this one call, so the turn toward turnFacing is made as
            // for an unmirrored motion, and put back because the motion itself still plays with
            // it.
            mi(p)->mirror = 0;
            turnByStep(p, p->act.turnFacing);
            mi(p)->mirror = save;
        }
        motApplyMotionSpeed(p);
        p->act.steerDir = p->heading;
        p->runGait = 255;
        p->waitFrames = 2;
        return 0;
    case MOT_ID_GOAL_STAND_RUN:
        if (p->turningFrames != 0) {
            p->facing = turn(p->facing, p->act.turnHeading, 4096);
            p->speed = p->speed * 90 / 100;
        }
        // The slowdown ends at 256 or below, where the speed is set to 0. A speed of 280 becomes
        // 252 and stops in the same frame. Adding to waitFrames holds off the gait choice until
        // then, and the 0 afterwards lets it through at once.
        if (!done && p->speed > 256) {
            p->turningFrames = 2;
            p->waitFrames += 1;
        } else {
            p->turningFrames = 0;
            p->speed = 0;
            p->waitFrames = 0;
        }
        if (f->I >= 36 && f->I <= 100)
            f->I = 41;
        p->act.steerDir = p->heading;
        return 0;
    default:
        return 0;
    }
}

// The run-in motions after the arrival test: 1 when the frame has ended.
int32_t runIn(PlayerObject *p, ActRunFrame *f)
{
    // The motion is read again rather than passed on from runContinue, since that stage may have
    // started a new one that belongs to this list.
    uint16_t m = motionOf(p);
    bool done = finished(p) != 0;
    int32_t t = p->tiredness;
    int32_t r;
    if ((r = runInTurns(p, f, m, done, t)) >= 0)
        return r;
    return runInPivots(p, f, m, done, t);
}

// The start from a standing or stride gait (4, 128): a turn start on a wide
// swing, else the acceleration, the run cycle or the sprint stop.
void gaitStartFromStand(PlayerObject *p, ActRunFrame *f, int32_t l, bool high)
{
    int32_t m = f->m, K = f->K, L = f->L;
    // A swing of 4096 is a sixteenth of a turn, 22.5 degrees. From there on the whole start is
    // left to actRunTurnStart.
    if (m >= 4096) {
        actRunTurnStart(p, L, K, m, f->D);
        return;
    }
    // A moving player whose travel is less than 48 off the target starts without stopping. The
    // heading bends by up to 3584 a frame and the facing by 1024, so the path comes round before
    // the body.
    if (p->speed > 1024 && l < 48) {
        p->facing = turn(p->facing, K, 1024);
        p->heading = turn(p->heading, K, 3584);
        motApproachSpeed(p, p->act.runSpeedGoal, p->tiredness + 32);
        uint16_t cur = motionOf(p);
        if (cur == 286 || cur == MOT_ID_SHUFFLE_FORWARD || cur == MOT_ID_STAND_WATCH ||
            cur == MOT_ID_STAND_WATCH_ALT) {
            start(p, 810, 0.0f, 4);
            p->actSub = 27;
        } else if (high) {
            // Either start goes on in sub-state 64, the one that keeps
            // 585 in its cycle.
            if (p->speed > 1023)
                motChangeSynced(mi(p), MOT_ID_RUN_CYCLE, 0.0f);
            else
                actMotStart(p, MOT_ID_ACCELERATE_ONTO_BALL, 0.0f);
            p->actSub = 64;
        } else {
            motChangeSynced(mi(p), MOT_ID_SPRINT_STOP, 0.0f);
            p->act.turnHeading = static_cast<uint16_t>(K);
            p->actSub = 23;
        }
        return;
    }
    if (high) {
        if (p->speed > 1023) {
            motChangeSynced(mi(p), MOT_ID_RUN_CYCLE, 0.0f);
            p->actSub = 64;
        } else {
            // This start keeps sub-state 1, where runInPivots continues the motion. The run cycle
            // and the sprint stop hand over to 64 and 23.
            actMotStart(p, MOT_ID_ACCELERATE_ONTO_BALL, 0.0f);
        }
    } else {
        actMotStart(p, MOT_ID_SPRINT_STOP, 0.0f);
        p->actSub = 23;
    }
    blend(p, 4);
    p->act.turnHeading = static_cast<uint16_t>(K);
}

// A slow player's gait start: the standing starts 104/105 or the pivot.
void gaitStartSlow(PlayerObject *p, ActRunFrame *f, int32_t gait, int32_t b, bool high)
{
    int32_t m = f->m, K = f->K;
    switch (gait) {
    // Gaits 0 and 1 stay in sub-state 1 and are carried on by runInTurns. Their mirror comes from
    // the target against the facing, while the pivots of gaits 2 and 3 use b, taken from the
    // target against the look angle.
    case 0: case 1: {
        uint16_t id = high ? MOT_ID_TURN_STEP : 105;
        actMotStart(p, id, 0.0f);
        p->motionSpeed = p->act.runSpeedGoal;
        mi(p)->rate *= 1.2f;
        startFresh(p, id, m, actMirrorBy(K, p->facing), K);
        p->runGait = 255;
        return;
    }
    case 2: case 3:
        if (high) {
            actMotStart(p, MOT_ID_RUN_PIVOT, 0.0f);
        } else {
            motChangeSynced(mi(p), MOT_ID_RUN_PIVOT_SYNCED, 0.0f);
            p->actSub = 23;
        }
        startFresh(p, motionOf(p), m, b, K);
        // Only gait 2 plays a fifth faster and is locked with 255. Gait 3 keeps its number, so
        // gaitStart looks at it again on the next frame.
        if (gait == 2) {
            mi(p)->rate *= 1.2f;
            p->runGait = 255;
        }
        return;
    default:
        return;
    }
}

// A moving player's gait start on a small swing: the pivots.
void gaitStartMoving(PlayerObject *p, ActRunFrame *f, int32_t gait, int32_t b, bool high)
{
    int32_t K = f->K;
    // The pivots share one call and differ only in the mirror: gait 0 keeps the current one, the
    // others take the side given by b.
    auto pivot = [&](int32_t mir) { actRunPivot(p, mir, K); };
    switch (gait) {
    case 0:
        if (high) {
            pivot(mi(p)->mirror);
        } else {
            motChangeSynced(mi(p), MOT_ID_RUN_PIVOT_SYNCED, 0.0f);
            p->act.turnHeading = static_cast<uint16_t>(K);
            p->actSub = 23;
        }
        return;
    case 1: case 3:
        pivot(b);
        return;
    case 2:
        if (high) {
            motChangeSynced(mi(p), MOT_ID_RUN_PIVOT, 0.0f);
            pivot(b);
            p->actSub = 64;
        } else {
            motChangeSynced(mi(p), MOT_ID_RUN_PIVOT_SYNCED, 0.0f);
            setMirror(p, b);
            p->actSub = 23;
        }
        return;
    default:
        return;
    }
}

// The gait starts of sub-state 1.
void gaitStart(PlayerObject *p, ActRunFrame *f, int32_t l)
{
    // Picks the start from the gait, the swing m and the speed. For gaits 0 to 3, a player above
    // 1024 gets a pivot only up to m = 1024, a slow one gets his start up to 4095, and beyond that
    // a turn start is the rule. With m = 2000, speed 3000 leads to the turn start and speed 900 to
    // gaitStartSlow.
    int32_t m = f->m, K = f->K, L = f->L;
    int32_t b = actMirrorBy(K, L);
    bool slow = p->speed <= 1024;
    bool high = goalHigh(p);
    int32_t gait = p->runGait;
    auto turnStart = [&]() { actRunTurnStart(p, L, K, m, f->D); };
    if (gait == 255)
        return;
    if (gait == 4 || gait == 128) {
        gaitStartFromStand(p, f, l, high);
        return;
    }
    if (m >= 4096) {
        if (gait == 1 && m < 0x3000) {
            // For gait 1 with a swing below 0x3000 (67.5 degrees), a goal-stand run whose facing
            // is within 96 of the look angle is left to play on. Anything else gets the turn start
            // and is locked with 255.
            if (d8(p->facing, L) > 96 || motionOf(p) != MOT_ID_GOAL_STAND_RUN) {
                turnStart();
                p->act.turnHeading = static_cast<uint16_t>(K);
                p->runGait = 255;
            }
            return;
        }
        if (gait == 2 && slow && d8(p->heading, K) > 15)
            ; // as the first column below
        else {
            turnStart();
            return;
        }
    } else if (!slow && m > 1024) {
        turnStart();
        return;
    }
    if (slow) {
        gaitStartSlow(p, f, gait, b, high);
        return;
    }
    // Not slow, m <= 1024.
    gaitStartMoving(p, f, gait, b, high);
}

void subRun(PlayerObject *p, ActRunFrame *f, bool fromStart)
{
    int32_t t = p->tiredness;
    // The second charge of the frame: the dispatcher has already passed -100, so a frame of
    // running is charged twice.
    actStaminaAdd(p, -100);
    int32_t S = p->act.runSpeedGoal;
    // S is a local copy held between the tired values of 4864 and 6400 for the motions that take a
    // speed. The stored goal is not changed and may be lower.
    if (S > tired(p, 6400))
        S = tired(p, 6400);
    if (S < tired(p, 4864))
        S = tired(p, 4864);
    refresh(p, f, fromStart);
    p->targetFacing = static_cast<uint16_t>(f->K);
    if (runContinue(p, f, S))
        return;
    // The arrival distance grows with the speed: at 2048 the limit is 1365, about 37 units, and at
    // 6400 it is 13333, about 115. At speed 0 the limit is 0 and the test cannot hold, so a
    // standing player does not arrive here. The product is taken in 64 bits so that it cannot
    // overflow.
    if (f->D < static_cast<uint32_t>(static_cast<int64_t>(p->speed) * p->speed / 3072)) {
        p->inputKept = 0;
        actTurnToFace(p, f->L);
        p->actSub = 11;
        frameEnd(p);
        return;
    }
    if (runIn(p, f))
        return;
    if (p->actSub != 1) {
        frameEnd(p);
        return;
    }
    // A slow player counts as heading the right way, so he does not brake. Otherwise a travel
    // error above 79 brakes at any distance, and one above 15 within 384 units of the target
    // (0x24000 is 384 squared).
    int32_t l = p->speed <= 1024 ? 0 : d8(f->K, p->heading);
    if (l > 79 || (f->D < 0x24000 && l > 15)) {
        bool keeps = p->act.aiHoldFlag || p->act.aiAssign || mtTeamAi.behaviourBusy(p) ||
                     (p->aiRunMode >= 5 && f->D > 0x90000);
        if (!keeps) {
            p->inputKept = 0;
            p->actSub = 10;
        } else {
            // A player whom the AI holds, assigns or keeps busy, or one in run mode 5 or more and
            // over 768 units away, brakes into a turn and goes on. The others give up the run for
            // the arrival in sub-state 10.
            actRunBrakeTurn(p, f->L);
        }
        frameEnd(p);
        return;
    }
    // In play the gait is chosen anew when the wait runs out, and the choice sets 8 again. Outside
    // play it is chosen on every frame that gets this far, even over a gait of 255.
    if (p->waitFrames == 0 || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY) {
        p->waitFrames = 8;
        int32_t I = f->I;
        // With dash held and more than 1024 units to go, the angle is capped at 96. That keeps the
        // sprint test of case 4 reachable and rules out gait 0 in the table: 120 becomes 96 and
        // gives gait 2.
        if (f->D > 1024u * 1024u && (p->inputHeld & ACT_IN_DASH) && I > 96)
            I = 96;
        int32_t v = actRunGaitChoice(p, f->K, I, f->m, f->D, f->B, 3);
        int32_t gait;
        switch (v) {
        case 0:
            // Slow and within 128 units, the player settles through sub-state 10 instead of taking
            // another turn step.
            if (p->speed < 1024 && f->D < 0x4000) {
                p->actSub = 10;
            } else {
                actRunTurnStep(p, f->K);
                p->act.steerDir = p->heading;
                p->actSub = 13;
            }
            frameEnd(p);
            return;
        case 1: case 2:
            p->actSub = 32;
            frameEnd(p);
            return;
        case 4:
            if (I > 96) {
                gait = 2;
                break;
            }
            if (sprintTest(p, f)) {
                frameEnd(p);
                return;
            }
            [[fallthrough]];
        default:
            // For example, an angle of 10 gives gait 4, 30 gives 3, 60 gives 2 and 120 gives 0.
            // Gait 1 does not come from this table.
            gait = I > 96 ? 0 : I < 23 ? 4 : I < 49 ? 3 : 2;
            break;
        }
        p->runGait = static_cast<uint16_t>(gait);
    }
    (void)t;
    // Reached also on frames without a new choice, so the kept gait is tried again against the
    // current angles until a start locks it with 255 or leaves sub-state 1.
    gaitStart(p, f, l);
    frameEnd(p);
}

}  // namespace

void actStateRunToTarget(PlayerObject *player)
{
    PlayerObject *p = player;
    p->ballTouchState = 2;
    // Only look mode 0 is replaced; a mode that is already set stays.
    if (p->motion->lookMode == 0)
        p->motion->lookMode = 1;
    ActRunFrame f = {};
    f.D = static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                         static_cast<int32_t>(p->targetX), static_cast<int32_t>(p->targetZ)));
    f.B = p->ballDistSq;
    f.K = static_cast<uint16_t>(p->act.targetAngle);
    f.L = p->act.lookAngle;
    recompute(p, &f);
    p->act.lastTargetX = p->targetX;
    p->act.lastTargetZ = p->targetZ;
    actStaminaAdd(p, -100);
    // The motion is advanced before the dispatch, so the done and time tests in the sub-states see
    // this frame's position in the motion.
    motStepForward(mi(p));
    switch (p->actSub) {
    case 1: subRun(p, &f, false); return;
    case 4: actRunSubStand4(p, &f); return;
    case 5: actRunSubStand5(p, &f); return;
    case 7: actRunSubSprint(p, &f); return;
    case 8: actRunSubSprintWindDown(p, &f); return;
    case 9: actRunSubSprintTurn(p); return;
    case 10: actRunSubArrive10(p); return;
    case 11: actRunSubArrive11(p, &f); return;
    case 12: subStart(p, &f); return;
    case 13: actRunSubRunIn13(p, &f); return;
    case 23: actRunSubRunIn23(p, &f); return;
    case 26: actRunSubTurnOnSpot(p, &f); return;
    case 27: actRunSubRunIn27(p, &f); return;
    // Here and in the ball-watching cases the dispatcher ends the frame itself. The sub-states
    // that simply return are left to close their own frame, so an added case must do one or the
    // other.
    case 28: actRunSubBackOff(p, &f); frameEnd(p); return;
    case 29:
        // The stop is repeated each frame until the speed is below 1024, and then the
        // ball-watching step of sub-state 40 takes over.
        actStopMotion(p, 1);
        if (p->speed < 1024)
            p->actSub = 40;
        frameEnd(p);
        return;
    case 32: case 33: actBallWatchJog(p, f.D, f.B); frameEnd(p); return;
    case 40: actBallWatchStep(p, f.D, f.B); frameEnd(p); return;
    case 48: actRunSubTurnAbout48(p); return;
    case 49: actRunSubTurnAbout49(p); return;
    case 64: actRunSubRunIn64(p, &f); return;
    case 128: actRunSubRunIn128(p, &f); return;
    default:
        // A sub-state not listed above starts the run afresh from the stride gait 128. Sub-state
        // 12 makes the same start but keeps the gait it was given.
        p->runGait = 128;
        subStart(p, &f);
        return;
    }
}
