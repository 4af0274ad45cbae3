// The cycle movers: a player who is not chasing the ball walks in a slow
// cyclic motion, drifts toward the wanted direction and turns with the
// dedicated turn motions for larger changes.  The mover's memory is the step
// code in moveStep and the playing motion; a code whose motion is no longer
// playing (replaced from outside) falls to the default decision at once.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"

using namespace loco;

namespace {

// Step codes are stored in moveStep and outlive the call, so each mover resumes from the code it
// left. A code that a mover has no case for, STEP_NONE among them, ends in that mover's start
// decision.
enum : uint16_t {
    STEP_NONE = 0, STEP_PLAY_OUT = 22, STEP_TURN_LARGE = 23, STEP_TURN_FACING = 24, STEP_IDLE_A = 25,
    STEP_IDLE_B = 26, STEP_WALK = 128, STEP_TURN_STAND = 129, STEP_WALK_TURN = 130, STEP_BACK_TURN = 131,
    STEP_AFTER_BACK = 132, STEP_SLOWING = 133, STEP_TURN_MEDIUM = 134, STEP_CYCLE = 135, STEP_CYCLE_START = 136,
    STEP_WALK_PIVOT = 137, STEP_WALK_PIVOT_SHARP = 138, STEP_WALK_PLAY = 144, STEP_BACKWARD = 147,
};

bool inPlay() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
// A frame rate of 0 counts as 60. The result scales the waitFrames draws, which are cast to eight
// bits: at 60, R + mtRandom(3 * R) tops out at 239 as long as mtRandom(180) stays below 180.
int32_t rateFrames() { return gameSettings.frameRate ? gameSettings.frameRate : 60; }

// The motion a step code expects; 0xffff: any.
uint16_t expected(uint16_t code, int32_t cycleMotion)
{
    // Codes without a case here (none, play out, turn stand, turn facing) return 0xffff, so they
    // stay valid whatever motion is playing. The idle codes also land there, but codeApplies tests
    // them itself before it uses this value.
    switch (code) {
    case STEP_TURN_LARGE: return MOT_ID_TURN_ON_SPOT_LARGE;
    case STEP_WALK: return MOT_ID_WALK;
    case STEP_WALK_TURN: return MOT_ID_WALK_FACING;
    case STEP_BACK_TURN: return MOT_ID_WALK_TURN_BACK;
    case STEP_AFTER_BACK: return MOT_ID_CYCLE_TURN;
    case STEP_SLOWING: return MOT_ID_STAND_SLOWED;
    case STEP_TURN_MEDIUM: return MOT_ID_TURN_ON_SPOT_MEDIUM;
    case STEP_CYCLE:
        return static_cast<uint16_t>(cycleMotion == MOT_ID_SUB_WALK ? MOT_ID_SPECIAL_SIDEWAYS : cycleMotion);
    case STEP_CYCLE_START: return MOT_ID_SLOW_START_PIVOT;
    case STEP_WALK_PIVOT: return MOT_ID_WALK_OWN_FACING;
    case STEP_WALK_PIVOT_SHARP: return MOT_ID_WALK_SHARP_PIVOT;
    case STEP_WALK_PLAY: return MOT_ID_STAND_WATCH;
    case STEP_BACKWARD: return MOT_ID_STEP_BACK;
    default: return 0xffff;
    }
}

bool codeApplies(const PlayerObject *p, int32_t cycleMotion)
{
    uint16_t e = expected(p->moveStep, cycleMotion);
    // Some codes cover more than one motion and need their own test. STEP_IDLE_A is set for either
    // of two idles drawn at random, and sidewaysRule swaps the sub walk with its sideways variant
    // while the code stays STEP_CYCLE.
    if (p->moveStep == STEP_IDLE_A)
        return motionOf(p) == MOT_ID_SPECIAL_IDLE_A || motionOf(p) == MOT_ID_SPECIAL_IDLE_B;
    if (p->moveStep == STEP_IDLE_B)
        return motionOf(p) == MOT_ID_SPECIAL_IDLE;
    if (p->moveStep == STEP_CYCLE && cycleMotion == MOT_ID_SUB_WALK)
        return motionOf(p) == MOT_ID_SPECIAL_SIDEWAYS || motionOf(p) == MOT_ID_SUB_WALK;
    return e == 0xffff || motionOf(p) == e;
}

// Sets no heading: the player keeps the old one until the step that handles STEP_BACK_TURN, or the
// caller, aims it.
void startBackTurn(PlayerObject *p)
{
    start(p, MOT_ID_WALK_TURN_BACK, 0.0f, 6);
    p->motionSpeed = 1664;
    p->moveStep = STEP_BACK_TURN;
}

// 816 played long enough: 818 turns the player on toward dir.
void startAfterBack(PlayerObject *p, int32_t dir, int32_t face)
{
    actMotStart(p, MOT_ID_CYCLE_TURN, 0.0f);
    setMirror(p, actMirrorBy(dir, face));
    p->act.turnHeading = static_cast<uint16_t>(dir);
    // Spreads the turn still needed over the clip: 30000 units over 30 frames would give 1000 a
    // frame. The division truncates, so a small remainder can be left for the following walk to
    // turn off. It must read the facing before moveFacing below changes it.
    p->turnStep = static_cast<uint16_t>(d16(p->facing, dir) / actClipFramesLess(MOT_ID_CYCLE_TURN, 2));
    p->moveStep = STEP_AFTER_BACK;
    // The first share of the turn is taken in the starting frame, so the clip does not open with a
    // frame of standing still.
    moveFacing(p, p->turnStep, false);
}

// One step of the backward walk (280): the clip runs backward at twice its rate.
bool backwardStep(PlayerObject *p)
{
    // The rate is doubled only around the backward step and halved again afterwards, so the motion
    // keeps its own rate for whatever reads it next. The result is true while the clip is still
    // above time 2.0; on false the callers go on to their start decision in the same frame.
    mi(p)->rate *= 2.0f;
    motStepBackward(mi(p));
    mi(p)->rate /= 2.0f;
    motReduceSpeed(p, 1024);
    return mi(p)->time > 2.0f;
}

void turnTowardStep(PlayerObject *p)
{
    p->facing = turn(p->facing, p->act.turnHeading, p->turnStep);
    motApplyMotionSpeed(p);
}

// Picks a new step from speed and turn. Angles are 16 bits to a full turn, so 8192 is 45 degrees,
// 24576 is 135 and adding 32768 gives the opposite direction; w is the angle between facing and
// dir.
void defaultStep(PlayerObject *p, int32_t dir, int32_t face, int32_t w)
{
    int32_t t = p->tiredness;
    int32_t R = rateFrames();
    // Too fast for a walk: the limited mover brakes him first, and no step code is written here.
    // Each point of tiredness lowers both limits by 12, so at 50 he brakes above 5800 and is
    // handed 4776.
    if (p->speed > 6400 - 12 * t || motionOf(p) == MOT_ID_SHORT_STOP) {
        motMovePlayerLimited(p, p->heading, static_cast<uint16_t>(face), 5376 - 12 * t, 2048);
        return;
    }
    // Nearly standing. With w = 20000 he gets the cycle pivot; with w = 30000 he backs off one
    // time in three and otherwise takes the quick pivot; up to 8192 he simply walks, since
    // faceAfterTwelve can turn off the rest.
    if (p->speed < 1024) {
        if (w > 8192) {
            if (w > 24576) {
                if (mtRandom(3) == 0)
                    startBackTurn(p);
                else
                    actStartQuickPivot(p, dir);
            } else {
                actStartCyclePivot(p, dir);
            }
            return;
        }
        // A player already in the plain walk keeps it even in play, so the watching motion does
        // not cut into a running walk clip.
        if (inPlay() && motionOf(p) != MOT_ID_WALK) {
            if (motionOf(p) != MOT_ID_STAND_WATCH)
                start(p, MOT_ID_STAND_WATCH, 0.0f, 4);
            p->moveStep = STEP_WALK_PLAY;
        } else {
            if (motionOf(p) != MOT_ID_WALK)
                start(p, MOT_ID_WALK, 0.0f, 2);
            p->moveStep = STEP_WALK;
        }
        p->motionSpeed = 3072;
        // From a near stand he sets off the way he is looking; an old heading would make him slide
        // sideways.
        p->heading = p->facing;
        p->waitFrames = static_cast<uint8_t>(R + mtRandom(3 * R));
        return;
    }
    // Moving, but turned too far from dir or not looking where he goes: he is stopped first.
    // turnStandStep then zeroes the speed and clears the code, so the next call arrives in the
    // slow branch above and picks a pivot.
    if (w > 8192 || d8(p->facing, p->heading) >= 16) {
        actTurnToFace(p, face);
        p->moveStep = STEP_TURN_STAND;
    } else if (p->speed > 3072) {
        actMotStart(p, MOT_ID_STAND_SLOWED, 0.0f);
        p->moveStep = STEP_SLOWING;
    } else if (inPlay()) {
        motChangeSynced(mi(p), MOT_ID_STAND_WATCH, 0.0f);
        p->moveStep = STEP_WALK_PLAY;
    } else {
        motChangeSynced(mi(p), MOT_ID_WALK, 0.0f);
        p->moveStep = STEP_WALK;
    }
}

// Once a clip has run 12 frames the player turns toward dir by step a
// frame, and his heading follows his facing.
void faceAfterTwelve(PlayerObject *p, int32_t dir, int32_t step)
{
    // The gate is the clip's own time, not the frames since the step began. At 192 a frame a 45
    // degree error (8192) takes 43 turning frames; the callers that pass 32 correct far more
    // gently.
    if (mi(p)->time >= 12.0f) {
        p->facing = turn(p->facing, dir, step);
        p->heading = p->facing;
    }
}

// The turn on the spot ends standing still.
void turnStandStep(PlayerObject *p)
{
    // Speed and step code stay untouched until actStopMotion reports the end, so the turn cannot
    // be interrupted by a new start decision halfway.
    if (actStopMotion(p, 0)) {
        p->speed = 0;
        p->moveStep = STEP_NONE;
    }
}

}  // namespace

