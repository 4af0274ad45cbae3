// The ready stance (130): the keeper holds a point between the ball and the
// centre of his goal, steps or runs to it as the play moves and watches the
// ball; the positioning target and its radius; the small tests that send
// him after the ball, out against an attacker (157) or into a foot
// challenge; and the scripted walk (153) of the phase scripts.
//
// The target is passed between the routines in the ball's prediction
// scratch point (ballObject.scratch.posX/posZ).  The movement method of the
// running mode is PlayerObject.runGait and its decision countdown
// stepHoldFrames (lowered by the dispatcher).
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/move/act_reach.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/ball/kick.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/look.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

// Wraps a sum or difference of angles into the 16-bit circle; -0x1000 becomes 0xF000.
static uint16_t a16(int32_t a) { return static_cast<uint16_t>(a & 0xffff); }
static float sgn(const PlayerObject *k) { return static_cast<float>(sideSign(k)); }
static uint8_t &decideTimer(PlayerObject *k) { return k->stepHoldFrames; }
static uint16_t &moveMethod(PlayerObject *k) { return k->runGait; }
// These two return references into the shared scratch point, so assigning to them sets the target.
// A call that writes the scratch point replaces the target, which makes the order of calls in the
// stance routines matter.
static float &targetX() { return ballObject.scratch.posX; }
static float &targetZ() { return ballObject.scratch.posZ; }
// Heights are negative upward. A keeper of 183 cm reaches -640, one of 192 cm reaches -671.
static int32_t jumpReach(const PlayerObject *k) { return -640 * gkHeightCm(k) / 183; }
static bool opponentLast(const PlayerObject *k) { return actLastTouchNotOwnSide(k) == 1; }
// 0x7fff in landingX stands for no known landing point, so it must be ruled out before the value
// is used as a coordinate.
static bool landingKnown() { return matchState.landingX != 0x7fff; }
// The nearest opposing chaser lies more than 4096 away.
static bool chaserFar(const PlayerObject *k) { return actDistSqToOpponentChaser(k) > 0x1000000u; }
static uint16_t stanceMotion(const PlayerObject *k)
{
    return chaserFar(k) ? MOT_ID_KEEPER_STAND : MOT_ID_STAND_BRAKING_TARGET;
}

// The first predicted point where the ball, coming down, reaches height y.
static int32_t comeDownEntry(float y)
{
    // A positive predVert means falling, and a larger y is lower. If no predicted frame qualifies,
    // the last index is returned, so callers can index the prediction without a further check.
    for (int32_t i = 0; i < BALL_PRED_FRAMES; i++)
        if (ballObject.predVert[i] > 0 && py(i) >= y)
            return i;
    return BALL_PRED_FRAMES - 1;
}

// ---------------------------------------------------------------------------
// Radius and target.

int32_t gkStandRadius(PlayerObject *keeper)
{
    // The result lies between 1024 and 5120. With stateWork 8000 it is 2000 after an opponent's
    // touch and 2666 after a team-mate's; with 20000 the upper limits 3072 and 5120 apply.
    PlayerObject *k = keeper;
    int32_t a = ad(k->keeper.faceAngle, k->aimDir);
    int32_t w = k->keeper.stateWork;
    // A wide angle between faceAngle and aimDir pulls him back to the minimum. After an opponent's
    // touch and an angle of 40, that happens once stateWork passes 2560.
    bool opp = opponentLast(k);
    if ((opp && a >= 32 && w > 64 * a) || (a > 55 && w < 2048))
        return 1024;
    int32_t r = opp ? actMinInt(w / 4, 3072) : actMinInt(w / 3, 5120);
    return actMaxInt(r, 1024);
}

// Tells whether a human pad moves this keeper without the ball. The no-slot value has to be caught
// before it is used as an index into mtPadSlots.
int32_t gkPadSteersKeeper(PlayerObject *keeper)
{
    if (owner() == keeper->id)
        return 0;
    uint8_t s = mtPadSlotDriving(keeper->id);
    if (s == MT_PAD_NO_SLOT)
        return 0;
    // The slot stays on one line-up place (style 0) or is fixed to him.
    const PadSlot &slot = mtPadSlots[s];
    return slot.switchStyle == 0 || slot.nextShared == 255 ? 1 : 0;
}

