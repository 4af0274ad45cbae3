// The actors' frame during the entrance: their motions step, the walk
// script turns the clip and frame into a walking speed, and they move
// along their heading.  Also the motion resets and the ball's drawing.
#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_work.h"

#include <cmath>

#include "core/random.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_ids_scene.h"

namespace {

enum : uint16_t { MOTION_STAND = 540, MOTION_IDLE = 1090 };

bool shown(int32_t actor)
{
    const ModelObject *m = mdlActorModel(&motPlayers[actor]);
    return m && m->shown;
}

// The general banks' walking speeds by clip (0: none).
int32_t generalBaseSpeed(uint16_t clip)
{
    switch (clip) {
    case MOT_ID_WALK: case MOT_ID_WALK_FACING: case 1040: return 2048;
    case MOT_ID_SLOW_START_PIVOT: return 5376;
    case 1041: case 1121: return 3072;
    case MOT_ID_SPECIAL_IDLE_A: return 3840;
    case MOT_ID_LOOK_AROUND: return 256;
    case 1119: return 3328;
    case 1162: return 2816;
    // The stops of the kick-off walkers would slow down by their root
    // motion, which our clips do not carry: they stand.
    case 1117: case 1163: case MOT_ID_STAND: case MOT_ID_STAND_STOPPAGE: return -1;
    default: return 0;
    }
}

}  // namespace

void scnWalkScript(int32_t actor)
{
    if (!shown(actor))
        return;
    PlayerObject &p = motPlayers[actor];
    const MotionInstance *mi = p.motion.get();
    int32_t k = (entWork.flags & ENT_F_HALF_RATE) ? 2 : 1;
    if (scnWalkStyle(actor, k))
        return;
    // Clips without a walking speed of their own (the run of the kick-off
    // walkers) keep the speed their walker gives them.
    int32_t base = generalBaseSpeed(mi->motionId);
    if (base)
        p.speed = base < 0 ? 0 : k * base;
}

void scnWalkMove(int32_t actor)
{
    PlayerObject &p = motPlayers[actor];
    if (!p.speed)
        return;
    float div = gameSettings.speedDivisor > 0.0f ? gameSettings.speedDivisor : 256.0f;
    p.posX += float(mtCosMul(p.heading, p.speed)) / div;
    p.posZ += float(mtSinMul(p.heading, p.speed)) / div;
}

void scnActorsMotionStep()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        if (shown(a)) {
            motStepForward(motPlayers[a].motion.get());
            if (!entWork.place.walkerFlag[a])
                scnMotionLoopPoints(a);
        }
}

void scnActorsWalkScript()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        scnWalkScript(a);
}

void scnActorsMove()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        if (shown(a))
            scnWalkMove(a);
}

void scnActorsMotionReset(int32_t which)
{
    int32_t first = which == 2 ? 12 : 1, last = which == 1 ? 11 : 22;
    for (int32_t a = first; a <= last; a++) {
        PlayerObject &p = motPlayers[a];
        p.speed = 0;
        MotionInstance *mi = p.motion.get();
        if (which == 4)
            motStart(mi, MOTION_IDLE, float(sysRandomBelow(40)));
        else
            motStart(mi, MOTION_STAND, 0.0f);
        mi->frameNo = 0;
    }
}

void scnBallDrawable(int32_t on)
{
    if (ModelInstance *b = const_cast<ModelInstance *>(mdlBallInstance()))
        b->drawEnable = uint8_t(on ? 1 : 0);
}

void scnWalkAvoid(int32_t actor)
{
    enum : int32_t { NEAR_SQ = 0x9000, NEAR = 192, CLOSE = 128, FAST_PAIR = 0xb000, FAST = 128 };
    PlayerObject &a = motPlayers[actor];
    for (int32_t o = 1; o < MOT_ACTOR_COUNT; o++) {
        PlayerObject &b = motPlayers[o];
        if (o == actor || !shown(o))
            continue;
        float dx = a.posX - b.posX, dz = a.posZ - b.posZ;
        float sq = dx * dx + dz * dz;
        if (sq >= float(NEAR_SQ) || sq <= 0.0f)
            continue;
        float dist = std::sqrt(sq);
        int32_t speeds = a.speed + b.speed;
        float push = speeds < FAST_PAIR || dist < float(CLOSE) ? 6.0f : (float(NEAR) - dist) / 2.0f + 1.0f;
        a.posX += dx / dist * push;
        a.posZ += dz / dist * push;
        if (speeds > FAST_PAIR - 1) {
            // Both step apart on the axis on which they are closer.
            float *pa = std::fabs(dx) < std::fabs(dz) ? &a.posX : &a.posZ;
            float *pb = pa == &a.posX ? &b.posX : &b.posZ;
            float apart = *pa >= *pb ? 8.0f : -8.0f;
            *pa += apart;
            *pb -= apart;
        }
        if (a.speed > FAST && b.speed > FAST) {
            a.heading = uint16_t(scnWalkHeading(actor, a.targetX, a.targetZ));
            b.heading = uint16_t(scnWalkHeading(o, b.targetX, b.targetZ));
        }
    }
}
