// Turning and strafing run steps: the turning-run starter (a committed turn
// motion for a big change of heading), the strafe start and the strafe step
// that cycles the sideways-running motions.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_loco_inl.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"

using namespace loco;

// 1 when a lies on the positive side of b.
static int32_t sideOf(int32_t a, int32_t b) { return actMirrorBy(a, b); }

// Tries to commit the runner to a single turn clip toward a. As actStartStrafe calls it, b is the
// look direction, c the capped squared distance and d the speed goal. It returns 1 once a clip is
// started; every return of 0 comes before the first write to the player, so the caller can still
// choose another motion from an unchanged state.
int32_t actStartTurnRun(PlayerObject *player, int32_t a, int32_t b, int32_t c, int32_t d)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    int32_t h = d16(p->heading, a);
    // The fixed 512 replaces the real distance, so in this case none of the distance limits below
    // can refuse the turn or widen it.
    if (p->actState == ACT_ST_CHALLENGE && (matchState.lastTouchers[0] == p->id || ballObject.contactKind == 11))
        c = 512;
    // The ball has an owner and the other team played it last: the per-team
    // flag the kick writes decides, not the owner's own team.
    bool otherOwns = matchState.ballOwnerId != 0 && matchState.sideDefending[p->team & 1] == 1;
    // No turn run for a change under 45 degrees, at a speed below 2048, or while body and travel
    // are more than 32 apart. With c above 640 a turn of up to 0x4800 is also refused when the
    // other team played the ball and the wanted direction lies near the look or the ball's path.
    if ((otherOwns && c > 640 && (d8(a, b) <= 64 || d8(ballObject.direction, a) <= 64) && h <= 0x4800) ||
        h < 0x2000 || p->speed < 2048 || d8(p->facing, p->heading) > 32)
        return 0;
    // The wide turns: 112.5 degrees and up, or from 90 degrees when the distance is very short.
    if (h > 0x4fff || (c < 256 && h > 0x3fff)) {
        if (p->actState == ACT_ST_RUN_TO_TARGET) {
            actMotStart(p, MOT_ID_STAND_SHORT, 6.0f);
            p->motionSpeed = p->speed;
            setMirror(p, sideOf(p->facing, b));
            p->act.turnHeading = sideOn(p, p->heading);
            // The body jumps by up to 6144 first and the step is worked out from what remains.
            // With the side-on angle 16384 away, 10240 is left to spread over the clip; reversing
            // the two steps would make it turn too far.
            p->facing = turn(p->facing, p->act.turnHeading, 6144);
            p->actSub = 128;
            p->turnStep = static_cast<uint16_t>(d16(p->act.turnHeading, p->facing) /
                                                actClipFramesLess(MOT_ID_STAND_SHORT, 2));
            blend(p, 6);
            return 1;
        }
        // Player id 0 has a clip of his own; the others get theirs by speed, with the limit
        // lowered by tiredness.
        uint16_t id = p->id == 0 ? 107 : p->speed > 4864 - 12 * t ? 586 : 591;
        // Must be read before the new clip and its mirror are set, because the blend at the end is
        // longer when the side changes.
        uint8_t before = mi(p)->mirror;
        actMotStart(p, id, 4.0f);
        actTurnRateToAngle(p, a);
        mi(p)->rate *= 1.2f;
        // Clip rate and turn step grow by the same factor, so the faster clip still covers the
        // same angle: a step of 500 becomes 600.
        p->turnStep = static_cast<uint16_t>(static_cast<float>(p->turnStep) * 1.2f);
        int32_t mir = sideOf(p->facing, a);
        // Clip 107 takes the opposite mirror to the other two for the same side.
        setMirror(p, id == 107 ? !mir : mir);
        p->motionSpeed = p->speed;
        p->act.turnHeading = p->act.turnFacing = static_cast<uint16_t>(a);
        blend(p, mi(p)->mirror == before ? 6 : 8);
        return 1;
    }
    // The ball's owner gets only the wide turns above when the distance is this short.
    if (matchState.ballOwnerId == p->id && c < 384)
        return 0;
    uint16_t id;
    // The border between the small and the middle turn moves with the ball's path, from 12288 when
    // it matches the heading down to 10240 when it is opposite. At a right angle it is 12288 -
    // 1024 = 11264.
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
        // The 4 stands for the frames skipped by starting the clip at 4.0, so the two numbers must
        // change together. The floor of 1 keeps the division valid: a turn of 11000 over 20 frames
        // is 550 a frame.
        int32_t n = actMotionFrames(static_cast<float>(actClipFramesLess(id, 2)), mi(p)->rate) - 4;
        p->turnStep = static_cast<uint16_t>(h / (n < 1 ? 1 : n));
    } else {
        // Refused when far away, when a free ball is rolling roughly along his heading, or at a
        // middle distance unless the turn is at least 18433. With c at 1500, a turn of 15000 is
        // refused and one of 19000 starts.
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
            // The speed goal counts as well as the present speed, so a player who is still slow
            // but means to run fast gets the faster clip.
            id = p->speed > 4864 - 12 * t || d > 4352 - 12 * t ? 589 : 594;
            rate = 1.2f;
        }
        actMotStart(p, id, 2.0f);
        mi(p)->rate *= rate;
        // The start time is read back from the clip here, so this count follows the 2.0 given
        // above without a second constant.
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

