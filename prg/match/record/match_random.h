// The match random channel.  Every random decision of the match draws here.
// Its whole state is matchRandomSeed, kept with the match records: each draw
// loads the seed into channel 1 of the game generator, draws, and stores the
// state back, so other users of channel 1 never disturb the match sequence
// and a restored snapshot repeats the same draws.
#pragma once

#include <cstdint>

extern uint32_t matchRandomSeed;

void     mtRandomSeedTake();           // adopt channel 1's current state
void     mtRandomSeedSet(uint32_t seed);
uint32_t mtRandomSeedGet();
// 0..n-1 for n > 0, -(|n|-1)..0 for n < 0, 0 for n = 0 (one draw in every case).
int32_t  mtRandom(int32_t n);
// -n..n as the difference of two draws (two draws in every case).
int32_t  mtRandomSigned(int32_t n);
// 1 with probability p percent (one draw).
int32_t  mtRandomPercent(int16_t p);
