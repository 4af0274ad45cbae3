// The actor records and their creation.
#include "prg/motion/actor.h"

#include <cstring>

// Stores the match actors and gives them their starting state: motActorsCreate clears both arrays,
// then writes the defaults that are not zero.
MotionInstance motInstances[MOT_INSTANCE_COUNT];
PlayerObject   motPlayers[MOT_ACTOR_COUNT];

void motActorsCreate()
{
    std::memset(motInstances, 0, sizeof(motInstances));
    std::memset(motPlayers, 0, sizeof(motPlayers));
    for (int i = 0; i < MOT_INSTANCE_COUNT; i++) {
        MotionInstance *mi = &motInstances[i];
        mi->modelSlot = MOT_NO_MODEL;
        mi->rate = 1.0f;
        mi->fadeWeight = 1.0f;
    }
    for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
        PlayerObject *p = &motPlayers[i];
        p->id = uint8_t(i);
        p->actorIndex = uint8_t(i);
        p->motion.index = uint8_t(i);
        p->modelSlot = MOT_NO_MODEL;
        // Actor 0 falls below 12 too, so he gets side 0, and outfield 1 below.
        p->side = i >= 12 ? 1 : 0;
        p->team = p->side;
        p->outfield = (i == 1 || i == 12) ? 0 : 1;
        p->actPending = 255;
        p->padSlot = MOT_NO_PAD;
        p->aimDir = p->side ? 0x8000 : 0;
        // 255 ends a list, so both sides' lists start empty.
        std::memset(p->nearList, 255, sizeof(p->nearList));
    }
}
