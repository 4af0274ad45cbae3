// The run-turn motions of the run to a target: the turn starter for a new
// wanted direction, the per-frame steering of a committed turn or a
// sideways/backward running cycle, the pivot, the braking turn, and the
// end-of-frame exit check of the run.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/locomotion.h"

using namespace loco;

// The bar drops by 12 for each point of tiredness, so a tired player counts as fast at a lower
// goal: at tiredness 32 it is 4864 - 384 = 4480, and a goal of 4500 passes where a fresh player's
// would not.
static bool fastGoal(const PlayerObject *p) { return p->act.runSpeedGoal > 4864 - 12 * p->tiredness; }

// The cast wraps the angle to 16 bits before it widens to int32_t, so callers get 0 to 65535 and
// never a negative number.
int32_t actAngleToTarget(const PlayerObject *player)
{
    return static_cast<uint16_t>(mtAngleTo(player->posX, player->posZ, player->targetX, player->targetZ));
}

// Modes 2, 3 and 4, like a value outside the listed ones, fall to the default of 8 frames.
int32_t actRunWaitFrames(const PlayerObject *player)
{
    switch (player->aiRunMode) {
    case 0: return 12;
    case 1: return 10;
    case 5: return 6;
    case 6: return 4;
    default: return 8;
    }
}

// The tests run in a fixed order and the early returns matter: the goal-frame collision comes
// first so that it happens even while a keeper holds the ball or play is stopped, and the change
// of state at the end is reached only when the ball is in play and this player does not hold it.
void actRunExitCheck(PlayerObject *player)
{
    PlayerObject *p = player;
    float ax = p->posX < 0.0f ? -p->posX : p->posX;
    if (ax > 13465.0f)
        actGoalFrameCollide(p);
    if (matchState.keeperHoldsBall)
        return;
    // Player id 0 never takes this branch, even when the holder id is also 0. The hold step uses
    // up the frame, so the control check below does not run for the holder.
    if (matchState.ballHolderId == p->id && p->id != 0) {
        p->runGait = 0;
        actKeeperHoldStep(p, 1);
        return;
    }
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return;
    // A nonzero control level takes the player out of the run: he goes on in the free run if he
    // still has speed, otherwise he stands. The sub-state is cleared because its values belong to
    // the state being left.
    if (mtPlayerControlLevel(p) != 0) {
        p->actState = p->speed != 0 ? ACT_ST_FREE_RUN : ACT_ST_STAND;
        p->actSub = 0;
    }
}

// A turn out of a standing-start or side-running motion: a run-in turn
// toward the wanted direction, or the run's braking sub-state when he runs
// to a target that lies far behind his heading.
static void startTurnFromStandOrSideRun(PlayerObject *p, int32_t want, int32_t turnAmt)
{
    int32_t goal = p->act.runSpeedGoal;
    // 0x6000 is 135 degrees of a 16-bit circle. Only the run to a target has the braking sub-state
    // 10, so in any other state even a full reversal goes through the turn motion.
    if (d16(p->heading, want) < 0x6000 || p->actState != ACT_ST_RUN_TO_TARGET) {
        uint16_t id = fastGoal(p) ? MOT_ID_TURN_STEP : 105;
        actMotStart(p, id, 0.0f);
        setMirror(p, actMirrorBy(want, p->facing));
        p->act.turnHeading = static_cast<uint16_t>(want);
        // When he is slow, or his heading is well off, the travel direction snaps round and the
        // speed drops to zero, leaving only the body to swing over the clip.
        if (p->speed <= 1024 || d8(p->heading, want) > 32) {
            p->turnStep = static_cast<uint16_t>(turnAmt / actClipFramesLess(id, 2));
            p->heading = static_cast<uint16_t>(want);
            p->speed = 0;
        } else {
            // He keeps his speed and enters the clip at frame 6, so fewer frames remain for the
            // turn and 8 instead of 2 are taken off the length. If 32 frames are left, a turn of
            // 12000 gives a step of 375.
            mi(p)->time = 6.0f;
            p->turnStep = static_cast<uint16_t>(turnAmt / actClipFramesLess(id, 8));
        }
        p->motionSpeed = goal;
        p->actSub = 1;
        blend(p, 6);
        p->runGait = 255;
    } else {
        p->actSub = 10;
    }
}