// The human-steered target: 1024 along his facing octant while the pad
// steers, else where his velocity takes him, kept on the pitch.
static void padTarget(PlayerObject *k)
{
    // Reads the pad before the test of curDirBits below, so that the direction belongs to this
    // player.
    mtPlayerReadPad(k);
    float x, z;
    if (matchState.curDirBits) {
        int32_t w = mtPlayerFacingOctant(k);
        x = k->posX + static_cast<float>(mtCosMul(w, 1024));
        z = k->posZ + static_cast<float>(mtSinMul(w, 1024));
    } else {
        // With no direction held, the target is two steps of his present velocity ahead, so he
        // runs out his movement and does not turn back to a computed point.
        x = k->posX + 2.0f * k->velX;
        z = k->posZ + 2.0f * k->velZ;
    }
    // A target past the limit is put 32 inside it, not on it: 13500 becomes 13433, while 13450
    // stays as it is.
    if (x > 13465.0f || x < -13465.0f)
        x = x > 0.0f ? 13433.0f : -13433.0f;
    if (z > 8729.0f || z < -8729.0f)
        z = z > 0.0f ? 8697.0f : -8697.0f;
    targetX() = x;
    targetZ() = z;
}

// The threat point P and its angle limit b.  The ball's bounce count is
// its kind countdown: while it is above 1 a ball in flight still goes to
// the last kick's aim point, which the reference point then is.
static void threatPoint(PlayerObject *k, float *x, float *z, int32_t *b)
{
    if (ballObject.contactKind == 1 && ballObject.kindCountdown > 1) {
        cpuPlayRefPoint(k, x, z);
        *b = 0x3000;
    } else if (opponentLast(k) && owner() == 0 && ballObject.keeperClaim != 3 && landingKnown() &&
               k->keeper.stateWork <= 6143 && actDistSqToOpponentChaser(k) < 0x1000000u) {
        if (ballObject.contactKind == 4) {
            int32_t i = comeDownEntry(-640.0f);
            *x = px(i);
            *z = pz(i);
        } else {
            // The nearest opponent stands for the threat when the ball is loose near him. If there
            // is none, the ball's predicted position at index 4 takes his place.
            PlayerObject *o = actNearestOpponentTo(k, k->posX, k->posZ);
            *x = o ? o->posX : px(4);
            *z = o ? o->posZ : pz(4);
            // An attacker in the central strip counts as exactly central, so his small sideways
            // steps do not shift the keeper.
            if (o && iabs(trunc(*z)) < 939)
                *z = 0.0f;
        }
        *b = 0x3000;
    } else {
        *x = px(4);
        *z = pz(4);
        *b = 0x3400;
    }
    // Keeps the point at least 80 in front of the keeper's own goal line. Beyond the line, the
    // angle from the goal centre would point backwards, out of the pitch.
    if (sgn(k) * *x < -13385.0f)
        *x = -13385.0f * sgn(k);
}

