// Small inline helpers shared by the locomotion files only.
#pragma once

#include <cmath>

#include "prg/match/act/act_motion.h"
#include "prg/match/core/geometry.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace loco {

inline MotionInstance *mi(PlayerObject *p) { return p->motion.get(); }
inline uint16_t motionOf(const PlayerObject *p) { return p->motion->motionId; }
inline int32_t d8(int32_t a, int32_t b) { return mtAngleDiff8(a, b); }
inline int32_t d16(int32_t a, int32_t b) { return mtAngleDiff(a, b); }
// x turned toward y by at most n.
inline uint16_t turn(int32_t x, int32_t y, int32_t n) { return static_cast<uint16_t>(mtAngleTurnToward(y, x, n)); }
// +1 for an unmirrored motion, -1 for a mirrored one.
inline int32_t sense(const PlayerObject *p) { return p->motion->mirror ? -1 : 1; }
inline float timeOf(const PlayerObject *p) { return p->motion->time; }
// Clip time of the end of the motion's sync window (2 x its record byte).
inline float syncEndOf(uint16_t id) { return motRecTime(motGetClip(id)->syncEnd); }
inline float syncEndNow(const PlayerObject *p) { return motRecTime(p->motion->record.syncEnd); }
inline float syncStartNow(const PlayerObject *p) { return motRecTime(p->motion->record.syncStart); }
inline int32_t finished(const PlayerObject *p) { return motIsFinished(p->motion.get()); }
// Start m at frame f, then an n-frame cross-fade from the live pose (none for 0).
inline void start(PlayerObject *p, uint16_t m, float f, int32_t blend)
{
    actMotStart(p, m, f);
    if (blend > 0)
        motBlendSelf(p->motion.get(), blend);
}
// Start m at the present time of the clip it replaces, fractions of a frame
// kept (at 50 Hz clip times are not whole frames): the time is wrapped into
// m's own length, since the paired cycle clips (the strafe and curving runs)
// need not be equally long.
inline void startAtPresentTime(PlayerObject *p, uint16_t m)
{
    float n = static_cast<float>(motFrameCount(m));
    float t = p->motion->time;
    if (n > 0.0f)
        t = std::fmod(t, n);
    actMotStart(p, m, t);
}
// As startAtPresentTime, but at the whole frame the clip has reached (the
// fraction dropped), for the starts that ask for whole frames.
inline void startAtNow(PlayerObject *p, uint16_t m)
{
    float n = static_cast<float>(motFrameCount(m));
    float t = static_cast<float>(static_cast<int32_t>(p->motion->time));
    if (n > 0.0f)
        t = std::fmod(t, n);
    actMotStart(p, m, t);
}
inline void blend(PlayerObject *p, int32_t n) { motBlendSelf(p->motion.get(), n); }
// heading + 16384 for an unmirrored motion, - 16384 for a mirrored one.
inline uint16_t sideOn(const PlayerObject *p, int32_t base)
{
    return static_cast<uint16_t>(p->motion->mirror ? base - 16384 : base + 16384);
}
inline void setMirror(PlayerObject *p, int32_t m) { p->motion->mirror = static_cast<uint8_t>(m ? 1 : 0); }
// facing moved by n: subtracted when `mirror` is 0, added when 1 (the stop
// and cycle movers' sense) or the other way round (addWhenUnmirrored).
inline void moveFacing(PlayerObject *p, int32_t n, bool addWhenUnmirrored)
{
    bool add = addWhenUnmirrored ? p->motion->mirror == 0 : p->motion->mirror != 0;
    p->facing = static_cast<uint16_t>(add ? p->facing + n : p->facing - n);
}

}  // namespace loco
