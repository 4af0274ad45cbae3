// The reaction save (state 137): the ball comes at the keeper or close beside
// him and he has no time for a planned dive.  The set-up measures the ball's
// height and its sideways distance from where he will stand, in units of his
// own height, and picks a motion from GK_REACTION_GRID: blocks and catches on
// the body line, sideways steps and falls farther out, late variants when he
// is slow.  While the motion plays his limbs meet the ball through the body
// test, which deflects it the way this state chooses every frame: wide of
// him, away from his goal, round the post for a keeper who catches well.
// The same state carries the ready and come-out motions (8, 48), the driven
// move across (32) and the penalty keeper's wait (240).
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/body.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/act/act_body.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

// Rows: height class 22 (top) down to 0; columns: distance class 14 (far) to 0.
const uint8_t GK_REACTION_GRID[23][15] = {
    {5, 6, 6, 6, 8, 8, 9, 16, 16, 16, 27, 27, 27, 27, 27},
    {5, 5, 6, 6, 6, 8, 8, 8, 16, 16, 27, 27, 27, 27, 27},
    {5, 5, 5, 6, 6, 8, 8, 8, 16, 16, 27, 27, 27, 27, 27},
    {5, 5, 5, 5, 6, 7, 7, 15, 15, 15, 26, 26, 26, 26, 26},
    {4, 5, 5, 5, 5, 6, 6, 6, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 5, 5, 5, 6, 6, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 5, 5, 14, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 4, 4, 14, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 4, 4, 14, 14, 14, 24, 24, 24, 24, 24},
    {3, 4, 4, 4, 4, 4, 4, 13, 13, 13, 24, 24, 24, 24, 24},
    {3, 3, 3, 3, 3, 3, 3, 13, 13, 13, 23, 24, 24, 24, 24},
    {3, 3, 3, 3, 3, 3, 3, 13, 13, 13, 23, 23, 23, 23, 23},
    {2, 3, 3, 3, 3, 3, 3, 12, 12, 12, 23, 23, 23, 23, 23},
    {2, 2, 2, 2, 2, 2, 2, 12, 12, 12, 23, 23, 23, 23, 23},
    {2, 2, 2, 2, 2, 2, 2, 12, 12, 12, 22, 22, 22, 22, 22},
    {28, 28, 28, 28, 28, 28, 28, 12, 12, 12, 22, 22, 22, 22, 22},
    {1, 1, 1, 1, 1, 1, 1, 11, 11, 11, 22, 22, 22, 22, 22},
    {1, 1, 1, 1, 1, 1, 1, 11, 11, 11, 21, 21, 21, 21, 21},
    {1, 1, 1, 1, 1, 1, 1, 11, 10, 10, 21, 21, 21, 21, 21},
    {0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 20, 20, 20, 20, 20},
};

