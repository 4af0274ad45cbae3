// The match officials: the candidate filters and their draw, the choice by
// competition kind (nations left out, lists kept, the referee kept or
// drawn), a nation's own officials, and the looks they give the match.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "core/random.h"
#include "mf_db_fixture.h"
#include "prg/match/act/act_body.h"
#include "prg/match/present/look.h"
#include "prg/matchflow/mf_officials.h"

namespace {

using Officials = EditedDbTest;

template <size_t N>
MflValueList listOf(const uint8_t (&a)[N])
{
    return {a, int32_t(N)};
}

std::set<int> range(int lo, int hi)
{
    std::set<int> s;
    for (int i = lo; i <= hi; i++)
        s.insert(i);
    return s;
}

const std::set<int> kKind1 = {0, 1, 10, 11, 20, 21, 30, 31, 39, 40, 49, 50, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67};
const std::set<int> kShort = {0, 10, 20, 30, 39, 49, 69, 72, 74, 78};

int nationOf(int official) { return mflOfficialRecord(official)->country; }

// Each filter keeps or drops what its list names, in order; one that leaves
// nobody gives official 0 without a draw.
TEST_F(Officials, FiltersNarrowTheDrawAndAnEmptyOneGivesOfficialZero)
{
    const uint8_t lastGroup[] = {5}, notFirstTwo[] = {78, 79}, few[] = {5, 6, 7};
    const uint8_t otherNation[] = {uint8_t(nationOf(0))};   // no official of 78-80 is of it
    ASSERT_NE(nationOf(78), nationOf(0));
    ASSERT_NE(nationOf(79), nationOf(0));
    ASSERT_NE(nationOf(80), nationOf(0));

    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 12345);
    MflOfficialFilter none = {};
    none.groups = listOf(lastGroup);
    none.countries = listOf(otherNation);
    EXPECT_EQ(mflOfficialCandidates(none), 0);
    EXPECT_EQ(sysRandomGetState(RANDOM_CHANNEL_GENERAL), 12345u);

    MflOfficialFilter last = {};
    last.groups = listOf(lastGroup);
    last.notIndices = listOf(notFirstTwo);
    MflOfficialFilter three = {};
    three.indices = listOf(few);
    MflOfficialFilter notNation = {};
    const uint8_t nation80[] = {uint8_t(nationOf(80))};
    notNation.groups = listOf(lastGroup);
    notNation.notCountries = listOf(nation80);
    std::set<int> seen, fromLastGroup;
    for (int i = 0; i < 300; i++) {
        EXPECT_EQ(mflOfficialCandidates(last), 80);
        seen.insert(mflOfficialCandidates(three));
        fromLastGroup.insert(mflOfficialCandidates(notNation));
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));
    EXPECT_EQ(fromLastGroup, (std::set<int>{78, 79}));

    // Without filters any of the 81, by one draw below 81.
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 777);
    int expected = sysRandomBelow(81);
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 777);
    EXPECT_EQ(mflOfficialCandidates(MflOfficialFilter{}), expected);
}

// With keep-first the given referee stays when he is one of the 81; 81
// gives a drawn one; the others differ from him and from each other.
TEST_F(Officials, KeepFirstKeepsAValidRefereeAndRedrawsAnOther)
{
    uint8_t ref = 80, a = 0, b = 0, c = 0;
    mflChooseOfficials(6, 33, 0, 0, 1, &ref, &a, &b, &c);
    EXPECT_EQ(ref, 80);
    EXPECT_EQ((std::set<int>{ref, a, b, c}).size(), 4u);

    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 99);
    int drawn = sysRandomBelow(81);
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 99);
    ref = 81;
    mflChooseOfficials(6, 33, 0, 0, 1, &ref, &a, &b, &c);
    EXPECT_EQ(ref, drawn);
    EXPECT_EQ((std::set<int>{ref, a, b, c}).size(), 4u);
}