// Leaves its result in the scratch point by one of three ways: the pad's target, the stored stand
// point while hold is set, or a point on the line from the goal centre toward the threat. r is the
// radius, normally from gkStandRadius.
void gkPositionTarget(PlayerObject *keeper, int32_t r, int32_t hold)
{
    PlayerObject *k = keeper;
    if (gkPadSteersKeeper(k) && owner() != k->id && k->cpuCapable == 0) {
        padTarget(k);
        return;
    }
    // The stand point was saved by gkState130 on an earlier frame, so returning it unchanged
    // freezes the target for as long as hold lasts.
    if (hold) {
        targetX() = k->keeper.standX;
        targetZ() = k->keeper.standZ;
        return;
    }
    float pxv, pzv;
    int32_t b;
    threatPoint(k, &pxv, &pzv, &b);
    float gx = -13465.0f * sgn(k);
    // The angle from the goal centre to the threat is held within b of aimDir: 67.5 degrees for
    // 0x3000, about 73 for 0x3400. This keeps the target from sliding along the goal line when the
    // threat is very wide.
    int32_t l = a16(mtAngleTurnToward(mtAngleTo(gx, 0.0f, pxv, pzv), k->aimDir, b));
    int32_t m = ad(l, k->aimDir);
    bool near = iabs(trunc(k->posZ)) <= 939 && iabs(trunc(sgn(k) * k->posX) + 13440) < 640;
    uint32_t o = actNearestOpponentDistSq(k);
    bool mateLast = !opponentLast(k);
    int32_t out;
    bool far = true;
    // Chooses how far off his line he stands. With r = 3072 he gets the full 3072 when opponents
    // are far enough away, 384 when the danger is close, and 1024 in between.
    if ((o >= 3072u * 3072u && (r > 2047 || !near)) || (mateLast && o >= 4096u * 4096u)) {
        out = r;
    } else if (k->keeper.stateWork < 4097 ||
               (owner() == 0 && opponentLast(k) && matchState.noChaserFound[k->side & 1] == 0)) {
        out = r / 8;
        // Halving m also pulls the sideways offset below toward the middle of the goal.
        m /= 2;
        far = false;
    } else {
        out = r / 3;
    }
    float x = gx + static_cast<float>(mtCosMul(l, out));
    // The sideways part uses the full r, scaled by the angle: m = 0 gives 25 percent, 31 gives 62
    // and 62 gives 100. Small angles therefore keep him close to the centre.
    float z = static_cast<float>(mtSinMul(l, r)) * static_cast<float>(75 * m / 62 + 25) / 100.0f;
    if (far) {
        // Outside the close case the target may not lie nearer the goal than 80 percent of his
        // present distance. Standing 2000 out, he is given at least 1600, so he drops back in
        // stages.
        float keep = 0.8f * mtSqrt(mtDistSqF(k->posX, k->posZ, gx, 0.0f));
        if (mtSqrt(mtDistSqF(x, z, gx, 0.0f)) < keep) {
            x = gx + static_cast<float>(mtCosMul(l, static_cast<int32_t>(keep)));
            z = static_cast<float>(mtSinMul(l, static_cast<int32_t>(keep)));
        }
    }
    // While a team-mate has the ball, the target is rounded to a grid of 64 by 256, so small ball
    // movements leave it in place. An x of 1000 becomes 1024 and a z of 300 becomes 256.
    if (owner() != 0 && mateLast) {
        x = static_cast<float>(trunc(x + 32.0f) / 64 * 64);
        z = static_cast<float>(trunc(z + 128.0f) / 256 * 256);
    }
    targetX() = x;
    targetZ() = z;
}

// ---------------------------------------------------------------------------
// Chase, come-out and block tests.

int32_t gkShouldChase(PlayerObject *keeper, int32_t hold)
{
    // A chase starts from the ready state with a loose ball and no hold. A landing point within 64
    // of his own goal line, or behind it, is enough by itself; the later tests cover contact kind
    // 4.
    PlayerObject *k = keeper;
    if (k->actState != ACT_ST_GK_READY || owner() != 0 || hold || k->keeper.stateCount == 0)
        return 0;
    if (landingKnown() && sgn(k) * static_cast<float>(matchState.landingX) <= -13401.0f)
        return 1;
    if (ballObject.contactKind != 4 || phase() == MT_PHASE_OFFSIDE)
        return 0;
    if (sgn(k) * px(0) < -13593.0f || k->keeper.stateWork > 6144)
        return 0;
    // 0x400000 is 2048 squared: he goes if the opposing chaser is at least 2048 away, or if
    // stateWork is 2048 or less despite a nearer chaser.
    return actDistSqToOpponentChaser(k) >= 0x400000u || k->keeper.stateWork <= 2048 ? 1 : 0;
}

int32_t gkComeOutToAttacker(int32_t mode, int32_t D, PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    // Callers pass mode 0 to start coming out and mode 1 to carry on. The wider limit of 6144
    // against 5120 stops him from switching back and forth at the boundary.
    int64_t limit = mode == 0 ? 5120 : 6144;
    if (actDistSqToOwnGoal(k) > static_cast<uint32_t>(limit * limit) || actNearestOpponentDistSq(k) < 4608u * 4608u)
        return 0;
    bool mateLast = !opponentLast(k);
    if (mateLast && ballObject.contactKind == 11 && D < 4096 &&
        (static_cast<uint32_t>(D) < k->ballDistSq || actNearestOpponentDistSq(k) > 4096u * 4096u))
        return 1;
    if (k->keeper.stateWork > 13465)
        return 1;
    // Refuses when he is not at least 1024 nearer his own goal than the ball, measured along the
    // pitch.
    if (cpuPlayInDefenceBand2(k) && sgn(k) * k->posX + 1024.0f > sgn(k) * ballObject.posX)
        return 0;
    return owner() != 0 && mateLast && k->keeper.stateWork > 4096 ? 1 : 0;
}