// Advances the player by one frame toward dir, while his turns on the spot aim at the ball. Either
// the current step handles the frame and returns, or it falls out of the switch and defaultStep
// chooses a new one.
void actCycleMoveStep(PlayerObject *player, int32_t dir)
{
    PlayerObject *p = player;
    // Cut to 16 bits so that sums such as dir + 32768 and the angle differences wrap at a full
    // turn.
    dir = static_cast<uint16_t>(dir);
    int32_t face = p->ballAngle;
    int32_t t = p->tiredness;
    if (p->turningFrames != 0 && motHandleTransition(p, static_cast<uint16_t>(dir), 256))
        return;
    // Records the heading before this frame's step can change it.
    p->act.steerDir = p->heading;
    int32_t w = d16(p->facing, dir);
    // The cycle motion is passed as 0 because this mover has no case for STEP_CYCLE; such a code
    // left by the special mover ends in defaultStep.
    if (codeApplies(p, 0)) {
        switch (p->moveStep) {
        case STEP_TURN_LARGE:
            if (finished(p)) {
                motStartAtPhase(mi(p), MOT_ID_WALK, 0);
                p->heading = p->facing;
                p->moveStep = STEP_WALK;
            } else {
                moveFacing(p, p->turnStep, false);
                motApplyMotionSpeed(p);
            }
            return;
        case STEP_WALK:
            motLoopCycle(mi(p));
            // Beyond 18432 (about 101 degrees) a turn while walking is not tried. From 2048 (about
            // 11 degrees) up to there the walking turn takes over, but only once the clip has
            // reached its sync time and the speed is at least 832; until then, and for smaller
            // errors, he drifts round by faceAfterTwelve.
            if (w > 18432) {
                actTurnToFace(p, face);
                p->moveStep = STEP_TURN_STAND;
            } else if (mi(p)->time >= syncStartNow(p) && p->speed >= 832 && w >= 2048) {
                // The mirror is taken from dir to facing here, while startWalkPivot passes the
                // same two angles the other way round. The order belongs to the clip, so the two
                // calls are not interchangeable.
                motChangeMirrored(mi(p), MOT_ID_WALK_FACING, actMirrorBy(dir, p->facing));
                p->act.turnHeading = static_cast<uint16_t>(dir);
                p->moveStep = STEP_WALK_TURN;
                motApproachSpeed(p, 1331, t + 32);
            } else {
                faceAfterTwelve(p, dir, 192);
                motApplyClipSpeed(p);
            }
            return;
        case STEP_TURN_STAND:
            turnStandStep(p);
            return;
        case STEP_WALK_TURN:
            actPivotCycleStep(p, dir);
            return;
        case STEP_BACK_TURN:
            // He turns his back to dir, by at most 1024 units (about 5.6 degrees) a frame. Once
            // the clip reaches 24.0, startAfterBack brings him round to face dir.
            p->facing = turn(p->facing, static_cast<uint16_t>(dir + 32768), 1024);
            motApplyMotionSpeed(p);
            if (mi(p)->time >= 24.0f)
                startAfterBack(p, dir, face);
            return;
        case STEP_AFTER_BACK: case STEP_TURN_MEDIUM:
            turnTowardStep(p);
            if (finished(p)) {
                motChainNext(mi(p));
                p->moveStep = STEP_WALK;
            }
            return;
        case STEP_SLOWING:
            // Loses 3 percent a frame with a floor of 1792: 4000 becomes 3880, while 1800 would
            // give 1746 and is held at 1792. The step is entered above 3072, so the floor does not
            // speed him up at the start.
            p->speed = p->speed * 97 / 100 > 1792 ? p->speed * 97 / 100 : 1792;
            if (finished(p)) {
                start(p, MOT_ID_WALK, 28.0f, 4);
                p->moveStep = STEP_WALK;
            }
            return;
        case STEP_WALK_PLAY:
            motLoopCycle(mi(p));
            if (w > 18432) {
                actTurnToFace(p, face);
                p->moveStep = STEP_TURN_STAND;
                return;
            }
            faceAfterTwelve(p, dir, 160);
            motApplyClipSpeed(p);
            return;
        case STEP_BACKWARD:
            // When the backward walk has run out, the break leads to defaultStep in the same
            // frame.
            if (backwardStep(p))
                return;
            break;
        default:
            break;
        }
    }
    defaultStep(p, dir, face, w);
}

