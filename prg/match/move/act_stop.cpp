// Stopping and turning to face.
//
// A stop or turn is a two-call protocol: actTurnToFace stores the turn
// (turnHeading, turnFacing, turnStep, mirror) and starts its motion once;
// actStopMotion plays it out every following frame and ends in the
// standing motion.  Braking, the one-call form, lives in act_brake.cpp.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"

using namespace loco;

// Brings a moving player to a stand and turns him to a wanted facing. actTurnToFace maps a few
// motions onto a related one, then offers the motion to three family functions in turn; the first
// that returns true has dealt with it, and turnToFaceDefault takes the rest by speed and angle.
// The turnHeading and turnStep they store are read back by actStopMotion, which also tries its
// families in order, until one returns something other than STOP_NOT_MINE. Its result is 1 when
// the stop is over and 0 while it runs on.
uint16_t actStandingMotion(const PlayerObject *player)
{
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_FOUL: case MT_PHASE_GOAL: case MT_PHASE_PERIOD_END: case MT_PHASE_OFFSIDE:
        return MOT_ID_STAND_STOPPAGE;
    default:
        break;
    }
    if (player->actState == ACT_ST_RUN_TO_TARGET || player->id == 0)
        return MOT_ID_STAND;
    // Motion 0 is a standing motion too: the rules below group it with MOT_ID_STAND.
    return 0;
}

// Starts a motion already advanced to its sync end. The start comes first: syncEndNow is given
// only the player, not the id, and the start would put the time back to frame 0.
void actStartAtSyncEnd(PlayerObject *player, uint16_t motionId)
{
    actMotStart(player, motionId, 0.0f);
    player->motion->time = syncEndNow(player);
}

// Writes the frame into whatever motion is playing; the id argument is ignored, so the caller must
// make sure the right motion is on.
void actSetMotionTime(PlayerObject *player, uint16_t, float frame) { player->motion->time = frame; }

// ---------------------------------------------------------------------------
// Turn to face.

// The turn at up to a jog: a turn round for a target well behind, the
// standing motion for a small turn, else a watching or walking turn (or a
// short stand when quick).
static void turnAtJogPace(PlayerObject *p, int32_t angle, int32_t X, int32_t Y, uint16_t s)
{
    int32_t t = p->tiredness;
    // X is the angle from the heading to the target and Y the one from the facing, so the turn
    // round needs both to be well off.
    if (X >= 96 && Y >= 96) {
        actMotStart(p, MOT_ID_TURN_ROUND, 0.0f);
        setMirror(p, actMirrorBy(p->facing, angle));
        // Shares the whole turn out over the clip's frames, rounding down: 30000 over a divisor of
        // 40 gives 750 a frame.
        p->turnStep = static_cast<uint16_t>(d16(p->facing, angle) / actClipFramesLess(MOT_ID_TURN_ROUND, 1));
        blend(p, 4);
    } else if (X < 48) {
        actMotStart(p, s, 0.0f);
        // While this count is nonzero, standingRule takes 10 percent off the speed per call and
        // reports the stop unfinished: 1000 becomes 900, then 810.
        p->steerHoldFrames = 4;
        blend(p, 6);
    } else {
        int32_t m = actMirrorBy(angle, p->heading);
        if (Y <= 32) {
            actMotStart(p, MOT_ID_WATCH_JOG_TURNED, 0.0f);
            setMirror(p, m);
            blend(p, 6);
            mi(p)->time = syncEndNow(p);
        } else if (p->speed >= 4864 - 12 * t) {
            // turnToFaceDefault sends only speeds up to 3328 here, so this case needs tiredness of
            // at least 128, where 4864 - 1536 is 3328.
            actMotStart(p, MOT_ID_STAND_SHORT, 0.0f);
            setMirror(p, !m);
            p->turnStep = static_cast<uint16_t>(16384 / actClipFramesLess(MOT_ID_STAND_SHORT, 1));
            p->act.turnHeading = sideOn(p, p->heading);
            blend(p, 6);
        } else {
            actMotStart(p, MOT_ID_WALK_TURN, 0.0f);
            setMirror(p, m);
            p->turnStep = static_cast<uint16_t>(16384 / actClipFramesLess(MOT_ID_WALK_TURN, 1));
            p->act.turnHeading = static_cast<uint16_t>(mi(p)->mirror ? p->heading + 16384 : p->heading - 16384);
            blend(p, 6);
        }
    }
}