namespace {

// The motion of each reaction code and its late variant (0 none; 4's late
// variant depends on the ball's height and is chosen in the set-up).
struct ReactionMotion {
    uint16_t motion, slow;
};
// Indexed straight by the grid's codes, so the order of the rows matters and a new code in the
// grid needs a row here.
const ReactionMotion kReactionMotions[29] = {
    {346, 455}, {349, 494}, {351, 0},   {341, 0},   {342, 454}, {343, 493}, {344, 453}, {345, 453},
    {347, 0},   {348, 0},   {338, 0},   {339, 0},   {340, 494}, {334, 0},   {335, 0},   {336, 0},
    {337, 0},   {346, 455}, {346, 455}, {346, 455}, {327, 0},   {331, 0},   {332, 0},   {325, 0},
    {326, 0},   {328, 0},   {329, 0},   {330, 0},   {350, 0},
};

// Lets one formula serve both sides: a mirrored motion flips the sign of each turn and offset.
int32_t sigma(const PlayerObject *k) { return k->motion->mirror ? -1 : 1; }
bool isLast(const PlayerObject *k) { return lastToucher() == k->id; }
bool inRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
int32_t penaltyRead(const PlayerObject *k) { return actAbility(k, 2, 14, 50); }
// T13: the late-reaction threshold, a frame step earlier for a quick keeper.
int32_t lateThreshold(const PlayerObject *k)
{
    int32_t q = static_cast<int32_t>((actAbilityWord(k, 8) >> 6) & 1);
    // A reaction ability of 80 with the bit set gives 13 - 4 - 1 = 8, so F(8).
    return F(13 - reactionAbility(k) / 20 - q);
}
float baseRate(const MotionInstance *mi) { return motGetClipRate(mi->motionId); }
void percent(PlayerObject *k, int32_t p) { k->speed = k->speed * p / 100; }
// A turn spread over a clip's frames; a clip of two frames or fewer turns at once.
int32_t perFrame(int32_t turn, int32_t frames) { return turn / (frames > 0 ? frames : 1); }
int32_t playFrames(uint16_t m, float rate) { return actMotionFrames(static_cast<float>(motFrameCount(m) - 2), rate); }
// H - σ·step: the heading turned to the side the motion goes.
void turnSide(PlayerObject *k, int32_t step) { k->facing = static_cast<uint16_t>(k->facing - sigma(k) * step); }
// The same turn as turnSide, but the facing stays unchanged; the gathers use it to look to the
// side he moves to.
int32_t sideAngle(const PlayerObject *k, int32_t off) { return (k->facing - sigma(k) * off) & 0xffff; }

// What the ball does if it meets his body this frame. A sub-state handler fills it, and frameEnd
// hands it to ballBodyHit.
struct Deflect {
    int32_t dir = 0, lift = 0;
};

// ---------------------------------------------------------------------------
// Sub-state 0: the set-up.  False when the frame ends without the frame end.

bool setUp(PlayerObject *k, Deflect &out)
{
    MotionInstance *mi = k->motion.get();
    // A zero answer ends the action, and gkState137 then returns without running frameEnd.
    if (gkReactionOver(k) == 0) {
        gkFinishAction(k);
        return false;
    }
    int32_t f = gkFramesToPass(k);
    float fx = px(f), fz = pz(f);
    float ex = k->posX + static_cast<float>(f) * k->velX, ez = k->posZ + static_cast<float>(f) * k->velZ;
    int32_t x0 = trunc(k->posX), z0 = trunc(k->posZ);
    auto dsq = [](int32_t ax, int32_t az, float bx, float bz) {
        return static_cast<uint64_t>(mtDistSq(ax, az, trunc(bx), trunc(bz)));
    };
    // His extrapolated position may not run past the stand point; if it would, the stand point is
    // used.
    if (dsq(x0, z0, ex, ez) > dsq(x0, z0, k->keeper.standX, k->keeper.standZ)) {
        ex = k->keeper.standX;
        ez = k->keeper.standZ;
    }
    // If moving would bring him nearer to the ball, the present position is used. The distance is
    // thus measured from whichever of the two points is farther away.
    if (dsq(x0, z0, fx, fz) > dsq(trunc(ex), trunc(ez), fx, fz)) {
        ex = k->posX;
        ez = k->posZ;
    }
    int32_t a = mtAngleTo(ex, ez, fx, fz);
    // The difference wraps in 16 bits, so one comparison splits the circle into two halves; a ball
    // dead ahead counts as mirrored.
    mi->mirror = static_cast<uint16_t>(a - k->targetFacing) <= 0x8000 ? 1 : 0;
    int32_t D = trunc(mtSqrt(mtDistSqF(ex, ez, fx, fz)));
    // When the line to the ball's point runs almost against its course, the ball is coming at him
    // and the sideways distance counts as nothing.
    if (ad(a, ballDir()) >= 120)
        D = 0;
    int32_t h = gkHeightCm(k);
    // For a height of 183, a distance of 256 gives class 10; 400 would give 15 and is capped at
    // 14. The caps on both classes also keep the grid index in range.
    int32_t dc = actMinInt(14, (D * 1830 / 256) / h);
    int32_t hr =
        actMinInt(22, trunc(static_cast<float>(iabs(trunc(py(f)))) * 1830.0f / static_cast<float>(h) / 256.0f));
    int32_t F11 = F(11), T13 = lateThreshold(k);
    // When tc() equals T13, P is 256 and the rate stays as it is. A P of 320 slows the motion to
    // 0.8 of its rate.
    int32_t P = motClampInt(256 * (F11 + T13 - tc()) / F11, 320, 256);
    // Height class 20 and distance class 10 read row 2, column 4, which holds code 6: motion 344,
    // or 453 when late.
    int32_t code = GK_REACTION_GRID[22 - hr][14 - dc];
    const ReactionMotion &rm = kReactionMotions[code];
    uint16_t m = rm.motion;
    // Motions without a late variant skip the test, and with it the random roll inside
    // gkSlowToReact.
    if (rm.slow != 0 && gkSlowToReact(k, dc)) {
        m = rm.slow;
        // For code 4 a ball higher than the scaled -336 takes 493 instead of 454.
        if (code == 4 && !(py(f) >= static_cast<float>(actScaleByHeight(k, -336))))
            m = 493;
    }
    motStart(mi, m, 0.0f);
    mi->rate = mi->rate * 256.0f / static_cast<float>(P);
    bool timely = tc() <= T13;
    // The timely factor, applied as rate x (PA + 900) x 0.001 in that order.
    float timelyRead = static_cast<float>(penaltyRead(k) + 900);
    if (m == 341) {
        // m is changed as well as the clip, so the tests below treat the motion as 454.
        m = 454;
        motStart(mi, m, 0.0f);
    }
    uint16_t sub = 16;
    if (m == 346) {
        // Kept before the late motion is started, so that motion runs at the rate worked out for
        // 346. The timely factor applies here just after the swap; a 346 that stays is not scaled
        // by it.
        float rate346 = mi->rate;
        k->turnStep = static_cast<uint16_t>(perFrame(0x9ff6, playFrames(346, mi->rate)));
        if (dc > 10 && (mtRandomPercent(static_cast<int16_t>(reactionAbility(k) - 50)) || tc() >= 24)) {
            motStart(mi, MOT_ID_GK_LATE_REACTION, 0.0f);
            mi->rate = timely ? rate346 * timelyRead * 0.001f : rate346;
        }
    } else {
        if (timely)
            mi->rate = mi->rate * timelyRead * 0.001f;
        // 325 to 332 are handled by bodyLine in sub-state 8 and leave turnStep as it was. The
        // others go to sideways through sub-state 16.
        if (inRange(m, 325, 332))
            sub = 8;
        else if (m == 342)
            k->turnStep = 0x266;
        else if (m == 349)
            k->turnStep = 0x100;
        else if (m == 350)
            k->turnStep = 0;
        else if (m == 351)
            k->turnStep = 0x2d2;
        else
            k->turnStep = static_cast<uint16_t>(perFrame(0x2000, static_cast<int32_t>(motFrameCount(m)) - 2));
    }
    k->actSub = sub;
    // The facing is settled before the deflection is worked out for this frame's contact.
    k->facing = k->targetFacing;
    out.dir = ballDeflectDirection(k);
    motBlendSelf(mi, 6);
    out.lift = 0;
    return true;
}

// ---------------------------------------------------------------------------
// Sub-state 8: body-line and ready motions.  False when the frame ends at once.

bool bodyLine(PlayerObject *k, Deflect &out)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    actTurnFacing(k, k->turnStep);
    // Marks in the motion record are doubled before they are compared with the motion's time. The
    // percentage works on the current speed each frame, so the loss compounds.
    percent(k, trunc(mi->time) > 2 * mi->record.syncEnd ? 90 : 97);
    uint16_t m = mi->motionId;
    if (m == 352) {
        actGoForLooseBallLate(k);
    } else if (m == MOT_ID_GK_SET_FOR_SHOT || m == 954) {
        if (gkTryGather(k, sideAngle(k, 0x1000), 48, 4) == 0) {
            // A successful interrupt ends the frame here, so none of the contact or deflection
            // work below runs.
            if (gkTryInterrupt(k, 40, 55) == 1)
                return false;
            actGoForLooseBallLate(k);
        }
    }
    const int32_t bones[2][2] = {{4, 6}, {5, 7}};
    // The limb pair swaps with the mirror. Each position is fetched right before its check,
    // because actBodyContactCheck is told just the keeper and not which bone.
    for (int32_t b : bones[mi->mirror ? 1 : 0]) {
        mtPlayerBonePosition(k, b);
        actBodyContactCheck(k);
    }
    if (motIsFinished(mi)) {
        if (m == 352 || m == MOT_ID_GK_SET_FOR_SHOT) {
            gkEnterReady(k);
        } else if (inRange(m, 325, 329) || m == 331 || m == 332 || m == 353) {
            motChainNext(mi);
            // baseRate reads the motion now playing, so this must follow motChainNext. A keeper
            // ability of 80 gives 1.36 times the clip's rate.
            mi->rate = static_cast<float>(2 * keeperAbility(k) + 1200) * baseRate(mi) * 0.001f;
            enter(k, ACT_ST_GK_RECOVER, 48);
            // The recovery is entered first and then replaced when the ball can't be played: he
            // stands up from the same phase at half rate.
            if (gkBallPlayable(k) == 0) {
                motStartAtPhase(mi, MOT_ID_STAND_UP, motGetPhase(mi));
                mi->rate = baseRate(mi) * 0.5f;
                motBlendSelf(mi, 6);
                enter(k, ACT_ST_DOWN, 36);
            }
        } else if (m == 902 || m == 954 || m == 980) {
            // m keeps the motion that has just been played, so the deflection tests below are not
            // affected by the change of clip.
            motChainNext(mi);
        } else {
            gkLandFromDive(k);
        }
    }
    // The deflection direction.
    int32_t H = k->facing, dir;
    if (isLast(k)) {
        dir = ballDeflectDirection(k);
    } else {
        bool side = static_cast<uint16_t>(mtAngleTo(k->posX, k->posZ, px(0), pz(0)) - H) <= 0x8000;
        // Between about 124 and 146 degrees off his facing. It is drawn before the cases are told
        // apart, so the roll happens even where r goes unused.
        int32_t r = 0x5800 + mtRandom(0x1000);
        // After contact kind 9 the ball may go either side: one outcome is anywhere within 0x3e00
        // of his facing, the others lie 0x2000 to 0x3e00 to one side.
        if (ballObject.contactKind == 9) {
            if (mtRandom(4) == 0)
                dir = H + mtRandomSigned(0x3e00);
            else if (mtRandom(2) != 0)
                dir = H + 0x2000 + mtRandom(0x1e00);
            else
                dir = H - 0x2000 - mtRandom(0x1e00);
        } else if (iabs(trunc(px(0))) >= 13209 || (m == 329 && py(0) > static_cast<float>(actScaleByHeight(k, -480)))) {
            dir = ballDeflectDirection(k);
        } else {
            dir = side ? H + r : H - r;
        }
    }
    // The sums above can fall below zero or pass 0xffff, so the angle is wrapped before it is
    // compared.
    dir &= 0xffff;
    int32_t G = static_cast<int32_t>(actBallAngleToOwnGoal(k));
    int32_t C = mtAngleTo(k->posX, k->posZ, 0.0f, 0.0f);
    if (isLast(k) || tc() >= 28 || mtRandomPercent(static_cast<int16_t>(reactionAbility(k) - 40))) {
        // A deflection within 32 of the direction to his own goal is drawn toward the centre of
        // the pitch.
        if (ad(dir, G) <= 32)
            dir = mtAngleTurnToward(C, dir, 0x1000 + mtRandom(0x800));
    }
    dir = gkParryAway(k, dir) & 0xffff;
    int32_t d3 = mtRandom(3);
    if (d3 == 0 && ballSpeed() >= 0x4000 && ballObject.vertSpeed <= -1504.0f)
        out.lift = (m == 328 ? 32 : 20) + mtRandom(24);
    else
        out.lift = ballDeflectLift(k, dir);
    // The lift is worked out from the final direction, so it has to come after the turn from goal
    // and the parry.
    out.dir = dir;
    return true;
}

