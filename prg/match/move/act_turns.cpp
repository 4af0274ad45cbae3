// Turns and direction adjustments: turns on the spot, the sharp run turn,
// the running turn and pivot, the turn-back, the facing turn, and the small
// direction helpers.  Each starter sets the turn fields and starts its
// motion; the motion and locomotion steps carry the turn out.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"

using namespace loco;

// Works out whether a player has to turn, starts the fitting turn motion, and bends wanted
// directions. Angles are 16-bit, 0x10000 being a full turn; values from d16 are compared in those
// units, values from d8 in 1/256 of a turn, so 64 means 90 degrees. The starters return 0 when
// they refuse and 1 when they have dealt with the turn. They leave the plan in turnStep,
// turnHeading, turnFacing and motionSpeed, and what the two direction fields hold depends on the
// motion started. The standing turns also run their own motion, so they have to be called again
// until it ends.
int32_t actTurnInPlace(PlayerObject *player, int32_t a, int32_t stop)
{
    PlayerObject *p = player;
    if (gameSettings.matchType == 5 && gameSettings.trainingKind == 1 && gameSettings.trainingSituationByte != 4)
        return 0;
    if (p->speed == 0)
        p->act.steerDir = p->facing;
    uint16_t m = motionOf(p);
    // While one of these motions plays, the wanted direction is ignored: the facing moves by
    // turnStep until the clip ends, and only then does the player rest with speed 0.
    if (m == MOT_ID_BRAKE_NO_JOG_OUT || m == 795 || m == 885) {
        moveFacing(p, p->turnStep, false);
        motApplyMotionSpeed(p);
        if (finished(p)) {
            start(p, MOT_ID_REST, 0.0f, 4);
            p->speed = 0;
        }
        return 1;
    }
    int32_t D = d16(p->facing, a);
    if (D > 0x3000 && (matchState.ballOwnerId != 0 || p->actState == ACT_ST_MEET_PASS || matchState.touchCount > 12)) {
        int32_t mir = actMirrorBy(a, p->facing);
        p->act.turnHeading = static_cast<uint16_t>(a);
        // From 135 degrees up, motion 885 runs at the rate for a half turn; between 67.5 and 135
        // degrees, motion 795 spreads the measured angle over its own length.
        if (D >= 0x6000) {
            start(p, 885, 0.0f, 4);
            setMirror(p, mir);
            p->turnStep = static_cast<uint16_t>(actTurnPerFrame(p, 180));
        } else {
            start(p, 795, 0.0f, 4);
            setMirror(p, mir);
            // The frame count allows for the playback rate and is held at 1 or more for the
            // division. A quarter turn, 16384, over 16 frames gives 1024 a frame.
            int32_t n = actMotionFrames(static_cast<float>(actClipFramesLess(795, 2)), mi(p)->rate);
            p->turnStep = static_cast<uint16_t>(D / (n < 1 ? 1 : n));
        }
        return 1;
    }
    if (stop && m != 0 && m != MOT_ID_STEP_BACK)
        start(p, MOT_ID_REST, 0.0f, 6);
    motReduceSpeed(p, 1024);
    if (p->speed == 0)
        p->heading = p->facing;
    return 0;
}

// Meant to be called every frame, since each case also advances the motion. A turn that has begun
// runs to its end without looking at the direction again.
void actStandFaceTurn(PlayerObject *player, int32_t a)
{
    PlayerObject *p = player;
    int32_t D = d16(p->facing, a);
    switch (motionOf(p)) {
    case MOT_ID_STAND:
        p->speed = 0;
        // 11832.89 is 65 degrees. The step covers at most 0x6000 (135 degrees), so a half turn
        // leaves about 45 degrees, too little to start a second turn.
        if (static_cast<float>(D) >= 11832.89f) {
            actMotStart(p, MOT_ID_TURN_ON_SPOT, 0.0f);
            setMirror(p, actMirrorBy(a, p->facing));
            p->turnStep = static_cast<uint16_t>((D < 0x6000 ? D : 0x6000) / actClipFramesLess(MOT_ID_TURN_ON_SPOT, 2));
        }
        motStepForward(mi(p));
        return;
    case MOT_ID_TURN_ON_SPOT: {
        int32_t n = static_cast<int32_t>(static_cast<float>(p->turnStep) * mi(p)->rate);
        moveFacing(p, n, false);
        motApplyMotionSpeed(p);
        if (finished(p))
            actMotStart(p, MOT_ID_STAND, 0.0f);
        return;
    }
    default:
        motBlendTo(mi(p), MOT_ID_STAND, 0.0f, 6);
        motStepForward(mi(p));
        return;
    }
}