// The fallback of actTurnToFace for a motion without its own rule.
static void turnToFaceDefault(PlayerObject *p, int32_t angle, int32_t X, int32_t Y)
{
    uint16_t s = actStandingMotion(p);
    int32_t t = p->tiredness;
    if (p->speed < 512) {
        motChangeBlend(mi(p), s, 0.0f);
        return;
    }
    if (p->speed <= 3328) {
        turnAtJogPace(p, angle, X, Y, s);
        return;
    }
    int32_t fh = d8(p->facing, p->heading);
    // Speed is above 3328 here, so tiredness 43, with a limit of 3324, already rules this out: it
    // serves fresher players just over a jog.
    if (p->speed < 3840 - 12 * t && fh <= 32) {
        if (X < 32) {
            start(p, MOT_ID_SPRINT_STOP, syncEndOf(MOT_ID_SPRINT_STOP), 4);
            return;
        }
        if (X < 80) {
            setMirror(p, actMirrorBy(p->heading, angle));
            p->act.turnHeading = turn(sideOn(p, p->heading), angle, 6144);
            // Spreads the turn over 20 frames: a gap of 8000 gives 400 a frame. The pivot clip is
            // entered part way in, at frame 74.
            p->turnStep = static_cast<uint16_t>(d16(p->facing, p->act.turnHeading) / 20);
            start(p, MOT_ID_RUN_PIVOT_SYNCED, 74.0f, 4);
            return;
        }
    }
    if (X <= 40 && fh <= 32) {
        if (p->speed < 1024) {
            actMotStart(p, s, 0.0f);
        } else {
            actMotStart(p, MOT_ID_JOG, 60.0f);
            p->motionSpeed = p->speed;
        }
        blend(p, 6);
        return;
    }
    if (fh >= 96) {
        actMotStart(p, MOT_ID_STEP_AWAY, syncEndOf(MOT_ID_STEP_AWAY));
        if (p->speed > 2048) {
            // stopFromRunOrTurn later swings the facing to this angle with a step of 4096 a call.
            p->act.turnHeading = static_cast<uint16_t>(angle);
        } else {
            int32_t n = p->speed / 1024 + 2;
            motBlendTo(mi(p), s, 0.0f, n);
            p->steerHoldFrames = static_cast<uint8_t>(n);
        }
        return;
    }
    if (X <= 96) {
        // Worked out before the blend, which may touch the mirror. A body already 32 or more off
        // the heading settles the side; otherwise the target does.
        int32_t m = fh >= 32 ? actMirrorBy(p->heading, p->facing) : actMirrorBy(p->heading, angle);
        actMotBlendToFlip(p, MOT_ID_BRAKING_TURN, 4.0f, 6);
        setMirror(p, m);
        p->act.turnHeading = turn(p->heading, angle, 20480);
        p->facing = static_cast<uint16_t>(mi(p)->mirror ? p->facing - 4096 : p->facing + 4096);
        actTurnRateToAngle(p, p->act.turnHeading);
        p->motionSpeed = p->speed;
        blend(p, 6);
        return;
    }
    motTurnInPlace(p);
    actMotStart(p, MOT_ID_TURN_IN_PLACE, 0.0f);
    setMirror(p, actMirrorBy(p->facing, angle));
    actTurnRateToAngle(p, angle);
    // The body turns to the target while the stored heading stays on the old line, so the
    // direction of movement is not turned with it.
    p->act.turnFacing = static_cast<uint16_t>(angle);
    p->act.turnHeading = p->heading;
    p->motionSpeed = p->speed;
    blend(p, 6);
}