// ---------------------------------------------------------------------------
// Sub-states 16-18: the sideways motions, each by its own rule.

// The first frame of a sideways motion: sub-state 17 and its run.
void firstFrame(PlayerObject *k)
{
    // Set before the run, because gkSideStepRun adds one to reach 18 when he has to brake.
    k->actSub = 17;
    gkSideStepRun(k, k->targetFacing);
}

// The 98% step of a braking start (sub-state 18) when the main step does not hold.
void brakeOr(PlayerObject *k, bool cond, int32_t p)
{
    if (cond)
        percent(k, p);
    else if (k->actSub == 18)
        percent(k, 98);
}

// The frame of a sideways motion: its time, whole and exact, and whether it
// is the first frame (sub-state 16).
struct SideFrame {
    MotionInstance *mi;
    float t;
    int32_t ti;
    // Noted before the rules run; firstFrame changes actSub, so testing it again later in the
    // frame would give another answer.
    bool first;
};

// The side steps and shuffles (341-345, 347, 348): the turn, the first
// frame's run, the braking and a late gather.  The first frame's run is
// followed by the same frame's speed step (a run that braked already takes
// the 98% of sub-state 18); only 341 runs instead of it.  False for another
// motion.
bool sideStepRule(PlayerObject *k, uint16_t m, const SideFrame &f)
{
    MotionInstance *mi = f.mi;
    float t = f.t;
    int32_t ti = f.ti;
    bool first = f.first;
    switch (m) {
    case 341:
        turnSide(k, k->turnStep);
        // No speed is lost before time 20; from there it drops by 3 percent a frame, and from 30
        // by 10.
        if (first)
            firstFrame(k);
        else if (t >= 30.0f)
            percent(k, 90);
        else if (t >= 20.0f)
            percent(k, 97);
        return true;
    case 342:
        if (t <= 40.0f)
            turnSide(k, k->turnStep);
        if (first)
            firstFrame(k);
        brakeOr(k, ti >= 2 * mi->record.syncEnd, 90);
        // The gather is tried each frame, but the chase of the loose ball waits until time 76.
        if (gkTryGather(k, sideAngle(k, 0x1000), 70, 4) == 0 && t >= 76.0f)
            actGoForLooseBall(k);
        return true;
    case 343:
        turnSide(k, k->turnStep);
        if (first)
            firstFrame(k);
        brakeOr(k, ti >= 30, 90);
        return true;
    case 344:
    case 345:
    case 347:
    case 348:
        turnSide(k, k->turnStep);
        if (first)
            firstFrame(k);
        if (m != 348)
            brakeOr(k, t >= 34.0f, 96);
        if (m == 344 && gkTryGather(k, sideAngle(k, 0x2800), 68, 20) == 0 && ti >= 74)
            actGoForLooseBall(k);
        if (m == 348 && ti >= 80)
            actGoForLooseBall(k);
        if (m == 348)
            brakeOr(k, t >= 34.0f, 96);
        return true;
    default:
        return false;
    }
}