// Takes over only from the listed motions, above speed 1535 and for a change of more than 45
// degrees from the heading. Below 135 degrees it starts a sideways step, otherwise a full turn
// round.
int32_t actStartSharpRunTurn(PlayerObject *player, int32_t a)
{
    PlayerObject *p = player;
    if (p->speed <= 1535)
        return 0;
    uint16_t m = motionOf(p);
    switch (m) {
    case MOT_ID_RUN_IN_TURN: case MOT_ID_LAST_STRIDES: case 27: case 28: case 29: case 38: case 39: case 40:
    case MOT_ID_RUN_PIVOT: case MOT_ID_SPRINT_WATCHING_BALL: case MOT_ID_RUN_PIVOT_SYNCED:
    case 199: case 200: case 201: case MOT_ID_STRAFE_TURN: case 205: case MOT_ID_RUN_CYCLE: case 593: case 594:
        break;
    default:
        return 0;
    }
    int32_t d = d8(a, p->heading);
    if (d <= 32)
        return 0;
    p->motionSpeed = p->speed;
    if (d < 96) {
        actMotStart(p, MOT_ID_STAND_SHORT, 4.0f);
        setMirror(p, actMirrorBy(p->facing, a));
        p->act.turnFacing = p->heading;
        // The mirror must be set by now, because it picks the side: a quarter turn left or right
        // of the heading.
        p->act.turnHeading = static_cast<uint16_t>(mi(p)->mirror ? p->heading - 0x4000 : p->heading + 0x4000);
        p->facing = turn(p->facing, p->act.turnHeading, 0x1800);
        p->actSub = 128;
        // Divides what is left after the facing has already jumped by up to 0x1800 towards the
        // target; measured earlier, the step would turn too far.
        p->turnStep = static_cast<uint16_t>(d16(p->act.turnHeading, p->facing) /
                                            actClipFramesLess(MOT_ID_STAND_SHORT, 2));
        blend(p, 6);
        return 1;
    }
    // These motions hand their present mirror on to the new one; the others choose it from the
    // turn side.
    bool keepMirror = m == MOT_ID_RUN_PIVOT || m == MOT_ID_SPRINT_WATCHING_BALL || m == MOT_ID_RUN_PIVOT_SYNCED ||
                      (m >= 199 && m <= 202) || m == 205;
    if (!keepMirror)
        setMirror(p, actMirrorBy(p->facing, a));
    // Tiredness lowers the speed limit: at 100 the faster motion is already chosen above 4176
    // instead of 5376.
    uint16_t id = p->speed > 5376 - 12 * p->tiredness ? MOT_ID_TURN_IN_PLACE : MOT_ID_TURN_IN_PLACE_SLOW;
    actMotStart(p, id, 0.0f);
    // Integer steps, in this order: a half turn over 20 frames is 32768 / 20 = 1638, then 2293
    // after the factor of 1.4.
    p->turnStep = static_cast<uint16_t>(d16(p->facing, a) / actClipFramesLess(id, 2) * 14 / 10);
    mi(p)->rate *= 1.2f;
    p->act.turnFacing = static_cast<uint16_t>(a);
    p->act.turnHeading = p->heading;
    return 1;
}

