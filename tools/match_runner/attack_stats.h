// The attacking figures of the computer-v-computer matches: passes to
// strikers on offside-line runs and how many found them onside at the kick,
// through passes (a forward pass received beyond the opponents' back line of
// the frame before) and how many of those were onside at the kick, and the
// spacing of the support runners from their nearest team-mate.
#pragma once

#include <cstdint>
#include <cstdio>

struct AttackStats {
    // The pass in flight: the kicker, and per team-mate of his whether he
    // was onside at the kick and his behaviour then.
    uint8_t  lastOwner, kicker;
    float    kickX;
    uint8_t  onsideAtKick[23], behaviourAtKick[23];
    float    lineBefore[2];          // each side's opponents' back line, the frame before
    uint32_t linePasses, lineOnside;       // passes to strikers on offside-line runs
    uint32_t throughPasses, throughOnside; // passes received beyond the line
    uint64_t spacingSum;                   // support runners' distance to the nearest team-mate
    uint32_t spacingSamples, spacingKept;  // samples, and those keeping the spacing rule
    uint32_t slotSamples[8];               // frames a slot group held a player (see the .cpp)
};

// The observer of runnerCpuMatchPlay: ctx is an AttackStats, cleared by the
// caller before the first match.
void attackStatsFrame(uint32_t frame, void *ctx);
void attackStatsPrint(FILE *out, const AttackStats &s);