namespace {

// The walking steps while facing a point; false leaves the step to the start
// decision.
bool facingWalkStep(PlayerObject *p, uint16_t step, int32_t dir, int32_t face, int32_t w, int32_t o)
{
    int32_t t = p->tiredness;
    switch (step) {
    case STEP_PLAY_OUT:
        motDriveActor(p);
        if (finished(p)) {
            actMotStart(p, MOT_ID_WALK_TURN_BACK, 18.0f);
            p->motionSpeed = 1664;
            p->moveStep = STEP_BACK_TURN;
        }
        return true;
    case STEP_TURN_LARGE:
        if (finished(p)) {
            motChainNext(mi(p));
            p->moveStep = STEP_WALK;
        } else {
            moveFacing(p, p->turnStep, false);
            motApplyMotionSpeed(p);
        }
        return true;
    case STEP_TURN_FACING:
        // Unlike STEP_TURN_STAND, the end of this stop does not wait for the next frame: false
        // lets the start decision choose the following motion at once.
        if (!actStopMotion(p, 0))
            return true;
        return false;
    case STEP_WALK:
        motLoopCycle(mi(p));
        // Only a player above 1024 is stopped for a large turn. A slower one may still enter the
        // walking turn below, whatever the size of w.
        if (p->speed > 1024 && w > 18432) {
            actTurnToFace(p, face);
            p->moveStep = STEP_TURN_STAND;
            return true;
        }
        if (mi(p)->time >= syncStartNow(p) && p->speed >= 832 && w >= 2048) {
            motChangeMirrored(mi(p), MOT_ID_WALK_FACING, actMirrorBy(dir, p->facing));
            p->act.turnHeading = static_cast<uint16_t>(dir);
            p->moveStep = STEP_WALK_TURN;
            motApproachSpeed(p, 1664, t + 32);
            return true;
        }
        faceAfterTwelve(p, dir, 32);
        motApplyClipSpeed(p);
        // The walk has already moved him this frame. It is left only when the wanted facing is at
        // least 96 off dir, the same limit at which facingStepStart changes to backing off.
        if (o < 96)
            return true;
        return false;
    default:
        return false;
    }
}

// The turning steps while facing a point; false leaves the step to the start
// decision.
bool facingTurnStep(PlayerObject *p, uint16_t step, int32_t dir, int32_t o)
{
    switch (step) {
    case STEP_TURN_STAND:
        turnStandStep(p);
        return true;
    case STEP_WALK_TURN:
        actPivotCycleStep(p, dir);
        return true;
    case STEP_BACK_TURN:
        // The back walk starts at 96 and ends at 88, so an angle wavering between the two does not
        // switch it on and off. On leaving, the motion is still the back walk, which
        // facingStepStart normally answers with startAfterBack; below 1024 the pivots come first.
        if (o <= 88)
            return false;
        // There is no limit at 24.0 here as in the other movers. A finished clip is set back to
        // its sync start, so the player can back away for as long as the facing demands.
        motLoopCycle(mi(p));
        if (finished(p))
            mi(p)->time = syncStartNow(p);
        // The back walk goes toward dir.  The other movers start it
        // without aiming the heading, and here it may last as long as
        // the wanted facing stays behind dir: walking on along an old
        // heading would take the player away from his target for ever.
        p->heading = static_cast<uint16_t>(dir);
        p->facing = turn(p->facing, static_cast<uint16_t>(dir + 32768), 1024);
        motApplyMotionSpeed(p);
        return true;
    case STEP_AFTER_BACK: case STEP_SLOWING: case STEP_TURN_MEDIUM:
        if (p->moveStep == STEP_SLOWING)
            p->speed = p->speed * 97 / 100 > 1792 ? p->speed * 97 / 100 : 1792;
        else
            turnTowardStep(p);
        if (finished(p)) {
            // Phases run from 0 to 9999, so 5000 enters the walk half a cycle later, for the
            // medium turn only. This and the blend test read moveStep, so they must come before it
            // is overwritten with STEP_WALK.
            motStartAtPhase(mi(p), MOT_ID_WALK, p->moveStep == STEP_TURN_MEDIUM ? 5000 : 0);
            if (p->moveStep == STEP_SLOWING)
                blend(p, 4);
            p->moveStep = STEP_WALK;
        }
        return true;
    case STEP_BACKWARD:
        if (backwardStep(p))
            return true;
        return false;
    default:
        return false;
    }
}

// No step is under way: turn to face, back off, pivot or walk by the speed
// and by how far the wanted facing lies off the wanted direction.
void facingStepStart(PlayerObject *p, int32_t dir, int32_t face, int32_t w, int32_t o)
{
    int32_t t = p->tiredness;
    int32_t R = rateFrames();
    if (p->speed > 6400 - 12 * t || motionOf(p) == MOT_ID_SHORT_STOP) {
        motMovePlayerLimited(p, p->heading, static_cast<uint16_t>(face), 5376 - 12 * t, 2048);
        return;
    }
    // The wanted facing points largely against the wanted direction, so he must go backward. This
    // test comes before the speed branches because pivoting toward dir would turn him away from
    // what he should face.
    if (o >= 96) {
        uint16_t m = motionOf(p);
        if (m == MOT_ID_WALK || m == MOT_ID_WALK_FACING || m == MOT_ID_STAND_WATCH) {
            p->act.turnHeading = static_cast<uint16_t>(p->heading + 32768);
            // The cast wraps the difference, so values above 32768 mean the other side. With
            // heading 0 the turn heading is 32768: face 40000 gives 7232 and no mirror, face 20000
            // gives 52768 and the mirror.
            setMirror(p, static_cast<uint16_t>(face - p->act.turnHeading) > 32768);
            p->turnStep = static_cast<uint16_t>(d16(p->act.turnHeading, p->facing) / actClipFramesLess(m, 2));
            p->motionSpeed = 1664;
            moveFacing(p, p->turnStep, false);
        }
        // A moving player must first stop and turn; a slow one begins the back walk directly, with
        // his heading already aimed at dir.
        if (p->speed >= 1024) {
            actTurnToFace(p, face);
            p->moveStep = STEP_TURN_FACING;
        } else {
            start(p, MOT_ID_WALK_TURN_BACK, 0.0f, 6);
            p->heading = static_cast<uint16_t>(dir);
            p->motionSpeed = 1664;
            p->moveStep = STEP_BACK_TURN;
        }
        return;
    }
    if (p->speed < 1024) {
        if (w >= 24576) {
            actStartQuickPivot(p, dir);
            return;
        }
        if (w >= 8192) {
            actStartCyclePivot(p, dir);
            return;
        }
        // A slow player whose facing is between 56 and 96 off dir does not return here. He goes on
        // to the tests below, where he either ends a back walk or changes to the walk in sync,
        // without a new heading or wait.
        if (o <= 56) {
            start(p, MOT_ID_WALK, 0.0f, 8);
            p->heading = p->facing;
            p->waitFrames = static_cast<uint8_t>(R + mtRandom(3 * R));
            p->moveStep = STEP_WALK;
            return;
        }
    }
    if (p->speed > 3072 && d8(p->facing, p->heading) <= 16) {
        // The phase of the old clip chooses the mirror, so it has to be read before the new motion
        // is started.
        setMirror(p, motGetPhase(mi(p)) < 5000);
        actMotStart(p, MOT_ID_STAND_SLOWED, 0.0f);
        p->moveStep = STEP_SLOWING;
    } else if (motionOf(p) == MOT_ID_WALK_TURN_BACK) {
        startAfterBack(p, dir, face);
    } else if (p->speed > 1024 && (w > 8192 || d8(p->facing, p->heading) > 32)) {
        actTurnToFace(p, face);
        p->moveStep = STEP_TURN_FACING;
    } else {
        motChangeSynced(mi(p), MOT_ID_WALK, 0.0f);
        p->moveStep = STEP_WALK;
    }
}

}  // namespace

