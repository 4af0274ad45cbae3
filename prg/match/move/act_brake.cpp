// Braking toward standing.
//
// actBrakeStep is the one-call form of a stop a state runs every frame while
// it wants its player to stand: the playing motion is its state, and each
// family of motions below brakes its own way.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"

using namespace loco;

// Runs one frame of a player's braking and answers 1 when he counts as standing, 0 while he is
// still slowing. actBrakeStep picks the angle to stop toward, lets a turn transition or motion 586
// act first, then offers the playing motion to the run, turn and stop families in that order. A
// family that does not know the motion returns BRAKE_NOT_MINE, and the last one hands what is left
// to brakeGeneral, which picks a stop or turn from speed and angles. Progress is kept in the
// player's motion, clip time, turnStep and steerHoldFrames, so a stop needs a call every frame.
static int32_t brakeGeneral(PlayerObject *p, int32_t T)
{
    int32_t t = p->tiredness;
    // Facing within 22/256 of a turn, about 31 degrees, at a speed below 2048 already counts as
    // standing, so nothing is started.
    if (d8(p->facing, T) < 22 && p->speed < 2048)
        return 1;
    int32_t d = d8(T, p->heading);
    int32_t ft = d8(p->facing, T);
    // Both movement and facing point more than 135 degrees away from T, so he turns round on the
    // spot instead of curving.
    if (d > 96 && ft > 96) {
        p->motionSpeed = p->speed;
        motTurnInPlace(p);
        // The 16-bit difference wraps: facing 0x1000 and T 0x0800 give 0xF800, above 0x8000, so
        // the shorter way round runs toward smaller angles and the clip is mirrored.
        int32_t mir = static_cast<uint16_t>(T - p->facing) > 0x8000 ? 1 : 0;
        float ax = p->posX < 0 ? -p->posX : p->posX, az = p->posZ < 0 ? -p->posZ : p->posZ;
        // Reaching either limit, in x or in z, flips the mirror chosen above, so he turns the
        // other way near the edge of the pitch.
        if (!(ax < 13497.0f && az < 8761.0f))
            mir = !mir;
        // Tiredness lowers the speed that earns the quick turn: at 50 the threshold is 5376 - 600
        // = 4776.
        bool fast = p->speed > 5376 - 12 * t;
        actMotStart(p, fast ? MOT_ID_TURN_IN_PLACE : MOT_ID_TURN_IN_PLACE_SLOW, 0.0f);
        if (fast)
            mi(p)->rate *= 1.2f;
        setMirror(p, mir);
        blend(p, 4);
        actTurnRateToAngle(p, T);
        p->act.turnFacing = static_cast<uint16_t>(T);
        p->act.turnHeading = p->heading;
        return 0;
    }
    if (d > 96) {
        if (motionOf(p) == MOT_ID_STAND_SHORT) {
            // A full turn is 65536, so 8192 keeps the new heading within 45 degrees of where he
            // already faces.
            p->act.turnHeading = static_cast<uint16_t>(mtAngleLimitAround(T, p->facing, 8192));
            actMotStart(p, MOT_ID_STEP_AWAY, syncEndOf(MOT_ID_STEP_AWAY));
            p->motionSpeed = 3328 - 12 * t;
        } else {
            // He is moving away from T, so the new heading is kept within 45 degrees of the
            // reverse of his movement.
            p->act.turnHeading =
                static_cast<uint16_t>(mtAngleLimitAround(T, static_cast<uint16_t>(p->heading + 0x8000), 8192));
            start(p, MOT_ID_RUN, syncEndOf(MOT_ID_RUN), 6);
        }
        return 0;
    }
    if (d > 22) {
        int32_t mir = static_cast<uint16_t>(p->heading - T) <= 0x8000 ? 1 : 0;
        if (p->speed > 2048) {
            actMotBlendToFlip(p, MOT_ID_BRAKING_TURN, 4.0f, 6);
            setMirror(p, mir);
            p->act.turnHeading = static_cast<uint16_t>(mtAngleLimitAround(T, p->heading, 20480));
            p->facing = static_cast<uint16_t>(mir ? p->facing - 4096 : p->facing + 4096);
            // This follows the 4096 shift of the facing because only the remaining angle is to be
            // spread over the clip's frames.
            p->turnStep = static_cast<uint16_t>(d16(p->facing, p->act.turnHeading) / actClipFramesLess(motionOf(p), 6));
            p->motionSpeed = p->speed;
        } else {
            if (motionOf(p) == MOT_ID_GOAL_STAND_RUN) {
                actSetMotionTime(p, MOT_ID_GOAL_STAND_RUN, syncEndNow(p));
            } else {
                motTurnInPlace(p);
                p->motionSpeed = p->speed;
                // Entered at 50, the clip is already past the 41 after which
                // brakeOutOfGoalStandRun turns him side-on, so the next frames finish the stop
                // there.
                actMotStart(p, MOT_ID_GOAL_STAND_RUN, 50.0f);
            }
            setMirror(p, mir);
            p->facing = static_cast<uint16_t>(T);
            blend(p, 4);
        }
        return 0;
    }
    // Three speed bands follow. With tiredness 50, below 3752 the straight stop is entered late,
    // above 6312 a cruise comes first, and between them the stop plays from near its start.
    if (p->speed < 4352 - 12 * t) {
        actMotBlendToFlip(p, MOT_ID_STOP_STRAIGHT, 10.0f, 8);
        // A slower player skips more of the clip: speed 3000 takes 5 off the 10, while speeds just
        // under 4352 take 8 and so meet the 2.0 of the faster band.
        mi(p)->time -= static_cast<float>(p->speed / 512);
        if (mi(p)->time < 0.0f)
            mi(p)->time = 0.0f;
        p->motionSpeed = p->speed;
        motApplyMotionSpeed(p);
    } else if (p->speed > 6912 - 12 * t) {
        start(p, MOT_ID_RUN_OUT_CRUISE, 0.0f, 4);
    } else {
        actMotBlendToFlip(p, MOT_ID_STOP_STRAIGHT, 2.0f, 8);
        p->motionSpeed = p->speed;
        motApplyMotionSpeed(p);
    }
    return 0;
}