// Turning from standing, a run or a sprint: most of these end the turn here.
// Returns false for a motion left to the general turn rule.
static bool turnFromStandOrRun(PlayerObject *p, int32_t angle, uint16_t m, int32_t X, uint16_t s)
{
    int32_t t = p->tiredness;
    switch (m) {
    case 0: case MOT_ID_STEP_BACK: case MOT_ID_KEEPER_STAND: case MOT_ID_STAND_BRAKING_TARGET: case MOT_ID_STAND:
        motReduceSpeed(p, 1024);
        return true;
    case MOT_ID_BRAKE_NO_JOG_OUT: case 795:
        actMotStart(p, s, 0.0f);
        motReduceSpeed(p, 1024);
        return true;
    case 48: case 107: case MOT_ID_TURN_IN_PLACE:
        // A turn under way is left to finish; the new angle is ignored.
        return true;
    case MOT_ID_RUN:
        // Moves the clip forward to the sync end but never back, so a clip past that point does
        // not replay.
        if (mi(p)->time < syncEndNow(p))
            mi(p)->time = syncEndNow(p);
        p->act.turnHeading = static_cast<uint16_t>(angle);
        p->targetFacing = 113;
        return true;
    case MOT_ID_RUN_IN_TURN:
        // The wrapped difference tells the side: angle 1000 and facing 2000 give 64536, above
        // 32768, so the mirror is set. The same test is repeated after the start so that the
        // mirror holds whatever the start does to it.
        setMirror(p, static_cast<uint16_t>(angle - p->facing) > 32768);
        actMotStart(p, MOT_ID_TURN_IN_PLACE, 0.0f);
        setMirror(p, static_cast<uint16_t>(angle - p->facing) > 32768);
        p->motionSpeed = p->speed;
        p->turnStep = static_cast<uint16_t>(d16(p->facing, angle) / actClipFramesLess(MOT_ID_TURN_IN_PLACE, 2));
        p->act.turnFacing = static_cast<uint16_t>(angle);
        p->act.turnHeading = p->heading;
        return true;
    case MOT_ID_LAST_STRIDES: case MOT_ID_SPRINT: case MOT_ID_SPRINT_WATCHING_BALL:
        // Target nearly straight ahead: the stop clip follows the speed, with limits that fall
        // with tiredness. At tiredness 100 they are 6224 and 4176, so a speed of 5000 takes
        // MOT_ID_STOP_SHORT from frame 10.
        if (X <= 22) {
            if (p->speed > 7424 - 12 * t)
                actMotStart(p, MOT_ID_STOP, 4.0f);
            else if (p->speed > 5376 - 12 * t)
                actMotStart(p, MOT_ID_STOP_SHORT, 10.0f);
            else
                actMotStart(p, MOT_ID_SPRINT_STOP, syncEndOf(MOT_ID_SPRINT_STOP));
        } else if (X <= 96) {
            int32_t mir = actMirrorBy(p->heading, angle);
            actMotStart(p, MOT_ID_RUN_PIVOT, 60.0f);
            setMirror(p, mir);
            p->act.turnHeading = turn(sideOn(p, p->heading), angle, 6144);
            p->turnStep = static_cast<uint16_t>(d16(p->facing, p->act.turnHeading) / 20);
        } else {
            motTurnInPlace(p);
            int32_t mir = actMirrorBy(p->facing, angle);
            start(p, MOT_ID_TURN_IN_PLACE, 0.0f, 6);
            setMirror(p, mir);
            p->motionSpeed = p->speed;
            p->turnStep = static_cast<uint16_t>(d16(p->facing, angle) / actClipFramesLess(MOT_ID_TURN_IN_PLACE, 1));
            p->act.turnFacing = static_cast<uint16_t>(angle);
            p->act.turnHeading = p->heading;
        }
        return true;
    case MOT_ID_JOG:
        if (X >= 22)
            return false;
        // The phase is tested before the time is moved, as moving the time changes the phase.
        if (motGetPhase(mi(p)) < 5000)
            mi(p)->mirror ^= 1;
        mi(p)->time = syncEndNow(p);
        p->motionSpeed = p->speed;
        return true;
    case 93:
        actMotStart(p, MOT_ID_STEP_AWAY, syncEndOf(MOT_ID_STEP_AWAY));
        p->act.turnHeading = static_cast<uint16_t>(angle);
        return true;
    default:
        return false;
    }
}

