// Arrival at a target and the ball-speed caps of a run near the ball.
#include "prg/match/act/act.h"
#include "prg/match/act/act_loco.h"
#include "prg/match/act/act_loco_inl.h"
#include "prg/match/ball.h"
#include "prg/match/pads.h"
#include "prg/match/records.h"

using namespace loco;

// The test after the stopping distance, by the playing motion.
static int32_t arrivedByMotion(PlayerObject *p, int32_t a, int32_t b)
{
    uint16_t m = motionOf(p);
    switch (m) {
    case 48: case 191: case 195: case 208: case 829:
        return 1;
    case 601: case 603:
        // Up to time 8 the distance is not tested here and only the finish test below decides;
        // from 8 on, more than three times b refuses.
        if (mi(p)->time >= 8.0f && a > 3 * b)
            return 0;
        [[fallthrough]];
    case 604:
        // An unfinished clip counts as arrival. A finished one is replaced by motion 0, so this
        // test can change the playing motion.
        if (!finished(p))
            return 1;
        start(p, 0, 0.0f, 4);
        return 0;
    default:
        break;
    }
    if (a > 2 * b)
        return 0;
    switch (m) {
    case 0: case 107: case 280: case 318: case 437: case 794: case 795:
        return p->actState != 11 && a < b ? 1 : 0;
    case 2: case 282: case 408:
        // The cast drops the fraction: with a sync end of 12, time 12.9 still fails and 13.0
        // passes.
        return static_cast<float>(static_cast<int32_t>(mi(p)->time)) > syncEndNow(p) ? 1 : 0;
    case 283:
        // The caller passes b = 16 for motion 283, so 24 is the largest distance that goes on to
        // the time test.
        if (b < 32 && a > 3 * b / 2)
            return 0;
        return mi(p)->time > 40.0f ? 1 : 0;
    default:
        return 0;
    }
}

int32_t actArrivedAtTarget(PlayerObject *player, int32_t a, int32_t b)
{
    PlayerObject *p = player;
    uint16_t m = motionOf(p);
    if (m == 19 || m == 20 || m == 41) {
        bool facingBall = d8(p->ballAngle, p->facing) <= 10;
        bool ballComes = d8(p->ballAngle, ballObject.direction) >= 96;
        if (facingBall && ballComes) {
            // At speed 3200 the limit is 50 + 256 = 306. On failure the raised b only widens the
            // range test below, since the later switch sets b to 192 for these motions.
            if (a < p->speed / 64 + 256)
                return 1;
            b = 256;
        }
    }
    // These motions settle the answer whatever the distance or the turning frames.
    switch (m) {
    case 114: case 191: case 208: case 829:
        return 1;
    case 48: case 195: case 595:
        return 0;
    default:
        break;
    }
    // With speed 2560 and b = 64, anything beyond 20 + 128 = 148 is refused.
    if (a > p->speed / 128 + 2 * b || p->turningFrames != 0)
        return 0;
    int32_t c = p->speed / 80;
    int32_t S;
    switch (m) {
    case 2: case 107: case 282:
        S = c + 32 + b;
        break;
    case 19: case 20: case 41:
        S = c + 192;
        b = 192;
        break;
    case 283: case 289:
        S = c + 16;
        b = 16;
        break;
    case 313: case 314: case 316: case 317: case 432:
        S = c + 32;
        b = 32;
        break;
    default:
        S = c + b;
        break;
    }
    if (a < S)
        return 1;
    return arrivedByMotion(p, a, b);
}

int32_t actCapByBallSpeed(const PlayerObject *player, int32_t v)
{
    int64_t d2 = mtDistSq(static_cast<int32_t>(player->posX), static_cast<int32_t>(player->posZ),
                          static_cast<int32_t>(ballObject.predX[0]), static_cast<int32_t>(ballObject.predZ[0]));
    // 18496 is 136 squared, so the cap holds within 136 units of the first predicted ball point.
    if (d2 <= 18496)
        return v < ballObject.speed ? v : ballObject.speed;
    return v;
}

int32_t actCapByBallSpeedUnsteered(const PlayerObject *player, int32_t v)
{
    // With a direction held, a ball moving within 32/256 of a turn of his facing octant lifts the
    // cap.
    if (matchState.curDirBits != 0 && d8(ballObject.direction, mtPlayerFacingOctant(player)) <= 32)
        return v;
    int64_t d2 = mtDistSq(static_cast<int32_t>(player->posX), static_cast<int32_t>(player->posZ),
                          static_cast<int32_t>(ballObject.predX[0]), static_cast<int32_t>(ballObject.predZ[0]));
    // 0xc400 is 224 squared, a wider radius than the 136 of actCapByBallSpeed.
    if (d2 <= 0xc400)
        return v < ballObject.speed ? v : ballObject.speed;
    return v;
}
