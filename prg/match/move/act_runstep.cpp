// The run step: a player moves in one direction while facing another, with
// the running motion chosen by the angle between them (forward, angled,
// side, angled backward, backward, or a pivot that turns the body round).
// The per-motion rules give each band some hysteresis so that the choice
// does not flicker at the band borders.  actRunStepFast is the lighter form
// for a fast run that only decides between running on and turning round;
// the motion layer calls it for a run near full speed.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/motion/locomotion.h"

using namespace loco;

namespace {

// BAND_NONE means that the current motion asked for no particular band, and bandOf then decides
// from the angle alone.
enum Band { BAND_NONE, BAND_FORWARD, BAND_ANGLED, BAND_SIDE, BAND_BACK };

void generalStep(PlayerObject *p, int32_t dir, int32_t face, int32_t speed, int32_t distLeft)
{
    motMovePlayer(p, static_cast<uint16_t>(dir), static_cast<uint16_t>(face), speed, distLeft);
}

// Turn motions whose mirror a new pivot may keep. Only backBand's pivot asks for 27 to 29 as well.
bool turnMotion27to205(uint16_t m, bool with27)
{
    if (with27 && m >= 27 && m <= 29)
        return true;
    return (m >= 38 && m <= 40) || m == MOT_ID_RUN_PIVOT || m == MOT_ID_SPRINT_WATCHING_BALL ||
        (m >= 199 && m <= 203) || m == 205;
}

// Motion change of the side and angled-backward runs: from a turn motion
// the new one starts at frame 2, the same one keeps its cycle, any other
// starts fresh.
void sideMotionChange(PlayerObject *p, uint16_t m, int32_t dir, int32_t face, int32_t fromTurnBlend)
{
    uint16_t cur = motionOf(p);
    if (cur == MOT_ID_RUN_PIVOT || cur == MOT_ID_SPRINT_WATCHING_BALL || cur == 203 || cur == MOT_ID_RUN_CYCLE ||
        cur == MOT_ID_RUN_WITH_BALL) {
        motTurnForMotion(p, MOT_ID_GOAL_STAND_RUN, static_cast<uint16_t>(face));
        start(p, m, 2.0f, fromTurnBlend);
    } else if (cur == m) {
        motLoopCycle(mi(p));
    } else {
        motTurnForMotion(p, MOT_ID_GOAL_STAND_RUN, static_cast<uint16_t>(face));
        start(p, m, 0.0f, 4);
        if (p->speed < 1024)
            p->heading = static_cast<uint16_t>(dir);
        // A runner already moving roughly along dir enters the clip at the synchronised time
        // instead of frame 0. This has to follow start, which sets the time itself.
        if (p->speed > 2048 && d8(p->heading, dir) <= 48)
            mi(p)->time = syncStartNow(p);
    }
}

void forwardBand(PlayerObject *p, int32_t dir, int32_t face, int32_t speed, int32_t distLeft)
{
    int32_t t = p->tiredness;
    // Angles from d8 count 256 to the full turn, so 48 is 67.5 degrees. A body that far from face
    // is left to the motion layer.
    if (d8(p->facing, face) >= 48) {
        generalStep(p, dir, face, speed, distLeft);
        return;
    }
    // Until clip frame 12 has passed, actRunStep sends this cruise motion to generalStep, so the
    // clip is not restarted here on each of those frames.
    if (actIsSprinting(p)) {
        actMotStart(p, MOT_ID_RUN_OUT_CRUISE, 0.0f);
        p->motionSpeed = p->speed;
        blend(p, 4);
        return;
    }
    if (actStartFacingTurn(p, face, dir))
        return;
    if (motionOf(p) == 292) {
        motLoopCycle(mi(p));
    } else {
        // The mirror is chosen only when 292 starts, and looping keeps it. With the body near face
        // the side comes from dir against face, otherwise from the turn the body still has to
        // make.
        if (d8(face, p->facing) < 32)
            setMirror(p, actMirrorBy(dir, face));
        else
            setMirror(p, actMirrorBy(face, p->facing));
        if (motionOf(p) == 0)
            p->heading = static_cast<uint16_t>(dir);
        start(p, 292, 0.0f, 6);
        if (p->speed >= 768)
            mi(p)->time = 12.0f;
    }
    // The body swings toward the run direction, not toward face, by up to 2048 a call.
    p->facing = turn(p->facing, dir, 2048);
    if (d8(p->heading, dir) <= 80) {
        p->motionSpeed = speed;
        motApplyMotionSpeed(p);
        p->heading = turn(p->heading, dir, 8192);
        // The reduced speed is stored after this frame's speed was applied. It holds while the
        // heading is still short of dir: at tiredness 50 the limit is 3752.
        if (p->heading != static_cast<uint16_t>(dir))
            p->motionSpeed = speed < 4352 - 12 * t ? speed : 4352 - 12 * t;
    } else {
        // For a heading more than 80 off, the player brakes first and takes the new direction only
        // once below 1024, so he does not reverse at speed.
        motReduceSpeed(p, 1024);
        if (p->speed < 1024)
            p->heading = static_cast<uint16_t>(dir);
    }
    p->act.steerDir = p->heading;
}

void angledBand(PlayerObject *p, int32_t dir, int32_t face, int32_t speed, int32_t distLeft)
{
    int32_t t = p->tiredness;
    if (actStartRunTurn(p, face, dir, distLeft))
        return;
    uint16_t cur = motionOf(p), m;
    // The limits depend on the motion already playing, which keeps the two clips from alternating.
    // At speed 2300 with 200 left, 294 stays 294 because it needs only 2048 and 128, while 317
    // stays 317 because it needs more than 2560 and 256.
    if (cur == 294)
        m = speed >= 2048 && distLeft >= 128 ? 294 : 317;
    else if (cur == 317)
        m = speed > 2560 && distLeft > 256 ? 294 : 317;
    else
        m = speed > 4352 - 12 * t && distLeft > 224 ? 294 : 317;
    if (cur == m) {
        motLoopCycle(mi(p));
        // The old mirror is remembered so that a change of side in mid-cycle gets a blend; an
        // unchanged one needs none.
        uint8_t before = mi(p)->mirror;
        setMirror(p, actMirrorBy(dir, face));
        if (mi(p)->mirror != before)
            blend(p, 6);
    } else {
        setMirror(p, actMirrorBy(dir, face));
        start(p, m, 0.0f, 6);
        if (p->speed > 2048)
            mi(p)->time = 14.0f;
    }
    p->facing = turn(p->facing, face, 2048);
    if (d8(p->heading, dir) <= 80) {
        int32_t cap = m == 317 ? 3072 : 6400 - 12 * t;
        p->motionSpeed = speed < cap ? speed : cap;
        motApplyClipSpeed(p);
        p->heading = static_cast<uint16_t>(dir);
    } else {
        motReduceSpeed(p, 1024);
        if (p->speed < 1024)
            p->heading = static_cast<uint16_t>(dir);
    }
    p->act.steerDir = static_cast<uint16_t>(dir);
}

void sideBand(PlayerObject *p, int32_t dir, int32_t face, int32_t speed, int32_t distLeft)
{
    int32_t t = p->tiredness;
    int32_t top = 6400 - 12 * t;
    uint16_t cur = motionOf(p), m;
    // From these motions either a long way left or enough speed picks 295. The other rows want
    // both, and 432 wants more than 256 left before it gives way.
    if (cur == MOT_ID_GOAL_STAND_RUN || cur == MOT_ID_SIDE_RUN || cur == 435)
        m = distLeft > 224 || speed > 3328 - 12 * t ? 295 : 432;
    else if (cur == 408)
        m = 295;
    else if (cur == 432)
        m = speed > 3840 - 12 * t && distLeft > 256 ? 295 : 432;
    else
        m = speed > 3840 - 12 * t && distLeft > 224 ? 295 : 432;
    if (actStartRunTurn(p, face, dir, distLeft))
        return;
    // Motion 408 keeps cycling until the speed passes 4352 less the tiredness share, and only then
    // does 295 take over, at frame 10.
    if (cur == 408) {
        motLoopCycle(mi(p));
        if (p->speed > 4352 - 12 * t)
            start(p, m, 10.0f, 2);
    } else {
        sideMotionChange(p, m, dir, face, 2);
    }
    setMirror(p, actMirrorBy(dir, face));
    // Motion 432 holds the body a quarter turn from the run direction, on the side given by the
    // mirror, so setMirror must come first. With dir 20000 the mirrored aim is 3616 and the plain
    // one 36384.
    int32_t aim = m == 432 ? (mi(p)->mirror ? dir - 16384 : dir + 16384) : face;
    p->facing = turn(p->facing, aim, 2048);
    if (d8(p->heading, dir) <= 80) {
        // The requested speed is raised by 22/16, so 3200 becomes 4400.
        motSetMotionSpeed(p, speed * 22 / 16, top);
        p->heading = turn(p->heading, dir, 2048);
        motApplyClipSpeed(p);
    } else {
        motReduceSpeed(p, 1024);
        if (p->speed < 3584)
            p->heading = static_cast<uint16_t>(dir);
    }
    p->act.steerDir = p->heading;
}

void backBand(PlayerObject *p, int32_t dir, int32_t face, int32_t speed, int32_t distLeft, int32_t o)
{
    int32_t t = p->tiredness;
    int32_t top = 6400 - 12 * t;
    // Too fast to go backward: he keeps his heading and is asked for a lower speed instead. The
    // limit is 7680 when fresh and 6240 at tiredness 100.
    if (p->speed > (76800 - 144 * t) / 10) {
        motMovePlayer(p, p->heading, static_cast<uint16_t>(face), 4352 - 12 * t, distLeft);
        return;
    }
    // Up to 112 is the angled backward run, above it the straight one. actRunStep may have
    // replaced o with 81, 97, 111 or 113 to force one side of this border.
    if (o <= 112) {
        if (actStartRunTurn(p, face, dir, distLeft))
            return;
        uint16_t m = speed > 3840 - 12 * t && (motionOf(p) == 313 || distLeft > 224) ? 313 : 314;
        sideMotionChange(p, m, dir, face, 4);
        setMirror(p, actMirrorBy(dir, face));
        p->facing = turn(p->facing, face, 2048);
        if (d8(p->heading, dir) <= 80) {
            p->heading = static_cast<uint16_t>(dir);
            motSetMotionSpeed(p, speed * 22 / 16, top);
            motApplyClipSpeed(p);
        } else {
            motReduceSpeed(p, 1024);
            if (p->speed < 3584)
                p->heading = static_cast<uint16_t>(dir);
        }
        p->act.steerDir = p->heading;
        return;
    }
    int32_t d = d16(face, p->facing);
    // The body has over 101 degrees to turn while the heading is within a quarter turn of dir, so
    // a pivot is due. With less than 384 to go and the player not standing, the call ends without
    // starting anything.
    if (d >= 18432 && d8(p->heading, dir) <= 64) {
        if (distLeft < 384 && !actIsStanding(p))
            return;
        // Near a half turn a small change of angle flips the shorter side, so a player already in
        // a turn motion keeps his mirror.
        if (!(d >= 28672 && turnMotion27to205(motionOf(p), true)))
            setMirror(p, static_cast<uint16_t>(face - p->facing) > 32768);
        uint16_t id = p->speed > 4864 - 12 * t ? MOT_ID_RUN_PIVOT_FAST : MOT_ID_PIVOT_SLOW;
        start(p, id, 4.0f, 4);
        p->act.turnFacing = static_cast<uint16_t>(face);
        p->act.turnHeading = turn(p->heading, dir, 4096);
        // The whole body turn is divided over the frames counted for the clip: 24576 over 12
        // frames would be 2048 each. Later calls reach the pivot case in actRunStep, not this
        // code.
        p->turnStep = static_cast<uint16_t>(d16(p->act.turnFacing, p->facing) / actClipFramesLess(id, 6));
        moveFacing(p, p->turnStep, true);
        return;
    }
    if (motionOf(p) == 312) {
        motLoopCycle(mi(p));
    } else {
        motTurnForMotion(p, MOT_ID_GOAL_STAND_RUN, static_cast<uint16_t>(face));
        start(p, 312, 0.0f, 4);
        if (p->speed < 1024)
            p->heading = static_cast<uint16_t>(dir);
        if (p->speed > 2048 && d8(p->heading, dir) <= 48)
            mi(p)->time = syncStartNow(p);
    }
    // The body aims at the reverse of the run direction, moved toward face by up to 8192. With dir
    // 0 and face 30000 the reverse is 32768, only 2768 away, so the aim becomes 30000.
    uint16_t aim = turn(static_cast<uint16_t>(dir + 32768), face, 8192);
    p->facing = turn(p->facing, aim, 2048);
    if (d8(p->heading, dir) <= 80) {
        motSetMotionSpeed(p, speed, top);
        motApproachMotionSpeed(p, speed * 20 / 16, 16);
        motApplyMotionSpeed(p);
        p->heading = static_cast<uint16_t>(dir);
        if (p->speed > top)
            p->speed = top;
    } else {
        motReduceSpeed(p, 1024);
        if (p->speed < 3584)
            p->heading = static_cast<uint16_t>(dir);
    }
    p->act.steerDir = static_cast<uint16_t>(dir);
}

// The plain borders, in degrees 45, 67.5 and 112.5, each belonging to the lower band.
Band bandOf(int32_t o)
{
    if (o <= 32)
        return BAND_FORWARD;
    if (o <= 48)
        return BAND_ANGLED;
    if (o <= 80)
        return BAND_SIDE;
    return BAND_BACK;
}

}  // namespace

