// Game random generator: a xorshift step (x ^= x << 17; x ^= x >> 15) on two
// independent 32-bit channels.  Channel 0 serves menus and everything else;
// channel 1 belongs to the match, whose records save and restore its state
// (sysRandomGetState / sysRandomSeed) so a restored match repeats its draws.
// A state is never 0: seeding with 0 stores 1.  Both start at 1.
#pragma once

#include <cstdint>

enum : int32_t {
    RANDOM_CHANNEL_GENERAL = 0,
    RANDOM_CHANNEL_MATCH = 1,
};

struct GameRandom {
    uint32_t state[2];
};

// A channel number other than 1 selects channel 0.
uint32_t sysRandomSeed(int32_t channel, uint32_t seed);  // returns the stored state
uint32_t sysRandomGetState(int32_t channel);
void sysRandomSeedAll(uint32_t seed);
// 0 to n-1; n = 0 returns 0 without stepping.
uint16_t sysRandomChannelBelow(int32_t channel, uint16_t n);
// [0, f]; f = 0 returns 0 without stepping.
float sysRandomChannelFloat(int32_t channel, float f);
uint16_t sysRandomBelow(uint16_t n);  // channel 0
float sysRandomFloat(float f);        // channel 0

// One step of the generator from state x (pure).
uint32_t sysRandomStep(uint32_t x);