// The side reaches and late reactions (346, 349-351 and the reaction
// motions), and any other motion: the turn, the braking and the gather or
// the chase of the loose ball.
void sideReachRule(PlayerObject *k, uint16_t m, const SideFrame &f)
{
    MotionInstance *mi = f.mi;
    float t = f.t;
    int32_t ti = f.ti;
    bool first = f.first;
    switch (m) {
    case 346:
        // The first frame just sets up the run; turning, braking and gathering begin with the
        // next.
        if (first) {
            firstFrame(k);
            break;
        }
        if (t > 12.0f)
            turnSide(k, k->turnStep);
        if (k->actSub == 18 || t >= 15.0f)
            percent(k, 97);
        // After time 40 a trap with the feet comes first, and its success leaves out the gather
        // and the chase.
        if (t <= 40.0f || gkTrapWithFeet(k) == 0) {
            if (gkTryGather(k, sideAngle(k, 0x2000), 54, 4) == 0)
                actGoForLooseBallLate(k);
        }
        break;
    case 349:
        if (2.0f * static_cast<float>(mi->record.keyFrame) <= t && t <= 32.0f)
            turnSide(k, k->turnStep);
        // The brake precedes the first frame's run here, so a run that ends in sub-state 18 gets
        // its first 98 percent step a frame later than in sideStepRule.
        brakeOr(k, ti >= 14, 95);
        if (first)
            firstFrame(k);
        if (gkTryGather(k, sideAngle(k, 0x3000), 40, 4) == 0)
            actGoForLooseBallLate(k);
        break;
    case 350:
        // The set-up leaves turnStep at 0, so he doesn't turn until twice the key frame; then
        // 0x6000 spread over the clip takes over.
        if (ti >= 2 * static_cast<int32_t>(mi->record.keyFrame))
            k->turnStep = static_cast<uint16_t>(perFrame(0x6000, playFrames(350, mi->rate)));
        turnSide(k, k->turnStep);
        if (first)
            firstFrame(k);
        brakeOr(k, ti >= 2 * mi->record.syncEnd, 90);
        actGoForLooseBallLate(k);
        break;
    case 351:
        if (t < 34.0f)
            turnSide(k, k->turnStep);
        if (first)
            firstFrame(k);
        brakeOr(k, ti >= 30, 90);
        actGoForLooseBallLate(k);
        break;
    case 453:
    case 454:
    case MOT_ID_GK_LATE_REACTION:
    case 493:
    case 494:
        // The turn is worked out anew each frame and the motion supplies the speed. firstFrame is
        // not called, so the sub-state isn't moved on from 16 here.
        k->turnStep = static_cast<uint16_t>(actTurnPerFrame(k, m == MOT_ID_GK_LATE_REACTION ? 90 : 30));
        turnSide(k, k->turnStep);
        motApplyMotionSpeed(k);
        actGoForLooseBallLate(k);
        break;
    default:
        if (first)
            firstFrame(k);
        else if (t >= 8.0f)
            percent(k, 95);
        break;
    }
}

