// Turn, speed and rate limits: how much a turn slows a run, the turn per
// frame that spreads a turn over a motion, chase speeds, playback rates
// from the abilities, and stamina spending.
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/core/actors_ball.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

// Works out how fast a player may run, turn and play his motions, from clip lengths, abilities,
// tiredness and the ball's predicted path. Angles are 16-bit with a full turn of 65536, so degrees
// are multiplied by 182, while the coarse angle steps compare against limits such as 96. Clip
// lengths used as divisors are held at 1 or more, which keeps the per-frame divisions valid. Many
// functions only return a number, but some write to the player, his motion or his record, and the
// mirror choice goes through the shared contact point in matchState.
int32_t actClipFramesLess(uint16_t id, int32_t less)
{
    int32_t n = static_cast<int32_t>(motFrameCount(id)) - less;
    return n < 1 ? 1 : n;
}

// The subtraction wraps at 16 bits, so it works across zero: 0x1000 against 0xF000 gives 0x2000
// and answers 1. Equal angles and an exact half turn also answer 1.
int32_t actMirrorBy(int32_t a, int32_t b) { return static_cast<uint16_t>(a - b) <= 0x8000 ? 1 : 0; }

// Each point of tiredness takes 12 off: 6400 at tiredness 20 is 6160.
int32_t actTired(const PlayerObject *player, int32_t base) { return base - 12 * player->tiredness; }

// Limits speed s by the angle between a and b; a small k slows more. With s 6000 and k 64, an
// angle of 32 counts half and gives 4800, while 33 counts in full and gives 3958. A player at 2048
// or slower, or an angle up to 16, leaves s alone.
int32_t actTurnSpeedLimit(const PlayerObject *player, int32_t a, int32_t b, int32_t s, int32_t k)
{
    int32_t e = mtAngleDiff8(a, b);
    if (player->speed <= 2048 || e <= 16)
        return s;
    if (e >= 96)
        return s < 1024 ? s : 1024;
    int32_t e2 = e <= 32 ? e / 2 : e;
    int32_t div = k + e2;
    return div != 0 ? s * k / div : s;
}

int32_t actTurnPerFrame(const PlayerObject *player, int32_t deg)
{
    // Uses the length at the current playback rate, not the plain clip length, so the turn ends
    // with the motion: 90 degrees over 30 frames is 546 a frame.
    int32_t frames = actMotionFrames(static_cast<float>(motFrameCount(player->motion->motionId)), player->motion->rate);
    if (frames < 1)
        frames = 1;
    return static_cast<int32_t>(static_cast<uint16_t>(deg)) * 182 / frames;
}

int32_t actClipTurnPerFrame(uint16_t motionId, int32_t deg)
{
    int32_t v = deg * 182 / actClipFramesLess(motionId, 0);
    // A half-rate clip lasts twice as many frames, so each frame takes half the turn: 546 becomes
    // 273.
    if (motRecHalfRate(*motGetClip(motionId)))
        v = static_cast<uint16_t>(v) >> 1;
    return v;
}

// The result is packed by actDivRem: the step per frame is in the low 16 bits and the remainder
// above it.
uint32_t actHeadingDiffDiv(const PlayerObject *player, int32_t a, int32_t n)
{
    return actDivRem(mtAngleDiff(a, player->facing), n);
}

int32_t actChaseTurnAllowance(const PlayerObject *player, int32_t a)
{
    if (player->actState == ACT_ST_GK_RUSH && matchState.lastTouchers[0] == player->id && a <= 32)
        return 256;
    if (a >= 96)
        return 64;
    // Peaks at 192 for an angle of 64 and falls by 2 for each step away from it: 40 gives 144 and
    // 0 gives 64.
    return 2 * (96 - mtAngleDiff(a, 64));
}

// Sprinting motions widen the allowance and the others narrow it, never below zero.
int32_t actAdjustChaseAllowance(const PlayerObject *player, int32_t a)
{
    switch (player->motion->motionId) {
    case MOT_ID_LAST_STRIDES: case MOT_ID_SPRINT: case MOT_ID_SPRINT_WATCHING_BALL:
        return a + 256;
    case MOT_ID_STEP_AWAY:
        return a - 256 < 0 ? 0 : a - 256;
    default:
        return a - 32 < 0 ? 0 : a - 32;
    }
}

int32_t actMotionAngleTolerance(const PlayerObject *player)
{
    switch (player->motion->motionId) {
    case 0: case MOT_ID_KEEPER_STAND: case 435: case MOT_ID_STAND_BRAKING_TARGET: return 48;
    case MOT_ID_LAST_STRIDES: case MOT_ID_SHORT_STOP: return 256;
    // The one case that depends on time: 80 at first, then 32 once the motion is past 10.
    case MOT_ID_STAND_SHORT: return player->motion->time > 10.0f ? 32 : 80;
    case 203: case 205: case MOT_ID_GOAL_STAND_RUN: case 290: case 291: case 292: case 294: case MOT_ID_SIDE_RUN:
    case 312: case 313: case 314: case 315: case 316: case 317: case 434:
        return 32;
    case 408: return 64;
    case 432: case 433: case MOT_ID_STAND_BRAKED: return 16;
    default: return 80;
    }
}

