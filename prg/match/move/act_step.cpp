// Step and shadow moves: short shuffling steps chosen by the angle between
// the wanted movement and the wanted facing (motions 284-288), and the
// jockeying run of a defender facing the nearest opponent (the marking
// motions), which otherwise hands the frame to the run step.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/act/act_motion.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

using namespace loco;

// Moves a player in short shuffles or a marking run, with the clip chosen from the angles between
// movement, facing and the nearest opponent. actStepMove sorts the movement-to-facing angle into
// one of five step motions and ends in actRunTurnStep with the direction to move in.
// actShadowRunStep measures the opponent first, then loops a marking motion, brakes, or passes the
// frame to actRunStep. Both read the motion now playing before they choose, so the result depends
// on earlier frames as well as on the angles.
static bool isStepMotion(uint16_t m) { return m >= 284 && m <= 288; }

// Starts a step motion: at the old motion's phase while a step motion
// plays, so the step cycle carries on; from frame 0 otherwise.
static void startStep(PlayerObject *p, uint16_t id)
{
    MotionInstance *m = mi(p);
    if (isStepMotion(m->motionId))
        motStartAtPhase(m, id, motGetPhase(m));
    else
        actMotStart(p, id, 0.0f);
}

// Plays the clip at 1.4 times its own rate. It writes to the current instance, so each caller
// starts the motion first.
static void stepRate(PlayerObject *p, uint16_t id) { mi(p)->rate = motGetClipRate(id) * 1.4f; }

// A playing sideways step whose side would change becomes the backward
// step at the present phase; the movement then runs face + 32768.
static bool flipToBackStep(PlayerObject *p, int32_t dir, int32_t face, int32_t *moveDir)
{
    if (actMirrorBy(dir, face) == mi(p)->mirror)
        return false;
    motStartAtPhase(mi(p), MOT_ID_SHUFFLE_BACK, motGetPhase(mi(p)));
    stepRate(p, 284);
    blend(p, 8);
    *moveDir = face + 32768;
    return true;
}

// Runs one frame of stepping: dir is the wanted movement and face the wanted facing. Each call
// costs 100 stamina, whichever step is picked.
void actStepMove(PlayerObject *player, int32_t dir, int32_t face)
{
    PlayerObject *p = player;
    actStaminaAdd(p, -100);
    int32_t o = d8(dir, face);
    uint16_t m = motionOf(p);
    int32_t pick = -1;   // a motion the hysteresis keeps directly
    // Widens the band of the playing step so that an angle hovering at an edge does not swap clips
    // each frame. At 110 the backward step is kept, since o becomes 113, while any other step
    // would go to 285. At 44 the sideways step stays on 288, where a fresh choice gives 287.
    if (m == MOT_ID_SHUFFLE_BACK && o >= 108)
        o = 113;
    else if (m == MOT_ID_SHUFFLE_HALF_BACK && ((o >= 76 && o <= 80) || (o >= 112 && o <= 116)))
        pick = 285;
    else if (m == 286 && o <= 20)
        o = 15;
    else if (m == MOT_ID_SHUFFLE_FORWARD && o >= 12 && o <= 16)
        o = 17;
    else if (m == MOT_ID_SHUFFLE_FORWARD && o >= 48 && o <= 56)
        o = 47;
    else if (m == MOT_ID_SHUFFLE_SIDEWAYS && ((o >= 40 && o <= 48) || (o >= 80 && o <= 88)))
        pick = 288;
    if (pick < 0)
        pick = o >= 112 ? 284 : o >= 80 ? 285 : o >= 48 ? 288 : o >= 16 ? 287 : 286;

    int32_t moveDir = dir;
    switch (pick) {
    case 284:
        if (m != MOT_ID_SHUFFLE_BACK) {
            startStep(p, 284);
            p->facing = turn(p->facing, dir + 32768, 4096);
            stepRate(p, 284);
            blend(p, 4);
        }
        break;
    case 285:
        if (m == MOT_ID_SHUFFLE_HALF_BACK) {
            flipToBackStep(p, dir, face, &moveDir);
        } else {
            startStep(p, 285);
            setMirror(p, actMirrorBy(dir, face));
            stepRate(p, 285);
            blend(p, 6);
        }
        break;
    case 288:
        if (m == MOT_ID_SHUFFLE_SIDEWAYS) {
            flipToBackStep(p, dir, face, &moveDir);
        } else {
            startStep(p, 288);
            // A heading 48 or more away from dir is replaced outright and the speed dropped, so
            // momentum from the old line is not carried into the sidestep.
            if (d8(p->heading, dir) >= 48) {
                p->heading = static_cast<uint16_t>(dir);
                p->speed = 0;
            }
            setMirror(p, actMirrorBy(dir, face));
            // Puts the body a quarter turn off the movement, on the side given by the mirror, so
            // setMirror must come first. With dir 10000 and the mirror set, 10000 - 16384 wraps to
            // 59152.
            p->facing = static_cast<uint16_t>(mi(p)->mirror ? dir - 16384 : dir + 16384);
            blend(p, 4);
        }
        break;
    case 287:
        if (m != MOT_ID_SHUFFLE_FORWARD) {
            startStep(p, 287);
            stepRate(p, 287);
            blend(p, 4);
        }
        setMirror(p, actMirrorBy(dir, face));
        break;
    default:
        if (m != 286) {
            startStep(p, 286);
            blend(p, 4);
        }
        break;
    }
    actRunTurnStep(p, moveDir);
}