// A turn from (nearly) standing: a short, medium or full run-in by how far
// he turns, the turn step spread over the motion's frames.
static void startTurnFromSlow(PlayerObject *p, int32_t want, int32_t turnAmt)
{
    int32_t goal = p->act.runSpeedGoal;
    // Remembered so that the end of the method can tell whether a branch has already chosen a
    // sub-state of its own.
    uint16_t sub = p->actSub;
    uint16_t id;
    // The bands are 22.5 and 45 degrees in 16-bit angle. In each one a fast goal picks a different
    // clip, and in the two smaller bands the slower choice also asks for sub-state 23.
    if (turnAmt <= 4096) {
        id = fastGoal(p) ? MOT_ID_JOG : MOT_ID_SPRINT_STOP;
        if (id == MOT_ID_SPRINT_STOP)
            p->actSub = 23;
    } else if (turnAmt <= 8192) {
        id = fastGoal(p) ? 183 : 194;
        if (id == 194)
            p->actSub = 23;
    } else {
        id = fastGoal(p) ? 104 : 105;
    }
    actMotStart(p, id, 0.0f);
    if (id == 104 || id == 105)
        p->motionSpeed = goal;
    // For a turn of 4096 or less the clip keeps the mirror it has.
    if (turnAmt > 4096)
        setMirror(p, actMirrorBy(want, p->facing));
    blend(p, 4);
    // Sub-state 1 is only the default; writing it unconditionally would lose the 23 set above.
    if (p->actSub == sub)
        p->actSub = 1;
    // The frame count is converted by the clip's playing rate, so the step fits the frames really
    // shown. The floor of 1 prevents a division by zero: 6000 over 20 frames is 300 a frame.
    int32_t n = actMotionFrames(static_cast<float>(actClipFramesLess(id, 2)), mi(p)->rate);
    p->turnStep = static_cast<uint16_t>(turnAmt / (n < 1 ? 1 : n));
    p->act.turnHeading = static_cast<uint16_t>(want);
}