void sidewaysRule(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    uint16_t m = mi->motionId;
    float t = mi->time;
    SideFrame f{mi, t, trunc(t), k->actSub == 16};
    // sideStepRule reports whether it handled the motion, so the two rules never both act on one
    // frame.
    if (!sideStepRule(k, m, f))
        sideReachRule(k, m, f);
}

void sideways(PlayerObject *k, Deflect &out)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    if (mi->time > 12.0f)
        mi->rate = 1.2f * baseRate(mi);
    sidewaysRule(k);
    // Read after the rule, since a gather may have changed the motion.
    uint16_t m = mi->motionId;
    if (motIsFinished(mi)) {
        uint16_t next = mi->record.followId;
        if (next == MOT_ID_GK_LATE_REACTION)
            motChainNext(mi);
        else if (next == 0 || next == MOT_ID_STAND_BRAKING_TARGET || next == MOT_ID_STAND)
            gkEnterReady(k);
        else
            gkLandFromDive(k);
    }
    int32_t H = k->facing, dir;
    bool last = isLast(k);
    if (last) {
        dir = ballDeflectDirection(k);
    } else {
        int32_t d8 = ad(H, k->keeper.faceAngle);
        // When he is turned 112 or more from faceAngle the ball's bearing no longer picks the
        // side, and the mirror does.
        bool side = d8 < 112 ? static_cast<uint16_t>(mtAngleTo(k->posX, k->posZ, px(0), pz(0)) - H) <= 0x8000
                             : mi->mirror != 0;
        int32_t off = 0x4800 + mtRandom(0x1000);
        dir = side ? H + off : H - off;
        // A ball higher than the scaled -144 stays in the quick-reaction case up to 32 instead of
        // 20, provided it is also fast and he faces it well enough.
        int32_t L = py(0) >= static_cast<float>(actScaleByHeight(k, -144)) ? 20 : 32;
        if (tc() <= 16 || (tc() < L && ballSpeed() > 0x5000 && d8 <= 96))
            dir = mtAngleTurnToward((H - sigma(k) * 0x7000) & 0xffff, H,
                                    0x4800 + mtRandom(9968 - 80 * keeperAbility(k)));
    }
    dir &= 0xffff;
    if (last || tc() >= 28 || ballObject.contactKind == 9 ||
        mtRandomPercent(static_cast<int16_t>(reactionAbility(k) - 20)))
        dir = gkParryAway(k, dir) & 0xffff;
    out.dir = dir;
    out.lift = gkParryLift();
    // A fast ball met by one of these four motions gets a lift that grows with its height; at -480
    // the minimum is 20.
    if (!last && ballSpeed() > 0x5000 && (m == 344 || m == 345 || m == 347 || m == 348))
        out.lift = actMaxInt(out.lift, trunc(ballObject.posY * (-1.0f / 24.0f)));
}

