// The restart taker over the actors, the active strategy copied into the
// actors and the position order rebuilt from the team sheet.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match_db/db_bridge.h"
#include "prg/motion/actor.h"

namespace {

uint8_t s_injured[MOT_ACTOR_COUNT];
uint8_t s_sentOff[MOT_ACTOR_COUNT];
uint8_t s_absent[MOT_ACTOR_COUNT];

int32_t injuredFromTable(const PlayerObject *p) { return s_injured[p->id]; }
int32_t sentOffFromTable(const PlayerObject *p) { return s_sentOff[p->id]; }
int32_t absentFromTable(const PlayerObject *p) { return s_absent[p->id]; }

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        motActorsCreate();
        std::memset(s_injured, 0, sizeof s_injured);
        std::memset(s_sentOff, 0, sizeof s_sentOff);
        std::memset(s_absent, 0, sizeof s_absent);
        static const MtFlowService flow = {injuredFromTable, nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr,          nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr,          nullptr, sentOffFromTable, nullptr,
                                           absentFromTable};
        mtFlowServiceSet(&flow);
        std::memset(g_teamSheet, 0, sizeof g_teamSheet);
        std::memset(g_teamTactics, 0, sizeof g_teamTactics);
        matchState = MatchState{};
        gameSettings.endsSwapped = 0;
        // Each team in a line up its own half toward the other goal:
        // position i at depth 12000 - 1000 i from the middle, z = 300 i.
        for (int team = 0; team < 2; team++) {
            float sign = team ? 1.0f : -1.0f;
            for (int i = 0; i < 11; i++) {
                PlayerObject *p = &motPlayers[1 + 11 * team + i];
                p->squadSlot = uint8_t(i);
                p->posX = sign * float(12000 - 1000 * i);
                p->posZ = float(300 * i);
            }
            // Squad slots by set-piece kind: corners left and right, far
            // and near free kick, penalty; the sheet keeps its own order.
            const uint8_t takers[5] = {7, 8, 9, 10, 6};
            dbTakersKindsToSheet(takers, g_teamSheet[team].setPieceTakers);
            for (int p = 0; p < 32; p++)
                g_teamSheet[team].lineup[p] = uint8_t(p);
        }
        dbRestartTakerForget(-1);
    }
    void TearDown() override { mtFlowServiceSet(nullptr); }

    void restart(uint8_t kind, float x, float z)
    {
        matchState.pendingRestart = kind;
        matchState.stoppageX = x;
        matchState.stoppageZ = z;
    }
};

}  // namespace

TEST_F(BridgeTest, RestartTakerByKindAndTeam)
{
    struct Case {
        const char *what;
        int actor;      // asking player
        uint8_t kind;
        float x, z;
        int want;
    };
    const Case cases[] = {
        {"team 0 corner on the -z side", 5, 2, 13440, -8704, 1 + 7},
        {"team 0 corner on the +z side", 5, 2, 13440, 8704, 1 + 8},
        // Left and right as the attacking side sees them: team 1 attacks
        // -x, so the +z side is its left.
        {"team 1 corner: ids from 12", 15, 2, -13440, 8704, 12 + 7},
        {"team 1 corner on its right", 15, 2, -13440, -8704, 12 + 8},
        {"team 0 penalty", 2, 3, 11000, 0, 1 + 6},
        {"team 1 penalty", 20, 3, -11000, 0, 12 + 6},
        {"near free kick toward team 0's goal", 3, 0, 8000, 1000, 1 + 10},
        {"team 1 attacks -x: its near free kick", 13, 0, -8000, 1000, 12 + 10},
        {"free kick in team 0's own area: keeper", 4, 0, -10000, 1000, 1},
        {"goal kick in team 1's own area: keeper", 14, 5, 12500, -2000, 12},
        {"throw-in far away: nearest outfield", 4, 1, 0, 6000, 1 + 10},
    };
    for (const Case &c : cases) {
        dbRestartTakerForget(-1);
        restart(c.kind, c.x, c.z);
        EXPECT_EQ(dbRestartTakerChoose(&motPlayers[c.actor]), c.want) << c.what;
        EXPECT_EQ(dbRestartTakerIndex(motPlayers[c.actor].team), c.want - (c.actor < 12 ? 1 : 12)) << c.what;
    }
}

