// Position arithmetic, playable flags, fits and abilities for the day.
#include <gtest/gtest.h>

#include "prg/data/db_logic.h"
#include "prg/data/db_player.h"

TEST(DbPosition, EveryCodeThroughClassAltClassAndLine)
{
    struct Row {
        int code, cls, alt, line;
    };
    const Row rows[] = {
        {0, 0, 0, 0},   {1, 3, 1, 1},   {2, 3, 1, 1},   {3, 3, 1, 1},   {4, 2, 2, 1},   {5, 1, 3, 1},
        {6, 3, 1, 1},   {7, 3, 1, 1},   {8, 4, 4, 1},   {9, 4, 5, 1},   {10, 5, 6, 2},  {11, 5, 6, 2},
        {12, 5, 6, 2},  {13, 5, 6, 2},  {14, 5, 6, 2},  {15, 6, 7, 2},  {16, 6, 7, 2},  {17, 6, 7, 2},
        {18, 6, 7, 2},  {19, 6, 7, 2},  {20, 7, 8, 2},  {21, 7, 9, 2},  {22, 8, 10, 2}, {23, 8, 10, 2},
        {24, 8, 10, 2}, {25, 8, 10, 2}, {26, 8, 10, 2}, {27, 9, 11, 3}, {28, 9, 11, 3}, {29, 9, 11, 3},
        {30, 9, 11, 3}, {31, 9, 11, 3}, {32, 10, 12, 3}, {33, 10, 13, 3}, {34, 0, 0, 3}, {35, 0, 0, 3},
        {36, 0, 0, 3},  {37, 0, 0, 3},  {38, 0, 0, 3},  {39, 0, 0, 3},  {40, 0, 0, 3},
    };
    // Codes 34 to 40 lie past the last position: their class falls back to 0, the keeper's, while
    // their line stays 3. A line of 3 is thus no proof of a forward's code.
    for (const Row &r : rows) {
        EXPECT_EQ(dbPositionClass(r.code), r.cls) << "code " << r.code;
        EXPECT_EQ(dbPositionClassAlt(r.code) & 0xff, r.alt) << "code " << r.code;
        EXPECT_EQ(dbPositionLine(r.code), r.line) << "code " << r.code;
    }
    const int fine[12] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3};
    for (int c = 0; c < 12; c++)
        EXPECT_EQ(dbPositionLineFine(c), fine[c]) << "class " << c;
}

TEST(DbPosition, PlayableFlagsReadTheirOwnBits)
{
    // Each class's flag alone: class 0 w1 b28, 2 w1 b29, 3 w1 b31,
    // 4-7 w2 b28-31, 8-10 w3 b28-30.  w1 b30 is no flag.
    struct Flag {
        int cls, word, bit;
    };
    const Flag flags[] = {{0, 1, 28}, {2, 1, 29}, {3, 1, 31}, {4, 2, 28}, {5, 2, 29},
                          {6, 2, 30}, {7, 2, 31}, {8, 3, 28}, {9, 3, 29}, {10, 3, 30}};
    for (const Flag &f : flags) {
        PlayerAttrBlock b = {};
        // Setting one bit at a time and asking for classes -1 to 11 shows that no class reads
        // another's flag.
        b.w[f.word] = 1u << f.bit;
        for (int c = -1; c <= 11; c++)
            EXPECT_EQ(dbPlayerCanPlayClass(&b, c), c == f.cls ? 1 : 0) << "flag of " << f.cls << ", asked " << c;
    }
    PlayerAttrBlock all = {};
    // Even with the spare bits set, w1 b30 among them, classes 1 and 11 have no flag to read and
    // answer 0.
    all.w[1] = all.w[2] = all.w[3] = 0xf0000000u;
    EXPECT_EQ(dbPlayerCanPlayClass(&all, 1), 0);
    EXPECT_EQ(dbPlayerCanPlayClass(&all, 11), 0);
    EXPECT_EQ(dbPlayerCanPlayClass(nullptr, 3), 0);
}

