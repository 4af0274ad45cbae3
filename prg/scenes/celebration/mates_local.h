// The scorer's team-mates in the celebration, shared by mates.cpp (slot fit,
// join tests, chase) and mates_slots.cpp (pre-steps, slot targets, pair
// partners, pace matching): the celebration's records and small point and
// target helpers.
#pragma once

#include <cmath>
#include <cstdint>

#include "prg/match/core/geometry.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/scenes/celebration/celeb_local.h"
#include "prg/scenes/scene_records.h"

static inline CelebPath &path() { return phsRecords.celebPath; }
static inline CelebState &state() { return phsRecords.celebState; }
static inline PlayerObject *scorerPlayer() { return &motPlayers[phsCelebScorerId()]; }

static inline bool hasPlace(const SceneActorWork *w) { return w->queueSlot >= 1 && w->queueSlot <= 8; }

// The point `dist` along `angle` from (x, z).
static inline void along(float x, float z, int32_t angle, int32_t dist, float *ox, float *oz)
{
    *ox = x + float(mtCosMul(angle, dist));
    *oz = z + float(mtSinMul(angle, dist));
}

static inline void clampTarget(PlayerObject *p)
{
    if (std::fabs(p->targetX) > 13465.0f)
        p->targetX = p->targetX < 0.0f ? -13209.0f : 13209.0f;
    if (std::fabs(p->targetZ) > 8729.0f)
        p->targetZ = p->targetZ < 0.0f ? -8473.0f : 8473.0f;
}