// Picks the motion that begins a turn toward want. The tests go from special to general and the
// first match wins, so their order is part of the logic: by the current clip, then by low speed,
// then by a body turn at speed, and at last the strafe, which itself first tries a committed turn
// run. turnAmt is the size of the turn to be spread over the chosen clip.
void actRunTurnStart(PlayerObject *player, int32_t look, int32_t want, int32_t turnAmt, uint32_t distSq)
{
    PlayerObject *p = player;
    uint16_t M = motionOf(p);
    int32_t goal = p->act.runSpeedGoal;
    // He already travels roughly the wanted way but his body points away from it. The heading is
    // therefore left alone and only the facing is swung round.
    if (d8(want, p->facing) >= 96 && d8(want, p->heading) < 49) {
        start(p, MOT_ID_RUN_IN_TURN, 0.0f, 6);
        p->act.turnHeading = static_cast<uint16_t>(want);
        p->turnStep = static_cast<uint16_t>(d16(p->facing, want) / actClipFramesLess(MOT_ID_RUN_IN_TURN, 2));
        setMirror(p, actMirrorBy(want, look));
        p->actSub = 1;
        // The first step of the swing is applied in the same frame that starts the clip.
        p->facing = static_cast<uint16_t>(p->facing - sense(p) * p->turnStep);
        return;
    }
    // These clips use the turn step whatever the speed goal is. The stored turnHeading is not
    // written here; for 290 and 298 actRunTurnStep has kept it at the wanted direction.
    if (M == MOT_ID_RUN || M == MOT_ID_STEP_AWAY || M == 290 || M == 298 || M == 312 || M == MOT_ID_WALK_TURN_BACK) {
        actMotStart(p, MOT_ID_TURN_STEP, 0.0f);
        setMirror(p, actMirrorBy(want, p->facing));
        p->motionSpeed = goal;
        p->actSub = 1;
        p->turnStep = static_cast<uint16_t>(turnAmt / actClipFramesLess(MOT_ID_TURN_STEP, 2));
        blend(p, 6);
        p->runGait = 255;
        return;
    }
    // No new clip is started: the present one plays on under sub-state 32 with a wait of 16
    // frames.
    if (M >= 284 && M <= 288) {
        p->actSub = 32;
        p->waitFrames = 16;
        return;
    }
    // Almost standing, with both the look and the turn more than 135 degrees off: the heading
    // snaps to the wanted direction and a run starts under sub-state 48, the facing being left as
    // it is. This must stay above the standing test below, or a standing player with so large a
    // turn would only be made to wait.
    if (d16(look, want) > 0x5fff && turnAmt > 0x6000 && p->speed < 1024 && p->actState == ACT_ST_RUN_TO_TARGET) {
        actMotStart(p, MOT_ID_RUN, 0.0f);
        p->act.turnHeading = p->heading = static_cast<uint16_t>(want);
        p->actSub = 48;
        return;
    }
    if (M == 0 || M == MOT_ID_STAND) {
        p->actSub = 32;
        p->waitFrames = 16;
        return;
    }
    if (M == MOT_ID_STAND_SHORT || M == MOT_ID_GOAL_STAND_RUN || M == 291 || M == 294 || M == MOT_ID_SIDE_RUN ||
        M == 299 || M == MOT_ID_WATCH_JOG || M == MOT_ID_WATCH_JOG_TURNED) {
        startTurnFromStandOrSideRun(p, want, turnAmt);
        return;
    }
    if (p->speed <= 1024) {
        startTurnFromSlow(p, want, turnAmt);
        return;
    }
    // The heading is already close to the wanted direction, so a turnAmt this large is work for
    // the body, not for the line of travel. He keeps his speed, and the clip again starts at frame
    // 6 with 8 frames taken off.
    if (turnAmt >= 7680 && d8(p->heading, want) < 25) {
        p->act.turnHeading = static_cast<uint16_t>(want);
        uint16_t id = fastGoal(p) ? MOT_ID_TURN_STEP : 105;
        actMotStart(p, id, 0.0f);
        mi(p)->time = 6.0f;
        setMirror(p, actMirrorBy(want, p->facing));
        p->motionSpeed = goal;
        p->turnStep = static_cast<uint16_t>(turnAmt / actClipFramesLess(id, 8));
        blend(p, 6);
        p->actSub = 1;
        p->runGait = 255;
        return;
    }
    // Set before the call on purpose: actStartStrafe may begin a turn run that writes sub-state
    // 128, and setting 1 afterwards would overwrite it.
    p->actSub = 1;
    // The squared distance is unsigned and is capped before the cast. A value such as 0x80000000
    // would otherwise turn negative and pass for a very short distance in the limits of
    // actStartTurnRun.
    actStartStrafe(p, want, look, static_cast<int32_t>(distSq > 0x7fffffffu ? 0x7fffffff : distSq), goal);
}

// The brake path of the running cycles: 1024 off the speed, the heading
// snapped to the wanted direction once slow.
static int32_t brakePath(PlayerObject *p, int32_t want)
{
    motReduceSpeed(p, 1024);
    // Tested after the reduction, so the snap can come in the same frame: from 1500 the speed
    // falls to 476 and the heading jumps at once. Above the limit the heading is not touched,
    // which keeps a fast runner on his line while he slows.
    if (p->speed < 1024)
        p->heading = static_cast<uint16_t>(want);
    return 0;
}

// Below a speed of 1024 the travel direction can jump without being noticed as a slide; from there
// on it moves by at most 1024 a frame, so a change of 8192 takes eight frames.
static void headingAs290(PlayerObject *p, int32_t want)
{
    if (p->speed < 1024)
        p->heading = static_cast<uint16_t>(want);
    else
        p->heading = turn(p->heading, want, 1024);
}