// Starts a strafe toward b with c as the reference direction, unless a turn run can be committed
// to first. One of the two always begins, so the result is always 1.
int32_t actStartStrafe(PlayerObject *player, int32_t b, int32_t c, int32_t d, int32_t e)
{
    PlayerObject *p = player;
    if (actStartTurnRun(p, b, c, d, e))
        return 1;
    int32_t f = d8(b, c);
    // The wrapped difference is over half a circle when b lies on the negative side of the
    // heading: heading 0x1000 and b 0xF000 give 0xE000, so flag is 1 and the default mirror 0.
    int32_t flag = static_cast<uint16_t>(b - p->heading) > 0x8000 ? 1 : 0;
    int32_t mirror = !flag;
    uint16_t id;
    if (f > 22) {
        // A wanted direction nearer the reference than the facing is: the
        // crossing strafe, mirrored by the side of the wanted direction
        // when it and the facing share a side of the reference, else the
        // plain strafe or its other form.  Otherwise the crossing strafe.
        id = 199;
        if (f < d8(p->facing, c)) {
            if (sideOf(b, c) == sideOf(p->facing, c))
                mirror = flag;
            else
                id = sideOf(b, p->heading) != sideOf(p->facing, p->ballAngle) ? 49 : 201;
        }
    } else {
        id = 49;
    }
    motChangeMirrored(mi(p), id, mirror);
    // The strafe starts with the body on the line of travel; actStrafeStep then keeps the two
    // equal.
    p->facing = p->heading;
    blend(p, 6);
    p->act.steerDir = p->heading;
    p->act.turnHeading = static_cast<uint16_t>(b);
    // A count above 2 blocks the ordinary clip swaps in strafeSwapClip, and any count above 0
    // stops a strafe that begins already lined up from ending at once.
    p->stepHoldFrames = 6;
    return 1;
}

