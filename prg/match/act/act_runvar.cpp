// Turning and strafing run steps: the turning-run starter (a committed turn
// motion for a big change of heading), the strafe start and the strafe step
// that cycles the sideways-running motions.
#include "prg/match/act/act.h"
#include "prg/match/act/act_loco.h"
#include "prg/match/act/act_loco_inl.h"
#include "prg/match/ball.h"
#include "prg/match/match.h"
#include "prg/match/records.h"
#include "prg/motion/locomotion.h"

using namespace loco;

// 1 when a lies on the positive side of b.
static int32_t sideOf(int32_t a, int32_t b) { return actMirrorBy(a, b); }

// Returns 0 with the player unchanged when no turn motion suits, so the caller can go on to
// another step. On success a is stored as the new heading and the mirror follows the side of the
// turn.
int32_t actStartTurnRun(PlayerObject *player, int32_t a, int32_t b, int32_t c, int32_t d)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    int32_t h = d16(p->heading, a);
    // 512 gets past the refusals for a large c below (640, 1280, 2048) but does not count as small
    // for the 256 and 384 tests.
    if (p->actState == 12 && (matchState.lastTouchers[0] == p->id || ballObject.contactKind == 11))
        c = 512;
    // The ball is owned by the other team.
    bool otherOwns = matchState.ballOwnerId != 0 && actPlayerById(matchState.ballOwnerId)->team != p->team;
    // A turn under 0x2000 (45 degrees), a speed under 2048 or a body more than 32 off its travel
    // direction never starts a turn motion.
    if ((otherOwns && c > 640 && (d8(a, b) <= 64 || d8(ballObject.direction, a) <= 64) && h <= 0x4800) ||
        h < 0x2000 || p->speed < 2048 || d8(p->facing, p->heading) > 32)
        return 0;
    // Turns past 0x4fff, or past a quarter circle when c is small, take the sharp motions.
    if (h > 0x4fff || (c < 256 && h > 0x3fff)) {
        if (p->actState == ACT_ST_RUN_TO_TARGET) {
            actMotStart(p, 196, 6.0f);
            p->motionSpeed = p->speed;
            setMirror(p, sideOf(p->facing, b));
            p->act.turnHeading = sideOn(p, p->heading);
            // The facing jumps 6144 toward the new heading first; turnStep then spreads only what
            // is left over the clip.
            p->facing = turn(p->facing, p->act.turnHeading, 6144);
            p->actSub = 128;
            p->turnStep = static_cast<uint16_t>(d16(p->act.turnHeading, p->facing) / actClipFramesLess(196, 2));
            blend(p, 6);
            return 1;
        }
        uint16_t id = p->id == 0 ? 107 : p->speed > 4864 - 12 * t ? 586 : 591;
        // The old mirror is kept because the new motion overwrites it; a change of side gets the
        // longer blend of 8.
        uint8_t before = mi(p)->mirror;
        actMotStart(p, id, 4.0f);
        actTurnRateToAngle(p, a);
        mi(p)->rate *= 1.2f;
        // The turn step grows by the same 1.2 as the clip rate, so the turn keeps pace with the
        // faster clip.
        p->turnStep = static_cast<uint16_t>(static_cast<float>(p->turnStep) * 1.2f);
        int32_t mir = sideOf(p->facing, a);
        setMirror(p, id == 107 ? !mir : mir);
        p->motionSpeed = p->speed;
        p->act.turnHeading = p->act.turnFacing = static_cast<uint16_t>(a);
        blend(p, mi(p)->mirror == before ? 6 : 8);
        return 1;
    }
    // A ball owner with c under 384 can only get the sharp turns above.
    if (matchState.ballOwnerId == p->id && c < 384)
        return 0;
    uint16_t id;
    // The limit sinks as the ball's direction departs from the heading: 0x3000 (12288) when they
    // agree, 10240 when they are opposite. A turn of 11000 is therefore gentle in the first case
    // and sharp in the second.
    if (h < 0x3000 - d16(p->heading, ballObject.direction) / 16) {
        if (c > 2048)
            return 0;
        if (p->speed > 6912 - 12 * t || actIsSprinting(p))
            id = 33;
        else if (p->speed > 4864 - 12 * t)
            id = 588;
        else
            return 0;
        actMotStart(p, id, 4.0f);
        mi(p)->rate *= 1.4f;
        // Counted after the rate was raised, since a faster clip leaves fewer frames to turn in. A
        // turn of 10000 over 20 frames gives a step of 500; the floor of 1 below prevents a
        // division by zero.
        int32_t n = actMotionFrames(static_cast<float>(actClipFramesLess(id, 2)), mi(p)->rate) - 4;
        p->turnStep = static_cast<uint16_t>(h / (n < 1 ? 1 : n));
    } else {
        if (c > 2048 || (matchState.ballOwnerId == 0 && d8(ballObject.direction, p->heading) <= 48) ||
            (c > 1280 && h < 18433))
            return 0;
        float rate;
        if (p->id == 0) {
            id = 110;
            rate = 1.1f;
        } else if (p->speed > 6912 - 12 * t) {
            id = 34;
            rate = 1.1f;
        } else {
            id = p->speed > 4864 - 12 * t || d > 4352 - 12 * t ? 589 : 594;
            rate = 1.2f;
        }
        actMotStart(p, id, 2.0f);
        mi(p)->rate *= rate;
        int32_t n = actMotionFrames(static_cast<float>(actClipFramesLess(id, 2)), mi(p)->rate) -
                    static_cast<int32_t>(mi(p)->time);
        p->turnStep = static_cast<uint16_t>(h / (n < 1 ? 1 : n));
    }
    setMirror(p, sideOf(p->facing, a));
    p->motionSpeed = p->speed;
    p->act.turnHeading = p->act.turnFacing = static_cast<uint16_t>(a);
    blend(p, 4);
    return 1;
}

