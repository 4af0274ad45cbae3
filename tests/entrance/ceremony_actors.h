// The ceremony's actors as its cuts expect them: both teams' 22 players
// created with their squad slots, present in the match records, and their
// models built; and the ceremony itself started on the fixed motion banks.
#pragma once

#include "prg/data/fixture.h"
#include "prg/entrance/ent_work.h"
#include "prg/entrance/entrance.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion_files.h"
#include "shell/shell_modes.h"
#include "tests/entrance/ceremony_content.h"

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

// The ceremony at 60 Hz in the entrance mode: the four fixed motion banks
// installed, its work and the match set-up cleared, the actors made and the
// walk order built. The caller installs the style set it plays.
inline void entTestCeremonyStart()
{
    for (int bank : {0, 1, 2, 3})
        entTestInstall(bank, motFixedBankFile(bank));
    entWork = EntranceWork{};
    matchSetup = MatchSetup{};
    gameSettings.frameRate = 60;
    gameSettings.speedDivisor = 256.0f;
    sysModeSet(0, SYS_MODE_ENTRANCE);
    entTestActorsCreate();
    scnWalkOrderBuild(entWork.place.slots);
}
