// Match rules: the reset defaults, refused setters, two-leg ties with and
// without away goals counting double, whether the match is over and what
// follows each period, scoreline targets and a forced result.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/rules/rules.h"
#include "prg/match/record/stats.h"
#include "prg/match/people/squad.h"
#include "tools/match_standin/standin.h"

namespace {

class RulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        standinResetAll();
        std::memset(matchStats.team, 0, sizeof matchStats.team);
        mtMatchRulesReset();
    }
    // Goals of a side in periods 0-3 and the shoot-out; word 0 the total.
    static void goals(int side, int p0, int p1, int p2 = 0, int p3 = 0, int shootout = 0)
    {
        int16_t *w = matchStats.team[side].word;
        w[1] = int16_t(p0);
        w[2] = int16_t(p1);
        w[3] = int16_t(p2);
        w[4] = int16_t(p3);
        w[0] = int16_t(p0 + p1 + p2 + p3);
        w[5] = int16_t(shootout);
    }
};

}  // namespace

TEST_F(RulesTest, ResetDefaultsAndRefusedSetters)
{
    EXPECT_EQ(mtTieAggregateOn(), 0);
    EXPECT_EQ(mtTieIsSecondLeg(), 0);
    EXPECT_EQ(mtTieFirstLegGoals(0), 0);
    EXPECT_EQ(mtTargetIndexGet(0), 7);
    EXPECT_EQ(mtSquadSizeGet(), 23);
    EXPECT_EQ(mtRestrictedLimitGet(), 255);
    EXPECT_EQ(mtRestrictedSquadLimitGet(), 255);
    EXPECT_EQ(mtVenueLevelGet(0), 3);
    EXPECT_EQ(mtSideLevelGet(1), 3);
    EXPECT_EQ(mtVenueLevelGet(2), 3);
    EXPECT_EQ(mtRuleGradeGet(), 0);

    mtSquadSizeSet(30);
    EXPECT_EQ(mtSquadSizeGet(), 23);
    mtVenueLevelSet(0, 6);
    mtSideLevelSet(2, 1);
    mtRuleGradeSet(4);
    EXPECT_EQ(mtVenueLevelGet(0), 3);
    EXPECT_EQ(mtSideLevelGet(0), 3);
    EXPECT_EQ(mtSideLevelGet(1), 3);
    EXPECT_EQ(mtRuleGradeGet(), 0);
    // Accepted values land in their own bits only.
    mtVenueLevelSet(1, 5);
    mtSideLevelSet(0, 1);
    mtRuleGradeSet(2);
    EXPECT_EQ(mtVenueLevelGet(1), 5);
    EXPECT_EQ(mtSideLevelGet(1), 3);
    EXPECT_EQ(mtSideLevelGet(0), 1);
    EXPECT_EQ(mtVenueLevelGet(0), 3);
    EXPECT_EQ(mtRuleGradeActive(), 1);
    // Targets do not exist in a plain match; kind-1 setters are refused.
    mtSideValueSet(0, 9);
    EXPECT_EQ(mtSideValueGet(0), 0);
    EXPECT_EQ(mtTargetWinGoalsGet(0, 0, 0), 0x7fff);
}

TEST_F(RulesTest, TwoLegTieWithAndWithoutAwayGoals)
{
    // First leg 2:1 for side 0 (as seen from this match); this match 1:2.
    for (int away : {1, 0}) {
        mtRulesTwoLegSet(1, 1, 1, 2, away);
        EXPECT_EQ(mtMatchIsTwoLegTie(), 1);
        EXPECT_EQ(mtTieFirstLegGoals(0), 2);
        EXPECT_EQ(mtTieFirstLegGoals(1), 1);
        goals(0, 1, 0);
        goals(1, 1, 1);
        gameSettings.currentPeriod = 1;
        matchSetup.extraTimeOn = 1;
        matchSetup.shootoutOn = 1;
        // Level either way: 3:3, or 5:5 with away goals double.
        EXPECT_EQ(phsMatchWinner(), 2) << "away " << away;
        EXPECT_EQ(phsMatchIsOver(), 0);
        EXPECT_EQ(phsAfterPeriod(), 6);
        // An extra-time goal of side 1 decides, counted once.
        goals(1, 1, 1, 1);
        EXPECT_EQ(phsMatchWinner(), 1);
        gameSettings.currentPeriod = 3;
        EXPECT_EQ(phsMatchIsOver(), 1);
        // Still level after extra time: the shoot-out decides.
        goals(1, 1, 1, 0, 0, 3);
        goals(0, 1, 0, 0, 0, 4);
        EXPECT_EQ(phsMatchWinner(), 0);
    }
    // First leg 0:1, this match 1:0: level on aggregate, and with away goals
    // double 1 + 2 x 0 against 2 x 0 + 1 is still level.
    mtRulesTwoLegSet(1, 1, 1, 0, 1);
    goals(0, 1, 0);
    goals(1, 0, 0);
    EXPECT_EQ(phsMatchWinner(), 2);
    EXPECT_EQ(gkTieScore(0), 1);
    // The targets of a second leg: side 0 meets its target only when ahead
    // on aggregate, or level with more away goals.
    EXPECT_EQ(mtTargetWinMet(0, 0, 2, 0), 0);   // the win flag is clear
    mtTargetWinFlagSet(0, 0, 1);
    mtTargetWinFlagSet(1, 0, 1);
    EXPECT_EQ(mtTargetWinMet(0, 0, 2, 0), 1);
    EXPECT_EQ(mtTargetWinMet(0, 0, 1, 0), 0);
    // A first leg: no aggregate known, never met.
    mtRulesTwoLegSet(1, 0, 0, 0, 1);
    mtTargetWinFlagSet(0, 0, 1);
    EXPECT_EQ(mtTargetWinMet(0, 0, 5, 0), 0);
}

