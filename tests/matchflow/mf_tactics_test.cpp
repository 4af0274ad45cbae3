// Team tactics from the team database: the strategy slots from the
// formation records (the alternative record of slot 1 for five teams), the
// takers' row order, the grades and line-up order, the style, and the key
// players' slots and shares.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mf_db_fixture.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/data/team_sheet.h"
#include "prg/matchflow/mf_tactics.h"
#include "prg/motion/actor.h"

namespace {

using TacticsFromDb = EditedDbTest;

int keySlot(const TeamTactics &t, int k) { return t.tacticRow[16 + 2 * k] | (t.tacticRow[17 + 2 * k] << 8); }

void keyPlayersSet(TacticRow *r, const int ids[3], const uint8_t kinds[3], const uint8_t shares[3])
{
    for (int k = 0; k < 3; k++) {
        r->b[16 + 2 * k] = uint8_t(ids[k]);
        r->b[17 + 2 * k] = uint8_t(ids[k] >> 8);
        r->b[22 + k] = kinds[k];
        r->b[25 + k] = shares[k];
    }
}

// Team 128 plays slot 1 from its alternative record (the first of the
// five), slots 0 and 2 from its own; every slot is filled as the record
// says, with no instruction code 0.  The takers come from the team-level
// row's bytes 3, 2, 4, 1, 0 and the leading player from byte 5.
TEST_F(TacticsFromDb, SlotsTakersGradesAndStyleFromTheTables)
{
    const int team = 128;
    FormationRecord *own = row<FormationRecord>(DB_SEC_FORMATIONS, team);
    own->instrA[3] = 0;
    own->instrB[3] = 5;
    *row<TeamLevelRow>(DB_SEC_LEVEL_ROWS, team) = {{10, 11, 12, 13, 14, 15}};
    TacticRow *tr = row<TacticRow>(DB_SEC_TACTIC_ROWS, team);
    const uint8_t grades[4] = {2, 0, 1, 2};
    std::memcpy(&tr->b[31], grades, 4);
    tr->b[2] = tr->b[3] = tr->b[9] = 0;
    ASSERT_TRUE(bind());
    const FormationRecord ordinary = *own;
    const FormationRecord alt = *row<FormationRecord>(DB_SEC_FORMATIONS, DB_FORMATION_DEFAULT + 1);
    ASSERT_NE(std::memcmp(&ordinary, &alt, sizeof alt), 0);

    g_teamTactics[1] = TeamTactics{};
    g_teamTactics[1].activeSlot = 2;
    motPlayers[12].replay.tacticByte = 7;
    motPlayers[22].replay.tacticByteNext = 0;
    mflTeamTacticsFromDb(1, team);

    const TeamTactics &t = g_teamTactics[1];
    EXPECT_EQ(t.teamIdLow, team);
    EXPECT_EQ(t.activeSlot, 0);
    for (int s = 0; s < 3; s++) {
        SCOPED_TRACE(testing::Message() << "slot " << s);
        const FormationRecord &f = s == 1 ? alt : ordinary;
        const TeamStrategySlot &sl = t.slots[s];
        EXPECT_EQ(sl.defined, 1);
        EXPECT_EQ(std::memcmp(sl.posX, f.posX, 10), 0);
        EXPECT_EQ(std::memcmp(sl.posZ, f.posZ, 10), 0);
        EXPECT_EQ(sl.posCode[0], 0);
        EXPECT_EQ(std::memcmp(sl.posCode + 1, f.posCode, 10), 0);
        EXPECT_EQ(std::memcmp(sl.setting, f.posFlag, 11), 0);
        for (int p = 0; p < 11; p++) {
            EXPECT_EQ(sl.markKind[p], 1);
            EXPECT_EQ(sl.markTarget[p], 255);
            EXPECT_EQ(sl.instr[p][0], 0) << "position " << p;
            for (int c = 1; c < 9; c++)
                EXPECT_EQ(sl.instr[p][c], c == f.instrA[p] || c == f.instrB[p]) << "position " << p << " code " << c;
        }
    }
    EXPECT_EQ(t.slots[0].attack, 2);
    EXPECT_EQ(std::memcmp(t.slots[0].grades, grades, 4), 0);
    EXPECT_EQ(std::memcmp(t.currentPosXZ, ordinary.posX, 10), 0);
    EXPECT_EQ(std::memcmp(t.currentPosXZ + 10, ordinary.posZ, 10), 0);

    // A zero tactic value is raised to 1, but for value 3.
    EXPECT_EQ(t.tacticRow[2], 1);
    EXPECT_EQ(t.tacticRow[3], 0);
    EXPECT_EQ(t.tacticRow[9], 1);

    const uint8_t takers[5] = {13, 12, 14, 11, 10};
    EXPECT_EQ(std::memcmp(g_teamSheet[1].setPieceTakers, takers, 5), 0);
    EXPECT_EQ(g_teamSheet[1].captainSlot, 15);
    for (int p = 0; p < 32; p++)
        EXPECT_EQ(g_teamSheet[1].lineup[p], p);
    EXPECT_EQ(std::memcmp(g_teamStyle[1].v, row<TeamStyleRow>(DB_SEC_STYLE_ROWS, team)->v, 16), 0);
    for (int id = 12; id <= 22; id++) {
        EXPECT_EQ(motPlayers[id].replay.tacticByte, 0) << id;
        EXPECT_EQ(motPlayers[id].replay.tacticByteNext, 1) << id;
    }

    // The getters: the keeper's fixed place, the other positions' bytes.
    EXPECT_EQ(mflPosX(team, 1, 0), 2);
    EXPECT_EQ(mflPosZ(team, 1, 0), 52);
    EXPECT_EQ(mflPosX(team, 1, 10), alt.posX[9]);
    EXPECT_EQ(mflPosZ(team, 2, 4), ordinary.posZ[3]);
    EXPECT_EQ(mflPosCode(team, 1, 0), 0);
    EXPECT_EQ(mflPosCode(team, 0, 11), 0);
    EXPECT_EQ(mflTeamTacticValue(team, 19), grades[0]);
}

// The user and special teams read the default rows: the default formation
// in every slot and the default style.
TEST_F(TacticsFromDb, SpecialTeamsReadTheDefaultRows)
{
    const FormationRecord def = *row<FormationRecord>(DB_SEC_FORMATIONS, DB_FORMATION_DEFAULT);
    const TeamStyleRow style = *row<TeamStyleRow>(DB_SEC_STYLE_ROWS, DB_ROW_DEFAULT);
    for (int team : {209, 210, 289, 290}) {
        mflTeamTacticsFromDb(0, team);
        for (int s = 0; s < 3; s++)
            EXPECT_EQ(std::memcmp(g_teamTactics[0].slots[s].posX, def.posX, 10), 0) << team << " slot " << s;
        EXPECT_EQ(std::memcmp(g_teamStyle[0].v, style.v, 16), 0) << team;
    }
}

// Key players: a club naming three of its own keeps them, with shares over
// 100 scaled down; a nation naming none of its squad keeps the empty
// entries even when its squad holds another team's key player (only clubs
// borrow from the other rows).
TEST_F(TacticsFromDb, KeyPlayersTakeSlotsAndSharesWithinAHundred)
{
    const int club = 100, nation = 10;
    const int clubIds[3] = {dbSquadPlayerId(club, 3, 0), dbSquadPlayerId(club, 5, 0), dbSquadPlayerId(club, 7, 0)};
    const int strangers[3] = {0, 4998, 4999};   // none of them a player
    const uint8_t kinds[3] = {7, 2, 3}, shares[3] = {70, 40, 30};
    keyPlayersSet(row<TacticRow>(DB_SEC_TACTIC_ROWS, club), clubIds, kinds, shares);
    keyPlayersSet(row<TacticRow>(DB_SEC_TACTIC_ROWS, nation), strangers, kinds, shares);
    ASSERT_TRUE(bind());

    mflTeamTacticsFromDb(0, club);
    const TeamTactics &t = g_teamTactics[0];
    const int slots[3] = {3, 5, 7}, scaled[3] = {50, 28, 21};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(keySlot(t, k), slots[k]) << k;
        EXPECT_EQ(t.tacticRow[22 + k], kinds[k]) << k;
        EXPECT_EQ(t.tacticRow[25 + k], scaled[k]) << k;
    }