// Moves toward dir while looking toward face, which the caller chooses; the plain mover uses the
// ball instead.
void actCycleMoveStepFacing(PlayerObject *player, int32_t dir, int32_t face)
{
    PlayerObject *p = player;
    dir = static_cast<uint16_t>(dir);
    face = static_cast<uint16_t>(face);
    if (p->turningFrames != 0 && motHandleTransition(p, static_cast<uint16_t>(dir), 256))
        return;
    p->act.steerDir = p->heading;
    int32_t w = d16(p->facing, dir);
    int32_t o = d8(dir, face);
    if (codeApplies(p, 0)) {
        // The code is read once, so both step functions judge the same step even if a call in the
        // first one changes moveStep.
        uint16_t step = p->moveStep;
        if (facingWalkStep(p, step, dir, face, w, o) || facingTurnStep(p, step, dir, o))
            return;
    }
    facingStepStart(p, dir, face, w, o);
}

namespace {

// The speed rule of the walking cycle (code 135), by the playing motion.
void cycleSpeed(PlayerObject *p)
{
    int32_t t = p->tiredness;
    int32_t target, step = t + 32;
    // The fixed targets ignore tiredness; only the default one falls with it. At tiredness 50 the
    // default aims at 4520 in steps of 114, while the listed motions use steps of 82.
    switch (motionOf(p)) {
    case 475: target = 2304; break;
    case MOT_ID_REFEREE_CYCLE: case MOT_ID_SUB_WALK_LONG: case MOT_ID_SPECIAL_CYCLE: case 1036: target = 4352; break;
    case 1032: case 1159: case 1160: target = 6400; break;
    case 1158: target = 7424; break;
    case MOT_ID_SUB_WALK: case MOT_ID_SPECIAL_SIDEWAYS: target = 3328; break;
    default:
        target = 5120 - 12 * t;
        step = (t + 32) * 14 / 10;
        break;
    }
    motApproachSpeed(p, target, step);
}

// The sideways variant of 1033: 1289 mirrored away from the player named by
// the motion parameter when he is near and off the facing.
void sidewaysRule(PlayerObject *p)
{
    // Without flag 2, or with a parameter that is no valid player index, the playing motion stays
    // as it is. The index test must come before the two arrays are read.
    if (mtPlayerMotionFlagGet(p->id) != 2)
        return;
    uint8_t k = mtPlayerMotionParamGet(p->id);
    if (k >= MOT_ACTOR_COUNT)
        return;
    // The distance is squared, so the limit is 1024 units. Both conditions must hold: near, and
    // more than 45 degrees off the facing.
    if (p->playerDistSq[k] < 1048576u && d16(p->facing, p->playerAngle[k]) > 8192) {
        int32_t m = actMirrorBy(p->facing, p->playerAngle[k]);
        if (motionOf(p) != MOT_ID_SPECIAL_SIDEWAYS || mi(p)->mirror != m) {
            int32_t ph = motGetPhase(mi(p));
            // Changing sides moves the phase by half a cycle so that the stride carries on: 7000
            // becomes 2000. The old mirror and phase are needed for this, so both are read before
            // setMirror and the restart.
            if (mi(p)->mirror != m)
                ph = (ph + 5000) % 10000;
            setMirror(p, m);
            motStartAtPhase(mi(p), MOT_ID_SPECIAL_SIDEWAYS, ph);
            blend(p, 6);
        }
    } else if (motionOf(p) != MOT_ID_SUB_WALK) {
        actMotBlendToFlip(p, MOT_ID_SUB_WALK, static_cast<float>(static_cast<int32_t>(mi(p)->time)), 4);
    }
}

void startWalkPivot(PlayerObject *p, int32_t dir)
{
    motChangeMirrored(mi(p), MOT_ID_WALK_OWN_FACING, actMirrorBy(p->facing, dir));
    p->act.turnHeading = static_cast<uint16_t>(dir);
    p->moveStep = STEP_WALK_PIVOT;
    // Keeps the pivot for a minimum time: specialCycleStep neither ends nor sharpens it before
    // this has run down to 0.
    p->stepHoldFrames = 6;
}

// The facing has reached or passed turnHeading, turning in the motion's sense.
bool reachedTurnHeading(const PlayerObject *p)
{
    // The signed 16-bit difference keeps the test right across the wrap: facing 65000 and turn
    // heading 500 leave +1036, so an unmirrored turn is not there yet while a mirrored one counts
    // as past it.
    int32_t left = static_cast<int16_t>(static_cast<uint16_t>(p->act.turnHeading - p->facing));
    return mi(const_cast<PlayerObject *>(p))->mirror == 0 ? left <= 0 : left >= 0;
}

}  // namespace