// Motion 431 toward the attacker: the turn spread over the motion.
static void blockTurnStep(PlayerObject *k, int32_t c)
{
    // Two frames are taken off the motion length and the step is raised by 1.4, so the turn ends
    // early. A difference of 8192 over 30 frames gives 292, then 408, and is done in about 20
    // frames.
    int32_t frames = static_cast<int32_t>(motFrameCount(MOT_ID_GK_BLOCK_STEP)) - 2;
    k->turnStep =
        a16(static_cast<int32_t>(static_cast<float>(mtAngleDiff(c, k->facing) / (frames > 0 ? frames : 1)) * 1.4f));
}

static int32_t blockEnter(PlayerObject *k, int32_t c)
{
    // Passes on the sub-state already in actSub, so the caller must set 144 or 145 before calling.
    enter(k, ACT_ST_GK_RUSH, k->actSub);
    k->targetFacing = a16(c);
    motBlendSelf(k->motion.get(), 4);
    k->motionSpeed = k->speed;
    mtPlayerMoveStep(k);
    return 1;
}

static bool blockAngleOk(PlayerObject *k, int32_t D, int32_t f)
{
    // f grows as he comes squarely between the attacker and the goal. Near his target, within 517
    // at speed 2560, a smaller f can be enough; farther away it must exceed 112.
    if (D <= k->speed / 512 + 512)
        return f > 111 || (f > 96 && k->keeper.stateWork < 2048) || k->keeper.approachMode == 3 || D < 160;
    return f > 112;
}

// a and D are the direction and distance to the positioning target, while c points to the attacker
// Y. Returns 1 once he has entered the rush state and made his move step; 0 leaves him in his
// stance, though motion or movement method may have been changed.
int32_t gkBlockAttacker(PlayerObject *keeper, PlayerObject *Y, int32_t a, int32_t D)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    if (k->keeper.stateWork >= 4097)
        return 0;
    float gx = -13465.0f * sgn(k);
    int32_t c = mtAngleTo(k->posX, k->posZ, Y->posX, Y->posZ);
    int32_t f = ad(c, mtAngleTo(Y->posX, Y->posZ, gx, 0.0f));
    if (!blockAngleOk(k, D, f) || k->keeper.stateWork >= 7168 || ad(c, k->facing) > 96 ||
        ballObject.contactKind == 4 || !gkShotThreat(Y, 0))
        return 0;
    // With stateWork this small he does not rush; he is held to the step movement, method 4, for
    // the next 8 counts.
    if (k->keeper.stateWork <= 768) {
        moveMethod(k) = 4;
        decideTimer(k) = 8;
        return 0;
    }
    uint16_t m = mi->motionId;
    // From these three motions he blends straight into the block step and keeps his flow, provided
    // he nearly faces the attacker and his target is at least 129 away.
    if ((m == 316 || m == 432 || m == 435) && D >= 129 && ad(c, k->facing) < 32) {
        motBlendTo(mi, MOT_ID_GK_BLOCK_STEP, 0.0f, 4);
        mi->mirror = static_cast<uint8_t>(static_cast<uint16_t>(k->heading - c) <= 0x8000);
        k->targetFacing = a16(c);
        blockTurnStep(k, c);
        k->speed = actMaxInt(k->speed, 2560);
        k->motionSpeed = k->speed;
        enter(k, ACT_ST_GK_RUSH, 145);
        mtPlayerMoveStep(k);
        return 1;
    }
    int32_t g = mtAngleDiff(a, c);
    // A target less than 45 or at least 135 degrees off the attacker's direction, or almost
    // reached, gets the reaction motion. Angles in between go on to the sideways step below.
    if (g < 8192 || g > 0x5fff || D < 128) {
        motStart(mi, MOT_ID_GK_PENALTY_REACTION, 0.0f);
        k->speed = actMaxInt(k->speed, 1024);
        // So close to the target its direction says little, so the attacker's direction is used.
        if (D < 64)
            a = c;
        if (ad(a, k->heading) < 64)
            k->heading = a16(a);
        k->actSub = 144;
        return blockEnter(k, c);
    }
    // Too fast or not facing the attacker, he first plays the short stand motion and turns toward
    // the ball. He returns 0 and can try the block again on a later frame.
    if (k->speed > tired(k, 6400) || ad(c, k->facing) > 31) {
        motStart(mi, MOT_ID_STAND_SHORT, 0.0f);
        int32_t ba = k->ballAngle;
        mi->mirror = static_cast<uint8_t>(static_cast<uint16_t>(a - ba) <= 0x8000);
        k->motionDir = a16(ba);
        // The side-step heading lies 90 degrees to one side of the ball, on the side given by the
        // mirror flag.
        k->keeper.sideStepHeading = a16(mi->mirror ? ba + 0x4000 : ba - 0x4000);
        int32_t frames = static_cast<int32_t>(motFrameCount(MOT_ID_STAND_SHORT)) - 2;
        k->turnStep = a16(mtAngleDiff(ba, k->facing) / (frames > 0 ? frames : 1));
        motBlendSelf(mi, 6);
        moveMethod(k) = 4;
        decideTimer(k) = 8;
        return 0;
    }
    if (D > 384 || (mtAngleDiff(a, k->heading) > 0x4fff && k->speed > 2048))
        return 0;
    motStart(mi, MOT_ID_GK_BLOCK_STEP, 0.0f);
    mi->mirror = static_cast<uint8_t>(static_cast<uint16_t>(a - c) <= 0x8000);
    blockTurnStep(k, c);
    k->speed = actMaxInt(k->speed, 2048);
    k->actSub = 145;
    return blockEnter(k, c);
}