// What a braking family returns for a motion it leaves to the next family.
static const int32_t BRAKE_NOT_MINE = -1;

// Braking from standing, running and the pivots of a run.
static int32_t brakeOutOfRun(PlayerObject *p, int32_t T, bool done, float fe)
{
    int32_t t = p->tiredness;
    switch (motionOf(p)) {
    case 0: case MOT_ID_KEEPER_STAND: case MOT_ID_STAND_BRAKING_TARGET: case MOT_ID_STAND:
        // He counts as standing only once the hold has run out. Until then speed falls to 80
        // percent a call, as in 2000, 1600, 1280.
        if (p->steerHoldFrames == 0)
            return 1;
        p->speed = p->speed * 80 / 100;
        return 0;
    case MOT_ID_BRAKE_NO_JOG_OUT: case 795: case MOT_ID_TURN_ON_SPOT: case 885:
        return 1;
    case MOT_ID_RUN:
        if (done) {
            start(p, MOT_ID_REST, 0.0f, 2);
            p->speed = 0;
            return 1;
        }
        if (mi(p)->time > fe) {
            p->facing = turn(p->facing, p->act.turnHeading, 4096);
            motApplyMotionSpeed(p);
            return 0;
        }
        // Before the sync point he picks a heading toward the ball, at most 6144 (about 34
        // degrees) from his facing, drops to 70 percent speed and jumps to fe. Once the time has
        // moved past fe, the branch above does the turning.
        p->act.turnHeading = static_cast<uint16_t>(mtAngleLimitAround(p->ballAngle, p->facing, 6144));
        p->motionSpeed = p->speed * 7 / 10;
        mi(p)->time = fe;
        blend(p, 2);
        return 0;
    case MOT_ID_CATCH_UP_RUN:
        if (done)
            actMotStart(p, MOT_ID_RUN_CYCLE, 2.0f);
        // The target speed is worked out in tenths so that 10.8 per point of tiredness survives
        // integer division: tiredness 5 gives 57060 / 10 = 5706.
        motApproachSpeed(p, (57600 - 108 * t) / 10, p->accelRate - actAbility(p, 2, 7, 50) / 10 + 40);
        return 0;
    case MOT_ID_RUN_OUT_CRUISE:
        motDriveActor(p);
        if (done)
            motStartAtPhase(mi(p), MOT_ID_WALK, 0);
        return 0;
    case MOT_ID_TURN_STEP:
        if (mi(p)->time <= 6.0f) {
            actMotStart(p, MOT_ID_REST, 0.0f);
            blend(p, 2);
            p->steerHoldFrames = 2;
            return 1;
        }
        actMotStart(p, MOT_ID_RUN_PIVOT, 60.0f);
        // The old turnHeading must be saved before the next line overwrites it; RUN_PIVOT takes it
        // back as the heading when its clip passes the sync end.
        p->act.turnFacing = p->act.turnHeading;
        p->act.turnHeading = sideOn(p, p->heading);
        p->turnStep = static_cast<uint16_t>(d16(p->facing, p->act.turnHeading) / 20);
        motApplyMotionSpeed(p);
        return 0;
    case MOT_ID_RUN_PIVOT:
        if (p->speed < 1536) {
            p->steerHoldFrames = 4;
            start(p, MOT_ID_STAND_BRAKING_TARGET, 0.0f, 4);
            return 0;
        }
        if (mi(p)->time > fe) {
            int32_t r = actStopMotion(p, 0);
            p->heading = p->act.turnFacing;
            return r;
        }
        return brakeGeneral(p, T);
    case MOT_ID_RUN_PIVOT_FAST:
        p->facing = turn(p->facing, p->act.turnFacing, p->turnStep);
        motReduceSpeed(p, 1024);
        // The floor of 1024 keeps him moving while the facing still has to come round.
        if (p->speed < 1024)
            p->speed = 1024;
        if (p->facing != p->act.turnFacing && !done)
            return 0;
        // The turn has ended or the clip has run out. A remaining gap of up to 45 degrees is
        // closed at once; a larger one stays as it is.
        if (d8(p->facing, p->act.turnFacing) <= 32)
            p->facing = p->act.turnFacing;
        actMotStart(p, MOT_ID_RUN, 16.0f);
        p->turningFrames = 0;
        return 0;
    default:
        return BRAKE_NOT_MINE;
    }
}