namespace {

// The walking and turning steps of a special cycle; false leaves the step to
// the start decision.
bool specialWalkStep(PlayerObject *p, uint16_t step, int32_t dir, int32_t face, uint16_t cyc)
{
    switch (step) {
    case STEP_TURN_LARGE:
        if (finished(p)) {
            motChainNext(mi(p));
            p->heading = p->facing;
            p->moveStep = STEP_WALK;
        } else {
            moveFacing(p, p->turnStep, false);
            motApplyMotionSpeed(p);
        }
        return true;
    case STEP_IDLE_A: case STEP_IDLE_B:
        motApplyClipSpeed(p);
        if (finished(p)) {
            motChainNext(mi(p));
            p->moveStep = STEP_CYCLE;
        }
        return true;
    case STEP_WALK:
        motLoopCycle(mi(p));
        if (p->waitFrames == 0) {
            // The walk is the waiting stage before the cycle. Other cycles go through the slow
            // start pivot, while the sub walk first plays one of two idles and begins it only at
            // phase 0, so that the stride is not cut.
            if (cyc != MOT_ID_SUB_WALK) {
                setMirror(p, actMirrorBy(p->facing, face));
                actMotStart(p, MOT_ID_SLOW_START_PIVOT, 0.0f);
                p->moveStep = STEP_CYCLE_START;
                motApplyMotionSpeed(p);
                return true;
            }
            if (motIsAtPhase(mi(p), 0)) {
                motStartAtPhase(mi(p), mtRandom(2) != 0 ? MOT_ID_SPECIAL_IDLE_A : MOT_ID_SPECIAL_IDLE_B, 0);
                p->moveStep = STEP_IDLE_A;
            }
        }
        faceAfterTwelve(p, dir, 32);
        motApplyClipSpeed(p);
        return true;
    case STEP_TURN_STAND:
        turnStandStep(p);
        return true;
    case STEP_BACK_TURN:
        // He backs toward dir, his back to it, until 818 turns him
        // round (the back walk's clip steps backward: its direction
        // keeps the heading opposite the facing).
        p->facing = turn(p->facing, static_cast<uint16_t>(dir + 32768), 512);
        // Derived from the facing just turned, so the order of these two lines matters.
        p->heading = static_cast<uint16_t>(p->facing + 32768);
        motApplyClipSpeed(p);
        if (mi(p)->time >= 24.0f)
            startAfterBack(p, dir, face);
        return true;
    case STEP_AFTER_BACK:
        // The facing mover finishes this turn and then starts the walk. Its own check accepts the
        // code, because the motion expected for it does not depend on the cycle.
        actCycleMoveStepFacing(p, dir, face);
        return true;
    case STEP_TURN_MEDIUM:
        turnTowardStep(p);
        if (finished(p)) {
            motChainNext(mi(p));
            p->moveStep = STEP_WALK;
        }
        return true;
    default:
        return false;
    }
}

// The steps of the cycle itself and its pivots; false leaves the step to the
// start decision.
bool specialCycleStep(PlayerObject *p, uint16_t step, int32_t dir, int32_t w, uint16_t cyc)
{
    int32_t t = p->tiredness;
    switch (step) {
    case STEP_CYCLE:
        motLoopCycle(mi(p));
        p->facing = turn(p->facing, dir, 128);
        p->heading = p->facing;
        // Must run before cycleSpeed, which picks its target by the motion playing after a
        // possible swap.
        if (cyc == MOT_ID_SUB_WALK)
            sidewaysRule(p);
        cycleSpeed(p);
        // Small errors are left to the turn of 128 a frame above; from 3072 (about 17 degrees) a
        // pivot starts. Both branches need more than 3328, which is also the sub walk's target
        // speed, so they apply while he is still faster than that.
        if (w >= 3072 && p->speed > 3328) {
            startWalkPivot(p, dir);
        } else if (motionOf(p) != cyc && p->speed > 3328 && cyc == MOT_ID_SUB_WALK && motIsAtPhase(mi(p), 9500)) {
            motStartAtPhase(mi(p), MOT_ID_SPECIAL_IDLE, 0);
            p->moveStep = STEP_IDLE_B;
        }
        return true;
    case STEP_CYCLE_START:
        motApplyMotionSpeed(p);
        if (finished(p)) {
            motChainNext(mi(p));
            p->moveStep = STEP_CYCLE;
        }
        return true;
    case STEP_WALK_PIVOT:
        moveFacing(p, 320, true);
        motApproachSpeed(p, 4864 - 12 * t, (t + 32) * 14 / 10);
        p->heading = p->facing;
        // Once reached, turnHeading stays fixed while the hold runs out, and then the cycle
        // resumes. Before that it follows dir each frame, and an error of 4096 (22.5 degrees) or
        // more changes to the sharp pivot, which turns 576 a frame instead of 320.
        if (reachedTurnHeading(p)) {
            if (p->stepHoldFrames == 0) {
                motChangeSynced(mi(p), cyc, 0.0f);
                blend(p, 4);
                p->moveStep = STEP_CYCLE;
            }
        } else {
            p->act.turnHeading = static_cast<uint16_t>(dir);
            if (d16(p->facing, dir) >= 4096 && p->stepHoldFrames == 0) {
                start(p, MOT_ID_WALK_SHARP_PIVOT, static_cast<float>(static_cast<int32_t>(mi(p)->time)), 6);
                p->moveStep = STEP_WALK_PIVOT_SHARP;
                p->stepHoldFrames = 4;
            }
        }
        return true;
    case STEP_WALK_PIVOT_SHARP:
        moveFacing(p, 576, true);
        p->heading = p->facing;
        motApproachSpeed(p, 4352 - 12 * t, (t + 32) * 14 / 10);
        if (reachedTurnHeading(p) && p->stepHoldFrames == 0) {
            startAtPresentTime(p, MOT_ID_WALK_OWN_FACING);   // 599 hands back at the time reached, fractions kept
            p->moveStep = STEP_WALK_PIVOT;
            // The hold starts afresh, so after a sharp pivot the normal one plays for a while
            // before the cycle can return, and the two cannot alternate every frame.
            p->stepHoldFrames = 6;
        } else {
            p->act.turnHeading = static_cast<uint16_t>(dir);
        }
        return true;
    case STEP_BACKWARD:
        if (backwardStep(p))
            return true;
        return false;
    default:
        return false;
    }
}

// No step is under way: start the cycle, a slow start, a walk or a pivot by
// the speed and the turn still wanted.
void specialStepStart(PlayerObject *p, int32_t dir, int32_t face, int32_t w, uint16_t cyc)
{
    int32_t t = p->tiredness;
    int32_t R = rateFrames();
    // The sub walk needs 2176 and other cycles only more than 1024. The slow start below is
    // therefore reached only by the others; a sub walker at 1500 goes through the waiting walk.
    bool fastEnough = p->speed > 1024 && (cyc != MOT_ID_SUB_WALK || p->speed >= 2176);
    if (p->speed > 6400 - 12 * t || motionOf(p) == MOT_ID_SHORT_STOP) {
        motMovePlayerLimited(p, p->heading, static_cast<uint16_t>(face), 5376 - 12 * t, 2048);
        return;
    }
    if (w <= 8192) {
        if (fastEnough && p->speed >= 2176) {
            motChangeSynced(mi(p), cyc, 0.0f);
            blend(p, 4);
            p->moveStep = STEP_CYCLE;
        } else if (fastEnough) {
            int32_t m = actMirrorBy(p->facing, face);
            int32_t ph = motGetPhase(mi(p));
            // The pivot clip covers half a stride, so the second half of the walk is folded onto
            // the first with the mirror flipped. Phase 7300 becomes 2300 and starts at 2 * (2800 /
            // 1000 + 1) = 6.0; the start times run from 2.0 to 12.0.
            if (ph >= 5000) {
                ph -= 5000;
                m = !m;
            }
            actMotStart(p, MOT_ID_SLOW_START_PIVOT, static_cast<float>(2 * ((ph + 500) / 1000 + 1)));
            setMirror(p, m);
            blend(p, 4);
            p->moveStep = STEP_CYCLE_START;
        } else {
            if (motionOf(p) != MOT_ID_WALK)
                start(p, MOT_ID_WALK, 0.0f, 4);
            p->heading = p->facing;
            p->waitFrames = static_cast<uint8_t>(R / 2 + mtRandom(3 * R));
            p->moveStep = STEP_WALK;
        }
        return;
    }
    // For turns between 45 and about 124 degrees, a player with enough speed pivots while walking
    // and a slower one uses the cycle pivot.
    if (w <= 22528) {
        if (fastEnough) {
            actFixMotion281Facing(p);
            startWalkPivot(p, dir);
        } else {
            actStartCyclePivot(p, dir);
        }
        return;
    }
    // Beyond that a fast player still pivots while walking; a slow one backs off one time in three
    // and otherwise takes the quick pivot.
    if (fastEnough)
        startWalkPivot(p, dir);
    else if (mtRandom(3) == 0)
        startBackTurn(p);
    else
        actStartQuickPivot(p, dir);
}

}  // namespace

