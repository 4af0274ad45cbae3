// The replay kind bytes.
#include "prg/match/record/replay_kind.h"

#include "prg/match/ball/goal_net.h"

// Keeps two replay bytes in one global, zero at program start, behind plain accessors.
ReplayKindState rplKindState;

void    rplKindSet(uint8_t v) { rplKindState.kind = v; }
uint8_t rplKindGet() { return rplKindState.kind; }
uint8_t rplSaveStateGet() { return rplKindState.saveState; }
void    rplSaveStateSet(uint8_t v) { rplKindState.saveState = v; }

// Callers get the live record itself, not a copy.
BallNetState *mtNetRecord() { return &ballNetState; }
