// Connects the team graphics (emblems, kits) to the game database: the game
// calls uiTeamGfxUseDatabase() at start-up, before the first emblem set.
// Header only, so the UI library itself does not link the database.
#pragma once

#include "prg/data/gamedb.h"
#include "prg/ui/team/emb_set.h"

inline void uiTeamGfxUseDatabase()
{
    UiTeamGfxSource s{};
    s.teamEmblemId = dbTeamEmblemId;
    s.teamEmblemIdAlt = dbTeamEmblemIdAlt;
    s.teamEmblemDesign = dbTeamEmblemDesign;
    s.teamEmblemColour = dbTeamEmblemColour;
    s.emblemImage = dbEmblemImage;
    s.emblemHasColours = dbEmblemHasColours;
    s.teamKind = dbTeamKind;
    s.teamKitEntry = dbTeamKitEntry;
    s.userTeamSource = dbUserTeamSource;
    uiTeamGfxSetSource(&s);
}
