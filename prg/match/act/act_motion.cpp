/*
 * Guards clip starts and end-of-clip waits on the player's motion instance: checkClip asserts on
 * the id and frame before the motion layer is called.
 */
#include "prg/match/act/act_motion.h"

#include <cassert>

#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

static void checkClip(uint16_t id, float frame)
{
    assert(motFrameCount(id) > 0 && "the action code names a motion id without a clip");
    assert(frame < static_cast<float>(motFrameCount(id)) && "the action code waits past the clip's end");
    (void)id;
    (void)frame;
}

void actMotStart(PlayerObject *player, uint16_t id, float frame)
{
    checkClip(id, frame);
    motStart(player->motion.get(), id, frame);
}

void actMotBlendToFlip(PlayerObject *player, uint16_t id, float frame, int32_t blend)
{
    checkClip(id, frame);
    motBlendToFlip(player->motion.get(), id, frame, blend);
}

int32_t actMotFrameCount(const PlayerObject *player)
{
    return static_cast<int32_t>(motFrameCount(player->motion->motionId));
}

int32_t actMotReachedEndLess(const PlayerObject *player, int32_t back)
{
    int32_t count = actMotFrameCount(player);
    // A back of 0 would wait at the count itself, which checkClip's strict test rejects. With 40
    // frames and a back of 3 the result turns 1 at time 37.
    checkClip(player->motion->motionId, static_cast<float>(count - back));
    return static_cast<float>(count - back) <= player->motion->time;
}
