// Game random generator.
#include "core/random.h"

static GameRandom s_random = {{1, 1}};

static uint32_t &randomSlot(int32_t channel)
{
    return s_random.state[channel == RANDOM_CHANNEL_MATCH ? 1 : 0];
}

uint32_t sysRandomStep(uint32_t x)
{
    x ^= x << 17;
    x ^= x >> 15;
    return x;
}

uint32_t sysRandomSeed(int32_t channel, uint32_t seed)
{
    uint32_t &slot = randomSlot(channel);
    slot = seed ? seed : 1;
    return slot;
}

uint32_t sysRandomGetState(int32_t channel) { return randomSlot(channel); }

void sysRandomSeedAll(uint32_t seed)
{
    sysRandomSeed(0, seed);
    sysRandomSeed(1, seed);
}

static uint32_t randomDraw(int32_t channel)
{
    uint32_t &slot = randomSlot(channel);
    slot = sysRandomStep(slot);
    return slot;
}

uint16_t sysRandomChannelBelow(int32_t channel, uint16_t n)
{
    if (n == 0)
        return 0;
    // Double precision holds x * n exactly (at most 48 significant bits), so
    // the truncation is the same on every machine.
    double r = static_cast<double>(randomDraw(channel)) * (1.0 / 4294967296.0) * n;
    uint32_t v = static_cast<uint32_t>(r);
    return static_cast<uint16_t>(v >= n ? n - 1 : v);
}

float sysRandomChannelFloat(int32_t channel, float f)
{
    if (f == 0.0f)
        return 0.0f;
    float r = static_cast<float>(randomDraw(channel) / 4294967296.0 * f);
    // Rounding to float can carry r past f; clamp by magnitude so that a
    // negative f keeps its spread instead of always returning f.
    if (f > 0.0f ? r > f : r < f)
        r = f;
    return r;
}

uint16_t sysRandomBelow(uint16_t n) { return sysRandomChannelBelow(0, n); }

float sysRandomFloat(float f) { return sysRandomChannelFloat(0, f); }