// Late in the run from the goal stand the player turns side-on toward the
// target; early or slow, he blends straight into the rest.
static int32_t brakeOutOfGoalStandRun(PlayerObject *p, int32_t T, bool done)
{
    if (done) {
        actMotStart(p, MOT_ID_REST, 0.0f);
        return 1;
    }
    float tm = mi(p)->time;
    if (tm > 41.0f) {
        uint16_t base = sideOn(p, p->heading);
        // The aim follows T only within 4608, about 25 degrees, of the side-on angle, so he ends
        // side-on even when T lies far off.
        uint16_t aim = static_cast<uint16_t>(mtAngleLimitAround(T, base, 4608));
        p->facing = turn(p->facing, aim, 2048);
        motApplyClipSpeed(p);
        return 0;
    }
    if (p->speed < 2048 || tm < 8.0f) {
        // The blend length follows the speed: 1536 gives 2 frames. The added 1 keeps it from being
        // 0, and the hold lasts as long as the blend.
        int32_t n = p->speed / 1024 + 1;
        motBlendTo(mi(p), MOT_ID_REST, 0.0f, n);
        p->steerHoldFrames = static_cast<uint8_t>(n);
    } else {
        // Jumping to 50 puts the clip beyond 41, so the next call goes to the side-on branch
        // instead of slowing him again.
        if (mi(p)->time < 50.0f)
            mi(p)->time = 50.0f;
        blend(p, 4);
        p->motionSpeed = p->speed * 12 / 16;
    }
    return 0;
}

// Braking out of a turn: on the spot, side-on, stepping away.
static int32_t brakeOutOfTurn(PlayerObject *p, int32_t T, bool done, float fe)
{
    int32_t t = p->tiredness;
    switch (motionOf(p)) {
    case MOT_ID_TURN_IN_PLACE: case MOT_ID_TURN_IN_PLACE_SLOW:
        if (done) {
            p->speed = 0;
            actMotStart(p, MOT_ID_REST, 0.0f);
            return 1;
        }
        moveFacing(p, p->turnStep, true);
        motApplyMotionSpeed(p);
        return 0;
    case MOT_ID_TURN_SIDE_ON:
        p->facing = turn(p->facing, sideOn(p, p->heading), 2048);
        motApplyMotionSpeed(p);
        if (done) {
            actMotStart(p, MOT_ID_REST, 0.0f);
            // The rest is shown mirrored the other way after the side-on turn, and the turn's
            // heading becomes both his heading and his steering direction.
            mi(p)->mirror ^= 1;
            p->heading = p->act.steerDir = p->act.turnHeading;
            return 1;
        }
        return 0;
    case MOT_ID_STAND_SHORT:
        motMovePlayer(p, p->heading, p->act.turnHeading, 2048, 2048);
        motReduceSpeed(p, 256);
        if (mi(p)->time >= 14.0f) {
            actMotStart(p, MOT_ID_REST, 0.0f);
            return 1;
        }
        return 0;
    case MOT_ID_BRAKING_TURN:
        // From time 14 the small step set by brakeGeneral gives way to 4096 a frame, so that the
        // turn can close before the clip ends.
        if (mi(p)->time >= 14.0f)
            p->turnStep = 4096;
        p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
        motApplyMotionSpeed(p);
        if (done) {
            actMotStart(p, MOT_ID_REST, 0.0f);
            return 1;
        }
        return 0;
    case MOT_ID_STEP_AWAY:
        if (done) {
            start(p, MOT_ID_REST, 0.0f, 2);
            p->speed = 0;
            return 1;
        }
        // The ball angle is followed anew on each call, within 45 degrees of the facing. Up to the
        // sync end the code falls through and either restarts the step from that point or, below
        // speed 2048, blends into the rest.
        p->act.turnHeading = static_cast<uint16_t>(mtAngleLimitAround(p->ballAngle, p->facing, 8192));
        if (mi(p)->time > fe) {
            p->facing = turn(p->facing, p->act.turnHeading, 1024);
            motApplyMotionSpeed(p);
            return 0;
        }
        [[fallthrough]];
    case 434:
        if (p->speed >= 2048) {
            actMotStart(p, MOT_ID_STEP_AWAY, syncEndOf(MOT_ID_STEP_AWAY));
            p->motionSpeed = 3328 - 12 * t;
        } else {
            int32_t n = p->speed / 1024 + 1;
            actMotBlendToFlip(p, MOT_ID_REST, 0.0f, n);
            p->steerHoldFrames = static_cast<uint8_t>(n);
        }
        return 0;
    case MOT_ID_GOAL_STAND_RUN:
        return brakeOutOfGoalStandRun(p, T, done);
    default:
        return BRAKE_NOT_MINE;
    }
}