// The tests run from most to least favourable, and the first that holds gives 97 percent of top
// speed. Otherwise the speed comes from the present pace or the tired limit, cut for wide angles.
int32_t actChaseRunSpeed(const PlayerObject *player, int32_t a)
{
    int32_t top97 = player->topSpeed * 97 / 100;
    uint16_t kind = ballObject.contactKind;
    if (matchState.lastTouchers[0] == player->id && (kind == 0 || kind == 11 || kind == 15))
        return top97;
    int32_t v = static_cast<int32_t>(ballObject.vertSpeed);
    // Heights are negative upward, so this asks for a ball lower than 160 units that is not moving
    // fast vertically.
    if (a <= 40 && ballObject.predY[0] > -160.0f && (v < 0 ? -v : v) < 3760)
        return top97;
    if (a <= 16 && player->speed >= actTired(player, 5888))
        return top97;
    int32_t c;
    if (a > 112) {
        c = top97;
    } else {
        c = player->speed * 97 / 100;
        if (c < actTired(player, 6400))
            c = actTired(player, 6400);
    }
    // The cut grows with the angle: at 128 the divisor is 80, so 6400 becomes 5120.
    if (a > 96)
        return c * 64 / ((a - 96) / 2 + 64);
    return c;
}

void actSlowForTurn(PlayerObject *player, int32_t a)
{
    int32_t d = mtAngleDiff(player->heading, a);
    // Speed falls in proportion to the turn: a quarter turn, 0x4000, halves it and a half turn
    // stops him. The 64-bit product cannot overflow.
    if (d > 16)
        player->speed = static_cast<int32_t>(static_cast<int64_t>(0x8000 - d) * player->speed / 0x8000);
}

// Turns negative once the key frame has passed; with n at 0 the time is returned undivided.
float actFramesToContactPer(const PlayerObject *player, int32_t n)
{
    const MotionInstance *mi = player->motion.get();
    float v = motRecTime(mi->record.keyFrame) - mi->time;
    return n != 0 ? v / static_cast<float>(n) : v;
}

void actLandingVelocity(PlayerObject *player)
{
    const MotionInstance *mi = player->motion.get();
    // The height is spread over the time left until syncEnd.
    float left = motRecTime(mi->record.syncEnd) - mi->time;
    // At or past the end of the airborne part the player is put down now.
    player->velY = left > 0.0f ? player->posY / left : player->posY;
}

void actSetRunRate(PlayerObject *player, float minRate)
{
    MotionInstance *mi = player->motion.get();
    float base = motGetClipRate(mi->motionId);
    // Only a sum above 100 speeds the motion up: 140 multiplies the clip's rate by 1164/1024. The
    // rate is built from the clip's own rate, so repeated calls do not add up.
    int32_t e = actAbility(player, 2, 21, 40) + static_cast<int32_t>((actAbilityWord(player, 7) >> 7) & 0x7f);
    float rate = e > 100 ? static_cast<float>(e + 1024) * base / 1024.0f : base;
    mi->rate = rate < minRate ? minRate : rate;
}

int32_t weakFoot(const PlayerObject *player, int32_t a)
{
    // Indexed by a 3-bit field, so it cannot run past the table. Field 2 turns 200 into 220, and
    // actAbilityExtra returns just the 20 added.
    static const int32_t scale[8] = {130, 120, 110, 108, 106, 104, 102, 101};
    return a * scale[(actAbilityWord(player, 7) >> 23) & 7] / 100;
}

int32_t actAbilityExtra(const PlayerObject *player, int32_t a) { return weakFoot(player, a) - a; }

void actStaminaAdd(PlayerObject *player, int32_t amount)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || player->speed == 0)
        return;
    MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    if (!rec)
        return;
    // The sum is made in 64 bits so that a negative amount larger than what is left shows as below
    // zero and is held at 0 instead of wrapping. The running total still takes the whole amount.
    int64_t s = static_cast<int64_t>(rec->stamina) + amount;
    rec->stamina = static_cast<uint32_t>(s < 0 ? 0 : s);
    rec->staminaFrameSum += amount;   // the running total of the changes
}

int32_t actStaminaScaled(const PlayerObject *player)
{
    const MatchPlayerRecord *rec = mtPlayerRecordOf(player);
    int32_t rate = gameSettings.frameRate ? gameSettings.frameRate : 60;
    if (!rec)
        return 0;
    // Both divisions drop fractions before the product: a clock of 7200 at 60 is 120, stamina
    // 45999 is 45, and the result is 5400. An unset frame rate counts as 60.
    return static_cast<int32_t>(rec->staminaClock / static_cast<uint32_t>(rate)) *
           static_cast<int32_t>(rec->stamina / 1000);
}

// ---------------------------------------------------------------------------
// Turn rates.

