// The tactic values the pressing and covering states read, as the installed
// team AI answers them: each from its own record, per side or per team.
#include "tests/ai/ai_fixture.h"

#include <string>

#include "prg/data/team_sheet.h"
#include "prg/match/standin/stand_states.h"
#include "tools/match_runner/script.h"

namespace {

using TacticValues = AiMatch;

struct Expect {
    int32_t item;
    int32_t side0, side1;
};

void checkAll(const Expect *rows, int n, const char *what)
{
    for (int i = 0; i < n; i++) {
        EXPECT_EQ(mtTeamAi.tacticValue(0, rows[i].item), rows[i].side0) << what << " item " << rows[i].item;
        EXPECT_EQ(mtTeamAi.tacticValue(1, rows[i].item), rows[i].side1) << what << " item " << rows[i].item;
    }
}

}  // namespace

// Distinct values in every record: the team settings (strategy, press mode,
// attitude, captain) follow the team playing on the side, so they swap with
// the ends; the team step's per-side verdicts and the match-wide ones do
// not.  The computer level is the set-up's, at most 6; an unknown item is 0.
TEST_F(TacticValues, EachItemReadsItsRecordBySideOrTeam)
{
    matchSetup.cpuLevel = 9;
    g_teamTactics[0].teamLevelLive[0] = 2;   // strategy mode
    g_teamTactics[0].teamLevelLive[1] = 0;   // press mode
    g_teamTactics[1].teamLevelLive[0] = 0;
    g_teamTactics[1].teamLevelLive[1] = 2;
    matchState.pressMode[0] = 4;             // the teams' attitudes
    matchState.pressMode[1] = 1;
    g_teamSheet[0].captainSlot = 3;
    g_teamSheet[1].captainSlot = 8;
    aiScratch.alertCount = 5;
    aiScratch.alertLatch = 1;
    aiScratch.markSituation = 2;
    aiScratch.holderFacingAway[0] = 0;
    aiScratch.holderFacingAway[1] = 1;
    aiScratch.defendingTicks[0] = 200;
    aiScratch.defendingTicks[1] = 0;
    matchState.noChaserFound[0] = 1;
    matchState.noChaserFound[1] = 0;

    gameSettings.endsSwapped = 0;
    const Expect first[] = {
        {MT_TACTIC_CPU_LEVEL, 6, 6},        {MT_TACTIC_PRESS, 0, 2},
        {MT_TACTIC_COVER_DEPTH, 4, 4},      {MT_TACTIC_STRATEGY, 2, 0},
        {MT_TACTIC_THREAT_TIMER, 5, 5},     {MT_TACTIC_DANGER, 1, 1},
        {MT_TACTIC_FACING_BACK, 0, 1},      {MT_TACTIC_BACK_LINE, 2, 2},
        {MT_TACTIC_GOAL_SIDE_GAP, 1, 0},    {MT_TACTIC_DEFENDING_FRAMES, 200, 0},
        {MT_TACTIC_ATTACK_LEVEL, 4, 1},     {MT_TACTIC_FAVOURED_SLOT, 3, 8},
        {MT_TACTIC_COUNT, 0, 0},            {-1, 0, 0},
    };
    checkAll(first, int(sizeof first / sizeof first[0]), "first half");

    gameSettings.endsSwapped = 1;
    const Expect second[] = {
        {MT_TACTIC_PRESS, 2, 0},            {MT_TACTIC_STRATEGY, 0, 2},
        {MT_TACTIC_FACING_BACK, 0, 1},      {MT_TACTIC_GOAL_SIDE_GAP, 1, 0},
        {MT_TACTIC_DEFENDING_FRAMES, 200, 0}, {MT_TACTIC_ATTACK_LEVEL, 1, 4},
        {MT_TACTIC_FAVOURED_SLOT, 8, 3},
    };
    checkAll(second, int(sizeof second / sizeof second[0]), "ends swapped");
    gameSettings.endsSwapped = 0;
}

// A runner scenario's tactic line overrides the changed item over the team
// AI; the other items stay the team AI's.
TEST_F(TacticValues, ScenarioLineOverridesTheTeamAi)
{
    g_teamSheet[0].captainSlot = 5;
    aiScratch.alertCount = 0;
    MatchScript s;
    std::string err;
    ASSERT_TRUE(scriptParse("0 tactic 4 3\n", &s, &err)) << err;
    scriptApply(&s, 0);
    EXPECT_EQ(mtTeamAi.tacticValue(0, MT_TACTIC_THREAT_TIMER), 3);
    EXPECT_EQ(mtTeamAi.tacticValue(1, MT_TACTIC_THREAT_TIMER), 3);
    EXPECT_EQ(mtTeamAi.tacticValue(0, MT_TACTIC_FAVOURED_SLOT), 5);
    mtStandTacticReset();
    EXPECT_EQ(mtTeamAi.tacticValue(0, MT_TACTIC_THREAT_TIMER), 0);
}
