// Connects the edited clubs' badge scene to the game database: the game
// calls uiKitSceneUseDatabase() at start-up beside uiTeamGfxUseDatabase().
// Header only, so the UI library itself does not link the database.
#pragma once

#include "prg/data/gamedb.h"
#include "prg/ui/team/kit_kit.h"

inline void uiKitSceneUseDatabase()
{
    UiKitSceneSource s{};
    s.kitMarks = dbTeamKitMarks;
    s.smallImage = dbSmallImageRecord;
    uiKitSetSceneSource(&s);
}