    // The nation's squad (edited in the option data) takes the club's first
    // key player in place of its own first player.
    OptionData *before = optData();
    static OptionData *opt = new OptionData;
    ASSERT_EQ(optDataBuildDefaults(opt), 1);
    optDataBind(opt);
    ASSERT_TRUE(dbSquadPlayerSet(nation, 0, clubIds[0]));
    mflTeamTacticsFromDb(1, nation);
    optDataBind(before);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(keySlot(g_teamTactics[1], k), 255) << k;
        EXPECT_EQ(g_teamTactics[1].tacticRow[25 + k], scaled[k]) << k;
    }
}

// A club short of key players borrows them from the squad players it took
// in (those not in its database squad) whom another team's row names: best
// share first, the earlier squad entry on a tie, none of a kind the club
// already holds, into the free entries; its own database players named in
// other rows are not borrowed.  The shares are then scaled to 100.
TEST_F(TacticsFromDb, ClubsShortOfKeyPlayersBorrowThoseTheyTookIn)
{
    const int club = 100, lender = 101, second = 102;
    // Players of a team whose ids no other team's row names.
    auto unnamed = [this, club, lender, second](int team, int count) {
        std::vector<int> out;
        for (int slot = 0; slot < 32 && int(out.size()) < count; slot++) {
            int id = dbSquadPlayerId(team, slot, 0);
            bool named = id == 0;
            for (int t = 0; t <= 201 && !named; t++) {
                if (t == club || t == lender || t == second)
                    continue;
                const TacticRow *r = row<TacticRow>(DB_SEC_TACTIC_ROWS, t);
                for (int k = 0; k < 3; k++)
                    named = named || (r->b[16 + 2 * k] | (r->b[17 + 2 * k] << 8)) == id;
            }
            if (!named)
                out.push_back(id);
        }
        return out;
    };
    std::vector<int> own = unnamed(club, 2), lent = unnamed(lender, 2), other = unnamed(second, 1);
    ASSERT_EQ(own.size() + lent.size() + other.size(), 5u);
    // The club names one of its own (kind 7) and two strangers.
    const int clubIds[3] = {own[0], 4998, 4999};
    const uint8_t clubKinds[3] = {7, 2, 3}, clubShares[3] = {30, 20, 10};
    keyPlayersSet(row<TacticRow>(DB_SEC_TACTIC_ROWS, club), clubIds, clubKinds, clubShares);
    // The lender names two of its players (a tie at 50) and the club's own
    // second player (90); the second team one of its players of kind 7.
    const int lenderIds[3] = {lent[0], lent[1], own[1]};
    const uint8_t lenderKinds[3] = {5, 6, 9}, lenderShares[3] = {50, 50, 90};
    keyPlayersSet(row<TacticRow>(DB_SEC_TACTIC_ROWS, lender), lenderIds, lenderKinds, lenderShares);
    const int secondIds[3] = {other[0], 4998, 4999};
    const uint8_t secondKinds[3] = {7, 1, 1}, secondShares[3] = {60, 1, 1};
    keyPlayersSet(row<TacticRow>(DB_SEC_TACTIC_ROWS, second), secondIds, secondKinds, secondShares);
    ASSERT_TRUE(bind());

    OptionData *before = optData();
    static OptionData *opt = new OptionData;
    ASSERT_EQ(optDataBuildDefaults(opt), 1);
    optDataBind(opt);
    ASSERT_TRUE(dbSquadPlayerSet(club, 20, other[0]));
    ASSERT_TRUE(dbSquadPlayerSet(club, 21, lent[0]));
    ASSERT_TRUE(dbSquadPlayerSet(club, 22, lent[1]));
    const int ownSlot = dbSquadSlotOf(own[0], club);
    mflTeamTacticsFromDb(0, club);
    optDataBind(before);

    const TeamTactics &t = g_teamTactics[0];
    const int slots[3] = {ownSlot, 21, 22};
    const uint8_t kinds[3] = {7, 5, 6}, scaled[3] = {23, 38, 38};   // 30, 50, 50 of 130
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(keySlot(t, k), slots[k]) << k;
        EXPECT_EQ(t.tacticRow[22 + k], kinds[k]) << k;
        EXPECT_EQ(t.tacticRow[25 + k], scaled[k]) << k;
    }
}

}  // namespace