int32_t actTurnRateFor(int32_t frames, int32_t scale, int32_t degrees)
{
    // The cast wraps a negative turn: -90 degrees over 30 frames with scale 1 gives 64990, which
    // is -546 as a 16-bit angle.
    return static_cast<uint16_t>(scale * degrees * 182 / (frames < 1 ? 1 : frames));
}

int32_t actMotionTurnRate(uint16_t motionId, int32_t scale, int32_t degrees)
{
    return static_cast<uint16_t>(scale * degrees * 182 / actClipFramesLess(motionId, 0));
}

// Gives the part of the turn made by the key frame, which counts in pairs of frames. With key
// frame 10 in a 40-frame clip, 90 degrees gives 8190, about 45 degrees.
int32_t actTurnToContact(uint16_t motionId, int32_t degrees)
{
    const MotionRecord *r = motGetClip(motionId);
    return static_cast<uint16_t>(2 * r->keyFrame * degrees * 182 / actClipFramesLess(motionId, 0));
}

int32_t actTurnRateToAngle(PlayerObject *player, int32_t angle)
{
    const MotionInstance *mi = player->motion.get();
    // Leaves 2 frames spare so the turn is finished before the clip ends; near the end the count
    // is held at 2.
    int32_t left = static_cast<int32_t>(motFrameCount(mi->motionId)) - static_cast<int32_t>(mi->time) - 2;
    int32_t n = actFramesAtMotionRate(player, left);
    if (n < 2)
        n = 2;
    // The cast keeps the quotient and drops the remainder packed above it.
    player->turnStep = static_cast<uint16_t>(actDivRem(mtAngleDiff(player->facing, angle), n));
    return player->turnStep;
}

// The distance from the contact point of the motion (plain or mirrored),
// moved ahead by `ahead` frames of the player's velocity, to the ball's
// predicted point of frame w.
static int32_t contactGap(const PlayerObject *p, uint16_t motionId, int32_t halfFrame, uint16_t facing, int32_t mirror,
                          int32_t w, float ahead)
{
    // The contact point comes back through matchState, so it must be read before the next call
    // overwrites it.
    mtMotionContactPoint(p, motionId, halfFrame, facing, mirror);
    float x = matchState.contactPointX + ahead * p->velX;
    float z = matchState.contactPointZ + ahead * p->velZ;
    return static_cast<int32_t>(mtSqrt(mtDistSqF(x, z, ballObject.predX[w], ballObject.predZ[w])));
}

static int32_t mirrorCloser(const PlayerObject *p, uint16_t motionId, int32_t halfFrame, uint16_t facing, int32_t w,
                            float ahead)
{
    // Keeps w inside the ball's prediction arrays.
    if (w < 0)
        w = 0;
    if (w > MT_BALL_PRED_FRAMES - 1)
        w = MT_BALL_PRED_FRAMES - 1;
    int32_t a = contactGap(p, motionId, halfFrame, facing, 0, w, ahead);
    int32_t b = contactGap(p, motionId, halfFrame, facing, 1, w, ahead);
    int32_t gap = a > b ? a - b : b - a;
    // Despite the field's name, this is the plain difference between the two gaps, not a squared
    // distance.
    matchState.contactDistSq = static_cast<uint32_t>(gap);
    // Gaps of 120 plain and 90 mirrored differ by 30, so the mirrored motion wins. A difference of
    // 16 or less is too close to decide, and the side the ball is heading to relative to the
    // player's facing chooses instead.
    if (gap > 16)
        return b < a ? 1 : 0;
    return static_cast<uint16_t>(ballObject.direction - p->facing) <= 32768 ? 1 : 0;
}

int32_t actMotionMirrorCloser(const PlayerObject *player, uint16_t motionId, int32_t halfFrame, uint16_t facing,
                              int32_t w)
{
    return mirrorCloser(player, motionId, halfFrame, facing, w, 0.0f);
}

// Moves the player on by w frames of his velocity as well; actMotionMirrorCloser leaves him where
// he stands.
int32_t actMotionMirrorCloserMoving(const PlayerObject *player, uint16_t motionId, int32_t halfFrame, uint16_t facing,
                                    int32_t w)
{
    return mirrorCloser(player, motionId, halfFrame, facing, w, static_cast<float>(w));
}

float actSpeedToCatchBall(const PlayerObject *player)
{
    // Scales the height limit to the player: 183 cm gives -144 and 170 cm gives -133. The loop
    // then seeks the first frame with the ball no higher than that and not rising.
    int32_t r = -144 * actHeightCm(player) / 183;
    int32_t i = 1;
    for (; i <= 127; i++)
        if (ballObject.predVert[i] >= 0 && ballObject.predY[i] >= static_cast<float>(r))
            break;
    float dist = static_cast<float>(static_cast<int32_t>(
        mtSqrt(mtDistSqF(player->posX, player->posZ, ballObject.predX[i], ballObject.predZ[i]))));
    // The last 96 units need no running, so a nearer ball asks for speed 0. At 576 units and frame
    // 24, 480 remain, or 20 a frame before the speed scale.
    float left = dist - 96.0f > 0.0f ? dist - 96.0f : 0.0f;
    return gameSettings.speedDivisor * left / static_cast<float>(i);
}