void actCycleMoveStepSpecial(PlayerObject *player, int32_t dir, int32_t cycleMotion)
{
    PlayerObject *p = player;
    dir = static_cast<uint16_t>(dir);
    // This motion is played to its end before any step is judged. In its last frame the follow-up
    // motion is chained in and the call goes on, so codeApplies already sees the new motion.
    if (motionOf(p) == MOT_ID_SETTLE_JOG_BACK) {
        motApplyMotionSpeed(p);
        if (!finished(p))
            return;
        motChainNext(mi(p));
    }
    // The transition is offered every frame here, not only while turningFrames is set as in the
    // other two movers.
    if (motHandleTransition(p, static_cast<uint16_t>(dir), 256))
        return;
    // He faces the ball only while the match is in play; otherwise he faces where he is going.
    int32_t face = inPlay() ? p->ballAngle : dir;
    int32_t w = d16(p->facing, dir);
    uint16_t cyc = static_cast<uint16_t>(cycleMotion);
    if (codeApplies(p, cycleMotion)) {
        uint16_t step = p->moveStep;
        if (specialWalkStep(p, step, dir, face, cyc) || specialCycleStep(p, step, dir, w, cyc))
            return;
    }
    specialStepStart(p, dir, face, w, cyc);
}

void actCycleMoveTo(PlayerObject *player, float x, float z, int32_t cycleMotion)
{
    // The direction is taken anew from the present position on each call, so drifting off the line
    // corrects itself. Arrival is not tested here.
    actCycleMoveStepSpecial(player, mtAngleTo(player->posX, player->posZ, x, z), cycleMotion);
}