// A level aggregate with away goals double: the side with more away goals
// wins (side 0's came in the first leg, side 1's in this match), and the
// tactics' tie score doubles side 0's first-leg goals only.
TEST_F(RulesTest, AwayGoalsDecideALevelAggregate)
{
    struct Case {
        int first0, first1, now0, now1, winner, tie0, tie1;
    };
    const Case cases[] = {
        {1, 2, 1, 0, 0, 1, 0},   // 2:2, away goals 1:0
        {0, 1, 2, 1, 1, 2, 1},   // 2:2, away goals 0:1
        {1, 2, 1, 1, 1, 3, 3},   // 2:3 on aggregate; level in this match
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first0 << ":" << c.first1 << " then " << c.now0 << ":" << c.now1);
        mtRulesTwoLegSet(1, 1, uint16_t(c.first1), uint16_t(c.first0), 1);
        goals(0, c.now0, 0);
        goals(1, c.now1, 0);
        EXPECT_EQ(phsMatchWinner(), c.winner);
        EXPECT_EQ(gkTieScore(0), c.tie0);
        EXPECT_EQ(gkTieScore(1), c.tie1);
    }
}

// A second leg still level after the away goals is decided by the goals of
// extra time (either half), counted once, and then by the shoot-out.
TEST_F(RulesTest, TwoLegTieLevelOnAwayGoalsGoesToExtraTimeThenTheShootOut)
{
    struct Case {
        int et0[2], et1[2], shootout0, shootout1, winner;
    };
    const Case cases[] = {
        {{0, 1}, {0, 0}, 0, 0, 0},   // side 0 in the second half of extra time
        {{0, 0}, {1, 0}, 0, 0, 1},   // side 1 in the first half
        {{1, 0}, {0, 1}, 4, 3, 0},   // one each: the shoot-out
        {{0, 0}, {0, 0}, 2, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.et0[0] << c.et0[1] << ":" << c.et1[0] << c.et1[1]);
        // 1:1 in the first leg and 1:1 now: level on aggregate and on away goals.
        mtRulesTwoLegSet(1, 1, 1, 1, 1);
        goals(0, 1, 0, c.et0[0], c.et0[1], c.shootout0);
        goals(1, 0, 1, c.et1[0], c.et1[1], c.shootout1);
        EXPECT_EQ(phsMatchWinner(), c.winner);
    }
}

TEST_F(RulesTest, OverAndAfterPeriodTable)
{
    struct Case {
        uint8_t period, winner, extra, shootout, golden;
        uint8_t over, after;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 5}, {0, 2, 1, 1, 0, 0, 5},
        {1, 0, 0, 0, 0, 1, 0}, {1, 1, 1, 1, 0, 1, 2}, {1, 2, 0, 0, 0, 1, 3},
        {1, 2, 1, 0, 0, 0, 6}, {1, 2, 0, 1, 0, 0, 4}, {1, 2, 1, 1, 0, 0, 6},
        {2, 0, 1, 0, 0, 0, 5}, {2, 0, 1, 0, 2, 1, 0}, {2, 1, 1, 0, 1, 1, 2}, {2, 2, 1, 0, 2, 0, 5},
        {3, 1, 1, 0, 0, 1, 2}, {3, 2, 1, 0, 0, 1, 3}, {3, 2, 1, 1, 0, 0, 4},
        {4, 0, 1, 1, 0, 1, 0}, {4, 2, 1, 1, 0, 1, 3},
    };
    for (const Case &c : cases) {
        SetUp();
        gameSettings.currentPeriod = c.period;
        matchSetup.extraTimeOn = c.extra;
        matchSetup.shootoutOn = c.shootout;
        matchSetup.goalRuleExtraTime = c.golden;
        if (c.winner == 0)
            goals(0, 1, 0);
        else if (c.winner == 1)
            goals(1, 1, 0);
        SCOPED_TRACE(testing::Message() << "period " << int(c.period) << " winner " << int(c.winner) << " et "
                                        << int(c.extra) << " so " << int(c.shootout) << " rule " << int(c.golden));
        EXPECT_EQ(phsMatchWinner(), c.winner);
        EXPECT_EQ(phsMatchIsOver(), c.over);
        EXPECT_EQ(phsAfterPeriod(), c.after);
    }
    // The result screen by controller sides 0-4, for each winning side.
    const uint8_t bySides[2][5] = {{0, 0, 1, 0, 0}, {2, 1, 0, 2, 1}};
    for (int winner = 0; winner < 2; winner++)
        for (uint8_t cs = 0; cs < 5; cs++) {
            SetUp();
            gameSettings.currentPeriod = 1;
            goals(winner, 1, 0);
            matchState.controlSides = cs;
            EXPECT_EQ(phsAfterPeriod(), bySides[winner][cs]) << "winner " << winner << " control sides " << int(cs);
        }
}