// ---------------------------------------------------------------------------
// State 130.

// A keeper who may not use his hands takes the ball off a team-mate who
// dribbles it close in front of him.
static bool takeOverFromMate(PlayerObject *k)
{
    PlayerObject *o = owner() != 0 && owner() != k->id ? actPlayerById(owner()) : nullptr;
    // Index 20 of the prediction shows whether the ball would pass his own goal line; a ball
    // coming at him from nearly straight ahead serves as well.
    bool crosses = sgn(k) * px(20) < -13465.0f;
    if (!o || opponentLast(k) || !(crosses || ad(k->keeper.faceAngle, ballDir()) >= 112))
        return false;
    if (!(k->keeper.stateCount || k->keeper.stateWork < 256) || k->keeper.stateWork >= 384 || k->keeper.mayUseHands)
        return false;
    // 0x64000 is 640 squared, so the team-mate must be less than 640 away.
    if (distSqTo(k, o->posX, o->posZ) >= 0x64000 || actIgnoresBallHit(o))
        return false;
    // The mate is put into the settle state first, so that he gives up the ball before the keeper
    // starts his own action. If he holds it, it is knocked on along his facing, 1024 faster than
    // he runs; otherwise ownership is just cleared.
    enter(o, ACT_ST_SETTLE, 7);
    o->keeper.reactFrames = 16;
    if (holder() == o->id)
        ballKickSpin(o, o->facing, o->speed + 1024, 0);
    else
        matchState.ballOwnerId = 0;
    enter(k, ACT_ST_KEEPER_FIRST_TIME);
    mtPlayerMoveStep(k);
    return true;
}

static int32_t reactWindow(const PlayerObject *k)
{
    int32_t kind = ballObject.contactKind;
    // The base depends on the contact kind and shrinks with reaction ability: kind 4 with ability
    // 80 gives F(17), kind 3 gives F(5).
    int32_t base = kind == 3 ? 9 : kind == 4 ? 21 : kind == 11 ? 31 : 23;
    return F(base - reactionAbility(k) / 20);
}

// A result of 1 freezes his target. This applies outside live play, unless the shoot-out flag is
// set, and for a short reaction time in his own area after an opponent's touch.
static int32_t holdFlag(PlayerObject *k)
{
    int32_t ph = phase();
    if (!(ph == MT_PHASE_IN_PLAY || ph == MT_PHASE_OFFSIDE) && !gkMatch.shootoutKeeperLive)
        return 1;
    if (k->actState != ACT_ST_GK_READY)
        return 1;
    bool inArea = sgn(k) * k->posX < -9241.0f;
    return inArea && opponentLast(k) && (k->keeper.stateWork > 1024 || tc() < 12) && tc() < reactWindow(k) &&
                   owner() == 0
               ? 1
               : 0;
}

static int32_t targetDist(const PlayerObject *k)
{
    // Measures to whatever the scratch point holds now, so the target has to be set before this or
    // targetAngle is called.
    return trunc(mtSqrt(mtDistSqF(k->posX, k->posZ, targetX(), targetZ())));
}
static int32_t targetAngle(const PlayerObject *k) { return mtAngleTo(k->posX, k->posZ, targetX(), targetZ()); }

