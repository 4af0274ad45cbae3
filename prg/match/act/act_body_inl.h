// Small geometry helpers shared by the body-contact files: truncation,
// /256 angle differences, the side of an angle, and angles and squared
// distances between players on truncated positions.
#pragma once

#include <cstdint>

#include "prg/match/core/geometry.h"
#include "prg/motion/actor.h"

namespace bdy {

inline int32_t tI(float v) { return static_cast<int32_t>(v); }
inline int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
// 1 when angle a lies on the positive side of b.
inline int32_t side(int32_t a, int32_t b) { return static_cast<uint16_t>(a - b) <= 0x8000 ? 1 : 0; }
inline int32_t angleTo(const PlayerObject *p, float x, float z) { return mtAngleTo(p->posX, p->posZ, x, z) & 0xffff; }
inline int32_t angleTo(const PlayerObject *p, const PlayerObject *q) { return angleTo(p, q->posX, q->posZ); }
inline uint32_t distSq(const PlayerObject *p, float x, float z)
{
    return static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(x), tI(z)));
}
inline uint32_t distSq(const PlayerObject *p, const PlayerObject *q) { return distSq(p, q->posX, q->posZ); }

}  // namespace bdy