// Always returns 1: either the committed turn starts or one of the strafe motions 49, 199 and 201
// does.
int32_t actStartStrafe(PlayerObject *player, int32_t b, int32_t c, int32_t d, int32_t e)
{
    PlayerObject *p = player;
    if (actStartTurnRun(p, b, c, d, e))
        return 1;
    int32_t f = d8(b, c);
    // The 16-bit difference tells the side. With heading 0x1000 and b 0x0800 it wraps to 0xf800,
    // so flag is 1 and mirror 0. Motion 199 takes the opposite mirror.
    int32_t flag = static_cast<uint16_t>(b - p->heading) > 0x8000 ? 1 : 0;
    int32_t mirror = !flag;
    uint16_t id;
    if (f > 22) {
        if (f < d8(p->facing, c) && sideOf(b, c) == sideOf(p->facing, c)) {
            id = 199;
            mirror = flag;
        } else if (sideOf(b, p->heading) != sideOf(p->facing, p->ballAngle)) {
            id = 49;
        } else {
            id = 201;
        }
    } else {
        id = 49;
    }
    motChangeMirrored(mi(p), id, mirror);
    // The facing snaps to the heading only now, because the choice of motion above compares the
    // old facing.
    p->facing = p->heading;
    blend(p, 6);
    p->act.steerDir = p->heading;
    p->act.turnHeading = static_cast<uint16_t>(b);
    p->stepHoldFrames = 6;
    return 1;
}