TEST_F(RulesTest, ForcedResultOverridesTheScore)
{
    goals(0, 3, 0);
    matchState.resultForced = 1;
    matchState.forcedSide0Wins = 0;
    for (uint8_t p = 0; p <= 5; p++) {
        gameSettings.currentPeriod = p;
        EXPECT_EQ(phsMatchIsOver(), 1) << "period " << int(p);
        EXPECT_EQ(phsMatchWinner(), 1);
    }
}

TEST_F(RulesTest, ScorelineTargets)
{
    mtRulesTargetsReset();
    EXPECT_EQ(mtTargetIndexGet(1), 7);
    mtTargetIndexSet(1, 9);
    EXPECT_EQ(mtTargetIndexGet(1), 7);
    mtTargetKindSet(0, 2, 2);
    mtTargetWinFlagSet(0, 2, 1);
    mtTargetWinCheckSet(0, 2, 2, 0);
    mtTargetWinGoalsSet(0, 2, 2, 0);
    EXPECT_EQ(mtTargetWinGoalsGet(0, 2, 0), 2);
    EXPECT_EQ(mtTargetWinMet(0, 2, 3, 1), 1);   // same difference, more goals
    EXPECT_EQ(mtTargetWinMet(0, 2, 2, 0), 1);
    EXPECT_EQ(mtTargetWinMet(0, 2, 1, 0), 0);
    EXPECT_EQ(mtTargetWinMet(0, 7, 3, 0), 0);   // no such target
    // The lose test is strict: exactly the scoreline is not a failure.
    mtTargetLoseFlagSet(0, 2, 1);
    mtTargetLoseCheckSet(0, 2, 0, 1);
    EXPECT_EQ(mtTargetLoseMet(0, 2, 0, 1), 0);
    EXPECT_EQ(mtTargetLoseMet(0, 2, 0, 2), 1);
    // A kind other than 2 clears the target back to the defaults.
    mtTargetKindSet(0, 2, 1);
    EXPECT_EQ(mtRuleEntryValue(0, 2), 0);
    EXPECT_EQ(mtTargetWinGoalsGet(0, 2, 0), 0x7fff);
}

TEST_F(RulesTest, RefereesStandingWithTheBiasOption)
{
    struct Case {
        int secondLeg;
        uint16_t first0, first1;   // first-leg goals of sides 0 and 1
        int g0, g1;                // goals in this match
        int16_t plain, biased;     // team 0's standing
    } cases[] = {
        {0, 0, 0, 1, 1, 0, -1},    // first leg, level: the away side's goals double
        {0, 0, 0, 2, 1, 1, 1},
        {1, 1, 2, 2, 1, 1, 0},     // aggregate 3-3: away goals 1 (team 0) and 1 (team 1)
        {1, 0, 2, 3, 1, 2, -1},    // aggregate 3-3: away goals 0 and 1
        {1, 0, 1, 3, 1, 2, 1},     // aggregate 3-2: no away goals counted
    };
    for (const Case &c : cases) {
        SetUp();
        goals(0, c.g0, 0);
        goals(1, c.g1, 0);
        mtRulesTwoLegSet(1, c.secondLeg, c.first1, c.first0, 1);
        matchSetup.refereeBiasOn = 0;
        EXPECT_EQ(mtTieGoalDifference(0), c.plain);
        matchSetup.refereeBiasOn = 1;
        EXPECT_EQ(mtTieGoalDifference(0), c.biased) << c.secondLeg << " " << c.g0 << "-" << c.g1;
        EXPECT_EQ(mtTieGoalDifference(1), -c.biased);
    }
}

// A side's fixed controller byte names its port when it is 0-7; 255 and
// every value from 8 up name none, and the side's pad slot (or, with none,
// no port: a computer side) decides.
TEST_F(RulesTest, SideControllerAboveSevenCountsAsNone)
{
    mtPadSlotsReset();
    struct Case {
        uint8_t fixed;
        uint8_t port;
    };
    for (Case c : {Case{0, 0}, Case{7, 7}, Case{8, 255}, Case{100, 255}, Case{254, 255}, Case{255, 255}}) {
        gameSettings.sideController[1] = c.fixed;
        EXPECT_EQ(mtSidePadPort(1), c.port) << int(c.fixed);
    }
    mtPadSlots[2].port = 5;
    mtPadSlots[2].team = 1;
    for (uint8_t fixed : {8, 200, 255}) {
        gameSettings.sideController[1] = fixed;
        EXPECT_EQ(mtSidePadPort(1), 5) << int(fixed);
    }
    mtPadSlotsReset();
    gameSettings.sideController[1] = 255;
}
