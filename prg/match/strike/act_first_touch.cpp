// The first touch into the dribble: a controlling touch on an arriving ball
// that leaves the player dribbling.  A directed touch (sub-state 210 of the
// dribble) sends the ball on toward the wanted direction; a turning touch
// (211, 212) takes it back across the player when the wanted direction turns
// far from the ball's path.  Each candidate is checked against the ball's
// predicted path before it starts.
#include <cmath>
#include <initializer_list>

#include "prg/match/act/act_body.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"

namespace {

int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
// x turned toward y by at most n.
uint16_t turnTo(int32_t x, int32_t y, int32_t n) { return static_cast<uint16_t>(mtAngleTurnToward(y, x, n)); }
// 1 when a lies on the left of ref (the mirror sense of the contact motions).
int32_t sideOf(int32_t a, int32_t ref) { return static_cast<uint16_t>(a - ref) <= 0x8000 ? 1 : 0; }
int32_t frames(uint16_t m) { return static_cast<int32_t>(motFrameCount(m)); }

// One search at contact frame n (motion frames k, start time N).
struct TouchTry {
    PlayerObject *p;
    int32_t wantDir, turn, k, N, n, mode, T;
    float rate;
    int32_t e = 0;        // the turn term of the touch (kept in dribbleDir)
};

bool fits(const TouchTry &t, uint16_t m, int32_t aim, int32_t mirror, int32_t mode)
{
    return actContactMotionFits(t.p, m, static_cast<uint16_t>(aim), t.p->speed * 9 / 10, mirror, t.N, t.n, 10, t.rate,
                                mode) != 0;
}

// Steps 6 and 7: the start of a touch and the fields every touch sets.
int32_t startTouch(const TouchTry &t, uint16_t m, int32_t aim, int32_t mirror, int32_t sub)
{
    PlayerObject *p = t.p;
    MotionInstance *mi = p->motion.get();
    uint16_t away = static_cast<uint16_t>(ballObject.direction + 0x8000);
    motStart(mi, m, static_cast<float>(t.N));
    mi->rate = actFramesToContactPer(p, t.n);
    mi->mirror = static_cast<uint8_t>(mirror);
    bool fromMotion = m == 682 || m == 683;
    // Entering the dribble clears its kick bonus, unless a waiting body
    // contact holds that word.
    if (!actContactPending(p))
        p->act.kickBonus = 0;
    // The order differs between the branches: for 210 actSetPendingAfterTouch runs while actState
    // still holds the old state, for 211 and 212 it runs with the dribble state and sub-state
    // already set.
    if (sub == 210) {
        p->actSub = 210;
        actSetPendingAfterTouch(p);
        p->act.wantDir = static_cast<uint16_t>(t.wantDir);
        p->actState = ACT_ST_DRIBBLE;
    } else {
        p->actState = ACT_ST_DRIBBLE;
        p->actSub = static_cast<uint16_t>(sub);
        actSetPendingAfterTouch(p);
        p->act.wantDir = static_cast<uint16_t>(t.wantDir);
    }
    p->motionSpeed = matchState.planSpeed;
    // These motions begin looking back along the ball's path. The others, 684, 742, 743 and 209,
    // keep the player's present facing.
    bool facesBall = sub != 210 || fromMotion || m == 685 || m == 686 || m == 688;
    if (facesBall)
        p->facing = away;
    if (fromMotion)
        motApplyMotionSpeed(p);
    else
        p->speed = matchState.planSpeed;
    p->heading = matchState.planHeading;
    p->targetFacing = static_cast<uint16_t>(aim);
    p->ballTouchState = 0;
    p->act.contactState = t.n;
    // Spread over the frames left to contact, and computed after facing and heading have taken
    // their new values.
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, static_cast<uint16_t>(aim), t.n));
    p->act.dribbleDir = static_cast<uint16_t>(t.e);
    motBlendSelf(mi, 3);
    return 1;
}