// One frame of the sharp run turn (191, and its slower twin 192): the
// facing swings by the turn step for the first 20 frames, and the turn
// stops the runner dead in the stand-and-turn motion at its end.
int32_t actSharpTurnStep(PlayerObject *player)
{
    PlayerObject *p = player;
    if (mi(p)->time < 20.0f) {
        // The last part of the swing lands exactly on the target. With a step of 500 and 300 left,
        // another full step would pass it, and the facing would then move away from it on later
        // frames.
        if (d16(p->facing, p->act.turnFacing) <= p->turnStep)
            p->facing = p->act.turnFacing;
        else
            p->facing = static_cast<uint16_t>(p->facing + sense(p) * p->turnStep);
    }
    motApplyMotionSpeed(p);
    // The speed is cleared along with motionSpeed, so the stand-and-turn motion that follows
    // starts from rest and none of the run's pace is left over.
    if (finished(p)) {
        p->speed = 0;
        actMotStart(p, MOT_ID_WALK_TURN_BACK, 0.0f);
        p->motionSpeed = 0;
    }
    return 1;
}

// The running and chasing states' turn: a sharp turn under way takes the
// frame until it ends; otherwise one is started when the wanted direction
// calls for it.  The sub-state the shorter turn's start writes is the run to
// a target's run-in; the callers are other states, which keep their own
// sub-state and whose run step carries that turn (motion 196) on.
int32_t actRunTurnIfNeeded(PlayerObject *player, int32_t direction, int32_t)
{
    PlayerObject *p = player;
    uint16_t m = motionOf(p);
    // While either clip plays, the direction argument is ignored: the turn goes on to the
    // turnFacing stored for it, so a target that moves in the meantime cannot bend it.
    if (m == MOT_ID_TURN_IN_PLACE || m == MOT_ID_TURN_IN_PLACE_SLOW)
        return actSharpTurnStep(p);
    auto sub = p->actSub;
    if (!actStartSharpRunTurn(p, direction))
        return 0;
    p->actSub = sub;
    return 1;
}

// What a run-turn family returns for a motion it leaves to the next family.
static const int32_t RUN_TURN_NOT_MINE = -1;

// The per-frame turn context: the wanted direction, the look (target or
// ball), whether the turn is too big to steer, and the motion's sense.
struct RunTurnFrame {
    int32_t want;
    uint16_t look;
    // Worked out once from the heading at the start of the frame, before any steering has moved
    // it.
    bool big;
    // Used as a sign: multiplied by an offset such as 0x2000 it puts the wanted facing on one side
    // of the travel direction or the other.
    int32_t s;
};

// Steering a pivot, a turn on the spot, or a backward shuffle.
static int32_t runTurnPivotOrBackShuffle(PlayerObject *p, uint16_t m, const RunTurnFrame &f)
{
    int32_t want = f.want, t = p->tiredness;
    uint16_t O = f.look;
    bool big = f.big;
    switch (m) {
    // The facing closes on the stored turnHeading, not on this frame's wanted direction, and the
    // clip ends in the watching stand.
    case 113:
        p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
        motApplyMotionSpeed(p);
        if (finished(p))
            motStartAtPhase(mi(p), MOT_ID_STAND_WATCH_ALT, 0);
        return 1;
    // Body and travel turn to separate targets: the facing by its own step, the heading by up to
    // 8192, or 45 degrees, a frame. At the end the reached speed and heading are handed to the
    // walk that turns back, so neither jumps.
    case MOT_ID_RUN_PIVOT_FAST:
        p->facing = turn(p->facing, p->act.turnFacing, p->turnStep);
        p->heading = turn(p->heading, p->act.turnHeading, 8192);
        motApproachSpeed(p, 2048, t + 32);
        if (finished(p)) {
            actMotStart(p, MOT_ID_WALK_TURN_BACK, 18.0f);
            p->motionSpeed = p->speed;
            p->act.turnHeading = p->heading;
        }
        return 1;
    case MOT_ID_TURN_IN_PLACE:
        return actSharpTurnStep(p);
    case MOT_ID_SHUFFLE_BACK:
        if (big)
            return brakePath(p, want);
        p->heading = turn(p->heading, want, 1024);
        p->act.steerDir = p->heading;
        // The body is held opposite to the wanted travel, half a circle on: for a want of 0x1000
        // the facing goes to 0x9000.
        p->facing = turn(p->facing, static_cast<uint16_t>(want + 0x8000), 1024);
        motApplyMotionSpeed(p);
        return 0;
    case MOT_ID_SHUFFLE_HALF_BACK:
        if (big)
            return brakePath(p, want);
        // Half the rate of the full backward shuffle, while the body turns to the look instead of
        // directly away from the travel.
        p->heading = turn(p->heading, want, 512);
        p->facing = turn(p->facing, O, 1024);
        p->act.steerDir = p->heading;
        motApplyMotionSpeed(p);
        return 0;
    default:
        return RUN_TURN_NOT_MINE;
    }
}