// Swaps the strafe clip when the wanted facing crosses to the other side,
// held off by the step counter; true ends the strafe.  L comes back as the
// side the facing turns toward in the clip now playing.
static bool strafeSwapClip(PlayerObject *p, uint16_t m, int32_t h, int32_t &L)
{
    // A reference to the player's own field, so the hold lasts from one frame to the next.
    uint8_t &counter = p->stepHoldFrames;
    switch (m) {
    case MOT_ID_STRAFE: case 199: case 201:
        // The strafe is over when the facing is within 32 of the target and no hold remains.
        if (h <= 32 && counter == 0)
            return true;
        // The clip now leans away from the side that must be turned to, which also ends the
        // strafe. Clip 199 has the reverse mirror meaning, hence the opposite test.
        if (m == 199 ? mi(p)->mirror == L : mi(p)->mirror != L)
            return true;
        if (h <= 2048) {
            // Close to the target the count goes up, which puts off the swap; only a larger angle
            // with the count at 2 or less changes the clip.
            counter++;
        } else if (counter <= 2) {
            if (m == 201)
                motStartAtPhase(mi(p), MOT_ID_STRAFE_TURN, motGetPhase(mi(p)));
            else
                startAtPresentTime(p, m == MOT_ID_STRAFE ? MOT_ID_STRAFE_BACK : 200);
            blend(p, 4);
            counter = 6;
        }
        // Undoes the reversed mirror of 199, and of its partner 200 below, so that the caller can
        // compare mirror and side in the same way for every clip.
        if (m == 199)
            L = !L;
        break;
    case MOT_ID_STRAFE_BACK:
        if (h > 2048 && mi(p)->mirror == L) {
            counter++;
        } else if (counter <= 2) {
            // Phases run from 0 to 9999. The new clip enters 1000 further on and the remainder
            // wraps it round: 9500 becomes 500.
            motStartAtPhase(mi(p), MOT_ID_STRAFE, (motGetPhase(mi(p)) + 1000) % 10000);
            blend(p, 4);
            counter = 6;
        }
        break;
    case 50:
        // Leaving clip 50 needs a smaller angle than 4096 or a change of side, and the clip it
        // goes to is held for 8 instead of 6.
        if (h >= 4096 && mi(p)->mirror == L) {
            counter++;
        } else if (counter <= 2) {
            motStartAtPhase(mi(p), MOT_ID_STRAFE_BACK, (motGetPhase(mi(p)) + 1000) % 10000);
            blend(p, 4);
            counter = 8;
        }
        break;
    case 200:
        if (h > 2048 && mi(p)->mirror != L) {
            counter++;
        } else if (counter <= 2) {
            startAtPresentTime(p, 199);
            blend(p, 4);
            counter = 6;
        }
        L = !L;
        break;
    case MOT_ID_STRAFE_TURN:
        if (h > 2048 && mi(p)->mirror == L) {
            // A change of side swaps this clip at once whatever the count; the hold matters only
            // while the side still agrees. The other returning clips wait for the count in both
            // cases.
            counter++;
        } else if (!(counter > 2 && mi(p)->mirror == L)) {
            startAtPresentTime(p, 201);
            blend(p, 4);
            counter = 6;
        }
        break;
    default:
        break;
    }
    return false;
}

// Runs one frame of the strafe: clip first, then facing and heading, then speed. It returns 1 when
// the strafe has ended, before any steering, and 0 while it continues. a is the wanted direction
// and b the wanted speed.
int32_t actStrafeStep(PlayerObject *player, int32_t a, int32_t b)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    int32_t h = d16(p->facing, a);
    int32_t L = sideOf(a, p->facing);
    uint16_t m = motionOf(p);
    // The strafe clips are cycles: they run on while the strafe lasts.
    motLoopCycle(mi(p));
    if (strafeSwapClip(p, m, h, L))
        return 1;
    // The body turns only when the clip leans to the side it has to go, which is why the side may
    // have been flipped by the swap.
    if (mi(p)->mirror == L) {
        int32_t step;
        if (p->act.slowTurnFlag || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY ||
            p->actState == ACT_ST_RUN_TO_TARGET)
            step = 768;
        else if (p->speed > 4352 - 12 * t)
            step = 1024 - (p->speed - (4352 - 12 * t)) / 6;
        else
            step = 1024;
        // Read again because the swap above may have changed the clip. The four clips listed turn
        // 512 faster.
        uint16_t now2 = motionOf(p);
        if (now2 == 50 || now2 == MOT_ID_STRAFE_BACK || now2 == 200 || now2 == MOT_ID_STRAFE_TURN)
            step += 512;
        p->facing = turn(p->facing, a, step);
    }
    // Travel follows the body exactly, so the run bends as the facing turns.
    p->heading = p->act.steerDir = p->facing;
    int32_t top = 6400 - 12 * t;
    int32_t cap;
    if (p->kickFollowFrames) {
        cap = top;
    } else if (p->facing == static_cast<uint16_t>(a)) {
        cap = 5888 - 12 * t;
    } else {
        // The more angle is left, the lower the speed allowed: a fresh player with 8192 to go is
        // held to 6400 - 2048 = 4352, which is also the floor set below.
        int32_t lim = top - d16(p->heading, a) / 4;
        b = b < lim ? b : lim;
        if (b < 4352 - 12 * t)
            b = 4352 - 12 * t;
        // Over the limit he loses 5 percent a frame and the approach at the end is skipped, as it
        // would otherwise work on the speed a second time.
        if (p->speed > b) {
            p->speed = p->speed * 95 / 100;
            return 0;
        }
        cap = top;
    }
    // The lower of wish and cap is taken, but never below 3072, so he does not drop to a walk in
    // the middle of a strafe.
    int32_t v = b < cap ? b : cap;
    motApproachSpeed(p, v > 3072 ? v : 3072, t + 32);
    return 0;
}