static void startChase(PlayerObject *k)
{
    // The reach point comes back in the scratch point. gkState130 saves it as the stand point at
    // the end of the frame, and mode 128 then holds him there.
    actBallReachFrame(k, k, k->speed, 1, 512, jumpReach(k));
    targetX() = ballObject.scratch.posX;
    targetZ() = ballObject.scratch.posZ;
    k->keeper.stanceMode = 128;
}

static void stanceStanding(PlayerObject *k, PlayerObject *Y, int32_t hold)
{
    if (gkShouldChase(k, hold)) {
        startChase(k);
        return;
    }
    int32_t face = k->keeper.faceAngle;
    if (!hold) {
        // He watches the point where a ball with a known landing has come down to height -640, or
        // else index 8 of the prediction.
        int32_t i = landingKnown() ? comeDownEntry(-640.0f) : 8;
        int32_t w = mtAngleTo(k->posX, k->posZ, px(i), pz(i));
        // The stored faceAngle changes once the ball is at least 72 off it, but the body turns to
        // the fresh angle at once. Under hold the stored angle is used for both.
        if (ad(w, k->keeper.faceAngle) >= 72)
            k->keeper.faceAngle = a16(w);
        face = w;
    }
    actBrakeTurnSettle(k, face, stanceMotion(k));
    gkPositionTarget(k, gkStandRadius(k), hold);
    int32_t D = targetDist(k);
    if (D > 80 && !hold)
        k->keeper.stanceMode = 1;
    gkBlockAttacker(k, Y, targetAngle(k), D);
}

static void moveToTarget(PlayerObject *k, int32_t m, int32_t C, int32_t D)
{
    // The plain run needs a target nearly in his viewing direction and at least 384 away, with no
    // close danger; otherwise he uses the step movement, which keeps his eyes on the play.
    bool plain = ad(m, k->keeper.faceAngle) < 22 && D > 383 &&
                 (k->keeper.stateWork > 4096 || (owner() != 0 && !opponentLast(k)));
    if (plain)
        motMovePlayer(k, a16(m), k->keeper.faceAngle, C, D);
    else
        actRunStep(k, m, k->keeper.faceAngle, C, D);
}

static void stanceMoving(PlayerObject *k, PlayerObject *Y, int32_t hold)
{
    if (k->keeper.stanceMode != 1) {
        k->keeper.stanceMode = 1;
        k->posY = 0.0f;
        k->velY = 0.0f;
    }
    gkPositionTarget(k, gkStandRadius(k), hold);
    int32_t D = targetDist(k);
    int32_t m = targetAngle(k);
    int32_t C = D * gameSettings.speedDivisor;
    // Short distances would give a very low speed, so a floor that depends on his tiredness
    // applies below 0x20000.
    if (C < 0x20000)
        C = actMaxInt(C, tired(k, 4352));
    // Tested after the normal target is set, because startChase overwrites the scratch point and
    // its result must last to the end of the frame.
    if (gkShouldChase(k, hold)) {
        startChase(k);
        actBrakeTurnSettle(k, k->keeper.faceAngle, stanceMotion(k));
        return;
    }
    if (actArrivedAtTarget(k, D, 80)) {
        if (moveMethod(k) == 6) {
            actTurnToFace(k, mtAngleTo(k->posX, k->posZ, Y->posX, Y->posZ));
            k->keeper.stanceMode = 145;
        } else {
            k->keeper.stanceMode = 2;
        }
        return;
    }
    // The changes to coming out or running are considered once per 8 counts, so he does not change
    // his mind on each frame. The run starts beyond 512, or beyond 320 after an opponent's touch.
    if (decideTimer(k) == 0) {
        decideTimer(k) = 8;
        if (gkComeOutToAttacker(0, D, k)) {
            actCycleMoveStepFacing(k, m, k->keeper.faceAngle);
            k->keeper.stanceMode = 144;
            return;
        }
        if (!hold && (D > 512 || (D > 320 && opponentLast(k))))
            k->keeper.stanceMode = 3;
    }
    moveToTarget(k, m, C, D);
}

