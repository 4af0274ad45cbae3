// The competition work record: clearing, the option word's fields, the
// kind's league variant and the statistics list search.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/career/career_work.h"

namespace {

struct OptionField {
    const char *name;
    void (*set)(uint32_t);
    uint32_t (*get)();
    uint32_t shift, bits;
};

const OptionField kFields[] = {
    {"bits 0-2", carSetOptionBits0to2, carGetOptionBits0to2, 0, 3},
    {"bits 3-5", carSetOptionBits3to5, carGetOptionBits3to5, 3, 3},
    {"bit 6", carSetOptionBit6, carGetOptionBit6, 6, 1},
    {"bit 7", carSetOptionBit7, carGetOptionBit7, 7, 1},
    {"bit 8", carSetOptionBit8, carGetOptionBit8, 8, 1},
    {"bit 9", carSetOptionBit9, carGetOptionBit9, 9, 1},
    {"bit 12", carSetOptionBit12, carGetOptionBit12, 12, 1},
    {"ball", carSetBallKind, carGetBallKind, 14, 4},
    {"letters", carSetLetteredGroups, carGetLetteredGroups, 19, 1},
    {"bit 20", carSetOptionBit20, carGetOptionBit20, 20, 1},
};

TEST(CareerWork, ClearEmptiesEveryByteAndGetter)
{
    std::memset(carGetWork(), 0xa5, sizeof(CareerWork));
    EXPECT_EQ(carClearWork(), 0);
    const uint8_t *b = reinterpret_cast<const uint8_t *>(carGetWork());
    for (int32_t i = 0; i < CAR_WORK_BYTES; ++i)
        ASSERT_EQ(b[i], 0) << "byte " << i;
    for (const OptionField &f : kFields)
        EXPECT_EQ(f.get(), 0u) << f.name;
    EXPECT_EQ(carGetCompetitionKind(), 0);
    EXPECT_EQ(carGetUserTeamIndex(), 0);   // not 255: the record is only zeroed
    for (int32_t n = 0; n < CAR_STAT_LISTS; ++n)
        EXPECT_EQ(carFindStatEntry(n, 0), CAR_STAT_ENTRIES);
}

TEST(CareerWork, SectionPointersSitAtTheirOffsets)
{
    const uint8_t *base = reinterpret_cast<const uint8_t *>(carGetWork());
    const struct { const char *name; const void *p; ptrdiff_t offset; } cases[] = {
        {"flow", carGetFlowSection(), 16},
        {"structure", carGetStructure(), 46508},
        {"structure bytes", carGetStructureBytes(), 46508},
        {"round tables", carGetRoundTables(), 71860},
        {"74988", carGetSection74988(), 74988},
        {"transfer", carGetTransferSection(), 77104},
        {"team records", carGetTeamRecords(), 200312},
        {"season records", carGetSeasonRecords(), 347776},
        {"637772", carGetSection637772(), 637772},
        {"sort state", carGetListSortState(), 638032},
    };
    for (const auto &c : cases)
        EXPECT_EQ(static_cast<const uint8_t *>(c.p) - base, c.offset) << c.name;
}

// Every setter writes its own bits and no others, from the low bits of the
// value; the stored word is the one saves keep.
TEST(CareerWork, OptionFieldsTouchOnlyTheirBits)
{
    for (const OptionField &f : kFields) {
        carClearWork();
        uint32_t mask = ((1u << f.bits) - 1u) << f.shift;
        carGetWork()->optionWord = ~mask;
        f.set(0xffffffffu);
        EXPECT_EQ(carGetWork()->optionWord, 0xffffffffu) << f.name;
        EXPECT_EQ(f.get(), (1u << f.bits) - 1u) << f.name;
        f.set(0);
        EXPECT_EQ(carGetWork()->optionWord, ~mask) << f.name;
        EXPECT_EQ(f.get(), 0u) << f.name;
    }
    // The write-only switches and the cleared-only bit.
    carClearWork();
    carSetOptionBit13(1);
    carSetOptionBit18(1);
    EXPECT_EQ(carGetWork()->optionWord, (1u << 13) | (1u << 18));
    carSetBallKind(9);   // four bits wide
    EXPECT_EQ(carGetBallKind(), 9u);
    EXPECT_EQ(carGetWork()->optionWord, (1u << 13) | (1u << 18) | (9u << 14));
    carGetWork()->optionWord |= 1u << 10;
    carClearOptionBit10();
    EXPECT_EQ(carGetWork()->optionWord & (1u << 10), 0u);
}

TEST(CareerWork, KindSetsTheLeagueVariant)
{
    const struct { uint8_t kind, variant; } cases[] = {
        {0, 0}, {12, 0}, {13, 1}, {15, 3}, {18, 6}, {19, 0}, {30, 0},
    };
    for (const auto &c : cases) {
        carClearWork();
        carSetLeagueVariant(9);
        carSetCompetitionKind(c.kind);
        EXPECT_EQ(carGetCompetitionKind(), c.kind);
        EXPECT_EQ(carGetLeagueVariant(), c.variant) << int(c.kind);
    }
}

TEST(CareerWork, HeaderBytesAtTheirOffsets)
{
    carClearWork();
    const uint8_t *b = reinterpret_cast<const uint8_t *>(carGetWork());
    carSetSetupValue(2);
    carSetStartChoice(2);
    carGetWork()->flow[CAR_FLOW_BYTE_33998 - 16] = 7;
    uint32_t award = 30000;
    std::memcpy(carGetWork()->flow + (CAR_FLOW_POINTS_AWARD - 16), &award, 4);
    EXPECT_EQ(b[36898], 2);
    EXPECT_EQ(b[179828], 2);
    EXPECT_EQ(carGetSetupValue(), 2);
    EXPECT_EQ(carGetStartChoice(), 2);
    EXPECT_EQ(carGetFlowByte33998(), 7);
    EXPECT_EQ(carGetPointsAward(), 30000u);
}

TEST(CareerWork, StatEntrySearch)
{
    carClearWork();
    CarStatList &l = carGetWork()->statLists[1];
    l.count = 3;
    l.entries[0] = {11, 4, 0};
    l.entries[1] = {12, 0xffff, 0};
    l.entries[2] = {11, 9, 0};   // a later duplicate is never reached
    l.entries[3] = {13, 5, 0};   // beyond the count
    EXPECT_EQ(carFindStatEntry(1, 11), 0);
    EXPECT_EQ(carFindStatEntry(1, 12), 1);
    EXPECT_EQ(carFindStatEntry(1, 13), CAR_STAT_ENTRIES);
    EXPECT_EQ(carFindStatEntry(4, 11), 0);
    EXPECT_EQ(carGetStatFirstCount(1, 11), 4);
    EXPECT_EQ(carGetStatFirstCount(1, 12), 0xffff);
    EXPECT_EQ(carGetStatFirstCount(1, 13), 0);
    EXPECT_EQ(carGetStatFirstCount(4, 11), 0);
    // A full list without the player, and a count that bad data pushed
    // past the list: the search stops at 400.
    l.count = CAR_STAT_ENTRIES;
    EXPECT_EQ(carFindStatEntry(1, 999), CAR_STAT_ENTRIES);
    l.count = 0xffff;
    carGetWork()->statLists[2].entries[0].player = 999;   // the next list's first entry
    EXPECT_EQ(carFindStatEntry(1, 999), CAR_STAT_ENTRIES);
    // Past the list, entry 401's player lies on the next list's first
    // entry's second count: a search past 400 would find it there.
    l.count = CAR_STAT_ENTRIES + 2;
    carGetWork()->statLists[2].entries[0].second = 998;
    EXPECT_EQ(carFindStatEntry(1, 998), CAR_STAT_ENTRIES);
}

}  // namespace