// Order matters here: a running transition may take the frame, then the current motion may hand
// over to the motion layer or force a band, and only an undecided case falls to bandOf.
void actRunStep(PlayerObject *player, int32_t dir, int32_t face, int32_t speed, int32_t distLeft)
{
    PlayerObject *p = player;
    dir = static_cast<uint16_t>(dir);
    face = static_cast<uint16_t>(face);
    int32_t o = d8(dir, face);
    if (motHandleTransition(p, static_cast<uint16_t>(dir), distLeft)) {
        uint16_t m = motionOf(p);
        bool listed = m == 33 || m == 34 || m == 586 || m == 588 || m == 589 || m == 591 || m == 593 || m == 594;
        // The listed transitions may be cut short when little distance is left, when the body
        // already faces well enough on an angled run, or after two thirds of the clip: past frame
        // 20 of 30.
        bool goOn = distLeft < 320 || (o > 16 && d8(p->facing, face) <= 32) ||
                    mi(p)->time > static_cast<float>(2 * static_cast<int32_t>(motFrameCount(m)) / 3);
        if (!(listed && goOn))
            return;
    }
    int32_t top = 6400 - 12 * p->tiredness;
    if (speed > top)
        speed = top;
    Band band = BAND_NONE;
    switch (motionOf(p)) {
    case MOT_ID_RUN_TURN: case 107: case 108: case MOT_ID_TURN_TO_RECEIVE: case MOT_ID_STAND_SHORT: case 289: case 307:
    case 586:
        generalStep(p, dir, face, speed, distLeft);
        return;
    case MOT_ID_RUN_OUT_CRUISE:
        if (mi(p)->time <= 12.0f) {
            generalStep(p, dir, face, speed, distLeft);
            return;
        }
        break;
    case MOT_ID_RUN_PIVOT_FAST: case MOT_ID_PIVOT_SLOW:
        motMovePlayer(p, static_cast<uint16_t>(dir), static_cast<uint16_t>(face), speed, distLeft);
        // Once the pivot has ended in the plain run, the step-away clip takes over at frame 16.
        if (motionOf(p) == MOT_ID_RUN) {
            setMirror(p, actMirrorBy(face, dir));
            actMotStart(p, MOT_ID_STEP_AWAY, 16.0f);
        }
        return;
    case MOT_ID_TURN_IN_PLACE:
        if (!actStopMotion(p, 0) && actMotionInterruptible(p) != 1)
            return;
        break;
    case MOT_ID_STEP_AWAY: case 433: case 434:
        // Any angle from 88 up becomes 97, so backBand stays with the angled backward run even at
        // 120, where the plain border would pick the straight one.
        if (o >= 88) {
            band = BAND_BACK;
            o = 97;
        }
        break;
    case MOT_ID_GOAL_STAND_RUN: case MOT_ID_SIDE_RUN: case 408: case 432: case 435:
        // The side run holds on for 4 units past both of its borders, 48 and 80.
        if ((o >= 44 && o <= 48) || (o >= 80 && o <= 84))
            band = BAND_SIDE;
        break;
    case 290: case 312:
        // The straight backward run survives down to 108, since 113 lies just past backBand's
        // border of 112.
        if (o >= 108) {
            band = BAND_BACK;
            o = 113;
        }
        break;
    case 291: case 313:
        // Both borders of the angled backward run are widened: 76 to 80 still counts as backward,
        // and 112 to 116 becomes 111 so that it is not yet straight.
        if (o >= 76 && o <= 80) {
            band = BAND_BACK;
            o = 81;
        } else if (o >= 112 && o <= 116) {
            band = BAND_BACK;
            o = 111;
        }
        break;
    case 292:
        if (o <= 36)
            band = BAND_FORWARD;
        break;
    case 294: case 316: case 317:
        if (o >= 48 && o <= 52)
            band = BAND_ANGLED;
        break;
    case MOT_ID_STAND_BRAKED:
        // From a braked stand every distance below 208 counts as 128, so both 200 and 20 reach the
        // band as 128.
        if (distLeft < 208)
            distLeft = 128;
        break;
    case MOT_ID_RUN_TURN_KEEP_FACING:
        // The turn is left to the motion layer while dir stays within 45 degrees of the heading it
        // was started for; a larger change picks a band anew.
        if (d8(dir, p->act.turnHeading) <= 32) {
            generalStep(p, dir, face, speed, distLeft);
            return;
        }
        break;
    default:
        break;
    }
    if (band == BAND_NONE)
        band = bandOf(o);
    switch (band) {
    case BAND_FORWARD: forwardBand(p, dir, face, speed, distLeft); break;
    case BAND_ANGLED: angledBand(p, dir, face, speed, distLeft); break;
    case BAND_SIDE: sideBand(p, dir, face, speed, distLeft); break;
    default: backBand(p, dir, face, speed, distLeft, o); break;
    }
}