// Here a is the direction to face, b the direction to run and c the wanted pace. Slow players are
// sent to motMovePlayer or refused; faster ones get a motion chosen by how far a and b lie from
// the present facing and heading.
int32_t actStartRunTurn(PlayerObject *player, int32_t a, int32_t b, int32_t c)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    if (p->speed < 2048) {
        if (c > 768 && matchState.ballOwnerId == 0) {
            if (d8(a, p->facing) < 56)
                return 0;
            motMovePlayer(p, static_cast<uint16_t>(b), static_cast<uint16_t>(a), 6400 - 12 * t, 512);
            return 1;
        }
        return 0;
    }
    if (actInNoTurnMotion(p) == 1 || actRunTurnAllowed(p) == 0)
        return 0;
    // A run direction 90 degrees or more from the steering direction goes to motStopOrTurn first;
    // the choices below apply only if that declines.
    int32_t bs = d8(b, p->act.steerDir);
    if (bs >= 64 && motStopOrTurn(p, static_cast<uint16_t>(b), static_cast<uint16_t>(bs), c) == 1)
        return 1;
    int32_t f = d8(b, a);
    // Written before the last refusals, so a return of 0 from below here still leaves motionSpeed
    // changed.
    p->motionSpeed = p->speed;
    if (f <= 96 && d8(a, p->facing) < 96) {
        if (p->speed > 6912 - 12 * t && d8(b, p->heading) < 32) {
            actMotStart(p, MOT_ID_RUN_TURN, 4.0f);
            setMirror(p, actMirrorBy(p->heading, a));
            p->act.turnHeading = static_cast<uint16_t>(a);
            p->act.turnFacing = static_cast<uint16_t>(b);
            actTurnRateToAngle(p, a);
            p->motionSpeed = p->speed;
            blend(p, 6);
            return 1;
        }
        // The body already faces within about 56 degrees of a while the run is off course, so only
        // the heading is turned and the facing is kept.
        if (d8(a, p->facing) < 40 && d8(b, p->heading) >= 40) {
            if (f > 80)
                return 0;
            actMotStart(p, MOT_ID_RUN_TURN_KEEP_FACING, 0.0f);
            setMirror(p, actMirrorBy(b, p->heading));
            p->act.turnHeading = static_cast<uint16_t>(b);
            p->motionSpeed = p->speed;
            blend(p, 6);
            return 1;
        }
        motTurnInPlace(p);
        actMotStart(p, MOT_ID_STAND_SHORT, 4.0f);
        setMirror(p, 1 - actMirrorBy(a, p->facing));
        p->act.turnHeading = static_cast<uint16_t>(a);
        p->act.turnFacing = turn(p->heading, b, 0x800);
        actTurnRateToAngle(p, a);
        return 1;
    }
    if (d8(a, p->facing) < 80)
        return 0;
    // With so little pace wanted no pivot is started, yet 1 is returned, so the caller treats the
    // turn as handled.
    if (c < 384) {
        actIsStanding(p);
        return 1;
    }
    motTurnInPlace(p);
    int32_t mir = 1 - actMirrorBy(a, p->facing);
    actMotStart(p, p->speed > 4864 - 12 * t ? MOT_ID_RUN_PIVOT_FAST : MOT_ID_PIVOT_SLOW, 4.0f);
    setMirror(p, mir);
    actTurnRateToAngle(p, a);
    p->act.turnFacing = static_cast<uint16_t>(a);
    p->act.turnHeading = p->heading;
    blend(p, 6);
    return 1;
}

