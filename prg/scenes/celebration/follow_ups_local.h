// What follows a performance, shared by follow_ups.cpp (next kind, hand-over,
// after a performance, queue reset) and follow_up_kinds.cpp (the walk back
// and the pair pose): the celebration's records, the scorer and small
// queries on a player.
#pragma once

#include <cstdint>

#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/scenes/celebration/celeb_follow.h"
#include "prg/scenes/scene_records.h"

static inline CelebState &state() { return phsRecords.celebState; }
static inline CelebPath &path() { return phsRecords.celebPath; }
static inline CelebWork2 &pair() { return phsRecords.celebWork2; }
static inline SceneActor *scorer() { return phsCelebScorer(); }
static inline PlayerObject *scorerObj() { return phsCelebScorer()->player; }
static inline bool sameTeam(const PlayerObject *p) { return (p->team & 1) == (scorerObj()->team & 1); }
static inline bool homeBound(uint16_t s) { return s == 145 || s == 146; }
static inline uint32_t slowFlags(const PlayerObject *p, int32_t below) { return p->speed < below ? 0x11 : 0x10; }

static inline bool standing(uint16_t m) { return m == 0 || m == MOT_ID_STAND || m == MOT_ID_STAND_STOPPAGE; }

// The actor at place I of the celebration queue; null past its end or for
// an empty place.
SceneActor *phsCelebQueued(int32_t i);
// The pause before the walk back, drawn in frames and kept as whole
// seconds and frames.
void phsCelebPauseDraw(PlayerObject *player, int32_t range);