// ---------------------------------------------------------------------------
// Pivot steps of the cycle movers.

void actPivotCycleStep(PlayerObject *player, int32_t x)
{
    // The body turns toward the target stored on the previous frame. The pivot ends on arrival, or
    // when the new direction x lies on the other side of the body from that target.
    PlayerObject *p = player;
    p->facing = turn(p->facing, p->act.turnHeading, 165);
    motApplyMotionSpeed(p);
    if (p->facing == p->act.turnHeading || sideOf(p->act.turnHeading, p->facing) != sideOf(x, p->facing)) {
        motChangeSynced(mi(p), MOT_ID_WALK, mi(p)->time);
        p->moveStep = 128;
    }
    // Stored last, since the test above has to compare x with the previous target.
    p->act.turnHeading = static_cast<uint16_t>(x);
}

void actStartQuickPivot(PlayerObject *player, int32_t x)
{
    // Only the facing is turned by this pivot and the heading stays as it was, unlike in
    // actStartCyclePivot, where the travel direction jumps to x at once.
    PlayerObject *p = player;
    start(p, MOT_ID_TURN_ON_SPOT_LARGE, 0.0f, 6);
    setMirror(p, sideOf(x, p->facing));
    p->act.turnHeading = static_cast<uint16_t>(x);
    p->turnStep = static_cast<uint16_t>(d16(p->facing, x) / actClipFramesLess(MOT_ID_TURN_ON_SPOT_LARGE, 2));
    p->moveStep = 23;
}

void actStartCyclePivot(PlayerObject *player, int32_t x)
{
    PlayerObject *p = player;
    start(p, MOT_ID_TURN_ON_SPOT_MEDIUM, 0.0f, 4);
    setMirror(p, sideOf(x, p->facing));
    p->act.turnHeading = p->heading = static_cast<uint16_t>(x);
    // Counts the frames at the clip's playing rate with a floor of 1, so a very short clip cannot
    // cause a division by zero.
    int32_t n = actMotionFrames(static_cast<float>(motFrameCount(MOT_ID_TURN_ON_SPOT_MEDIUM)), mi(p)->rate);
    p->turnStep = static_cast<uint16_t>(d16(p->facing, x) / (n < 1 ? 1 : n));
    p->moveStep = 134;
}

// ---------------------------------------------------------------------------
// The curving run of the ball-point runner: the curve motions 27-29 and
// 38-40 bend the run while the wanted side holds; the counter in
// stepHoldFrames keeps a curve from flickering.

// Back to the straight sprint out of a curve.
static void curveToSprint(PlayerObject *p)
{
    motStartAtPhase(mi(p), MOT_ID_LAST_STRIDES, (motGetPhase(mi(p)) + 800) % 10000);
    blend(p, 4);
    // With the hold cleared, nothing left over from the old curve delays a later change.
    p->stepHoldFrames = 0;
}

// Into the curve motion id at the present clip time, in whole frames for the
// first bend (27 into 29) and the other curve (38-40), held for n frames
// before it may change again.
static void startCurveAtNow(PlayerObject *p, uint16_t id, uint8_t n, bool wholeFrames)
{
    if (wholeFrames)
        startAtNow(p, id);
    else
        startAtPresentTime(p, id);
    p->stepHoldFrames = n;
    blend(p, 4);
}

