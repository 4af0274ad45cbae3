// The ceremony's actors as its cuts expect them: both teams' 22 players
// created with their squad slots, present in the match records, and their
// models built.
#pragma once

#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"

inline void entTestActorsCreate()
{
    motActorsCreate();
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        motPlayers[id].team = uint8_t(id / 12);
        motPlayers[id].squadSlot = uint8_t(id < 12 ? id - 1 : id - 12);
    }
    for (auto &side : mtPlayerRecords)
        for (MatchPlayerRecord &r : side)
            r.present = 1;
    mdlStartup();
    mdlCreateActorModels();
}
