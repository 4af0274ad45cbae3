// Match geometry.  Integer parts follow the fixed-point rules of the match
// (truncating division, arithmetic shifts); float parts are single precision
// in the order written, so every machine gets the same bits.
#include "prg/match/core/geometry.h"

#include <cmath>

#include "prg/match/core/records.h"
#include "prg/motion/actor.h"

#include "prg/match/core/geometry_tables.inc"

// Works out table trigonometry, turns and limits of 16-bit angles, distances and unit vectors, and
// uses them to move a player by one frame. Angle differences are masked to 16 bits, so they work
// across the 0/65535 seam, but a returned sum can lie outside that range. The move functions at
// the end are the ones that touch a player; they divide by gameSettings.speedDivisor, so a
// frame-rate set must be applied first.
static constexpr float MT_TWO_PI = 6.28318530717958647692f;

// The product wraps to 32 bits like the integer arithmetic it models.
static int32_t tableMul(uint32_t angle, int32_t v)
{
    // Dropping 7 bits leaves 512 table steps of 128 units each, so angles 0 to 127 share one
    // value.
    int32_t p = static_cast<int32_t>(static_cast<int64_t>(v) * s_sinTable[(angle & 0xffff) >> 7]);
    return p >> 12;
}

int32_t mtSinMul(int32_t angle, int32_t v) { return tableMul(static_cast<uint32_t>(angle), v); }

// A quarter turn back makes the negated sine table yield a positive cosine; the unsigned
// subtraction wraps below zero.
int32_t mtCosMul(int32_t angle, int32_t v) { return tableMul(static_cast<uint32_t>(angle) - 0x4000u, v); }

int32_t mtAtan2(int32_t y, int32_t x)
{
    // Widened before negating, since the lowest 32-bit value has no positive counterpart.
    int64_t ax = x < 0 ? -static_cast<int64_t>(x) : x;
    int64_t ay = y < 0 ? -static_cast<int64_t>(y) : y;
    int octant;
    if (x >= 0) {
        if (y >= 0)
            octant = ay > ax ? 1 : 0;
        else
            octant = ay > ax ? 6 : 7;
    } else {
        if (y >= 0)
            octant = ay > ax ? 2 : 3;
        else
            octant = ay > ax ? 5 : 4;
    }
    int64_t lo = ax < ay ? ax : ay;
    int64_t hi = ax < ay ? ay : ax;
    if (hi == 0)
        return 0;
    // Keeps lo << 8 within 32 bits; halving both sides leaves their ratio almost unchanged. The
    // table index runs from 0 to 256, the latter when both sides are equal.
    while (lo > 16777215) {
        lo >>= 1;
        hi >>= 1;
    }
    // Both sides fit 32 bits unsigned here (lo < 2^24, hi <= 2^31), and the
    // 32-bit division is several times quicker than the 64-bit one.
    int32_t t = s_atanTable[static_cast<uint32_t>(lo << 8) / static_cast<uint32_t>(hi)];
    switch (octant) {
    case 0: return t;
    case 1: return 0x4000 - t;
    case 2: return 0x4000 + t;
    case 3: return 0x8000 - t;
    case 4: return 0x8000 + t;
    case 5: return 0xc000 - t;
    case 6: return 0xc000 + t;
    // The mask turns 0 into 0 instead of 65536.
    default: return (-t) & 0xffff;
    }
}

int32_t mtAngleTo(float x1, float z1, float x2, float z2)
{
    int32_t dz = static_cast<int32_t>(z2 - z1);
    int32_t dx = static_cast<int32_t>(x2 - x1);
    // z is negated because angles grow toward -z. Points less than one unit apart on both axes
    // give 0.
    return mtAtan2(-dz, dx);
}

float mtAngleWrapPi(float r)
{
    float t = r / MT_TWO_PI;
    float f = t - std::floor(t);
    // Exactly half a turn stays +pi; 1.5 pi becomes 0.75, then -0.25, so -pi/2.
    if (f > 0.5f)
        f -= 1.0f;
    return f * MT_TWO_PI;
}

int32_t mtAngleTurnToward(int32_t target, int32_t current, int32_t step)
{
    uint32_t d = static_cast<uint32_t>(target - current) & 0xffff;
    uint32_t s = static_cast<uint32_t>(step) & 0xffff;
    // From 0xFF00 toward 0x0100, d is 0x200, so the short way is up through the seam. Exactly half
    // a turn goes down.
    if (d < 0x8000 && d > s)
        return current + step;
    if (d >= 0x8000 && 0x10000 - d > s)
        return current - step + 0x10000;
    return target;
}

