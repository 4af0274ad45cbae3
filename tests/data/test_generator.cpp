// The generated database: determinism, complete teams and squads, and
// plausible players.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "data_fixture.h"
#include "prg/data/db_internal.h"
#include "prg/data/db_logic.h"

TEST(DbGenerator, SameSeedSameBytesOtherSeedOtherBytes)
{
    DbGenOutput a, b, c;
    ASSERT_TRUE(dbGenerate(1234, &a));
    ASSERT_TRUE(dbGenerate(1234, &b));
    ASSERT_TRUE(dbGenerate(1235, &c));
    EXPECT_EQ(a.image, b.image);
    EXPECT_EQ(a.nameTable, b.nameTable);
    EXPECT_NE(a.image, c.image);
}

// A name is made of several draws; the names the default seed gives are
// pinned so that a build whose compiler orders those draws otherwise (and so
// makes other teams, squads and matches) fails here.
TEST(DbGenerator, DefaultSeedMakesTheSameNamesUnderEveryCompiler)
{
    testData();
    const struct {
        const char *what, *got, *want;
    } cases[] = {
        {"first nation", dbTeamName(0, 0), "Bryrkavia"},
        {"first club", dbTeamName(DB_EDIT_TEAM_FIRST, 0), "Kaeraford Wanderers"},
        {"first stadium", dbStadiumName(0), "Fairkvale Bowl"},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(c.got, c.want) << c.what;
}

TEST(DbGenerator, ImageBindsAndHasTheExpectedPlayerRanges)
{
    testData();
    const DbImageHeader *h = dbImageHeader();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->clubPlayers, 138 * 32);   // club ids 1-4416 stay below 5000
    int others = h->otherPlayers;
    EXPECT_GT(h->clubPlayers + others, 6000);
    EXPECT_LT(h->clubPlayers + others, 7000);
}

TEST(DbGenerator, EveryTeamHasNamesInEveryDisplayKind)
{
    testData();
    for (int t = 0; t < DB_TEAM_COUNT; t++)
        for (int kind = 0; kind < 4; kind++) {
            const char *n = dbTeamName(t, kind);
            ASSERT_NE(n, nullptr) << "team " << t << " kind " << kind;
            EXPECT_GT(std::strlen(n), 0u) << "team " << t << " kind " << kind;
        }
    for (int t = 0; t < DB_TEAM_COUNT; t++)
        EXPECT_EQ(std::strlen(dbTeamName(t, 2)), 3u) << t;
}

TEST(DbGenerator, EverySquadFillsItsSizeWithDistinctPlayers)
{
    testData();
    for (int kind = 0; kind < 3; kind++)
        for (int t = 0; t < DB_TEAM_COUNT; t++) {
            int size = dbSquadSize(t);
            std::set<int> seen;
            for (int s = 0; s < size; s++) {
                int id = dbSquadPlayerId(t, s, kind);
                ASSERT_FALSE(dbPlayerIsEmpty(id)) << "team " << t << " slot " << s << " kind " << kind;
                EXPECT_TRUE(seen.insert(id).second) << "team " << t << " repeats " << id;
                EXPECT_GT(std::strlen(dbPlayerName(id, 0)), 0u);
                EXPECT_LE(dbSquadNumberChecked(t, s, kind), 98);
            }
            for (int s = size; s < 32; s++)
                EXPECT_EQ(dbSquadPlayerId(t, s, kind), 0) << "team " << t << " slot " << s;
        }
    EXPECT_EQ(dbSquadSize(212), 0);
}

// The players with the team-plan screens' extra ratings, 1220-1242, are
// the whole squad of nation 53 and its nationals.
TEST(DbGenerator, NationFiftyThreeIsThePlayersWithExtraRatings)
{
    testData();
    std::set<int> squad;
    for (int s = 0; s < dbSquadSize(53); s++)
        squad.insert(dbSquadPlayerId(53, s, 0));
    std::set<int> extras;
    for (int id = 1220; id <= 1242; id++) {
        extras.insert(id);
        EXPECT_EQ(dbFieldGet(dbPlayerAttrBlock(id), DB_F_NATIONALITY), 53u) << id;
    }
    EXPECT_EQ(squad, extras);
}