// Steering a forward or sideways shuffle: a big turn brakes first.
static int32_t runTurnShuffle(PlayerObject *p, uint16_t m, const RunTurnFrame &f)
{
    int32_t want = f.want, s = f.s;
    uint16_t O = f.look;
    bool big = f.big;
    switch (m) {
    case 286:
        if (big)
            return brakePath(p, want);
        p->heading = turn(p->heading, want, 1024);
        p->facing = turn(p->facing, want, 1024);
        motApplyMotionSpeed(p);
        p->act.steerDir = p->heading;
        return 0;
    case MOT_ID_SHUFFLE_FORWARD:
        if (big)
            return brakePath(p, want);
        p->heading = turn(p->heading, want, 1024);
        // The body is carried 45 degrees off the travel, on the side given by the clip's sense.
        p->facing = turn(p->facing, static_cast<uint16_t>(want + s * 0x2000), 1024);
        p->act.steerDir = p->heading;
        motApplyMotionSpeed(p);
        return 0;
    case MOT_ID_SHUFFLE_SIDEWAYS:
        if (big)
            return brakePath(p, want);
        // The sideways shuffle takes the new direction in one frame with no limit on the turn, and
        // the body follows to a right angle from it. steerDir is not updated in this case.
        p->heading = static_cast<uint16_t>(want);
        p->facing = turn(p->facing, static_cast<uint16_t>(want + s * 0x4000), 1024);
        motApplyMotionSpeed(p);
        return 0;
    case 290: case 298:
        if (big)
            return brakePath(p, want);
        headingAs290(p, want);
        p->act.steerDir = p->heading;
        p->facing = turn(p->facing, O, 1024);
        motApplyMotionSpeed(p);
        return 0;
    case 291: case 299:
        if (big)
            return brakePath(p, want);
        // 290, 291 and 292 with their partners share this heading rule and differ in the facing:
        // toward the look, 135 degrees off the wanted direction, or along the travel.
        headingAs290(p, want);
        p->act.steerDir = p->heading;
        p->facing = turn(p->facing, static_cast<uint16_t>(want + s * 0x6000), 1024);
        motApplyMotionSpeed(p);
        return 0;
    case 292: case 300:
        if (big)
            return brakePath(p, want);
        headingAs290(p, want);
        // Follows the heading that was just moved, not the final wanted direction, so body and
        // travel come round together.
        p->facing = turn(p->facing, p->heading, 1024);
        p->act.steerDir = p->heading;
        motApplyMotionSpeed(p);
        return 0;
    default:
        return RUN_TURN_NOT_MINE;
    }
}