TEST(DbPosition, FitsRankNaturalNearDistantNone)
{
    PlayerAttrBlock b = {};
    dbFieldSet(&b, DB_F_POSITION, 6);       // a wide midfielder
    dbPlayerCanPlayClassSet(&b, 6, 1);
    dbPlayerCanPlayClassSet(&b, 7, 1);      // same line
    dbPlayerCanPlayClassSet(&b, 9, 1);      // attack
    struct Case {
        int cls, fit;
    };
    const Case cases[] = {{6, 9}, {7, 6}, {9, 4}, {5, 0}, {3, 0}, {0, 0}, {1, 0}, {11, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(dbPositionClassFit(&b, c.cls), c.fit) << "class " << c.cls;
    EXPECT_EQ(dbPositionFit(&b, 15), 9);
    EXPECT_EQ(dbPositionFit(&b, 20), 6);
    EXPECT_EQ(dbPositionFit(&b, 40), 0);

    PlayerAttrBlock keeper = {};
    // The position field stays 0 from the initialiser, so the keeper's class is the natural one
    // with just its flag set.
    dbPlayerCanPlayClassSet(&keeper, 0, 1);
    EXPECT_EQ(dbPositionClassFit(&keeper, 0), 9);
    EXPECT_EQ(dbPositionClassFit(&keeper, 6), 0);

    PlayerAttrBlock centreBack = {};
    dbFieldSet(&centreBack, DB_F_POSITION, 3);
    dbPlayerCanPlayClassSet(&centreBack, 3, 1);
    // Code 5 is class 1, which has no playable flag of its own; its fit comes from class 3, at 9 -
    // 1 = 8.
    EXPECT_EQ(dbPositionFit(&centreBack, 5), 8);   // the free defender, one step worse

    // The finer value grows with ability at equal fit.
    PlayerAttrBlock weak = b, strong = b;
    for (int k = 0; k < 30; k++)
        if (!dbAbilityIsNarrow(k)) {
            dbAbilitySet(&weak, k, 40);
            dbAbilitySet(&strong, k, 80);
        }
    EXPECT_LT(dbPlayerPositionFit(&weak, 15), dbPlayerPositionFit(&strong, 15));
    // The fit step outweighs ability: the strong player's second class ranks below the weak
    // player's natural one, despite abilities of 80 against 40.
    EXPECT_LT(dbPlayerPositionFit(&strong, 20), dbPlayerPositionFit(&weak, 15));
}

TEST(DbPosition, ConditionScalesWideFieldsOnlyAndClamps)
{
    uint32_t base[12] = {};
    PlayerAttrBlock b = {};
    dbAbilitySet(&b, 4, 50);   // top speed
    dbAbilitySet(&b, 24, 5);   // a narrow field
    dbAbilitySet(&b, 21, 97);  // kick technique near the top
    dbFieldSet(&b, DB_F_POSITION, 9);
    for (int i = 0; i < 9; i++)
        base[i] = b.w[i];
    base[11] = 60;             // catching, re-packed w11 b0-6
    uint32_t cur[12];

    struct Case {
        int condition, injury, home, speed, kick, catching;
    };
    // Products are cut to whole numbers: 60 less 12% is 52.8 and reads 52, and 97 less 20% is 77.6
    // and reads 77. Home support works out at 6%, since 60 gives 63.6, read as 63.
    const Case cases[] = {
        {2, 0, 0, 50, 97, 60},  // normal form: unchanged
        {4, 0, 0, 56, 99, 67},  // best form +12%, clamped at 99
        {0, 0, 0, 44, 85, 52},  // worst form -12%
        {2, 1, 0, 45, 87, 54},  // light injury
        {2, 2, 0, 40, 77, 48},  // worse injury
        {2, 0, 1, 53, 99, 63},  // home support
        {9, 0, 0, 56, 99, 67},  // condition out of range counts as 4
    };
    for (const Case &c : cases) {
        // base stays the input of each case and cur takes the output, so effects do not build up
        // from one case to the next.
        dbAbilityDerive(cur, base, c.condition, c.injury, c.home, 0, 0);
        PlayerAttrBlock out = {};
        for (int i = 0; i < 9; i++)
            out.w[i] = cur[i];
        EXPECT_EQ(dbAbilityGet(&out, 4), c.speed) << "condition " << c.condition << " injury " << c.injury;
        EXPECT_EQ(dbAbilityGet(&out, 21), c.kick) << "condition " << c.condition;
        EXPECT_EQ(int(cur[11] & 127), c.catching) << "condition " << c.condition;
        EXPECT_EQ(dbAbilityGet(&out, 24), 5);
        EXPECT_EQ(dbPlayerClass(&out), 9);
    }
}