// Braking out of a shuffle or a stop already under way; anything else brakes
// by the general rule.
static int32_t brakeOutOfShuffleOrStop(PlayerObject *p, int32_t T, bool done)
{
    switch (motionOf(p)) {
    case 290: case 291: case 292: case 294: case MOT_ID_SIDE_RUN:
        p->steerHoldFrames = 4;
        start(p, MOT_ID_REST, 0.0f, 4);
        return 0;
    case 312: case 313: case 314: case 315: case 316: case 317: case 408: case 432: case 435:
        p->steerHoldFrames = 4;
        start(p, MOT_ID_STAND_BRAKING_TARGET, 0.0f, 4);
        return 0;
    case 433: case MOT_ID_STAND_BRAKED: {
        // No 1 is added here, so below speed 1024 n is 0 and no hold is left.
        int32_t n = p->speed / 1024;
        actMotBlendToFlip(p, MOT_ID_STAND_BRAKING_TARGET, 0.0f, n);
        p->steerHoldFrames = static_cast<uint8_t>(n);
        return 0;
    }
    case MOT_ID_STOP:
        if (done) {
            actMotStart(p, MOT_ID_REST, 0.0f);
            return 1;
        }
        motDriveActor(p);
        return 0;
    case MOT_ID_STOP_STRAIGHT: case MOT_ID_SETTLE_JOG_BACK: {
        int32_t keep = p->speed;
        motDriveActor(p);
        if (done) {
            actMotStart(p, MOT_ID_REST, 0.0f);
            if (motionOf(p) == 0 && keep != 0)
                p->speed = p->speed;
            return 1;
        }
        return 0;
    }
    case MOT_ID_STOP_SHORT:
        motApplyMotionSpeed(p);
        if (done) {
            p->speed = 0;
            actMotStart(p, MOT_ID_REST, 0.0f);
            return 1;
        }
        return 0;
    case 939:
        actMotStart(p, MOT_ID_STAND_BRAKED, 0.0f);
        p->speed = p->speed * 85 / 100;
        return 0;
    default:
        return brakeGeneral(p, T);
    }
}

int32_t actBrakeStep(PlayerObject *player, int32_t kind)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    // Kind 1 stops toward targetFacing, kind 2 keeps the present facing, and any other value turns
    // him toward the ball.
    int32_t T = kind == 1 ? p->targetFacing : kind == 2 ? p->facing : p->ballAngle;
    if (p->turningFrames != 0 && motHandleTransition(p, p->heading, 256))
        return 0;
    if (motionOf(p) == 586) {
        // The time is read before the move so that the test sees where the clip stood on entry. Up
        // to its last 12 frames, 586 only moves him; after that it is in no family's list and ends
        // in brakeGeneral.
        float before = mi(p)->time;
        motMovePlayer(p, p->act.turnHeading, p->ballAngle, 6400 - 12 * t, 1024);
        if (!(before > static_cast<float>(static_cast<int32_t>(motFrameCount(motionOf(p))) - 12)))
            return 0;
    }
    // Both values describe the motion on entry and are read once, because a family may start
    // another motion before returning.
    bool done = finished(p) != 0;
    float fe = syncEndNow(p);
    int32_t r = brakeOutOfRun(p, T, done, fe);
    if (r == BRAKE_NOT_MINE)
        r = brakeOutOfTurn(p, T, done, fe);
    if (r == BRAKE_NOT_MINE)
        r = brakeOutOfShuffleOrStop(p, T, done);
    return r;
}

// Though asked as a question, this brakes him by one step toward the ball angle; two calls in one
// frame brake twice.
int32_t actIsStanding(PlayerObject *player) { return actBrakeStep(player, 0) != 0 ? 1 : 0; }

void actStandAfterLongMotion(PlayerObject *player)
{
    if (player->motion->frameNo == 255)
        actMotStart(player, MOT_ID_REST, 0.0f);
}