// Steering a side run, a walk turning back, or a watching stand.
static int32_t runTurnSideRunOrWatch(PlayerObject *p, uint16_t m, const RunTurnFrame &f)
{
    int32_t want = f.want, s = f.s;
    bool big = f.big;
    switch (m) {
    case 294: case MOT_ID_WATCH_JOG:
        // Written out instead of calling brakePath because steerDir has to follow the heading here
        // as well.
        if (big) {
            motReduceSpeed(p, 1024);
            if (p->speed < 1024)
                p->heading = static_cast<uint16_t>(want);
            p->act.steerDir = p->heading;
            return 0;
        }
        headingAs290(p, want);
        p->facing = turn(p->facing, static_cast<uint16_t>(p->heading + s * 0x2000), 1024);
        motApplyMotionSpeed(p);
        p->act.steerDir = p->heading;
        return 0;
    case MOT_ID_SIDE_RUN: case MOT_ID_WATCH_JOG_TURNED:
        if (big)
            return brakePath(p, want);
        // The body turns before the speed is looked at, so it goes on coming round even in frames
        // where he only brakes.
        p->facing = turn(p->facing, static_cast<uint16_t>(want + s * 0x4000), 1024);
        if (p->speed < 1024) {
            p->heading = static_cast<uint16_t>(want);
            motApplyMotionSpeed(p);
        } else if (d8(p->heading, want) > 64) {
            motReduceSpeed(p, 1024);
        } else {
            p->heading = turn(p->heading, want, 1024);
            motApplyMotionSpeed(p);
        }
        return 0;
    case 814:
        motDriveActor(p);
        // The walk that follows gets a small random change of speed and starts with the present
        // heading as its turn target.
        if (finished(p)) {
            actMotStart(p, MOT_ID_WALK_TURN_BACK, 18.0f);
            motSetSpeedPercent(mi(p), mtRandomSigned(5));
            p->motionSpeed = 1664;
            p->act.turnHeading = p->heading;
        }
        return 1;
    case MOT_ID_WALK_TURN_BACK:
        if (finished(p))
            motLoopCycle(mi(p));
        // Too fast for so wide a turn: sub-state 10 takes over before the stored direction or the
        // heading is changed.
        if (d8(p->heading, want) >= 64 && p->speed > 2048) {
            p->actSub = 10;
            return 1;
        }
        p->act.turnHeading = static_cast<uint16_t>(want);
        // At 1152 or slower the angles stay put and only the clip's speed is applied. Above it the
        // heading curves by 512 a frame with the body kept opposite to it, as in walking backward.
        if (p->speed > 1152) {
            p->heading = turn(p->heading, want, 512);
            p->facing = turn(p->facing, static_cast<uint16_t>(p->heading + 0x8000), 512);
        }
        motApplyClipSpeed(p);
        return 0;
    case MOT_ID_STAND_WATCH: case MOT_ID_STAND_WATCH_ALT:
        p->facing = turn(p->facing, want, 256);
        p->motionSpeed = 2048;
        motApplyMotionSpeed(p);
        return 0;
    // This is the last family, so an unlisted clip gives 0 and not the marker; the marker
    // therefore never reaches the caller of actRunTurnStep.
    default:
        return 0;
    }
}

// Steers one frame of the current clip by offering it to the three families in turn, each passing
// on what it does not know. The result is 1 when a committed motion or a change of sub-state took
// the frame, and 0 when the clip was merely steered, braked or left alone.
int32_t actRunTurnStep(PlayerObject *player, int32_t want)
{
    PlayerObject *p = player;
    bool st7 = p->actState == ACT_ST_RUN_TO_TARGET;
    uint16_t O = st7 ? p->act.lookAngle : p->ballAngle;
    bool big = d8(p->heading, want) > 80;
    uint16_t m = motionOf(p);
    // The listed clips are cycles: they are looped, and their turn target follows the wanted
    // direction each frame. A one-off turn such as 113 is left out so that it keeps its own target
    // and can reach its end.
    bool loop = (m >= 284 && m <= 288) || (m >= 290 && m <= 292) || m == 294 || m == MOT_ID_SIDE_RUN ||
                (m >= 298 && m <= 302) || m == MOT_ID_STAND_WATCH || m == MOT_ID_STAND_WATCH_ALT;
    if (loop) {
        if (m == 286)
            motSetSpeedPercent(mi(p), mtRandomSigned(10));
        motLoopCycle(mi(p));
        p->act.turnHeading = static_cast<uint16_t>(want);
    }
    int32_t s = sense(p);
    RunTurnFrame f{want, O, big, s};
    int32_t r = runTurnPivotOrBackShuffle(p, m, f);
    if (r == RUN_TURN_NOT_MINE)
        r = runTurnShuffle(p, m, f);
    if (r == RUN_TURN_NOT_MINE)
        r = runTurnSideRunOrWatch(p, m, f);
    return r;
}

