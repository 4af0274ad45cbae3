// The match engine's own action states in the action-state table.
#include "prg/match/core/core_states.h"

#include "prg/match/core/actors.h"
#include "prg/match/core/act_states.h"

void mtCoreStatesInstall()
{
    mtActionStateSet(ACT_ST_STUMBLE, actStateStumble);
    mtActionStateSet(ACT_ST_SETTLE, actStateSettle);
    mtActionStateSet(ACT_ST_KICKOFF, actStateKickoff);
    mtActionStateSet(ACT_ST_SET_PIECE_TAKER, actStateSetPieceTaker);
    mtActionStateSet(ACT_ST_WALL, actStateWall);
    mtActionStateSet(ACT_ST_SUPPORT_RUN, actStateSupportRun);
}