// ---------------------------------------------------------------------------
// The other entries.

void drivenMove(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    motStepForward(mi);
    motDriveActor(k);
    if (motIsFinished(mi))
        gkEnterReady(k);
}

void setForShot(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    // The frame that enters as 48 doesn't advance the motion; it switches to 49, which advances it
    // from the next frame on.
    if (k->actSub == 49)
        motStepForward(mi);
    k->actSub = 49;
    actTurnFacing(k, k->turnStep);
    if (mi->motionId == 355)
        percent(k, mi->time >= 2.0f * static_cast<float>(mi->record.syncEnd) ? 90 : 97);
    else
        percent(k, 95);
    if (motIsFinished(mi)) {
        if (mi->motionId == 355)
            motStartAtFraction(mi, MOT_ID_GK_SET_FOR_SHOT, 3500);
        else
            gkEnterReady(k);
    } else {
        actGoForLooseBallLate(k);
    }
}

void penaltyWait(PlayerObject *k)
{
    int32_t F11 = F(11);
    // He moves once the prediction shows the ball nearer at entry F11 + 4 than at F11 + 5, which
    // means it is going away from him by then.
    if (k->keeper.stateWork < 1280 && distSqTo(k, px(F11 + 4), pz(F11 + 4)) < distSqTo(k, px(F11 + 5), pz(F11 + 5))) {
        k->targetFacing = k->facing;
        k->keeper.meetX = static_cast<float>(trunc(px(20)));
        k->keeper.meetZ = static_cast<float>(trunc(pz(20)));
        // The next call of the state then runs setUp. This frame still finishes as a waiting one.
        k->actSub = 0;
    }
}