// One frame of a curve under way: it holds while the wanted side holds,
// bends tighter or wider by g, or runs straight again.
static int32_t curveRunHold(PlayerObject *p, int32_t a, int32_t e, int32_t g, int32_t c, bool same)
{
    int32_t t = p->tiredness;
    uint8_t &counter = p->stepHoldFrames;
    switch (motionOf(p)) {
    // The entry clips of the two curves. Above 40 the bend is too wide for a curve and the general
    // mover takes over. From 9 to 40 the bend tightens once the hold allows it, 1 to 8 keeps it,
    // and zero or a change of side goes back to the sprint.
    case 27: case 38:
        if (g > 40) {
            motMovePlayer(p, static_cast<uint16_t>(a), static_cast<uint16_t>(e), 6400 - 12 * t, c);
            return 1;
        }
        if (g > 0 && same) {
            if (g <= 8)
                counter++;
            else if (motionOf(p) == 27 && counter <= 6)
                startCurveAtNow(p, 29, 9, true);
            else if (motionOf(p) == 38 && counter <= 2)
                startCurveAtNow(p, 40, 6, true);
        } else {
            curveToSprint(p);
        }
        return 0;
    // The middle bend: it tightens into 28 above 16, stays for 2 to 16, and widens to 27 at 1 or
    // less or when the side changes.
    case 29:
        if (g > 1 && same) {
            if (g <= 16)
                counter++;
            else if (counter <= 4)
                startCurveAtNow(p, 28, 6, false);
        } else if (counter <= 2) {
            startCurveAtNow(p, 27, 6, false);
        }
        return 0;
    case 28:
        // Entered only above 16 but kept down to 13, so a g wavering around 16 does not switch the
        // clip back and forth.
        if (g > 12 && same)
            counter++;
        else if (counter <= 2)
            startCurveAtNow(p, 29, 6, false);
        return 0;
    case 40:
        if (g > 8 && same) {
            if (g <= 16)
                counter++;
            else if (counter <= 2)
                startCurveAtNow(p, 39, 6, true);
        } else if (counter <= 2) {
            startCurveAtNow(p, 38, 6, true);
        }
        return 0;
    case 39:
        if (g > 16 && g < 40 && same)
            counter++;
        else if (counter <= 2)
            startCurveAtNow(p, 40, 6, true);
        return 0;
    default:
        return 0;
    }
}

// Moves the ball-point runner one frame toward a, with g as the measure of how sharp the bend is.
// It returns 0 when a curve was started or is being held, and 1 when the frame was moved in
// another way. Clips that must finish first are dealt with before a new curve is considered.
int32_t actCurveRunStep(PlayerObject *player, int32_t a, int32_t g, int32_t c)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    a = static_cast<uint16_t>(a);
    // Outside play the ball is not looked at: the look becomes the running direction itself.
    int32_t e = mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY ? p->ballAngle : a;
    bool same = mi(p)->mirror == sideOf(a, p->facing);
    uint8_t &counter = p->stepHoldFrames;
    // One point of rate is lost for every 10 of the ability value: an accelRate of 100 and an
    // ability of 70 give 100 - 7 + 40 = 133.
    int32_t rateTerm = p->accelRate - actAbility(p, 2, 7, 50) / 10 + 40;
    switch (motionOf(p)) {
    case 27: case 38: case 28: case 29: case 39: case 40:
        return curveRunHold(p, a, e, g, c, same);
    case MOT_ID_CATCH_UP_RUN:
        // Body and heading get the same value, so this run has no sideways drift while it turns.
        p->facing = p->heading = turn(p->facing, a, 384);
        if (finished(p))
            start(p, MOT_ID_RUN_CYCLE, 2.0f, 4);
        else
            counter = 1;
        motApproachSpeed(p, actCapByBallSpeed(p, p->runSpeed), rateTerm);
        return 1;
    case MOT_ID_STRIKE_END:
        if (finished(p)) {
            motChangeSynced(mi(p), MOT_ID_LAST_STRIDES, 0.0f);
            counter = 0;
        }
        motApproachSpeed(p, p->topSpeed, rateTerm);
        return 1;
    case 50:
        motMovePlayer(p, static_cast<uint16_t>(a), static_cast<uint16_t>(e), 6400 - 12 * t, c);
        return 1;
    default:
        break;
    }
    uint16_t m = motionOf(p);
    // A new curve needs a bend of 7 to 40, not above 32 when c is 768 or less, near top speed, and
    // either a straight sprint clip or a body in line with the travel.
    if (g > 6 && (c > 768 || g <= 32) && g <= 40 && p->speed > 5888 - 12 * t &&
        (m == MOT_ID_LAST_STRIDES || m == MOT_ID_SPRINT_WATCHING_BALL || m == MOT_ID_SPRINT ||
         d8(p->facing, p->heading) < 17)) {
        // A longer hold than the later changes get, because the entry bend 27 may already tighten
        // at a count of 6.
        counter = 10;
        // Curve 27 serves when the look is near the running direction or on the same side of the
        // body; 38 when the two lie on opposite sides.
        uint16_t id = d8(a, e) < 25 || sideOf(e, p->facing) == sideOf(a, p->facing) ? 27 : 38;
        motChangeMirrored(mi(p), id, sideOf(a, p->facing));
        p->facing = p->heading;
        blend(p, 6);
        return 0;
    }
    motMovePlayer(p, static_cast<uint16_t>(a), static_cast<uint16_t>(e), 6400 - 12 * t, c);
    return 1;
}