// Turning from a shuffle, a stand-and-watch or a pivot of a run.
// Returns false for a motion left to the general turn rule.
static bool turnFromShuffleOrPivot(PlayerObject *p, int32_t angle, uint16_t m, int32_t X, uint16_t s)
{
    switch (m) {
    case MOT_ID_ACCELERATE_ONTO_BALL:
        // Below 2048 this motion is treated like a shuffle and ends in the stand; at 2048 or more
        // the general rule takes it.
        if (p->speed >= 2048)
            return false;
        [[fallthrough]];
    case MOT_ID_STAND_SHORT: case MOT_ID_SHUFFLE_BACK: case MOT_ID_SHUFFLE_HALF_BACK: case 286:
    case MOT_ID_SHUFFLE_FORWARD: case MOT_ID_SHUFFLE_SIDEWAYS: case 290: case 292: case 298: case 300:
    case 312: case 315: case 435: case MOT_ID_STOP_STRAIGHT:
        start(p, s, 0.0f, 6);
        p->steerHoldFrames = 4;
        return true;
    case 113: {
        int32_t mir = actMirrorBy(p->heading, angle);
        actMotStart(p, MOT_ID_STAND_WATCH_ALT, 72.0f);
        setMirror(p, mir);
        p->act.turnHeading = turn(sideOn(p, p->heading), angle, 6144);
        // The clip was entered at frame 72, so 74 frames come off the divisor to leave only those
        // still to play.
        p->turnStep = static_cast<uint16_t>(16384 / actClipFramesLess(MOT_ID_STAND_WATCH_ALT, 74));
        return true;
    }
    case MOT_ID_RUN_PIVOT:
        if (X >= 41 && X <= 79) {
            start(p, MOT_ID_BRAKING_TURN, 0.0f, 4);
            if (p->actState == ACT_ST_RUN_TO_TARGET)
                p->actSub = 11;
            p->act.turnHeading = sideOn(p, p->heading);
            p->turnStep = static_cast<uint16_t>(d16(p->facing, p->act.turnHeading) /
                                                actClipFramesLess(MOT_ID_BRAKING_TURN, 2));
            p->motionSpeed = p->speed;
            p->turningFrames = 2;
            return true;
        }
        return false;
    case MOT_ID_RUN_PIVOT_FAST: {
        motStartAtPhase(mi(p), MOT_ID_TURN_IN_PLACE, motGetPhase(mi(p)));
        p->motionSpeed = p->speed;
        // The clip time is fractional after the phase start: the quotient is
        // taken in float and truncated, the divisor kept at 1 or more.
        float div = static_cast<float>(motFrameCount(MOT_ID_TURN_IN_PLACE)) - 2.0f - mi(p)->time;
        if (div < 1.0f)
            div = 1.0f;
        p->turnStep = static_cast<uint16_t>(static_cast<int32_t>(static_cast<float>(d16(p->facing, angle)) / div));
        p->act.turnFacing = static_cast<uint16_t>(angle);
        p->act.turnHeading = p->heading;
        return true;
    }
    case MOT_ID_RUN_PIVOT_SYNCED:
        // A pivot already playing is re-aimed in place: the step is worked out again from the
        // present facing and the clip set to its sync end.
        if (X >= 23 && X <= 79) {
            p->act.turnHeading = turn(sideOn(p, p->heading), angle, 6144);
            p->turnStep = static_cast<uint16_t>(d16(p->facing, p->act.turnHeading) / 20);
            mi(p)->time = syncEndNow(p);
            blend(p, 4);
            return true;
        }
        return false;
    case MOT_ID_GOAL_STAND_RUN:
        p->motionSpeed = p->speed;
        setMirror(p, actMirrorBy(p->heading, angle));
        mi(p)->time = syncEndNow(p);
        p->act.turnHeading = sideOn(p, p->heading);
        return true;
    default:
        return false;
    }
}