// Step 3: the directed touches.
int32_t directed(TouchTry &t)
{
    PlayerObject *p = t.p;
    const BallObject &b = ballObject;
    int32_t Db = b.direction, away = Db + 0x8000;
    // The shorter lead gives a larger term: turn 64 yields 320 with k = 8 but 426 with k = 6. At
    // 320 the limit for aim0 is 320 * 6188 / 256 = 7735, about 42 degrees.
    int32_t e = (t.turn & 0x3fff) * 40 / t.k;
    t.e = e;
    uint16_t aim0 = turnTo(p->facing, t.wantDir, e * 6188 / 256);
    int32_t U = actMotionMirrorCloser(p, 684, 0, aim0, t.n);
    int32_t s = sideOf(t.wantDir, p->facing);
    bool steep = std::fabs(b.vertSpeed) > 3007.0f;
    int32_t headDb = d8(Db, p->heading);
    bool tried688 = false;
    uint16_t m;
    int32_t aim;
    if (s == U || matchState.contactDistSq < 25 || b.predY[t.n] < static_cast<float>(actScaleByHeight(p, -64)) ||
        d8(p->facing, Db) <= 81) {
        // 685 is left for a player running within 32 of the ball's direction while facing more
        // than 80 away from it, with no steep ball.
        if (p->speed < 2049 || steep || d8(p->facing, Db) <= 80 || headDb > 32)
            m = steep || (p->speed > 3072 && headDb > 79) ? 686 : 684;
        else
            m = 685;
        aim = m == 684 ? aim0 : turnTo(t.wantDir, away, e * (163800 / frames(m)) / 256);
    } else {
        m = 688;
        aim = turnTo(t.wantDir, away, e * 4004 / 256);
        tried688 = true;
    }
    if (fits(t, m, aim, s, t.mode)) {
        // Read straight after the successful fit, before another plan can replace it.
        uint16_t ph = matchState.planHeading;
        if (m == 684 && (t.turn >= 80 || matchState.planSpeed > 4352 - t.T) &&
            (d8(p->heading, t.wantDir) <= 72 || p->speed <= 2047) && d8(p->heading, ph) <= 32 &&
            d8(t.wantDir, ph) <= 48) {
            m = 686;
            aim = turnTo(t.wantDir, away, e * actMotionTurnRate(686, 10, 90) / 256);
            // The switch to 686 is not fitted again, but the run must be planned anew, since
            // startTouch would otherwise use the speed and heading meant for 684.
            actPlanContactRun(p, 686, static_cast<uint16_t>(aim), s, static_cast<float>(t.N), t.n, t.rate);
        }
        return startTouch(t, m, aim, s, 210);
    }
    // The fallbacks below are only for a wanted side that differs from the closer mirror.
    if (s == U)
        return 0;
    if (!tried688) {
        aim = turnTo(t.wantDir, away, e * 4004 / 256);
        if (fits(t, 688, aim, s, t.mode))
            return startTouch(t, 688, aim, s, 210);
    }
    bool wide = d8(t.wantDir, p->heading) > 59 && p->speed > 1024;
    if (!wide && !(d8(t.wantDir, Db) > 31 && d8(t.wantDir, p->heading) > 47))
        return 0;
    aim = turnTo(t.wantDir, away, e * 3640 / 256);
    // Tried in this order with the opposite mirror; the first that fits wins.
    for (uint16_t side : {742, 743, 209})
        if (fits(t, side, aim, s ^ 1, t.mode))
            return startTouch(t, side, aim, s ^ 1, 210);
    return 0;
}

