// The match random channel: golden draws, the seed's steps, and its
// independence from other users of channel 1.
#include <gtest/gtest.h>

#include <vector>

#include "prg/match/record/match_random.h"
#include "core/random.h"

// One generator step from x, written out here so the expected seeds do not
// come from the code under test.
static uint32_t xorshift(uint32_t x)
{
    x ^= x << 17;
    x ^= x >> 15;
    return x;
}

TEST(MatchRandom, GoldenDrawsFromSeedOne)
{
    // Computed independently from the generator's definition: r = trunc(x / 2^32 x 0x7fff).
    const int32_t random100[8] = {1, 4, 17, 64, 73, 28, 53, 84};
    const int32_t signed5[8] = {-3, 1, 1, -1, -1, -1, 5, 3};
    const int32_t percent50[8] = {1, 1, 1, 0, 0, 1, 0, 0};
    const int32_t randomMinus10[8] = {-1, -4, -7, -4, -3, -8, -3, -4};

    mtRandomSeedSet(1);
    for (int32_t v : random100)
        EXPECT_EQ(mtRandom(100), v);
    EXPECT_EQ(mtRandomSeedGet(), 2147569921u);

    mtRandomSeedSet(1);
    for (int32_t v : signed5)
        EXPECT_EQ(mtRandomSigned(5), v);
    EXPECT_EQ(mtRandomSeedGet(), 1359052801u);

    mtRandomSeedSet(1);
    for (int32_t v : percent50)
        EXPECT_EQ(mtRandomPercent(50), v);

    mtRandomSeedSet(1);  // a negative range gives -(|n|-1)..0
    for (int32_t v : randomMinus10)
        EXPECT_EQ(mtRandom(-10), v);

    mtRandomSeedSet(12345);
    EXPECT_EQ(mtRandom(100), 45);
    EXPECT_EQ(mtRandom(100), 12);
}

TEST(MatchRandom, EmptyRangesStillAdvanceTheSeed)
{
    mtRandomSeedSet(99);
    EXPECT_EQ(mtRandom(0), 0);
    EXPECT_EQ(mtRandomSeedGet(), xorshift(99));

    for (int32_t n : {0, -1}) {
        mtRandomSeedSet(99);
        EXPECT_EQ(mtRandomSigned(n), 0) << n;
        EXPECT_EQ(mtRandomSeedGet(), xorshift(xorshift(99))) << n;
    }

    // A seed of 0 behaves as a seed of 1.
    mtRandomSeedSet(0);
    int32_t a = mtRandom(1000);
    mtRandomSeedSet(1);
    EXPECT_EQ(mtRandom(1000), a);
}

TEST(MatchRandom, PercentBounds)
{
    mtRandomSeedSet(7);
    for (int i = 0; i < 200; i++) {
        EXPECT_EQ(mtRandomPercent(0), 0);
        EXPECT_EQ(mtRandomPercent(-5), 0);
        EXPECT_EQ(mtRandomPercent(100), 1);
    }
}

TEST(MatchRandom, OtherDrawsOnTheChannelDoNotDisturbTheMatch)
{
    mtRandomSeedSet(4242);
    std::vector<int32_t> plain;
    for (int i = 0; i < 20; i++)
        plain.push_back(mtRandom(1000));

    mtRandomSeedSet(4242);
    for (int i = 0; i < 20; i++) {
        // Other code reseeds and draws on channel 1 between match draws.
        sysRandomSeed(RANDOM_CHANNEL_MATCH, 777u + i);
        sysRandomChannelBelow(RANDOM_CHANNEL_MATCH, 50);
        sysRandomBelow(10);
        EXPECT_EQ(mtRandom(1000), plain[i]) << i;
    }

    // Taking the seed adopts channel 1's state.
    sysRandomSeed(RANDOM_CHANNEL_MATCH, 31337);
    mtRandomSeedTake();
    EXPECT_EQ(mtRandomSeedGet(), 31337u);
}