// Returns 1 when the current motion simply runs on, with facing, heading and speed untouched; 0
// when the step below steered or braked him.
int32_t actStrafeStep(PlayerObject *player, int32_t a, int32_t b)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    int32_t h = d16(p->facing, a);
    int32_t L = sideOf(a, p->facing);
    // A reference to the player's field. The motion changes set it to 6 or 8, and in most cases
    // the next change must wait until it is 2 or less, which stops the clips from flickering.
    uint8_t &counter = p->stepHoldFrames;
    uint16_t m = motionOf(p);
    // The strafe clips are cycles: they run on while the strafe lasts.
    motLoopCycle(mi(p));
    switch (m) {
    case 49: case 199: case 201:
        if (h <= 32 && counter == 0)
            return 1;
        if (m == 199 ? mi(p)->mirror == L : mi(p)->mirror != L)
            return 1;
        if (h <= 2048) {
            counter++;
        } else if (counter <= 2) {
            if (m == 201)
                motStartAtPhase(mi(p), 202, motGetPhase(mi(p)));
            else
                startAtNow(p, m == 49 ? 51 : 200);
            blend(p, 4);
            counter = 6;
        }
        // Motions 199 and 200 are mirrored the other way round, so L is flipped for the comparison
        // with the mirror after the switch.
        if (m == 199)
            L = !L;
        break;
    case 51:
        if (h > 2048 && mi(p)->mirror == L) {
            counter++;
        } else if (counter <= 2) {
            // The cycle is entered a tenth further on, wrapped at 10000: phase 9500 becomes 500.
            motStartAtPhase(mi(p), 49, (motGetPhase(mi(p)) + 1000) % 10000);
            blend(p, 4);
            counter = 6;
        }
        break;
    case 50:
        if (h >= 4096 && mi(p)->mirror == L) {
            counter++;
        } else if (counter <= 2) {
            motStartAtPhase(mi(p), 51, (motGetPhase(mi(p)) + 1000) % 10000);
            blend(p, 4);
            counter = 8;
        }
        break;
    case 200:
        if (h > 2048 && mi(p)->mirror != L) {
            counter++;
        } else if (counter <= 2) {
            startAtNow(p, 199);
            blend(p, 4);
            counter = 6;
        }
        L = !L;
        break;
    case 202:
        if (h > 2048 && mi(p)->mirror == L) {
            // Unlike its siblings, motion 202 also changes at once when its mirror is on the wrong
            // side, whatever the counter says.
            counter++;
        } else if (!(counter > 2 && mi(p)->mirror == L)) {
            startAtNow(p, 201);
            blend(p, 4);
            counter = 6;
        }
        break;
    default:
        break;
    }
    // He turns only toward the side his clip is mirrored for; otherwise the facing stays.
    if (mi(p)->mirror == L) {
        int32_t step;
        if (p->act.slowTurnFlag || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || p->actState == ACT_ST_RUN_TO_TARGET)
            step = 768;
        else if (p->speed > 4352 - 12 * t)
            step = 1024 - (p->speed - (4352 - 12 * t)) / 6;
        else
            step = 1024;
        // Read again because the switch may have changed the motion since m was taken.
        uint16_t now2 = motionOf(p);
        if (now2 == 50 || now2 == 51 || now2 == 200 || now2 == 202)
            step += 512;
        p->facing = turn(p->facing, a, step);
    }
    // Strafing keeps body, travel and steering direction equal, so the remaining angle below is
    // measured after this step's turn.
    p->heading = p->act.steerDir = p->facing;
    int32_t top = 6400 - 12 * t;
    int32_t cap;
    if (p->kickFollowFrames) {
        cap = top;
    } else if (p->facing == static_cast<uint16_t>(a)) {
        cap = 5888 - 12 * t;
    } else {
        // A quarter of the remaining angle comes off the top speed: a fresh player with 4000 to go
        // is held to 5400, and never below 4352.
        int32_t lim = top - d16(p->heading, a) / 4;
        b = b < lim ? b : lim;
        if (b < 4352 - 12 * t)
            b = 4352 - 12 * t;
        if (p->speed > b) {
            // Too fast for the turn, he loses five percent per call and skips the normal approach
            // to the wanted speed.
            p->speed = p->speed * 95 / 100;
            return 0;
        }
        cap = top;
    }
    int32_t v = b < cap ? b : cap;
    motApproachSpeed(p, v > 3072 ? v : 3072, t + 32);
    return 0;
}

// ---------------------------------------------------------------------------
// Pivot steps of the cycle movers.

void actPivotCycleStep(PlayerObject *player, int32_t x)
{
    PlayerObject *p = player;
    p->facing = turn(p->facing, p->act.turnHeading, 165);
    motApplyMotionSpeed(p);
    // The pivot ends when the stored heading is reached, or when x has crossed to the other side
    // of the facing. That needs the old turnHeading, so x is stored only afterwards.
    if (p->facing == p->act.turnHeading || sideOf(p->act.turnHeading, p->facing) != sideOf(x, p->facing)) {
        motChangeSynced(mi(p), 808, mi(p)->time);
        p->moveStep = 128;
    }
    p->act.turnHeading = static_cast<uint16_t>(x);
}

void actStartQuickPivot(PlayerObject *player, int32_t x)
{
    PlayerObject *p = player;
    start(p, 638, 0.0f, 6);
    setMirror(p, sideOf(x, p->facing));
    p->act.turnHeading = static_cast<uint16_t>(x);
    // The whole turn is spread over the clip less two frames, so it is done just before the clip
    // ends.
    p->turnStep = static_cast<uint16_t>(d16(p->facing, x) / actClipFramesLess(638, 2));
    p->moveStep = 23;
}

void actStartCyclePivot(PlayerObject *player, int32_t x)
{
    PlayerObject *p = player;
    start(p, 639, 0.0f, 4);
    setMirror(p, sideOf(x, p->facing));
    // The heading takes the new direction at once while the facing follows by turnStep.
    p->act.turnHeading = p->heading = static_cast<uint16_t>(x);
    int32_t n = actMotionFrames(static_cast<float>(motFrameCount(639)), mi(p)->rate);
    p->turnStep = static_cast<uint16_t>(d16(p->facing, x) / (n < 1 ? 1 : n));
    p->moveStep = 134;
}