void frameEnd(PlayerObject *k, const Deflect &d)
{
    k->bumped = 0;
    mtPlayerMoveStep(k);
    // The speed before contact is saved because the hit may change it, and gkBendBallDirection
    // needs the old value. The keeper has already been moved, so contact is tested at his new
    // place.
    int32_t s0 = ballSpeed();
    if (ballBodyHit(k, 24, d.dir, 0, d.lift, 0)) {
        ballObject.contactSkip = 0;
        gkBendBallDirection(k, s0);
    }
    // After his own touch leaves the ball slow and near, the team-mate is called off.
    if (isLast(k) && k->keeper.stateWork < 288 && ballSpeed() < 0x1000)
        gkCallOff(k, mate(k), 0);
    gkKeepBallInArea(k);
}

}  // namespace

void gkState137(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    actStaminaAdd(k, -600);
    mtPlayerMotionFlagSet(k->id, 1);
    Deflect d;
    switch (k->actSub) {
    case 0:
        if (!setUp(k, d))
            return;
        break;
    case 8:
        if (!bodyLine(k, d))
            return;
        break;
    case 16:
    case 17:
    case 18:
        sideways(k, d);
        break;
    case 31:
        // Hands over to sideways, which starts on the next frame as a first frame.
        k->actSub = 16;
        d.dir = ballDeflectDirection(k);
        break;
    case 32:
    case 48:
    case 49:
    case 240: {
        // Noted first, because penaltyWait may set actSub to 0 and the slowing below must still
        // apply in that frame.
        bool waiting = k->actSub == 240;
        if (k->actSub == 32)
            drivenMove(k);
        else if (waiting)
            penaltyWait(k);
        else
            setForShot(k);
        d.dir = ballDeflectDirection(k);
        d.lift = ballDeflectLift(k, d.dir);
        if (waiting)
            motReduceSpeed(k, 1024);
        break;
    }
    default:
        d.dir = ballDeflectDirection(k);
        break;
    }
    // Runs for each sub-state except when setUp or bodyLine ended the frame early.
    frameEnd(k, d);
}

int32_t gkSlowToReact(PlayerObject *keeper, int32_t dc)
{
    int32_t RA = reactionAbility(keeper);
    if (RA < 40)
        return 1;
    // The tests go in order: a weak reaction is slow at any time, and a near ball by tc() 12 beats
    // anyone. From 18 on the others are in time, and in between a roll on ability minus 30
    // decides.
    if (dc <= 8 && tc() <= 12)
        return 1;
    if (tc() >= 18)
        return 0;
    return mtRandomPercent(static_cast<int16_t>(RA - 30)) ? 0 : 1;
}