// The movement method of the running mode, the first rule that applies.
static int32_t runMethod(PlayerObject *k, PlayerObject *Y, int32_t m, int32_t D, int32_t h)
{
    if (gkComeOutToAttacker(0, D, k)) {
        k->keeper.stanceMode = 144;
        // 255 matches no case in runBy, so the default run serves for the rest of this frame; the
        // new stance mode takes over on the next.
        return 255;
    }
    if (k->kickFollowFrames)
        return ad(k->facing, m) < 8 && ad(k->heading, m) < 8 && tc() > 32 ? 8 : 1;
    if (mtPlayerHasPad(k) && owner() != k->id && (k->inputHeld & 0x2000))
        return 0;
    // kk compares the attacker's direction to the keeper with the ball's direction to the goal, so
    // a large value means he is off the line he should cover.
    int32_t kk = ad(mtAngleTo(Y->posX, Y->posZ, k->posX, k->posZ), actBallAngleToOwnGoal(k));
    if (kk >= 16 && D > 1024)
        return 0;
    if (owner() == 0 && D > 2048)
        return 0;
    // Lets a free run go on while the distance is worth it. The more he must turn the longer that
    // distance is: h = 64 needs more than 640.
    if (D > 2 * h + 512 && moveMethod(k) == 0)
        return 0;
    if (!opponentLast(k)) {
        PlayerObject *o = actNearestOpponentTo(k, px(0), pz(0));
        if (!o || mtDistSqF(o->posX, o->posZ, px(0), pz(0)) >= 4096.0f * 4096.0f)
            return D < 2048 ? 4 : 1;
    }
    if (kk >= 24 && D > 512)
        return 2;
    // Keeps method 1 while the target stays in his viewing direction; without this, the distance
    // rule below could switch him to steps.
    if (moveMethod(k) == 1 && ad(m, k->keeper.faceAngle) < 24)
        return 1;
    return D < 2 * h + 512 ? 4 : 1;
}

static void runBy(PlayerObject *k, int32_t m, int32_t C, int32_t D)
{
    uint16_t face = k->keeper.faceAngle;
    switch (moveMethod(k)) {
    case 0:
        targetX() = k->targetX;
        targetZ() = k->targetZ;
        actRunToBallPoint(k, C, 0, 0);
        break;
    case 1: motMovePlayerLimited(k, a16(m), face, C, D); break;
    case 3: actRunStepFast(k, m, face, C, D); break;
    case 4: actRunStep(k, m, face, C, D); break;
    case 6: actCycleMoveStepFacing(k, m, face); break;
    case 8:
        if (ad(face, k->facing) < 16 && ad(m, k->facing) < 16)
            actCycleMoveStepSpecial(k, m, MOT_ID_REFEREE_CYCLE);
        else if (D < 512)
            actRunStep(k, m, face, C, D);
        else
            motMovePlayerLimited(k, a16(m), face, C, D);
        break;
    default: motMovePlayer(k, a16(m), face, C, D); break;
    }
}

static void stanceRunning(PlayerObject *k, PlayerObject *Y, int32_t hold)
{
    gkPositionTarget(k, gkStandRadius(k), hold);
    int32_t m = targetAngle(k);
    int32_t D = targetDist(k);
    int32_t h = ad(k->facing, m);
    int32_t C = D * gameSettings.speedDivisor;
    if (D < 256 && ad(m, k->keeper.faceAngle) < 21)
        C = tired(k, 6400) / 2;
    if (decideTimer(k) == 0 && k->actState != ACT_ST_GK_REACTION_SAVE) {
        decideTimer(k) = 4;
        moveMethod(k) = static_cast<uint16_t>(runMethod(k, Y, m, D, h));
    }
    // The ball travels nearly opposite to his view and the target lies well off his wanted
    // direction, so the chosen method is overridden by steps for 4 counts.
    if (ad(ballDir(), k->keeper.faceAngle) >= 96 && ad(m, k->wantedDir) >= 56) {
        moveMethod(k) = 4;
        decideTimer(k) = 4;
    }
    // Stored before runBy, whose method 0 reads the point back from the player.
    k->targetX = targetX();
    k->targetZ = targetZ();
    runBy(k, m, C, D);
    gkBlockAttacker(k, Y, m, D);
    if (actArrivedAtTarget(k, D, 80))
        k->keeper.stanceMode = 2;
}

static void standPointTarget(PlayerObject *k)
{
    targetX() = k->keeper.standX;
    targetZ() = k->keeper.standZ;
}

static void stanceHolding(PlayerObject *k, int32_t hold)
{
    standPointTarget(k);
    actBrakeTurnSettle(k, k->keeper.faceAngle, stanceMotion(k));
    // He leaves the stand point when more than 120 away and stanceBack returns him to holding
    // below 80; the gap keeps the two modes from alternating.
    if (targetDist(k) > 120 && !hold)
        k->keeper.stanceMode = 129;
}