// For a player running roughly towards b with his back to it: b must be at least 112.5 degrees
// from the facing, within 67.5 degrees of the heading, and the speed above 3072.
int32_t actStartTurnBack(PlayerObject *player, int32_t a, int32_t b)
{
    PlayerObject *p = player;
    if (d8(b, p->facing) < 80 || d8(b, p->heading) > 48 || p->speed <= 3072)
        return 0;
    int32_t D = d16(p->facing, b);
    actMotStart(p, MOT_ID_RUN_IN_TURN, 0.0f);
    mi(p)->rate *= 1.2f;
    blend(p, 6);
    // From 157.5 degrees up, b lies almost straight behind and gives no clear side, so a decides
    // it. This has to use the old facing, before the next line replaces it.
    setMirror(p, D >= 0x7000 ? actMirrorBy(a, p->facing) : actMirrorBy(b, p->facing));
    p->facing = static_cast<uint16_t>(b + 0x8000);
    actTurnRateToAngle(p, b);
    p->act.turnHeading = static_cast<uint16_t>(b);
    p->act.steerDir = p->heading;
    return 1;
}

// Like the pivot at the end of actStartRunTurn, but the step is the fixed one for 180 degrees and
// the caller supplies the heading to keep.
int32_t actStartPivotTurn(PlayerObject *player, int32_t a, int32_t h)
{
    PlayerObject *p = player;
    if (d8(a, p->facing) < 80)
        return 0;
    int32_t mir = 1 - actMirrorBy(a, p->facing);
    actMotStart(p, p->speed > 4864 - 12 * p->tiredness ? MOT_ID_RUN_PIVOT_FAST : MOT_ID_PIVOT_SLOW, 4.0f);
    setMirror(p, mir);
    p->motionSpeed = p->speed;
    p->turnStep = static_cast<uint16_t>(actTurnPerFrame(p, 180));
    p->act.turnFacing = static_cast<uint16_t>(a);
    p->act.turnHeading = static_cast<uint16_t>(h);
    blend(p, 4);
    return 1;
}

int32_t actStartFacingTurn(PlayerObject *player, int32_t a, int32_t b)
{
    PlayerObject *p = player;
    // The motion's kind, bits 1-7 of kindFlags.
    if (motRecKind(mi(p)->record) == 2 || d8(a, p->facing) < 30)
        return 0;
    actMotStart(p, MOT_ID_STAND_SHORT, 0.0f);
    p->motionSpeed = p->speed;
    setMirror(p, actMirrorBy(p->facing, a));
    // With heading 0x2000 and no mirror the side is 0x6000. It is then drawn towards a by at most
    // 0x1000, so the player steps sideways, leaning to the wanted direction.
    uint16_t side = static_cast<uint16_t>(mi(p)->mirror ? p->heading - 0x4000 : p->heading + 0x4000);
    p->act.turnHeading = turn(side, a, 0x1000);
    p->act.turnFacing = turn(p->heading, b, 0x800);
    p->facing = turn(p->facing, p->act.turnHeading, 0x1800);
    p->turnStep = static_cast<uint16_t>(d16(p->act.turnHeading, p->facing) / actClipFramesLess(MOT_ID_STAND_SHORT, 2));
    blend(p, 6);
    return 1;
}

// Changes nothing. No turn is needed while b is within 0x1400 (about 28 degrees) of the heading;
// beyond that, the motion decides how large t must be.
int32_t actTurnNeeded(const PlayerObject *player, int32_t t, int32_t b)
{
    const PlayerObject *p = player;
    int32_t c = d16(b, p->heading);
    if (c <= 0x1400)
        return 0;
    switch (motionOf(p)) {
    case MOT_ID_RUN_ONTO_BALL: case 58: case 203: case 205: case 304:
        return t > 0x1400 ? 1 : 0;
    // These motions are interrupted only at speed and for more than 90 degrees; then the general
    // rule below applies as well.
    case 103: case MOT_ID_TURN_STEP: case MOT_ID_TURN_TO_RECEIVE: case 110:
        if (p->speed < 4352 - 12 * p->tiredness || c <= 0x4000)
            return 0;
        break;
    default:
        break;
    }
    return t > 0x800 && (p->speed >= 1024 || t > 0x1400) ? 1 : 0;
}