TEST(DbGenerator, PlayersArePlausible)
{
    testData();
    const DbImageHeader *h = dbImageHeader();
    std::vector<int> ids;
    for (int id = 1; id <= h->clubPlayers; id++)
        ids.push_back(id);
    for (int i = 0; i < h->otherPlayers; i++)
        ids.push_back(DB_OTHER_PLAYER_BASE + i);
    int outfield = 0, quick = 0;
    for (int id : ids) {
        const PlayerAttrBlock *b = dbPlayerAttrBlock2(id);
        int cls = dbPlayerClass(b);
        ASSERT_LE(cls, 10) << id;
        EXPECT_NE(cls, 1) << id;
        EXPECT_TRUE(dbPlayerCanPlayClass(b, cls)) << id;
        int foot = int(dbFieldGet(b, DB_F_FOOT));
        EXPECT_LE(foot, 2) << id;   // 3 (left and both) is no foot
        for (int k = 0; k < 30; k++) {
            int v = dbAbilityGet(b, k);
            if (foot == 2 && (k == 28 || k == 29)) {
                EXPECT_EQ(v, 7) << id << ": a two-footed player's other foot, ability " << k;
            } else if (dbAbilityIsNarrow(k)) {
                EXPECT_TRUE(v >= 2 && v <= 6) << id << " ability " << k << " = " << v;
            } else {
                EXPECT_TRUE(v >= 30 && v <= 95) << id << " ability " << k << " = " << v;
            }
        }
        for (DbField f : {DB_F_ACROBATICS, DB_F_BODY_CHARGE, DB_F_CATCHING, DB_F_FEINT, DB_F_JUGGLING}) {
            int v = int(dbFieldGet(b, f));
            EXPECT_TRUE(v >= 30 && v <= 95) << id;
        }
        int height = 148 + int(dbFieldGet(b, DB_F_HEIGHT));
        int age = 15 + int(dbFieldGet(b, DB_F_AGE));
        EXPECT_TRUE(height >= 168 && height <= 198) << id;
        EXPECT_TRUE(age >= 18 && age <= 35) << id;
        EXPECT_LT(int(dbFieldGet(b, DB_F_NATIONALITY)), DB_NATION_COUNT);
        if (cls != 0) {
            outfield++;
            quick += dbAbilityGet(b, 4) > 40;
        }
    }
    EXPECT_GE(quick * 10, outfield * 9);
}

TEST(DbGenerator, StartersFitTheirFormationAndKitsDiffer)
{
    testData();
    for (int t = 0; t < DB_USER_TEAM_A; t++) {
        if (dbSquadSize(t) == 0)
            continue;
        const FormationRecord *f = dbFormationRecord(t, 0);
        ASSERT_NE(f, nullptr);
        for (int p = 1; p < 11; p++) {
            const PlayerAttrBlock *b = dbPlayerAttrBlock(dbSquadPlayerId(t, p, 0));
            EXPECT_GT(dbPositionFit(b, f->posCode[p - 1]), 0) << "team " << t << " position " << p;
        }
        EXPECT_EQ(dbPositionFit(dbPlayerAttrBlock(dbSquadPlayerId(t, 0, 0)), 0), 9) << t;

        const TeamKitEntry *home = dbTeamKitEntry(t, 0, 1), *away = dbTeamKitEntry(t, 1, 1);
        const TeamKitEntry *keeper = dbTeamKitEntry(t, 0, 0);
        ASSERT_TRUE(home && away && keeper);
        EXPECT_TRUE(home->inUse && away->inUse && keeper->inUse);
        EXPECT_NE(home->colour[0], home->colour[1]) << t;
        EXPECT_NE(home->colour[0], away->colour[0]) << t;
        EXPECT_NE(home->colour[0], keeper->colour[0]) << t;
    }
}

