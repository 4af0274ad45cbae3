// What the database generator's files share: the generator's random
// numbers and the officials' table it makes beside the teams.
#pragma once

#include <cstdint>

#include "prg/data/db_records.h"

// xorshift32 with a fixed non-zero start.
struct DbGenRng {
    uint32_t s;
    explicit DbGenRng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int below(int n) { return n <= 0 ? 0 : int(next() % uint32_t(n)); }
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    // Roughly normal: the sum of four uniforms, spread about +-2 sigma.
    int noise(int sigma) { return (below(2 * sigma + 1) + below(2 * sigma + 1) + below(2 * sigma + 1) +
                                   below(2 * sigma + 1)) / 2 - 2 * sigma; }
};

// The 81 officials, their looks drawn from a generator of their own (the
// teams' draws stay as they were).
void dbGenOfficials(uint32_t seed, OfficialRecord out[DB_OFFICIAL_COUNT]);