TEST_F(BridgeTest, RestartTakerFollowsSubstitutionsInjuryAndMemory)
{
    restart(3, 11000, 0);
    // The penalty taker (squad slot 6) went off: slot 6 now sits nowhere,
    // his substitute (slot 20) plays position 6.
    motPlayers[1 + 6].squadSlot = 20;
    int first = dbRestartTakerChoose(&motPlayers[2]);
    EXPECT_NE(first, 1 + 6);
    EXPECT_GE(first, 2);   // an outfield player
    // Remembered: asked again from another player, the same one.
    EXPECT_EQ(dbSetPieceTaker(&motPlayers[9]), first);
    // Once injured he loses the job; a forgotten choice is made afresh.
    s_injured[first] = 1;
    EXPECT_NE(dbRestartTakerChoose(&motPlayers[2]), first);
    s_injured[first] = 0;
    // Carried off or waiting beside the pitch (the downed state from
    // sub-state 6) he cannot take it either, though his record is not
    // marked: a second player of a team carried off seriously stays on
    // the sheet until his wait ends.  Still lying on the pitch he can.
    dbRestartTakerForget(0);
    motPlayers[first].actState = ACT_ST_INJURED;
    for (uint16_t sub : {6, 7, 9}) {
        motPlayers[first].actSub = sub;
        EXPECT_NE(dbRestartTakerChoose(&motPlayers[2]), first) << sub;
        dbRestartTakerForget(0);
    }
    motPlayers[first].actSub = 5;
    EXPECT_EQ(dbRestartTakerChoose(&motPlayers[2]), first);
    motPlayers[first].actState = ACT_ST_STAND;
    motPlayers[first].actSub = 0;
    // Sent off, he is still in a scene's state while he walks off: a
    // penalty handed to him would wait for him for ever.
    dbRestartTakerForget(0);
    s_sentOff[first] = 1;
    EXPECT_NE(dbRestartTakerChoose(&motPlayers[2]), first);
    s_sentOff[first] = 0;
    motPlayers[1 + 6].squadSlot = 6;
    // An actor in no off-pitch state whose record left the pitch (the
    // order rebuilt after a keeper was carried off): the restart hides
    // him, so he is neither the remembered taker, the designated one nor
    // the nearest to the spot.
    dbRestartTakerForget(0);
    EXPECT_EQ(dbRestartTakerChoose(&motPlayers[2]), 1 + 6);
    s_absent[1 + 6] = 1;
    EXPECT_NE(dbRestartTakerChoose(&motPlayers[2]), 1 + 6);
    restart(1, -1000, 3000);   // a throw-in nearest to position 10
    dbRestartTakerForget(0);
    s_absent[1 + 10] = 1;
    EXPECT_EQ(dbRestartTakerChoose(&motPlayers[2]), 1 + 9);
    s_absent[1 + 6] = s_absent[1 + 10] = 0;
    restart(3, 11000, 0);
    dbRestartTakerForget(0);
    EXPECT_EQ(dbRestartTakerChoose(&motPlayers[2]), 1 + 6);
    // The other team's memory is its own.
    EXPECT_EQ(dbRestartTakerIndex(1), 255);
}

TEST_F(BridgeTest, RestartTakerEdgeCases)
{
    restart(2, 13440, -8704);
    EXPECT_EQ(dbRestartTakerChoose(nullptr), MT_NO_ACTOR);
    EXPECT_EQ(dbRestartTakerChoose(&motPlayers[0]), MT_NO_ACTOR);
    // Nobody of team 0 on the pitch: its first id.
    for (int i = 1; i <= MOT_SIDE0_LAST; i++)
        motPlayers[i].actState = ACT_ST_OFF_PITCH;
    EXPECT_EQ(dbRestartTakerChoose(&motPlayers[3]), 1);
    for (int i = 1; i <= MOT_SIDE0_LAST; i++)
        motPlayers[i].actState = ACT_ST_STAND;
}

// The match's own answer over the records: hidden by the restarts (and so
// never a taker) is the record neither on the pitch nor waiting injured.
TEST_F(BridgeTest, RecordOffThePitchIsAbsent)
{
    struct Case {
        uint8_t onPitch, injured;
        int32_t absent;
    };
    const Case cases[] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 1, 0}};
    MatchPlayerRecord &rec = mtPlayerRecords[0][3];
    const MatchPlayerRecord saved = rec;
    for (const Case &c : cases) {
        rec.onPitch = c.onPitch;
        rec.injured = c.injured;
        EXPECT_EQ(mtPlayerAbsent(&motPlayers[1 + 3]), c.absent) << int(c.onPitch) << int(c.injured);
    }
    EXPECT_EQ(mtPlayerAbsent(nullptr), 0);
    EXPECT_EQ(mtPlayerAbsent(&motPlayers[0]), 0);
    rec = saved;
}