// The computer reads tactic values 0-9 as percentages (draws against 100,
// a tendency shifted by 30, "above 20" of the direct-play value); values on a
// 1-9 scale made those draws all but impossible.  The same holds for the run
// and stay settings after them.
TEST(DbGenerator, TacticValuesArePercentages)
{
    testData();
    int sum = 0, count = 0;
    for (int team : {0, 63, 64, 150, 201, 209}) {
        const TacticRow *row = dbTacticRow(team);
        ASSERT_NE(row, nullptr) << team;
        for (int i = 0; i < 10; i++) {
            EXPECT_TRUE(row->b[i] >= 10 && row->b[i] <= 90)
                << "team " << team << " value " << i << " = " << int(row->b[i]);
            sum += row->b[i];
            count++;
        }
        EXPECT_GE(row->b[5], 22) << "team " << team << ": mtRandom (value 5) > 20 must be possible";
        // The run setting is the chance in percent of a forward run in the
        // middle third (0-4 left the forwards all but still); it and the stay
        // setting sum to 1-255 for the manager's ratio.
        EXPECT_TRUE(row->b[10] >= 30 && row->b[10] <= 70) << "team " << team << " run " << int(row->b[10]);
        EXPECT_TRUE(row->b[11] >= 30 && row->b[11] <= 70) << "team " << team << " stay " << int(row->b[11]);
    }
    EXPECT_TRUE(sum >= 40 * count && sum <= 60 * count) << "mean " << sum / count;
}

// Every team names its best shooter as its kind-7 key player with the
// largest share, and two more kinds; over the teams every kind the computer
// reads is named.  Each key player is a distinct starter whose position fits
// his kind, and the shares stay within 100.
TEST(DbGenerator, KeyPlayersFitTheKindsTheComputerReads)
{
    testData();
    auto keyId = [](const TacticRow *r, int k) { return r->b[16 + 2 * k] | (r->b[17 + 2 * k] << 8); };
    auto shooting = [](const PlayerAttrBlock *b) { return dbAbilityGet(b, 22) + dbAbilityGet(b, 15); };
    std::set<int> named;
    for (int t = 0; t <= 201; t++) {
        if (dbSquadSize(t) == 0)
            continue;
        const TacticRow *r = dbTacticRow(t);
        ASSERT_NE(r, nullptr) << t;
        EXPECT_EQ(r->b[22], 7) << "team " << t;
        EXPECT_LE(r->b[25] + r->b[26] + r->b[27], 100) << "team " << t;
        EXPECT_GT(r->b[25], r->b[26]) << "team " << t;
        std::set<int> ids, kinds;
        for (int k = 0; k < 3; k++) {
            int id = keyId(r, k), kind = r->b[22 + k];
            named.insert(kind);
            EXPECT_TRUE(ids.insert(id).second) << "team " << t << " names " << id << " twice";
            EXPECT_TRUE(kinds.insert(kind).second) << "team " << t << " repeats kind " << kind;
            int slot = dbSquadSlotOf(id, t);
            EXPECT_LT(slot, 11) << "team " << t << " key player " << id << " is no starter";
            int cls = dbPlayerClass(dbPlayerAttrBlock(id));
            if (kind == 8) {
                EXPECT_EQ(cls, 0) << "team " << t;
            } else {
                EXPECT_NE(cls, 0) << "team " << t << " kind " << kind;
            }
            if (kind == 6 || kind == 12) {
                EXPECT_GE(cls, 9) << "team " << t << " kind " << kind;
            }
        }
        // Nobody in midfield or attack shoots better than the kind-7 player
        // but a key player of a kind only a forward fits, who chose first.
        int best = shooting(dbPlayerAttrBlock(keyId(r, 0)));
        for (int s = 1; s < 11; s++) {
            int id = dbSquadPlayerId(t, s, 0);
            const PlayerAttrBlock *b = dbPlayerAttrBlock(id);
            if (dbPlayerClass(b) >= 5 && !ids.count(id)) {
                EXPECT_LE(shooting(b), best) << "team " << t << " slot " << s;
            }
        }
    }
    EXPECT_EQ(named, (std::set<int>{0, 1, 2, 3, 4, 6, 7, 8, 11, 12, 13, 18}));
}