// ---------------------------------------------------------------------------
// The shadow run.

static void markingApproach(PlayerObject *p, int32_t dir, int32_t cap)
{
    p->heading = static_cast<uint16_t>(dir);
    motApproachSpeed(p, cap, p->tiredness + 12);
}

// Brake and turn to face close to the point, else the run step.
static void brakeOrRun(PlayerObject *p, int32_t dir, int32_t face, int32_t speed, int32_t distLeft)
{
    // The brake is tried only under 128 from the point. If it returns 0, the run step takes the
    // same frame.
    if (distLeft < 128 && actBrakeStep(p, 0))
        actTurnInPlace(p, face, 1);
    else
        actRunStep(p, dir, face, speed, distLeft);
}

// A looping marking motion, started unless it plays.
static void loopMarking(PlayerObject *p, uint16_t id, int32_t dir)
{
    if (motionOf(p) != id)
        actMotStart(p, id, 0.0f);
    motLoopCycle(mi(p));
    motApplyMotionSpeed(p);
    p->heading = turn(p->heading, dir, 8192);
}

// The close marking motions 611 and 613: started unless they play.
static void closeMarking(PlayerObject *p, uint16_t id, int32_t dir, int32_t face, int32_t speed)
{
    // The facing, heading and speed set here belong to the starting frame alone; later calls only
    // loop the clip.
    if (motionOf(p) != id) {
        actMotStart(p, id, 0.0f);
        blend(p, 4);
        if (id == 611) {
            p->facing = turn(p->facing, face, 4096);
            p->heading = static_cast<uint16_t>(dir);
        }
        motApproachSpeed(p, speed < 2048 ? speed : 2048, p->tiredness + 12);
    }
    motLoopCycle(mi(p));
}