// Step 4: the turning touches.
int32_t turning(TouchTry &t, int32_t lo)
{
    PlayerObject *p = t.p;
    const BallObject &b = ballObject;
    int32_t Db = b.direction, away = Db + 0x8000;
    int32_t U = actMotionMirrorCloser(p, 681, 0, static_cast<uint16_t>(lo), t.n);
    // Scales the turn to 0..256: a wanted direction 90 degrees from away gives 0x4000 / 128 = 128,
    // a full reversal 256.
    int32_t e = mtAngleDiff(away, t.wantDir) / 128;
    if (e > 256)
        e = 256;
    t.e = e;
    int32_t Y = U ? -1 : 1;
    int32_t T = t.T;
    bool across = sideOf(t.wantDir, Db) != U;
    bool sameTurn = sideOf(p->facing, p->heading) == sideOf(t.wantDir, p->heading);
    uint16_t m;
    int32_t aim;
    if (b.predY[t.n] < static_cast<float>(actScaleByHeight(p, -48)) || (across && (p->speed < 2048 || sameTurn))) {
        int32_t amount;
        if (p->speed <= 4352 - T || d8(p->facing, p->heading) > 32) {
            m = 680;
            // Uses turn instead of e, on a similar scale: turn 96 becomes 256.
            amount = t.turn * 8 / 3 * 245700 / frames(680);
        } else {
            m = 951;
            amount = e * actMotionTurnRate(951, 10, 135);
        }
        // The sum may leave the 16-bit range; the casts in fits and startTouch wrap it.
        aim = away + Y * amount / 256;
    } else if (p->speed < 1537 || d8(p->facing, Db) <= 64 || d8(Db, p->heading) > 48) {
        if (p->speed < 2049 || d8(Db, p->heading) <= 64) {
            m = 681;
            aim = away;
        } else {
            m = 683;
            aim = away - 37 * e * Y;
        }
    } else {
        // Reached when the player runs roughly along with the ball while facing back toward it.
        m = 682;
        aim = away - Y * e * (327600 / frames(682)) / 256;
    }
    if (!fits(t, m, aim, U, 1))
        return 0;
    // If the planned run is fast and goes nearly against the ball, 951 replaces 680 and needs its
    // own plan.
    if (m == 680 && !(matchState.planSpeed < 2049 || d8(Db, matchState.planHeading) <= 96)) {
        m = 951;
        aim = away + Y * (e * actMotionTurnRate(951, 10, 135)) / 256;
        actPlanContactRun(p, 951, static_cast<uint16_t>(aim), U, static_cast<float>(t.N), t.n, t.rate);
    }
    return startTouch(t, m, aim, U, m == 680 || m == 951 ? 211 : 212);
}

} // namespace

int32_t actStartFirstTouch(PlayerObject *p, int32_t wantDir, int32_t turn)
{
    if (!actReadyForBall(p) || turn <= 31)
        return 0;
    const BallObject &b = ballObject;
    if (p->speed < 2048 && b.speed < 5120)
        return 0;
    int32_t lo = mtAngleTo(p->posX, p->posZ, b.posX, b.posZ);
    // lo points from player to ball, so a small difference means the ball is moving away or
    // across, not arriving.
    if (d8(lo, b.direction) <= 64)
        return 0;
    uint8_t st = p->actState;
    if ((st >= ACT_ST_SHOOT && st <= ACT_ST_LOFT) || (st >= ACT_ST_PASS && st <= ACT_ST_FIRST_TIME) ||
        st == ACT_ST_KEEPER_FIRST_TIME)
        return 0;
    const MotionInstance *mi = p->motion.get();
    // Largest allowed angle between facing and ball: 45 degrees normally, 90 early in a turn in
    // place, then 0x8000, which excludes nothing, and 22.5 for motion 307.
    int32_t limit = 32 * 256;
    if (mi->motionId == MOT_ID_TURN_IN_PLACE || mi->motionId == MOT_ID_TURN_IN_PLACE_SLOW)
        limit = mi->time < 8.0f ? 64 * 256 : 0x8000;
    else if (mi->motionId == 307)
        limit = 16 * 256;
    int32_t T = 12 * p->tiredness;
    float rate = actContactRate(p);
    // The later contact is tried first; the earlier one follows if no touch fits or the ball is
    // too high at that moment.
    for (int32_t k : {8, 6}) {
        TouchTry t{p, wantDir & 0xffff, turn, k, k == 8 ? 2 : 4, 0, st == ACT_ST_STRIKE ? 0 : 1, T, rate};
        t.n = actMotionFrames(static_cast<float>(k), rate);
        if (t.n > BALL_PRED_FRAMES - 1)
            t.n = BALL_PRED_FRAMES - 1;
        if (b.predY[t.n] < static_cast<float>(actScaleByHeight(p, -96)))
            continue;
        int32_t ang = mtAngleDiff(lo, p->facing);
        // Neither angle nor speed depends on k, so failing here ends the search instead of moving
        // to the next lead.
        if (ang > limit || (p->speed > 4352 - T && ang > 48 * 256))
            return 0;
        // The ranges overlap: for turn 93 to 96 the directed touch is tried first and the turning
        // touch is the fallback.
        if (turn <= 96 && directed(t))
            return 1;
        if (turn > 92 && turning(t, lo))
            return 1;
    }
    return 0;
}