void gkSideStepRun(PlayerObject *keeper, int32_t angle)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    // He runs a quarter turn to the side of the save angle, on the side given by the mirror.
    int32_t D = (angle - sigma(k) * 0x4000) & 0xffff;
    int32_t d = ad(k->heading, D);
    // Coming out of one of these motions he takes the new heading at once, and d becomes 0 so the
    // braking path is skipped.
    if (mi->fadeMotionId == MOT_ID_GK_PENALTY_REACTION || mi->fadeMotionId == MOT_ID_GK_BLOCK_STEP ||
        mi->fadeMotionId == MOT_ID_STAND_BRAKING_TARGET) {
        d = 0;
        k->heading = static_cast<uint16_t>(D);
    }
    int32_t JA = jumpAbility(k);
    uint16_t m = mi->motionId;
    // A jump ability of 80 gives 2448, or 1424 for 335 to 337.
    int32_t V = m == 335 || m == 336 || m == 337 ? 5 * JA + 1024 : 5 * JA + 2048;
    if (d < 65) {
        // Uses the old heading, so it must come before heading is set to D. A limit of 5000 gives
        // a speed of 3976, letting him carry his run into the step.
        int32_t v = actTurnSpeedLimit(k, D, k->heading, k->speed, 64);
        if (v > 4096)
            V = v - 1024;
        k->heading = static_cast<uint16_t>(D);
    }
    if (d < 65 || k->speed <= 2048) {
        k->heading = static_cast<uint16_t>(D);
        k->speed = actMinInt(V, tired(k, 6400));
        return;
    }
    // He is moving fast the wrong way, so he brakes before turning. Coming from firstFrame, 17
    // becomes 18, which brakeOr looks for.
    k->actSub = static_cast<uint16_t>(k->actSub + 1);
    k->speed = k->speed < 1536 ? 0 : k->speed - 1536;
}

int32_t gkParryAway(PlayerObject *keeper, int32_t dir)
{
    PlayerObject *k = keeper;
    // Below a catch ability of 70 the direction is handed back as it came, so just the better
    // keepers steer the ball.
    if (catchAbility(k) < 70)
        return dir;
    int32_t H = k->facing;
    uint8_t mirror = k->motion->mirror;
    int32_t a = mtAngleTo(k->posX, k->posZ, px(0), pz(0));
    float bz = pz(0);
    bool up = static_cast<uint16_t>(H - a) <= 0x8000;
    bool posHalf = k->posX > 0.0f;
    float zRef;
    if (posHalf) {
        zRef = up ? -955.0f : 955.0f;
        // The ball is already outside the chosen post and the mirror agrees, so the given
        // direction stands.
        if ((up && bz < -955.0f && mirror == 0) || (!up && bz > 955.0f && mirror == 1))
            return dir;
    } else {
        zRef = up ? 923.0f : -955.0f;
        if ((up && bz > 923.0f && mirror == 0) || (!up && bz < -955.0f && mirror == 1))
            return dir;
    }
    int32_t X;
    // The nearer the ball is to the post, the closer the aim is to the line. At z 500 with zRef
    // 955 the gap is 455 and X lies just inside 13337; beyond a gap of 939 it drops to about
    // 13081.
    int32_t off = iabs(trunc(bz - zRef));
    if (iabs(trunc(bz)) >= 935 || off <= 64)
        X = 13401;
    else if (off <= 939)
        X = 13337 - mtRandom(64);
    else
        X = 13081 - mtRandom(256);
    if (!posHalf)
        X = -X;
    int32_t P = posHalf ? mtAngleTo(ballObject.posX, ballObject.posZ, static_cast<float>(X), zRef)
                        : mtAngleTo(px(0), pz(0), static_cast<float>(X), zRef);
    float g = k->posX >= 0.0f ? 1.0f : -1.0f;
    int32_t G0 = mtAngleTo(g * 13465.0f, 0.0f, 0.0f, 0.0f);
    int32_t R;
    // In front of the goal the aim is combined with the direction straight out behind it. Wide of
    // that, it is drawn instead along the line toward the side.
    if (iabs(trunc(bz)) <= 939) {
        R = mtAngleTurnToward(P, (G0 + 0x8000) & 0xffff, 0x5000);
    } else {
        float e = zRef >= 0.0f ? 1.0f : -1.0f;
        int32_t T = mtAngleTo(k->posX, k->posZ, k->posX, e * 8729.0f);
        R = mtAngleTurnToward(T, P, 0x1000 + mtRandom(0x800));
    }
    int32_t R2 = mtAngleTurnToward(H, R, 0x800);
    // The parry may not be turned farther from his facing than the original direction; on a tie
    // dir stays.
    return ad(R2, H) < ad(dir, H) ? R2 : dir;
}
