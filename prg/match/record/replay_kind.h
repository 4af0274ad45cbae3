// The replay kind and the training replay save's state: bytes the match
// flow, the restarts, the scenes and the training share with the replay.
// Flow state, kept with the match records (the snapshot carries them).
#pragma once

#include <cstdint>

struct BallNetState;

struct ReplayKindState {
    uint8_t kind;
    uint8_t saveState;
};

extern ReplayKindState rplKindState;

void    rplKindSet(uint8_t v);
uint8_t rplKindGet();
uint8_t rplSaveStateGet();
void    rplSaveStateSet(uint8_t v);
// The goal-net record the ball code and the net share.
BallNetState *mtNetRecord();