// After half time the teams change ends: ids 1-11 stay side 0 but play for
// team 1, and team 0 is ids 12-22, attacking -x.  Its takers, its plan and
// its sheet order are those actors, never ids 1-11 of the other team.
TEST_F(BridgeTest, SecondHalfTeamsUseTheActorsOfTheirSide)
{
    gameSettings.endsSwapped = 1;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        motPlayers[id].team = motPlayers[id].side ^ 1;
    struct Case {
        const char *what;
        int actor;
        uint8_t kind;
        float x, z;
        int want;
    };
    const Case cases[] = {
        {"team 0 corner at the -x end", 15, 2, -13440, 8704, 12 + 7},
        {"team 1 corner at the +x end", 4, 2, 13440, -8704, 1 + 7},
        {"team 0 near free kick toward -x", 14, 0, -8000, 1000, 12 + 10},
        {"team 1 penalty", 2, 3, 11000, 0, 1 + 6},
    };
    for (const Case &c : cases) {
        dbRestartTakerForget(-1);
        restart(c.kind, c.x, c.z);
        EXPECT_EQ(dbRestartTakerChoose(&motPlayers[c.actor]), c.want) << c.what;
    }
    g_teamTactics[0].slots[0].posCode[3] = 40;
    g_teamTactics[1].slots[0].posCode[3] = 41;
    dbApplyTeamPlanToActors();
    EXPECT_EQ(motPlayers[12 + 3].positionCode, 40);
    EXPECT_EQ(motPlayers[1 + 3].positionCode, 41);
    for (int m = 0; m < 32; m++)
        g_matchSquadIds[0][m] = uint16_t(100 + m);
    std::swap(g_teamSheet[0].lineup[4], g_teamSheet[0].lineup[17]);
    mtSideOrderRebuild(0);
    EXPECT_EQ(motPlayers[12 + 4].squadSlot, 17);
    EXPECT_EQ(motPlayers[12 + 4].dbPlayerId, 117);
    EXPECT_EQ(motPlayers[1 + 4].squadSlot, 4);
    gameSettings.endsSwapped = 0;
}

TEST_F(BridgeTest, ActiveStrategyCopiedIntoActors)
{
    for (int team = 0; team < 2; team++) {
        TeamTactics &t = g_teamTactics[team];
        t.activeSlot = 1;
        TeamStrategySlot &s = t.slots[1];
        for (int i = 0; i < 11; i++) {
            s.posCode[i] = uint8_t(i == 0 ? 0 : i + 3 * team);
            s.setting[i] = uint8_t(i + 1);
            for (int k = 0; k < 9; k++)
                s.instr[i][k] = uint8_t((i + k) & 1);
        }
        for (int j = 0; j < 10; j++) {
            s.posX[j] = uint8_t(j * 5 + team);   // 0-46
            s.posZ[j] = uint8_t(j * 11);          // 0-99
        }
        t.slots[0].posCode[3] = 33;   // an inactive slot must not leak
    }
    g_teamTactics[0].slots[1].posX[9] = 48;   // the far end of the grid
    g_teamTactics[1].slots[1].posZ[9] = 104;
    dbApplyTeamPlanToActors();
    for (int team = 0; team < 2; team++) {
        const TeamStrategySlot &s = g_teamTactics[team].slots[1];
        for (int i = 0; i < 11; i++) {
            const PlayerObject &p = motPlayers[1 + 11 * team + i];
            EXPECT_EQ(p.positionCode, s.posCode[i]) << team << " " << i;
            EXPECT_EQ(p.tacticPosition, s.setting[i]);
            EXPECT_EQ(0, std::memcmp(p.tacticSettings, s.instr[i], 9));
        }
        EXPECT_EQ(g_formationDepthCode[team][0], team * 64 / 48);
        EXPECT_EQ(g_formationDepthCode[team][3], (15 + team) * 64 / 48);
        EXPECT_EQ(g_formationWidthCode[team][4], 44);
    }
    EXPECT_EQ(g_formationDepthCode[0][9], 64);
    EXPECT_EQ(g_formationWidthCode[1][9], 104);
}

TEST_F(BridgeTest, SideOrderRebuiltFromSheet)
{
    for (int m = 0; m < 32; m++) {
        g_matchSquadIds[0][m] = uint16_t(100 + m);
        g_matchSquadIds[1][m] = uint16_t(200 + m);
    }
    for (int i = 0; i < 11; i++)
        g_teamTactics[1].slots[0].posCode[i] = uint8_t(i ? 20 + i : 0);
    EXPECT_EQ(mtSideOrderRebuild(1), 11);   // every database id was new
    EXPECT_EQ(mtSideOrderRebuild(1), 0);    // nothing left to change
    // The player at position 4 went off for squad entry 17.
    std::swap(g_teamSheet[1].lineup[4], g_teamSheet[1].lineup[17]);
    EXPECT_EQ(mtSideOrderRebuild(1), 1);
    EXPECT_EQ(motPlayers[12 + 4].squadSlot, 17);
    EXPECT_EQ(motPlayers[12 + 4].dbPlayerId, 217);
    EXPECT_EQ(motPlayers[12 + 4].positionCode, 24);
    // A broken entry leaves the actor alone; team 0 is untouched.
    g_teamSheet[1].lineup[5] = 200;
    EXPECT_EQ(mtSideOrderRebuild(1), 0);
    EXPECT_EQ(motPlayers[1 + 4].dbPlayerId, 0);
    EXPECT_EQ(mtSideOrderRebuild(2), -1);
}