// Beyond 7193 on either side, a direction in the outward half is turned by up to s towards the
// middle: at z -7200, 0x7000 with s 0x800 becomes 0x7800. Other directions come back unchanged.
int32_t actTurnAwayFromTouchline(const PlayerObject *player, int32_t b, int32_t s)
{
    uint16_t a = static_cast<uint16_t>(b);
    if (player->posZ < -7193.0f && a <= 0x8000)
        return turn(a, 0xc000, s);
    if (player->posZ > 7193.0f && a >= 0x8000)
        return turn(a, 0x4000, s);
    return a;
}

void actFixMotion281Facing(PlayerObject *player)
{
    if (motionOf(player) != MOT_ID_SPECIAL_MOVER)
        return;
    // 51200 is 0x10000 - 0x3800, so in 16-bit arithmetic the mirrored motion turns by 78.75
    // degrees one way and the plain one by the same amount the other way.
    player->facing = static_cast<uint16_t>(player->facing + (player->motion->mirror ? 51200 : 0x3800));
}

// Bends a wanted direction so that the player meets a ball that crosses
// his path.
int32_t actAdjustAimToBallPath(PlayerObject *player, int32_t a)
{
    PlayerObject *p = player;
    a = static_cast<uint16_t>(a);
    uint16_t m = motionOf(p);
    if (m == MOT_ID_RUN || m == MOT_ID_RUN_PIVOT_FAST || m == MOT_ID_STEP_AWAY || m == MOT_ID_GOAL_STAND_RUN)
        return a;
    int32_t d = d8(p->heading, p->ballAngle);
    int32_t g = static_cast<int32_t>(
                    mtSqrt(mtDistSqF(p->posX, p->posZ, ballObject.predX[0], ballObject.predZ[0]))) * 8 / 10;
    int32_t k = ballObject.contactKind == 1 ? 32 : 40;
    // The closer the ball, the more angle is forgiven: at g 256 the difference drops by 32, so up
    // to 48 still passes the limit of 16.
    int32_t f = d8(ballObject.direction, a);
    if (g < 768) {
        f -= (768 - g) / 16;
        if (f < 0)
            f = 0;
    }
    if (!(g < 8 * d && d >= 32 && f <= 16))
        return a;
    int32_t l = d8(p->ballAngle, ballObject.direction);
    int32_t s;
    int32_t prev = d8(a, p->act.prevAimDir);
    // With the aim steady or jumping, the bend goes away from the ball's predicted point; with a
    // moderate change it goes back towards the previous aim. prevAimDir is only read here.
    if (prev > 24 || prev < 4) {
        int32_t k8 = actFramesForSpeed(8);
        if (k8 > 223)
            k8 = 223;
        uint16_t toPoint =
            static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, ballObject.predX[k8], ballObject.predZ[k8]));
        s = static_cast<uint16_t>(toPoint - a) <= 0x8000 ? -1 : 1;
    } else {
        s = static_cast<uint16_t>(a - p->act.prevAimDir) <= 0x8000 ? -1 : 1;
    }
    // With l 40, g 100 and k 40: 1104, plus 60 for closeness, is 1164, and times 40 / 16 gives
    // 2910, about 16 degrees.
    int32_t bend = 2 * l + 1024;
    if (g < 4 * l)
        bend += 4 * l - g;
    bend = static_cast<int16_t>(static_cast<uint16_t>(bend)) * k / 16;
    uint16_t n = static_cast<uint16_t>(a + s * bend);
    bool take;
    // Compared in 1/256 of a turn: a bend that crosses the heading may leave
    // both sides equally far.
    if (d8(p->heading, a) < d8(p->heading, n)) {
        if (l > g / 16 + 48)
            take = true;
        else if (l <= 16)
            take = false;
        else
            take = !(ballObject.speed > p->speed + 1024);
    } else {
        if (l > g / 16 + 40)
            take = true;
        else if (l <= 8)
            take = false;
        else
            take = !(ballObject.speed > p->speed + 2048);
    }
    if (!take)
        return a;
    p->ballTouchState = 0;
    return n;
}
