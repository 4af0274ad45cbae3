// The match random channel over channel 1 of the game generator.
#include "prg/match/record/match_random.h"

#include "core/random.h"

uint32_t matchRandomSeed = 1;

void mtRandomSeedTake() { matchRandomSeed = sysRandomGetState(RANDOM_CHANNEL_MATCH); }

void mtRandomSeedSet(uint32_t seed) { matchRandomSeed = seed; }

uint32_t mtRandomSeedGet() { return matchRandomSeed; }

// One draw 0..32766 from the match sequence.
static int32_t draw()
{
    sysRandomSeed(RANDOM_CHANNEL_MATCH, matchRandomSeed);
    uint16_t r = sysRandomChannelBelow(RANDOM_CHANNEL_MATCH, 0x7fff);
    matchRandomSeed = sysRandomGetState(RANDOM_CHANNEL_MATCH);
    return r;
}

// x mod n with x = r for n > 0 and -r for n < 0 (truncating remainder).
static int32_t signedRemainder(int32_t r, int64_t n)
{
    int64_t x = n > 0 ? r : -r;
    return static_cast<int32_t>(x % n);
}

int32_t mtRandom(int32_t n)
{
    int32_t r = draw();
    if (n == 0)
        return 0;
    return signedRemainder(r, n);
}

int32_t mtRandomSigned(int32_t n)
{
    int64_t m = static_cast<int64_t>(n) + 1;
    int32_t r1 = draw();
    int32_t r2 = draw();
    if (m == 0)
        return 0;
    return signedRemainder(r1, m) - signedRemainder(r2, m);
}

int32_t mtRandomPercent(int16_t p) { return draw() % 100 < p ? 1 : 0; }