// ---------------------------------------------------------------------------
// Small turning helpers.

void actTurnToReceive(PlayerObject *player)
{
    PlayerObject *p = player;
    int32_t k = ballPredIndex(actFramesForSpeed(10) - 1);   // the ball 10 frames ahead
    uint16_t b = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, ballObject.predX[k], ballObject.predZ[k]));
    // If the predicted point is far from both where the ball is now and where he faces, the ball
    // is about to pass him, and the present angle is used so that he does not turn away from it.
    if (d8(b, p->ballAngle) >= 96 && d8(b, p->facing) >= 96)
        b = p->ballAngle;
    int32_t h = d16(b, p->facing);
    // Up to about 31 degrees no turn clip is needed: only the heading is set, and the turn step is
    // left unwritten.
    if (h <= 0x1600) {
        actMotStart(p, MOT_ID_ACCELERATE_ONTO_BALL, 0.0f);
        p->heading = p->act.turnHeading = b;
        return;
    }
    uint16_t id = h > 0x3000 ? 110 : MOT_ID_TURN_TO_RECEIVE;
    // Over half a circle after wrapping means the ball is on the negative side, and the clip is
    // mirrored for it.
    setMirror(p, static_cast<uint16_t>(b - p->facing) > 0x8000);
    actMotStart(p, id, 0.0f);
    p->heading = p->act.turnHeading = b;
    // The heading already points at the ball; this step brings the body after it over the length
    // of the clip.
    p->turnStep = static_cast<uint16_t>(d16(p->facing, b) / actClipFramesLess(id, 2));
}

// Finds the direction to run so as to meet the ball, without changing the player. a is the
// preferred direction and n how many steps ahead to search. Settled cases are answered first, then
// the predicted path, and the ball's present angle is the fallback.
int32_t actRunDirToBallPath(PlayerObject *player, int32_t a, int32_t n)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    // Already running fast, in line, with the ball ahead: keeping the heading avoids needless
    // corrections.
    if (d8(p->facing, p->heading) <= 32 && p->speed > 4352 - 12 * t && d8(p->ballAngle, p->facing) <= 48)
        return p->heading;
    // The ball is coming almost straight at him and he faces it, so he goes to meet it.
    if (d8(p->ballAngle, ballObject.direction) >= 120 && d8(p->facing, p->ballAngle) <= 16)
        return p->ballAngle;
    uint16_t b = static_cast<uint16_t>(a);
    for (int32_t i = 0; i < n; i++) {
        // The step count is scaled to frames and held at 223, so a long search keeps reading the
        // last point allowed and does not run past it.
        int32_t k = actFramesForSpeed(i);
        if (k > 223)
            k = 223;
        b = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, ballObject.predX[k], ballObject.predZ[k]));
        // The earliest point near both the preferred direction and the facing wins.
        if (d8(b, a) <= 32 && d8(b, p->facing) <= 56)
            return b;
    }
    // No point suited, so b is the last one tried, or a if n was 0. It still serves if he is slow
    // or nearly faces it, unless it is 32 or more off his facing while the ball is coming at him.
    if (p->speed <= 3072 || d8(p->facing, b) < 20) {
        if (d8(p->facing, b) < 32 || d8(p->ballAngle, ballObject.direction) < 96)
            return b;
    }
    return p->ballAngle;
}

int32_t actTurnTowardBallOffset(PlayerObject *player, int32_t step, int32_t offset)
{
    PlayerObject *p = player;
    // The offset changes sign with the clip's mirror and the sum wraps in the cast below: a ball
    // angle of 0x0100 with a mirrored offset of 0x0200 gives 0xFF00.
    int32_t target = p->ballAngle + (p->motion->mirror ? -offset : offset);
    p->facing = p->heading = turn(p->facing, static_cast<uint16_t>(target), step);
    return p->facing;
}
