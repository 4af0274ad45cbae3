// Game random generator: golden draws, stepping rules and channel independence.
#include "core/random.h"

#include <gtest/gtest.h>

TEST(Random, GoldenDrawsFromTheStartState)
{
    sysRandomSeedAll(0);  // the start state: both channels 1
    EXPECT_EQ(sysRandomGetState(0), 1u);
    EXPECT_EQ(sysRandomBelow(100), 0);
    // The draw of 0 still moved the state. The list below continues from this value through
    // sysRandomStep, which ties the bare step to the drawing functions.
    EXPECT_EQ(sysRandomGetState(0), 131077u);
    const uint32_t next[] = {524309u, 2228305u, 8388945u, 35783957u};
    uint32_t x = 131077u;
    for (uint32_t want : next) {
        x = sysRandomStep(x);
        EXPECT_EQ(x, want);
    }
    sysRandomSeed(0, 0x12345678u);
    const uint32_t fromSeed[] = {0xbec52bf0u, 0xe924f9bau, 0x1a50cd1bu, 0x8067cdd6u, 0x1bcbfa41u};
    for (uint32_t want : fromSeed) {
        uint16_t r = sysRandomBelow(1000);
        EXPECT_EQ(sysRandomGetState(0), want);
        // The state steps first, then its upper part is scaled: 0xbec52bf0 x 1000 >> 32 = 745. The
        // 64-bit product is needed because 32 bits would overflow.
        EXPECT_EQ(r, static_cast<uint16_t>(static_cast<uint64_t>(want) * 1000 >> 32));
    }
}

TEST(Random, SteppingRulesAndSeeds)
{
    // Seed 0 is stored as 1, and the call returns the state actually stored.
    EXPECT_EQ(sysRandomSeed(0, 0), 1u);
    EXPECT_EQ(sysRandomSeed(1, 77), 77u);
    EXPECT_EQ(sysRandomBelow(0), 0);
    EXPECT_EQ(sysRandomGetState(0), 1u) << "n = 0 must not step";
    EXPECT_EQ(sysRandomFloat(0.0f), 0.0f);
    EXPECT_EQ(sysRandomGetState(0), 1u) << "f = 0 must not step";
    EXPECT_EQ(sysRandomBelow(1), 0);
    EXPECT_EQ(sysRandomGetState(0), 131077u) << "n = 1 still steps";

    // The largest draw scales to n - 1 and to at most f.
    sysRandomSeed(0, 0xfff80003u);  // steps to 0xffffffff
    // 0xffffffff x 65535 >> 32 = 65534, so the bound itself is never drawn.
    EXPECT_EQ(sysRandomBelow(65535), 65534);
    for (float f : {1.0f, 3.0f, 1000.0f}) {
        sysRandomSeed(0, 0xfff80003u);
        float r = sysRandomFloat(f);
        // Not a strict bound: 0xffffffff rounds up to 2^32 as a float, so a draw may equal f.
        EXPECT_LE(r, f);
        EXPECT_GT(r, f * 0.999f);
    }
    sysRandomSeed(0, 0x12345678u);
    float neg = sysRandomFloat(-10.0f);
    EXPECT_LT(neg, 0.0f);
    EXPECT_GT(neg, -10.0f) << "a negative range keeps its spread";
}

// Menu draws during a match never disturb the match's sequence.
TEST(Random, ChannelsAreIndependent)
{
    sysRandomSeed(RANDOM_CHANNEL_MATCH, 4242);
    // Reference sequence, drawn with no other draws in between.
    uint16_t plain[20];
    for (uint16_t &v : plain)
        v = sysRandomChannelBelow(RANDOM_CHANNEL_MATCH, 500);
    uint32_t general = sysRandomSeed(RANDOM_CHANNEL_GENERAL, 99);

    sysRandomSeed(RANDOM_CHANNEL_MATCH, 4242);
    for (uint16_t want : plain) {
        sysRandomBelow(1000);
        sysRandomFloat(5.0f);
        EXPECT_EQ(sysRandomChannelBelow(RANDOM_CHANNEL_MATCH, 500), want);
    }
    // Shows that the interleaved draws really stepped the general channel; otherwise the loop
    // above would prove nothing.
    EXPECT_NE(sysRandomGetState(RANDOM_CHANNEL_GENERAL), general);
    // A saved match state replays the same draws.
    uint32_t saved = sysRandomGetState(RANDOM_CHANNEL_MATCH);
    float a = sysRandomChannelFloat(RANDOM_CHANNEL_MATCH, 2.0f);
    // One 32-bit state is all a channel needs to resume its sequence.
    sysRandomSeed(RANDOM_CHANNEL_MATCH, saved);
    EXPECT_EQ(sysRandomChannelFloat(RANDOM_CHANNEL_MATCH, 2.0f), a);
}