// The rare talents: every club league holds a few acrobats (acrobatics 85
// or more, what the jumping side volley asks), not only the top league whose
// ratings reach it anyway, and no keeper among them by talent; a squad holds
// a handful of two-footed players (foot 2, bit 22 of the word the match
// reads), while left-footers keep their share.
TEST(DbGenerator, EveryLeagueHasAFewAcrobatsAndEverySquadAHandfulOfTwoFootedPlayers)
{
    testData();
    int acrobats[4] = {}, players[4] = {};
    for (int t = DB_EDIT_TEAM_FIRST; t <= DB_EDIT_TEAM_LAST; t++) {
        int league = dbTeamCountry(t);   // the club leagues play in nations 0-3
        ASSERT_LT(league, 4) << t;
        for (int s = 0; s < dbSquadSize(t); s++) {
            const PlayerAttrBlock *b = dbPlayerAttrBlock(dbSquadPlayerId(t, s, 0));
            acrobats[league] += dbFieldGet(b, DB_F_ACROBATICS) >= 85;
            players[league]++;
        }
    }
    for (int league = 0; league < 4; league++) {
        EXPECT_GE(acrobats[league], 5) << "league " << league;
        EXPECT_LE(acrobats[league] * 100, players[league] * 12) << "league " << league;
    }
    // The lowest league's acrobats are mostly talents: its ratings rarely reach 85.
    EXPECT_LE(acrobats[3] * 100, players[3] * 4);

    int both = 0, left = 0, places = 0, squadsWithout = 0, squads = 0;
    for (int t = 0; t < DB_USER_TEAM_A; t++) {
        int size = dbSquadSize(t), inSquad = 0;
        if (size == 0)
            continue;
        for (int s = 0; s < size; s++) {
            const PlayerAttrBlock *b = dbPlayerAttrBlock(dbSquadPlayerId(t, s, 0));
            int foot = int(dbFieldGet(b, DB_F_FOOT));
            inSquad += foot == 2;
            left += foot == 1;
            EXPECT_EQ((b->w[6] >> 22) & 1, foot == 2 ? 1u : 0u) << "team " << t << " slot " << s;
        }
        both += inSquad;
        places += size;
        squads++;
        squadsWithout += inSquad == 0;
    }
    EXPECT_TRUE(both * 100 >= places * 8 && both * 100 <= places * 16) << both << " of " << places;
    EXPECT_TRUE(left * 100 >= places * 17 && left * 100 <= places * 27) << left << " of " << places;
    EXPECT_LE(squadsWithout * 20, squads) << squadsWithout << " squads without a two-footed player";
}

// The 81 officials: each knows his index and a nation of the country
// table; a nation's own competition finds its four officials, the special
// lists (68-73, and 70, 73, 78-80) find four after the two teams' nations
// are left out; the referee's added-time bytes are within 0-100, his
// strictness bytes within 0-99 and not alike for all, and the face byte
// lowers by its raise without wrapping.
TEST(DbGenerator, OfficialsServeEveryCompetition)
{
    testData();
    int perNation[DB_NATION_COUNT] = {};
    std::set<int> strictness;
    for (int i = 0; i < DB_OFFICIAL_COUNT; i++) {
        const OfficialRecord *o = dbOfficialRecord(i);
        ASSERT_NE(o, nullptr) << i;
        EXPECT_EQ(o->index, i);
        ASSERT_LT(o->country, DB_NATION_COUNT) << i;
        perNation[o->country]++;
        EXPECT_LE(o->part2[DB_OFFICIAL_LENIENCY], 100) << i;
        EXPECT_LE(o->part2[DB_OFFICIAL_SPREAD], 100) << i;
        // Every byte the foul judgement reads as his strictness is 0-99:
        // beyond it the severity scale passes its extremes.
        const uint8_t *bytes = reinterpret_cast<const uint8_t *>(o);
        for (int b : {0, 1, 3, 4, 5, 7, 8, 14, 15, 16, 17, 18})
            EXPECT_LE(bytes[b], 99) << i << " byte " << b;
        strictness.insert(o->value);
        EXPECT_GE(o->appearance[DB_OFFICIAL_FACE_BYTE], DB_OFFICIAL_FACE_RAISE) << i;
        int height = o->appearance[5];
        EXPECT_TRUE(height >= 148 && height <= 211) << i;
    }
    EXPECT_GT(strictness.size(), 10u) << "the referees judge fouls alike";
    EXPECT_EQ(dbOfficialRecord(DB_OFFICIAL_COUNT), nullptr);
    EXPECT_EQ(dbOfficialRecord(-1), nullptr);
    for (uint8_t n : DB_OFFICIAL_HOME_NATIONS)
        EXPECT_GE(perNation[n], 4) << "nation " << int(n);
    for (std::vector<int> list : {std::vector<int>{68, 69, 70, 71, 72, 73}, std::vector<int>{70, 73, 78, 79, 80}}) {
        std::set<int> nations;
        for (int i : list)
            nations.insert(dbOfficialRecord(i)->country);
        EXPECT_EQ(nations.size(), list.size()) << "official " << list[0] << "'s list";
    }
}