// Turning from a side run, a step away, a walk or a watching stand.
// Returns false for a motion left to the general turn rule.
static bool turnFromSideRunOrWatch(PlayerObject *p, int32_t angle, uint16_t m, int32_t X, uint16_t s)
{
    switch (m) {
    case 291: case 294: case MOT_ID_SIDE_RUN: case 299: case MOT_ID_WATCH_JOG: case MOT_ID_WATCH_JOG_TURNED: case 313:
    case 316: case 408:
        // Outside play, a player still at 2048 or more carries on in his present clip from the
        // sync end; in play, or slower, he goes to the stand.
        if (p->speed >= 2048 && mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY) {
            mi(p)->time = syncEndNow(p);
            blend(p, 6);
        } else {
            start(p, s, 0.0f, 6);
        }
        return true;
    case MOT_ID_STEP_AWAY:
        if (p->speed > 2048) {
            p->act.turnHeading = static_cast<uint16_t>(angle);
            if (mi(p)->time < syncEndNow(p))
                mi(p)->time = syncEndNow(p);
        } else {
            // The blend and the steering hold get the same count: speed 1500 gives 1 + 2 = 3, and
            // the top speed for this branch, 2048, gives 4.
            int32_t n = p->speed / 1024 + 2;
            motBlendTo(mi(p), s, 0.0f, n);
            p->steerHoldFrames = static_cast<uint8_t>(n);
        }
        return true;
    case MOT_ID_SPRINT_STOP:
        if (X < 32) {
            mi(p)->time = syncEndNow(p);
            return true;
        }
        return false;
    case MOT_ID_WALK_FACING:
        if (X <= 48) {
            int32_t n = p->speed / 512 + 4;
            actMotBlendToFlip(p, MOT_ID_STAND, 0.0f, n);
            p->steerHoldFrames = static_cast<uint8_t>(n);
            return true;
        }
        return false;
    case MOT_ID_WALK_TURN_BACK:
        actMotBlendToFlip(p, MOT_ID_STAND, 0.0f, 8);
        p->steerHoldFrames = 3;
        return true;
    case MOT_ID_STAND_WATCH:
        if (d8(angle, p->heading) < 48) {
            mi(p)->time = 88.0f;
        } else {
            int32_t mir = actMirrorBy(angle, p->facing);
            actMotStart(p, MOT_ID_WALK_TURN, 0.0f);
            setMirror(p, mir);
            p->turnStep = static_cast<uint16_t>(16384 / actClipFramesLess(MOT_ID_WALK_TURN, 1));
            p->act.turnHeading = static_cast<uint16_t>(mi(p)->mirror ? p->heading + 16384 : p->heading - 16384);
        }
        return true;
    case MOT_ID_STAND_WATCH_ALT:
        if (p->speed < 1024) {
            actMotBlendToFlip(p, MOT_ID_STAND, 0.0f, 4);
            p->steerHoldFrames = 4;
        } else {
            setMirror(p, actMirrorBy(p->heading, angle));
            p->act.turnHeading = turn(sideOn(p, p->heading), angle, 6144);
            mi(p)->time = 78.0f;
            blend(p, 8);
            // The 78 frames skipped by the jump above come off the divisor as well; otherwise the
            // step would be too small to finish the turn within the clip.
            p->turnStep = static_cast<uint16_t>(d16(angle, p->facing) /
                                                actClipFramesLess(MOT_ID_STAND_WATCH_ALT, 2 + 78));
        }
        return true;
    default:
        return false;
    }
}

void actTurnToFace(PlayerObject *player, int32_t angle)
{
    PlayerObject *p = player;
    int32_t X = d8(angle, p->heading);
    int32_t Y = d8(angle, p->facing);
    uint16_t s = actStandingMotion(p);
    uint16_t m = motionOf(p);
    // Maps these motions onto ones the families know. m is changed along with the clip, because
    // the families switch on m and do not read the playing motion again.
    if (m == MOT_ID_STRAFE || m == MOT_ID_STRAFE_BACK) {
        motChangeSynced(mi(p), MOT_ID_JOG, mi(p)->time);
        m = MOT_ID_JOG;
    } else if (m >= 199 && m <= 203) {
        motChangeSynced(mi(p), MOT_ID_RUN_PIVOT, mi(p)->time);
        m = MOT_ID_RUN_PIVOT;
    } else if (m == 433 || m == 434) {
        actMotStart(p, MOT_ID_STEP_AWAY, syncEndOf(MOT_ID_STEP_AWAY));
        m = MOT_ID_STEP_AWAY;
    }
    // A family that returns false has changed nothing, so the next one starts from the same state.
    // Keep to this when adding a case.
    if (turnFromStandOrRun(p, angle, m, X, s) || turnFromShuffleOrPivot(p, angle, m, X, s) ||
        turnFromSideRunOrWatch(p, angle, m, X, s))
        return;
    turnToFaceDefault(p, angle, X, Y);
}