void actRunStepFast(PlayerObject *player, int32_t dir, int32_t face, int32_t speed, int32_t distLeft)
{
    PlayerObject *p = player;
    dir = static_cast<uint16_t>(dir);
    face = static_cast<uint16_t>(face);
    if (motHandleTransition(p, static_cast<uint16_t>(dir), distLeft))
        return;
    int32_t t = p->tiredness;
    int32_t top = 6400 - 12 * t;
    if (speed > top)
        speed = top;
    int32_t o = d8(face, dir);
    bool turnRound;
    switch (motionOf(p)) {
    // Turns, stops and pivots already under way are not interrupted by a new turn round.
    case MOT_ID_SHORT_STOP: case MOT_ID_TURN_STEP: case MOT_ID_ACCELERATE_ONTO_BALL: case 107:
    case MOT_ID_TURN_TO_RECEIVE: case 110: case MOT_ID_RUN_PIVOT_FAST: case MOT_ID_PIVOT_SLOW: case 307:
        turnRound = false;
        break;
    case MOT_ID_RUN: case MOT_ID_STEP_AWAY:
        // The limit shifts with the motion: exactly 96 turns from these two but not from the
        // default, and the goal stand run waits until past 104.
        turnRound = o >= 96;
        break;
    case MOT_ID_GOAL_STAND_RUN:
        turnRound = o > 104;
        break;
    default:
        turnRound = o > 96;
        break;
    }
    if (!turnRound) {
        generalStep(p, dir, face, speed, distLeft);
        return;
    }
    uint16_t a = turn(static_cast<uint16_t>(dir + 32768), face, 4096);
    int32_t d = d16(a, p->facing);
    // When slow, or with the body within a quarter turn of the wanted facing, he runs on backward
    // without a pivot.
    if (p->speed <= 2048 || d < 16384) {
        motTurnInPlace(p);
        if (motionOf(p) == MOT_ID_RUN) {
            motLoopCycle(mi(p));
        } else {
            motTurnForMotion(p, MOT_ID_RUN, a);
            start(p, MOT_ID_RUN, 16.0f, 4);
            if (p->speed < 1024) {
                mi(p)->time = 0.0f;
                p->heading = static_cast<uint16_t>(dir);
            }
        }
        p->facing = turn(p->facing, static_cast<uint16_t>(dir + 32768), 1024);
        if (p->speed < 2048)
            p->heading = static_cast<uint16_t>(dir);
        // With the heading still over 45 degrees off he brakes and turns it by up to 8192, and the
        // call ends before any run speed is set.
        if (d16(p->heading, dir) > 8192) {
            motReduceSpeed(p, 1024);
            p->heading = turn(p->heading, dir, 8192);
            p->act.steerDir = p->heading;
            return;
        }
        p->heading = turn(p->heading, dir, 1024);
        motSetMotionSpeed(p, speed * 20 / 16, top);
        motApplyMotionSpeed(p);
        p->act.steerDir = p->heading;
        return;
    }
    // A pivot needs a heading already close to dir; until then the call only brakes.
    if (d8(p->heading, dir) > 48) {
        actBrakeStep(p, 0);
        return;
    }
    uint16_t m = motionOf(p);
    // In a turn already going the mirror is kept, so the pivot continues to the same side.
    if (!(turnMotion27to205(m, false) || m == MOT_ID_TURN_IN_PLACE))
        setMirror(p, static_cast<uint16_t>(a - p->facing) > 32768);
    uint16_t id = p->speed > 4864 - 12 * t ? MOT_ID_RUN_PIVOT_FAST : MOT_ID_PIVOT_SLOW;
    actMotStart(p, id, 4.0f);
    p->motionSpeed = p->speed;
    blend(p, 4);
    p->act.turnFacing = a;
    p->act.turnHeading = turn(p->heading, dir, 4096);
    p->turnStep = static_cast<uint16_t>(d16(p->act.turnFacing, p->facing) / actClipFramesLess(id, 6));
    moveFacing(p, p->turnStep, true);
}

// The motion layer's fast-run hook takes unsigned angles.
static void runStepFastHook(PlayerObject *p, uint16_t dir, uint16_t face, int32_t cap, int32_t dist)
{
    actRunStepFast(p, dir, face, cap, dist);
}

// The motion layer can reach the fast step through this hook only after the install call has run.
void actRunStepInstall() { motSetRunStepFast(runStepFastHook); }