int32_t mtAngleTurnToward8(int32_t target, int32_t current, int32_t step8)
{
    return mtAngleTurnToward(target, current, step8 * 256);
}

int32_t mtAngleStepToward(int32_t target, int32_t current, int32_t step, int32_t deadZone)
{
    uint32_t d = static_cast<uint32_t>(target - current) & 0xffff;
    int64_t dz = deadZone;
    // Unlike mtAngleTurnToward, this never snaps to the target: a step longer than the remaining
    // distance passes it.
    if (d < 0x8000 && static_cast<int64_t>(d) > dz)
        return current + step;
    if (d >= 0x8000 && static_cast<int64_t>(0x10000 - d) > dz)
        return current - step + 0x10000;
    return current;
}

int32_t mtAngleClampAround(int32_t angle, int32_t centre, int32_t deviation, int32_t flag)
{
    if (mtAngleDiff(angle, centre) <= deviation)
        return angle;
    return flag == 0 ? centre + deviation : centre - deviation;
}

int32_t mtAngleLimitAround(int32_t angle, int32_t centre, int32_t deviation)
{
    // The 16-bit sign tells the side: angle 0xF000 about 0x0800 is negative, so a deviation of
    // 0x1000 returns -0x800, which is 0xF800.
    int32_t side = static_cast<int16_t>(static_cast<uint16_t>(angle - centre)) < 0 ? 1 : 0;
    return mtAngleClampAround(angle, centre, deviation, side);
}

int32_t mtAngleKeepAway(int32_t angle, int32_t centre, int32_t gap)
{
    if (mtAngleDiff(angle, centre) >= gap)
        return angle;
    return static_cast<int16_t>(static_cast<uint16_t>(angle - centre)) >= 0 ? centre + gap : centre - gap;
}

float mtDistSqF(float x1, float z1, float x2, float z2)
{
    float dx = x1 - x2;
    float dz = z1 - z2;
    return dx * dx + dz * dz;
}

float mtSqrt(float v) { return std::sqrt(v); }

float mtVec3Normalize(float dst[3], const float src[3])
{
    if (src[0] == 0.0f && src[1] == 0.0f && src[2] == 0.0f) {
        dst[0] = dst[1] = dst[2] = 0.0f;
        return 0.0f;
    }
    float len = std::sqrt(src[0] * src[0] + src[1] * src[1] + src[2] * src[2]);
    if (len == 0.0f) {
        // Components too small to square: the length underflows.
        dst[0] = dst[1] = dst[2] = 0.0f;
        return 0.0f;
    }
    // src is read component by component after the length is known, so dst may be the same array.
    float inv = 1.0f / len;
    dst[0] = src[0] * inv;
    dst[1] = src[1] * inv;
    dst[2] = src[2] * inv;
    return len;
}

float mtVec2Normalize(float dst[2], const float src[2])
{
    if (src[0] == 0.0f && src[1] == 0.0f) {
        dst[0] = dst[1] = 0.0f;
        return 0.0f;
    }
    float len = std::sqrt(src[0] * src[0] + src[1] * src[1]);
    if (len == 0.0f) {
        dst[0] = dst[1] = 0.0f;
        return 0.0f;
    }
    float inv = 1.0f / len;
    dst[0] = src[0] * inv;
    dst[1] = src[1] * inv;
    return len;
}

void mtPlayerMoveStep(PlayerObject *player)
{
    // Standing still clears the velocity but leaves the heading as it was.
    if (player->speed == 0) {
        player->velX = 0.0f;
        player->velZ = 0.0f;
        return;
    }
    // Speed 512 at heading 0 moves about 2 units with divisor 256 and 2.4 with 213.
    player->velX = static_cast<float>(mtCosMul(player->heading, player->speed)) / gameSettings.speedDivisor;
    player->velZ = static_cast<float>(mtSinMul(player->heading, player->speed)) / gameSettings.speedDivisor;
    player->posX += player->velX;
    player->posZ += player->velZ;
}

void mtPlayerMoveAlongFacing(PlayerObject *player, int32_t speed)
{
    player->heading = player->facing;
    player->speed = speed;
    mtPlayerMoveStep(player);
}