// ---------------------------------------------------------------------------
// Stop motion.

static int32_t report(PlayerObject *p, int32_t flag, uint16_t sub)
{
    if (flag) {
        p->actSub = sub;
        p->waitFrames = static_cast<uint8_t>(actRunWaitFrames(p));
    }
    return 1;
}

// Blends to the standing motion but does not set the speed: callers that need a dead stop set it
// to 0 themselves.
static void stand(PlayerObject *p) { start(p, actStandingMotion(p), 0.0f, 6); }

// Slows a player who is in a standing motion and returns 1 once the speed is 0. With flag set, the
// sub-state and wait are written on each call past the hold, even before the speed has reached 0.
static int32_t standingRule(PlayerObject *p, int32_t flag)
{
    if (p->steerHoldFrames != 0) {
        p->speed = p->speed * 90 / 100;
        return 0;
    }
    motReduceSpeed(p, 1024);
    if (flag) {
        p->actSub = 5;
        p->waitFrames = static_cast<uint8_t>(actRunWaitFrames(p));
    }
    return p->speed == 0 ? 1 : 0;
}

// What a stopping family returns for a motion it leaves to the next family.
static const int32_t STOP_NOT_MINE = -1;

// Stopping out of a run or a turn; most of these end standing with no speed left.
static int32_t stopFromRunOrTurn(PlayerObject *p, int32_t flag, uint16_t m, bool done)
{
    // Cases that break share the ending below the switch; those with an ending of their own return
    // from inside.
    switch (m) {
    case 0: case MOT_ID_STEP_BACK: case MOT_ID_STAND:
        return standingRule(p, flag);
    case MOT_ID_RUN: case MOT_ID_SPRINT_STOP:
        motApplyMotionSpeed(p);
        break;
    case MOT_ID_RUN_PIVOT_SYNCED: case MOT_ID_TURN_IN_PLACE:
        moveFacing(p, p->turnStep, true);
        motApplyMotionSpeed(p);
        break;
    case MOT_ID_STAND_SHORT: case MOT_ID_RUN_PIVOT:
        p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
        motApplyMotionSpeed(p);
        break;
    case MOT_ID_STEP_AWAY:
        p->facing = turn(p->facing, p->act.turnHeading, 4096);
        motApplyMotionSpeed(p);
        break;
    case MOT_ID_GOAL_STAND_RUN:
        // Uses a fixed step of 4096, since turnFromShuffleOrPivot stores a turnHeading for this
        // motion but no turnStep.
        p->facing = turn(p->facing, p->act.turnHeading, 4096);
        motApplyClipSpeed(p);
        if (done) {
            stand(p);
            return report(p, flag, 5);
        }
        return 0;
    case MOT_ID_BRAKING_TURN:
        p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
        motApplyMotionSpeed(p);
        if (done) {
            stand(p);
            mi(p)->mirror = 0;
            // The heading takes the turn only now, at the end of the clip. steerDir is set again
            // too, as actStopMotion had filled it with the old heading.
            p->heading = p->act.steerDir = p->act.turnHeading;
            return report(p, flag, 5);
        }
        return 0;
    case MOT_ID_TURN_SIDE_ON:
        p->facing = turn(p->facing, sideOn(p, p->heading), 3072);
        motReduceSpeed(p, 1024);
        if (done) {
            stand(p);
            p->heading = p->act.steerDir = p->act.turnHeading;
            return report(p, flag, 4);
        }
        return 0;
    default:
        return STOP_NOT_MINE;
    }
    // The stop and turn motions that end standing with no speed left.
    if (!done)
        return 0;
    stand(p);
    p->speed = 0;
    return report(p, flag, 5);
}

