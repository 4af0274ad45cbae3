// The competition rules of the match and the winner.  The competition code
// fills MatchRules before the match set-up (plain match, scoreline targets
// per side, or a leg of a two-leg tie); from it and the score the match
// decides the winner, whether the match is over after a period and what
// follows the period.  The match reads the record and never writes it.
#pragma once

#include <cstdint>
#include <type_traits>

struct ScoreTarget {
    uint8_t targetKind;          // 0-3; only kind 2 is active
    uint8_t winFlag;
    int16_t winGoalsFor;         // read by the computer team's tactics
    int16_t winGoalsAgainst;
    int16_t winCheckFor;         // the scoreline tested
    int16_t winCheckAgainst;
    uint8_t loseFlag;
    int16_t loseGoalsFor;
    int16_t loseGoalsAgainst;
    int16_t loseCheckFor;
    int16_t loseCheckAgainst;
};

// Layout for kind 2 (two-leg tie).
struct RulesTwoLeg {
    uint8_t     aggregate;       // 1 = a leg of a tie decided on aggregate
    uint8_t     secondLeg;       // 1 = the second leg; the first-leg goals are known
    uint16_t    firstLegGoals[2];
    uint8_t     awayGoals;       // 1 = away goals count double on a level aggregate
    ScoreTarget target[2];
};

// Layout for kind 1 (scoreline targets): one block per side.
struct RulesSideTargets {
    uint8_t     targetIndex;     // 0-6; 7 = none
    uint8_t     sideValue;       // handed on to the competition code
    ScoreTarget target[7];
};

struct MatchRules {
    uint8_t kind;                // 0 plain, 1 scoreline targets, 2 two-leg tie
    // Per side: bits 0-2 venueLevel, 3-5 sideLevel; side 0's bits 6-7 ruleGrade.
    uint8_t sideBits[2];
    uint8_t squadSize;           // at most 23
    uint8_t restrictedLimitPitch;    // 255 = no limit
    uint8_t restrictedLimitSquad;    // 255 = no limit
    union {
        RulesTwoLeg      tie;
        RulesSideTargets side[2];
    };
};
static_assert(std::is_trivially_copyable_v<MatchRules>);

extern MatchRules matchRules;

// Set-up (competition code and front end).
void mtMatchRulesReset();
void mtRulesTwoLegSet(int32_t tie, int32_t secondLeg, uint16_t goalsSide1, uint16_t goalsSide0, int32_t awayGoals);
void mtRulesTargetsReset();
void mtSquadSizeSet(uint32_t n);
void mtRestrictedLimitPitchSet(uint8_t n);
void mtRestrictedLimitSquadSet(uint8_t n);
void mtVenueLevelSet(int32_t side, uint32_t v);
void mtSideLevelSet(int32_t side, uint32_t v);
void mtRuleGradeSet(uint32_t v);
void mtSideValueSet(int32_t side, uint8_t v);
void mtTargetIndexSet(int32_t side, uint32_t i);
void mtTargetKindSet(int32_t side, int32_t i, uint32_t k);
void mtTargetWinFlagSet(int32_t side, int32_t i, int32_t flag);
void mtTargetLoseFlagSet(int32_t side, int32_t i, int32_t flag);
void mtTargetWinGoalsSet(int32_t side, int32_t i, int16_t goalsFor, int16_t goalsAgainst);
void mtTargetWinCheckSet(int32_t side, int32_t i, int16_t goalsFor, int16_t goalsAgainst);
void mtTargetLoseGoalsSet(int32_t side, int32_t i, int16_t goalsFor, int16_t goalsAgainst);
void mtTargetLoseCheckSet(int32_t side, int32_t i, int16_t goalsFor, int16_t goalsAgainst);

// Queries.
uint8_t  mtTieAggregateOn();
uint8_t  mtTieIsSecondLeg();
uint8_t  mtTieAwayGoalsDouble();
uint16_t mtTieFirstLegGoals(int32_t side);
uint8_t  mtTargetIndexGet(int32_t side);
uint8_t  mtSideValueGet(int32_t side);
uint8_t  mtRuleEntryValue(int32_t side, int32_t i);
uint8_t  mtTargetLoseFlagGet(int32_t side, int32_t i);
int16_t  mtTargetWinGoalsGet(int32_t side, int32_t i, int32_t which);
int16_t  mtTargetLoseGoalsGet(int32_t side, int32_t i, int32_t which);
int32_t  mtTargetWinMet(int32_t side, int32_t i, int16_t goalsFor, int16_t goalsAgainst);
int32_t  mtTargetLoseMet(int32_t side, int32_t i, int16_t goalsFor, int16_t goalsAgainst);
int16_t  mtTeamScore(int32_t side, int32_t withFirstLeg);
int16_t  gkTieScore(int32_t side);
// The side's goals minus the other side's in this match; with the
// referee-bias option, away goals counted as the referee sees them.
int16_t  mtTieGoalDifference(int32_t side);

// The winner: 0 side 0, 1 side 1, 2 level.
uint8_t phsWinnerSingle();
uint8_t phsWinnerTwoLegs();
uint8_t phsMatchWinner();
// 1 when the match ends with the period just played.
uint8_t phsMatchIsOver();
// What follows the period: 0-2 the result screen, 3 level at the end,
// 4 the shoot-out, 5 the next period, 6 extra time.
uint8_t phsAfterPeriod();
