// The standard camera's kind table and the helpers its files share.
#pragma once

#include <cstdint>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_pending.h"

// A kind's row.  Side family: lead, target y, -, eye y, eye depth, aim z
// min, aim z max, aim x limit, x divisor.  End family: -, target y, eye x
// offset, eye y, -, the aim limits, -.
struct CamKindRow {
    int16_t lead, targetY, eyeXOffset, eyeY, eyeDepth, aimZMin, aimZMax, aimXLimit, xDivisor;
};

enum : uint16_t { CAM_SIDE_ANGLE = 0x4000 };

const CamKindRow *camKindRow(uint8_t kind);
bool    camEndFamily(uint8_t kind);
// The restart moments: (2, 1) free kick, (3, 9) throw-in, (4, 9) corner and
// (9, 2) goal kick; the taker's moments are the throw-in's and goal kick's.
bool    camRestartMoment();
bool    camTakerRestartMoment();
// +1 for an actor of side 0 (or no actor), -1 otherwise.
int32_t camSideSign(uint8_t actor);
// The set-piece taker's restart spot.
void    camTakerSpot(float *x, float *z);

inline float camClamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline void camPairSet(float pair[6], float ex, float ey, float ez, float tx, float ty, float tz)
{
    pair[0] = ex;
    pair[1] = ey;
    pair[2] = ez;
    pair[3] = tx;
    pair[4] = ty;
    pair[5] = tz;
}

// The follow step of each family on the pair; smooth is camSmoothAllowed.
void camSideFollow(float pair[6], bool smooth);
void camEndFollow(float pair[6], bool smooth);