// Each kind keeps its officials to its lists; the teams' nations never
// referee, and never assist except in kinds 3, 4, 8 and 9; the short list
// names the referee (tried with the kinds of the front end's conditions,
// whose lists hold it).
TEST_F(Officials, KindsKeepTheirListsAndLeaveTheTeamsNationsOut)
{
    std::set<int> kind0 = range(68, 80);
    kind0.insert(kKind1.begin(), kKind1.end());
    const std::set<int> allowed[11] = {kind0,           kKind1,        range(68, 73), range(74, 77),
                                       {70, 73, 78, 79, 80}, range(0, 80), range(0, 67), range(68, 73),
                                       range(74, 77),   {70, 73, 78, 79, 80}, range(0, 71)};
    // Nation 6 has officials in the general list, nation 33 official 68,
    // club 70 plays in nation 0, nation 52 has official 74.
    const int pairs[2][2] = {{6, 33}, {70, 52}};
    const std::set<int> groups[5] = {range(0, 67), range(68, 71), range(72, 73), range(74, 77), range(78, 80)};
    for (int kind = 0; kind <= 10; kind++) {
        bool anyNation = kind == 3 || kind == 4 || kind == 8 || kind == 9;
        std::set<int> drawn;
        for (const auto &pair : pairs)
            for (int shortList = 0; shortList < (kind == 0 || kind == 1 || kind == 6 || kind == 10 ? 2 : 1); shortList++)
                for (uint32_t seed = 1; seed <= 40; seed++) {
                    SCOPED_TRACE(testing::Message() << "kind " << kind << " teams " << pair[0] << "/" << pair[1]
                                                    << " short " << shortList << " seed " << seed);
                    // (Small states draw small numbers for a while.)
                    sysRandomSeed(RANDOM_CHANNEL_GENERAL, seed * 2654435761u);
                    uint8_t o[4] = {};
                    mflChooseOfficials(pair[0], pair[1], kind, shortList, 0, &o[0], &o[1], &o[2], &o[3]);
                    drawn.insert(o, o + 4);
                    std::set<int> teamNations = {dbTeamCountry(pair[0]), dbTeamCountry(pair[1])};
                    EXPECT_EQ((std::set<int>{o[0], o[1], o[2], o[3]}).size(), 4u);
                    for (int i = 0; i < 4; i++) {
                        EXPECT_EQ(allowed[kind].count(o[i]), 1u) << "official " << i << " = " << int(o[i]);
                        if (i == 0 || !anyNation) {
                            EXPECT_EQ(teamNations.count(nationOf(o[i])), 0u) << "official " << i;
                        }
                    }
                    if (shortList) {
                        EXPECT_EQ(kShort.count(o[0]), 1u) << int(o[0]);
                    }
                }
        // Every index group the kind allows is drawn from.
        for (const std::set<int> &g : groups) {
            bool allowedIn = false, drawnIn = false;
            for (int i : g) {
                allowedIn = allowedIn || allowed[kind].count(i);
                drawnIn = drawnIn || drawn.count(i);
            }
            EXPECT_EQ(drawnIn, allowedIn) << "kind " << kind << " group from " << *g.begin();
        }
    }
}

// In kinds 3, 4, 8 and 9 the three further officials may be of a team's
// nation (the referee never is); kinds 1 and 2 keep them out.  The second
// team is one of the nation of an official the kind allows.
TEST_F(Officials, OpenKindsLetTheAssistantsShareATeamsNation)
{
    struct Case {
        int  kind;
        int  official;   // of the kind's list
        bool open;
    };
    const Case cases[] = {{3, 74, true}, {8, 75, true}, {4, 78, true}, {9, 70, true}, {1, 0, false}, {2, 69, false}};
    for (const Case &c : cases) {
        int nation = nationOf(c.official), team = -1;
        for (int t = 0; t <= 201 && team < 0; t++)
            if (dbTeamCountry(t) == nation)
                team = t;
        ASSERT_GE(team, 0) << "no team of nation " << nation;
        int first = dbTeamCountry(0) == nation ? 1 : 0;
        int shared = 0;
        for (uint32_t seed = 1; seed <= 60; seed++) {
            sysRandomSeed(RANDOM_CHANNEL_GENERAL, seed * 2654435761u);
            uint8_t o[4] = {};
            mflChooseOfficials(first, team, c.kind, 0, 0, &o[0], &o[1], &o[2], &o[3]);
            EXPECT_NE(nationOf(o[0]), nation) << "kind " << c.kind << " seed " << seed;
            for (int i = 1; i < 4; i++)
                shared += nationOf(o[i]) == nation;
        }
        EXPECT_EQ(shared > 0, c.open) << "kind " << c.kind << ": " << shared;
    }
}

