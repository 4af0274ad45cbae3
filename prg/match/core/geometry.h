// The match's numeric toolkit: table sine and cosine on Angle16, an octant
// arctangent, angle differences and turns, squared distances, normalisation
// and the one-frame move of a player.
//
// Angle16: 65536 is a full turn; direction a moves along (cos a, -sin a) in
// (x, z): 0 points to +x, 0x4000 to -z, 0x8000 to -x, 0xC000 to +z.
#pragma once

#include <cstdint>

struct PlayerObject;

// (v x T[angle >> 7]) >> 12 with T = -4096 sin: the z component -v sin(a).
int32_t mtSinMul(int32_t angle, int32_t v);
// v cos(a).
int32_t mtCosMul(int32_t angle, int32_t v);
// Angle16 of the vector (x, y), 0..65535; (0, 0) gives 0.
int32_t mtAtan2(int32_t y, int32_t x);
// Direction from point 1 to point 2 (differences truncated to integers).
int32_t mtAngleTo(float x1, float z1, float x2, float z2);
// Radians folded into (-pi, pi].
float   mtAngleWrapPi(float r);
// |b - a| folded to 0..32768, and the same / 256 (0..128).
// Inline: the actions and the AI ask for these many times a frame.
inline int32_t mtAngleDiff(int32_t a, int32_t b)
{
    uint32_t d = static_cast<uint32_t>(b - a) & 0xffff;
    return static_cast<int32_t>(d > 0x8000 ? 0x10000 - d : d);
}
inline int32_t mtAngleDiff8(int32_t a, int32_t b) { return mtAngleDiff(a, b) / 256; }
// Turns current toward target by at most step; target once within step.
// The caller takes the result modulo 65536.
int32_t mtAngleTurnToward(int32_t target, int32_t current, int32_t step);
int32_t mtAngleTurnToward8(int32_t target, int32_t current, int32_t step8);
// Steps current by step toward target unless within deadZone.
int32_t mtAngleStepToward(int32_t target, int32_t current, int32_t step, int32_t deadZone);
// angle when within deviation of centre, else the edge chosen by flag
// (0: centre + deviation, else centre - deviation).
int32_t mtAngleClampAround(int32_t angle, int32_t centre, int32_t deviation, int32_t flag);
// angle limited to deviation either side of centre: an angle beyond the
// limit is brought back to the edge on its own side of centre (half a turn
// off counts as the minus side).  The caller takes the result modulo 65536.
int32_t mtAngleLimitAround(int32_t angle, int32_t centre, int32_t deviation);
// angle kept at least gap away from centre: an angle closer than gap is
// pushed out to the edge on its own side of centre (exactly on centre
// counts as the plus side); a wider angle is unchanged.  The caller takes
// the result modulo 65536.
int32_t mtAngleKeepAway(int32_t angle, int32_t centre, int32_t gap);

// Squared distance.  Computed in 64 bits: a parked player (x = 32767) is
// more than 2^15 from the far side, whose square overflows 32 bits.
inline int64_t mtDistSq(int32_t x1, int32_t z1, int32_t x2, int32_t z2)
{
    int64_t dx = static_cast<int64_t>(x1) - x2;
    int64_t dz = static_cast<int64_t>(z1) - z2;
    return dx * dx + dz * dz;
}
float   mtDistSqF(float x1, float z1, float x2, float z2);
float   mtSqrt(float v);
// dst = src / |src|; returns |src|.  A zero vector gives zeros and 0.
float   mtVec3Normalize(float dst[3], const float src[3]);
float   mtVec2Normalize(float dst[2], const float src[2]);

// Moves the player one frame along heading at speed (x and z only).
void mtPlayerMoveStep(PlayerObject *player);
void mtPlayerMoveAlongFacing(PlayerObject *player, int32_t speed);