// Stopping out of a jog, a stop already under way, a walk or a walking turn.
static int32_t stopFromJogOrWalk(PlayerObject *p, int32_t flag, uint16_t m, bool done)
{
    switch (m) {
    case MOT_ID_JOG:
        // Lines the movement up with the body before the clip speed is applied.
        p->heading = p->facing;
        motApplyClipSpeed(p);
        if (done) {
            stand(p);
            p->speed = 0;
            if (flag)
                p->actSub = 5;
            return 1;
        }
        return 0;
    case MOT_ID_STOP:
        motDriveActor(p);
        if (done || mi(p)->time >= 24.0f) {
            stand(p);
            return report(p, flag, 4);
        }
        return 0;
    case MOT_ID_STOP_SHORT: {
        float t = mi(p)->time;
        int32_t v = t <= 6.0f ? p->speed * 95 / 100 : p->speed * 90 / 100;
        // The floor drops as the clip goes on, so the speed does not die away too early. At frame
        // 3, 2400 slows to 2280 and is held at 2304.
        int32_t floor = t <= 6.0f ? 2304 : t <= 19.0f ? 1536 : 1024;
        p->speed = v > floor ? v : floor;
        if (done) {
            stand(p);
            return report(p, flag, 5);
        }
        return 0;
    }
    case MOT_ID_SETTLE_JOG_BACK:
        motDriveActor(p);
        if (done) {
            // The result is 0 even at the end of the clip; the stand just started finishes the
            // stop on later calls through standingRule.
            p->moveStep = 129;
            stand(p);
        }
        return 0;
    case MOT_ID_WALK:
        stand(p);
        p->steerHoldFrames = 4;
        return 1;
    case MOT_ID_TURN_ROUND:
        moveFacing(p, p->turnStep, true);
        motApplyMotionSpeed(p);
        if (done) {
            p->speed = 0;
            stand(p);
            return 1;
        }
        return 0;
    case MOT_ID_WALK_TURN:
        p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
        motApplyMotionSpeed(p);
        if (done) {
            stand(p);
            p->speed = 0;
            return 1;
        }
        return 0;
    case MOT_ID_WALK_TURN_BACK:
        p->facing = static_cast<uint16_t>(mtAngleStepToward(p->act.turnHeading, p->facing, p->turnStep, 4096));
        motApplyClipSpeed(p);
        if (done) {
            stand(p);
            p->speed = 0;
            return report(p, flag, 4);
        }
        return 0;
    default:
        return STOP_NOT_MINE;
    }
}

// Stopping out of a watching stand or a side run; anything else stands at once.
static int32_t stopFromWatchOrSideRun(PlayerObject *p, int32_t flag, uint16_t m, bool done)
{
    switch (m) {
    case MOT_ID_STAND_WATCH_ALT:
        p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
        [[fallthrough]];
    case MOT_ID_STAND_WATCH:
        p->speed = p->speed * 90 / 100;
        if (done) {
            stand(p);
            p->speed = 0;
            return report(p, flag, 4);
        }
        return 0;
    case 107:
        // Within one step of the goal the facing snaps to it, so it cannot overshoot: with
        // turnStep 600, a gap of 450 is closed at once.
        if (d16(p->facing, p->act.turnHeading) <= p->turnStep)
            p->facing = p->act.turnHeading;
        else
            moveFacing(p, p->turnStep, false);
        if (done)
            motChainNext(mi(p));
        else
            motApplyMotionSpeed(p);
        return 0;
    case 48: case 291: case 294: case MOT_ID_SIDE_RUN: case 299: case MOT_ID_WATCH_JOG: case MOT_ID_WATCH_JOG_TURNED:
    case 303: case 312: case 313: case 316:
    case 408:
        motApplyMotionSpeed(p);
        if (done) {
            stand(p);
            p->steerHoldFrames = 2;
            p->turningFrames = 0;
            p->act.steerDir = p->heading;
        }
        return 0;
    default:
        // A motion no family lists is replaced by the stand and slowed in the same call, so a slow
        // player may be reported stopped at once.
        stand(p);
        return standingRule(p, flag);
    }
}

int32_t actStopMotion(PlayerObject *player, int32_t flag)
{
    PlayerObject *p = player;
    p->act.steerDir = p->heading;
    uint16_t m = motionOf(p);
    // The motion and its end are read before any family runs, because a family may start the
    // stand, and then a different motion is playing.
    bool done = finished(p) != 0;
    int32_t r = stopFromRunOrTurn(p, flag, m, done);
    // A result of 0 means handled but still running, so only STOP_NOT_MINE passes the motion on.
    if (r == STOP_NOT_MINE)
        r = stopFromJogOrWalk(p, flag, m, done);
    if (r == STOP_NOT_MINE)
        r = stopFromWatchOrSideRun(p, flag, m, done);
    return r;
}
