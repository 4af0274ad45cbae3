// The match engine's own action states in the action-state table.
#include "prg/match/core/core_states.h"

#include "prg/match/core/actors.h"

void mtCoreStatesInstall()
{
    mtActionStateSet(18, actStateStumble);
    mtActionStateSet(24, actStateSettle);
    mtActionStateSet(43, actStateKickoff);
    mtActionStateSet(48, actStateSetPieceTaker);
    mtActionStateSet(53, actStateWall);
    mtActionStateSet(69, actStateSupportRun);
}