void actShadowRunStep(PlayerObject *player, int32_t dir, int32_t face, int32_t speed, int32_t distLeft)
{
    PlayerObject *p = player;
    if (motHandleTransition(p, static_cast<uint16_t>(dir), distLeft))
        return;
    int32_t other = p->side ? 0 : 1;
    mtTeamAi.nearestTwoToPoint(other, p->posX, p->posZ, 1);
    PlayerObject *q = actPlayerById(matchState.sideChasers[other][0]);
    // Aims at the opponent's position plus his velocity, so the angle leads a moving opponent.
    int32_t oppAngle = mtAngleTo(p->posX, p->posZ, q->posX + q->velX, q->posZ + q->velZ);
    if (matchState.ballOwnerId == 0 && ballObject.contactKind == 6 && d8(ballObject.direction, face) >= 112 &&
        d8(face, oppAngle) <= 32 && actLoadReachPlan(q, p))
        actStoreReachPlan(p);
    int32_t e = d8(face, oppAngle), f = d8(dir, oppAngle), g = d8(dir, face);
    // Marking needs f and g to be close. With dir equal to face, g is 0 and f equals e, so an
    // opponent 32 or more off the facing goes to the run step.
    if (f - g >= 32 || g - f >= 32) {
        actRunStep(p, dir, face, speed, distLeft);
        return;
    }
    uint16_t m = motionOf(p);
    int32_t t = p->tiredness;
    if (m == 610 || m == 611 || m == 612 || m == 613) {
        if (m == 611 && e >= 88)
            e = 105;
        p->facing = turn(p->facing, m == 613 ? oppAngle : face, 2048);
        if (speed > 1024)
            speed = 1024;
        markingApproach(p, dir, speed);
    } else if (m == 662 || m == MOT_ID_JOCKEY_STEP) {
        // Holds a jockeying player in the opponent-ahead branch up to 48, where others leave it at
        // 32: an e of 40 becomes 31.
        if (e <= 48)
            e = 31;
        if (timeOf(p) <= 10.0f) {
            p->facing = turn(p->facing, face, 4096);
            // For the first 10 frames of the clip the speed is capped at half of a limit that
            // falls with tiredness: tiredness 100 gives (6400 - 1200) / 2 = 2600.
            int32_t half = (6400 - 12 * t) / 2;
            markingApproach(p, dir, speed < half ? speed : half);
            return;
        }
    }
    // Distances are compared as squares: 25600 is 160, 65536 is 256, 82944 is 288 and 147456 is
    // 384.
    uint32_t dsq = static_cast<uint32_t>(mtDistSq(static_cast<int32_t>(p->posX), static_cast<int32_t>(p->posZ),
                                                  static_cast<int32_t>(q->posX), static_cast<int32_t>(q->posZ)));
    m = motionOf(p);
    if (e >= 80) {
        if (m == 114 || m == 611 || (distLeft < 64 && dsq < 82944)) {
            if (dsq < 25600)
                closeMarking(p, 611, dir, face, speed);
            else
                brakeOrRun(p, dir, face, speed, distLeft);
        } else if (dsq <= 65536 && d8(p->facing, face) < 16) {
            loopMarking(p, f <= 64 ? 850 : 848, dir);
        } else {
            actRunStep(p, dir, face, speed, distLeft);
        }
    } else if (e >= 32) {
        if (distLeft <= 96 || (dsq >= 65536 && speed <= 4096))
            brakeOrRun(p, dir, face, speed, distLeft);
        else if (d8(p->facing, face) >= 16)
            actRunStep(p, dir, face, speed, distLeft);
        else {
            // The cast wraps the difference, so the side holds across the angle's zero: oppAngle
            // 1000 and dir 60000 give 6536, hence 853.
            uint16_t id = static_cast<uint16_t>(oppAngle - dir) <= 32768 ? 853 : 854;
            loopMarking(p, id, dir);
            setMirror(p, 0);
        }
    } else if ((distLeft > 384 || dsq >= 147456) && dsq >= 65536) {
        // The opponent is ahead and at least 256 away, and either he is 384 away or more than 384
        // is left to run. The run step gets a fixed 256 instead of the true distance left.
        if (distLeft >= 64)
            actRunStep(p, dir, face, speed, 256);
        else if (actBrakeStep(p, 0))
            actTurnInPlace(p, face, 1);
    } else if (distLeft < 64) {
        if (dsq < 25600)
            closeMarking(p, 613, dir, face, speed);
        else
            brakeOrRun(p, dir, face, speed, distLeft);
    } else if (d8(p->facing, face) >= 16) {
        actRunStep(p, dir, face, speed, distLeft);
    } else {
        loopMarking(p, 849, dir);
    }
}