static void stanceBack(PlayerObject *k)
{
    standPointTarget(k);
    int32_t D = targetDist(k);
    int32_t C = actMaxInt(D * gameSettings.speedDivisor, tired(k, 6400) / 2);
    actRunStep(k, targetAngle(k), k->keeper.faceAngle, C, D);
    if (D < 80)
        k->keeper.stanceMode = 128;
}

static void blockTarget(PlayerObject *k)
{
    // Coming out uses one and a half times the normal radius up to a limit: 3072 gives 4608, while
    // 5120 would give 7680 and is cut to 6144.
    gkPositionTarget(k, actMinInt(gkStandRadius(k) * 3 / 2, 6144), 0);
}

static void stanceBlockStep(PlayerObject *k, PlayerObject *Y)
{
    blockTarget(k);
    int32_t D = targetDist(k);
    actStepMove(k, targetAngle(k), k->keeper.faceAngle);
    if (actArrivedAtTarget(k, D, 80)) {
        actTurnToFace(k, mtAngleTo(k->posX, k->posZ, Y->posX, Y->posZ));
        k->keeper.stanceMode = 145;
    } else if (!gkComeOutToAttacker(1, D, k)) {
        // When coming out is no longer justified he falls back to the standing mode, which picks a
        // normal target on the next frame.
        k->keeper.stanceMode = 2;
    }
}

static void stanceBlockHold(PlayerObject *k)
{
    blockTarget(k);
    int32_t D = targetDist(k);
    if (actStopMotion(k, 0)) {
        actBrakeTurnSettle(k, k->keeper.faceAngle, 540);
        if (!gkComeOutToAttacker(1, D, k))
            k->keeper.stanceMode = 2;
    }
    // Comes after the test above on purpose: a target more than 320 away sends him stepping again
    // even if mode 2 has just been set.
    if (D > 320)
        k->keeper.stanceMode = 144;
    else if (cpuPlayInOpponentHalf(k) && mtPlayerTurnThisFrame(k))
        gkPositionTarget(k, actMinInt(gkStandRadius(k), 6144), 0);   // a fresh stand point
}

void gkState130(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    MotionInstance *mi = k->motion.get();
    mtPlayerMotionFlagSet(k->id, 1);
    k->bumped = 1;
    k->actPending = ACT_NO_STATE;
    motStepForward(mi);
    // The stance is for ids 1 and 12 while they are not playing outfield; another player who
    // arrives here is sent to the running state.
    if ((k->id != 1 && k->id != 12) || k->outfield != 0) {
        enter(k, ACT_ST_RUN_TO_TARGET);
        mtPlayerMoveStep(k);
        return;
    }
    k->keeper.approachMode = 0;
    PlayerObject *Y = opp(k);
    actStaminaAdd(k, -100);
    // Has to come before the stance modes, since on success the keeper has already changed state
    // and made his move step.
    if (takeOverFromMate(k))
        return;
    int32_t hold = holdFlag(k);
    switch (k->keeper.stanceMode) {
    case 2: stanceStanding(k, Y, hold); break;
    case 3: stanceRunning(k, Y, hold); break;
    case 128: stanceHolding(k, hold); break;
    case 129: stanceBack(k); break;
    case 144: stanceBlockStep(k, Y); break;
    case 145: stanceBlockHold(k); break;
    default: stanceMoving(k, Y, hold); break;
    }
    // Whatever the mode left in the scratch point is kept at least 80 in front of the goal line
    // and saved. The truncated copy is the stand point that hold and modes 128 and 129 use on
    // later frames.
    float x = targetX(), z = targetZ();
    if (sgn(k) * x < -13385.0f)
        x = -13385.0f * sgn(k);
    k->targetX = x;
    k->targetZ = z;
    k->keeper.standX = static_cast<float>(trunc(x));
    k->keeper.standZ = static_cast<float>(trunc(z));
    mtPlayerMoveStep(k);
}

// Walks toward the target already stored in the player while looking along faceAngle. There is no
// arrival test of its own here, so targetX and targetZ must be set beforehand.
void gkState153(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    k->bumped = 3;
    motStepForward(k->motion.get());
    actCycleMoveStepFacing(k, mtAngleTo(k->posX, k->posZ, k->targetX, k->targetZ), k->keeper.faceAngle);
    mtPlayerMoveStep(k);
}