// Moves the player into the run pivot or keeps it going. Shuffles and watching stands leave early
// through a slow start; all other clips share the last three lines, which bring the body to the
// heading and the speed toward the goal. dir is used only when the goal is too slow for the fast
// pivot.
void actRunPivot(PlayerObject *player, int32_t mirror, int32_t dir)
{
    PlayerObject *p = player;
    uint16_t m = motionOf(p);
    if (m == 286 || m == MOT_ID_SHUFFLE_FORWARD || m == MOT_ID_STAND_WATCH || m == MOT_ID_STAND_WATCH_ALT) {
        start(p, MOT_ID_SLOW_START_PIVOT, 0.0f, 4);
        p->actSub = 27;
        return;
    }
    // A default that two of the branches below replace, so it has to be set ahead of them.
    p->actSub = 64;
    // The argument is reduced to 0 or 1 first, so any nonzero mirror compares equal to a mirrored
    // clip.
    if (m == MOT_ID_RUN_PIVOT && mi(p)->mirror == (mirror ? 1 : 0)) {
        motLoopCycle(mi(p));
        if (!fastGoal(p)) {
            motChangeSynced(mi(p), MOT_ID_RUN_PIVOT_SYNCED, mi(p)->time);
            p->act.turnHeading = static_cast<uint16_t>(dir);
            p->actSub = 23;
        }
    } else if (m == MOT_ID_RUN_PIVOT) {
        setMirror(p, mirror);
        blend(p, 6);
        p->actSub = 1;
        p->runGait = 255;
    } else if (m == MOT_ID_RUN_PIVOT_SYNCED) {
        // Coming back from the synced form, the clip keeps the mirror it is playing with; the
        // mirror argument is not used.
        motChangeMirrored(mi(p), MOT_ID_RUN_PIVOT, mi(p)->mirror);
    } else {
        motChangeMirrored(mi(p), MOT_ID_RUN_PIVOT, mirror);
    }
    p->facing = turn(p->facing, p->heading, 3584);
    motApproachSpeed(p, p->act.runSpeedGoal, p->tiredness + 32);
    p->act.steerDir = p->heading;
}

// Chooses how a runner brakes into a new direction: skip the turn if it is not needed, brake
// side-on at moderate speed, or use the side-on turn clip at high speed.
void actRunBrakeTurn(PlayerObject *player, int32_t dir)
{
    PlayerObject *p = player;
    int32_t d = d8(dir, p->heading);
    uint16_t m = motionOf(p);
    if (m == MOT_ID_GOAL_STAND_RUN) {
        // The arguments are in the opposite order to those of the run-in turns, so the same wanted
        // side gives the other mirror.
        setMirror(p, actMirrorBy(p->heading, dir));
        mi(p)->time = 40.0f;
        p->actSub = 11;
        return;
    }
    // There is nothing to brake round when the heading is within 25 of dir, or when the travel is
    // almost reversed but the body already points within 64 of it. Both go straight to sub-state
    // 10.
    if ((d > 103 && d8(p->facing, dir) <= 64) || d < 25) {
        p->actSub = 10;
        return;
    }
    if (m == MOT_ID_STEP_AWAY) {
        actMotStart(p, MOT_ID_STEP_AWAY, syncEndOf(MOT_ID_STEP_AWAY));
        p->actSub = 10;
        return;
    }
    // The limit falls with tiredness: at 50 it is 6912 - 600 = 6312, and a faster runner takes the
    // clip at the end instead.
    if (p->speed <= 6912 - 12 * p->tiredness) {
        if (!(m == MOT_ID_RUN_PIVOT || m == MOT_ID_SPRINT_WATCHING_BALL || m == 203))
            setMirror(p, actMirrorBy(p->heading, dir));
        actMotStart(p, MOT_ID_BRAKING_TURN, 0.0f);
        p->actSub = 11;
        p->act.turnHeading = sideOn(p, p->heading);
        // Spreads the swing from the present facing to the side-on angle over the braking clip,
        // while motionSpeed keeps the speed he came in with.
        p->turnStep = static_cast<uint16_t>(d16(p->facing, p->act.turnHeading) /
                                            actClipFramesLess(MOT_ID_BRAKING_TURN, 2));
        p->motionSpeed = p->speed;
        p->turningFrames = 2;
        p->runGait = 255;
        return;
    }
    // Above the speed limit neither the sub-state nor the turn target is written. Clip 203 keeps
    // its mirror when the turn is nearly a full reversal.
    if (!(m == 203 && d > 121))
        setMirror(p, actMirrorBy(p->heading, dir));
    actMotStart(p, MOT_ID_TURN_SIDE_ON, 0.0f);
    p->runGait = 255;
    p->turningFrames = 2;
}