// A nation's own competition (kind 11): its four officials when the first
// team is of one of the six nations, else the four of one drawn nation.
TEST_F(Officials, ANationsOwnCompetitionTakesItsOwnOfficials)
{
    struct Case {
        int team;
        uint32_t seed;
    };
    for (const Case &c : {Case{8, 5}, Case{26, 6}, Case{0, 7}, Case{70, 8}}) {
        SCOPED_TRACE(testing::Message() << "team " << c.team);
        sysRandomSeed(RANDOM_CHANNEL_GENERAL, c.seed);
        int nation = dbTeamCountry(c.team);
        bool home = false;
        for (uint8_t n : DB_OFFICIAL_HOME_NATIONS)
            home = home || n == nation;
        if (!home)
            nation = DB_OFFICIAL_HOME_NATIONS[sysRandomBelow(6)];
        sysRandomSeed(RANDOM_CHANNEL_GENERAL, c.seed);
        uint8_t o[4] = {};
        mflChooseOfficials(c.team, 33, 11, 0, 0, &o[0], &o[1], &o[2], &o[3]);
        std::set<int> own;
        for (int i = 0; i < DB_OFFICIAL_COUNT; i++)
            if (nationOf(i) == nation)
                own.insert(i);
        EXPECT_EQ((std::set<int>{o[0], o[1], o[2], o[3]}), own);
    }
}

// The looks: each official's three blocks go to his look record, the
// appearance's face byte lowered by 108 (wrapping below 0), the referee's
// leniency and spread where the added time reads them, his strictness
// where the foul judgement reads it, the look byte as
// the file index; an index above 80 leaves its record alone.
TEST_F(Officials, LooksDressTheFourLookRecords)
{
    OfficialRecord *r = row<OfficialRecord>(DB_SEC_OFFICIALS, 40);
    r->appearance[DB_OFFICIAL_FACE_BYTE] = 50;
    r->part2[DB_OFFICIAL_LENIENCY] = 77;
    r->part2[DB_OFFICIAL_SPREAD] = 33;
    ASSERT_TRUE(bind());
    std::memset(&mtLookRecords[3], 0x5a, sizeof mtLookRecords[3]);
    const MtLookRecord untouched = mtLookRecords[3];

    mflOfficialLooksApply(40, 1, 2, 81, 2);
    const int which[3] = {40, 1, 2};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(testing::Message() << "look record " << i);
        const OfficialRecord *o = mflOfficialRecord(which[i]);
        const MtLookRecord &l = mtLookRecords[i];
        EXPECT_EQ(std::memcmp(l.head, o, 20), 0);
        uint8_t appearance[36];
        std::memcpy(appearance, o->appearance, 36);
        appearance[9] = uint8_t(appearance[9] - 108);
        EXPECT_EQ(std::memcmp(l.appearance, appearance, 36), 0);
        EXPECT_EQ(std::memcmp(l.part2, o->part2, 36), 0);
        EXPECT_EQ(l.fileIndex, 2u);
    }
    EXPECT_EQ(mtLookRecords[0].appearance[9], 198);
    EXPECT_EQ(mtLookRecords[0].part2[MT_LOOK_LENIENCY], 77);
    EXPECT_EQ(mtLookRecords[0].part2[MT_LOOK_SPREAD], 33);
    // The foul judgement reads the dressed referee's strictness.
    r->headRest[7 - DB_OFFICIAL_HEAD_REST] = 91;
    ASSERT_TRUE(bind());
    mflOfficialLooksApply(40, 1, 2, 81, 2);
    EXPECT_EQ(mtRefereeRecord(0)->bytes[7], 91);
    EXPECT_EQ(std::memcmp(&mtLookRecords[3], &untouched, sizeof untouched), 0);
}

}  // namespace
