// Match rules and the winner.
#include "prg/match/rules/rules.h"

#include <cstring>

#include "prg/match/core/records.h"
#include "prg/match/record/stats.h"

// The one rules record. Its side and tie blocks share a union, so kind says which one holds data;
// a reader or writer that skips the kind test would take one layout's bytes for the other's.
MatchRules matchRules;

enum : uint8_t { RULES_PLAIN = 0, RULES_TARGETS = 1, RULES_TWO_LEG = 2 };

// Leaves a target whose win test cannot pass at an ordinary score: 0x7fff to 0 asks for a goal
// difference of 32767. The kind arrives by value, so targetClear can read it from the same record
// before the memset wipes it.
static void targetDefaults(ScoreTarget *t, uint8_t kind)
{
    // memset, not assignment: the record is hashed whole, padding included.
    std::memset(t, 0, sizeof *t);
    t->targetKind = kind;
    t->winGoalsFor = 0x7fff;
    t->winCheckFor = 0x7fff;
    t->loseGoalsFor = 0x7fff;
    t->loseCheckFor = 0x7fff;
}

// The flags and scorelines of a target back to the defaults (its kind stays).
static void targetClear(ScoreTarget *t) { targetDefaults(t, t->targetKind); }

// Zeroing sets kind to plain. Both mtRulesTwoLegSet and mtRulesTargetsReset start here, so squad
// size, limits, levels and grade must be set after them or they are lost.
void mtMatchRulesReset()
{
    std::memset(&matchRules, 0, sizeof matchRules);
    // Level 3 in both three-bit fields, which makes the byte 27, with the grade bits at 0.
    matchRules.sideBits[0] = 3 | (3 << 3);
    matchRules.sideBits[1] = 3 | (3 << 3);
    matchRules.squadSize = 23;
    matchRules.restrictedLimitPitch = 255;
    matchRules.restrictedLimitSquad = 255;
}

// The goals arrive with side 1 first but are stored by side index. In a first leg they are dropped
// and stay 0.
void mtRulesTwoLegSet(int32_t tie, int32_t secondLeg, uint16_t goalsSide1, uint16_t goalsSide0, int32_t awayGoals)
{
    mtMatchRulesReset();
    matchRules.kind = RULES_TWO_LEG;
    targetDefaults(&matchRules.tie.target[0], 2);
    targetDefaults(&matchRules.tie.target[1], 2);
    // Without a tie the kind stays two-leg with aggregate 0: the tie queries then answer 0, yet
    // each side's target at index 0 can still be used.
    if (tie == 0)
        return;
    matchRules.tie.awayGoals = awayGoals != 0;
    matchRules.tie.aggregate = 1;
    if (secondLeg != 0) {
        matchRules.tie.secondLeg = 1;
        matchRules.tie.firstLegGoals[0] = goalsSide0;
        matchRules.tie.firstLegGoals[1] = goalsSide1;
    }
}

// Puts both sides on the target layout with no target chosen. The targets start as kind 0, so
// mtTargetKindSet must make one kind 2 before its flags or scorelines can be set.
void mtRulesTargetsReset()
{
    mtMatchRulesReset();
    matchRules.kind = RULES_TARGETS;
    for (RulesSideTargets &s : matchRules.side) {
        s.targetIndex = 7;
        for (ScoreTarget &t : s.target)
            targetDefaults(&t, 0);
    }
}

void mtSquadSizeSet(uint32_t n) { matchRules.squadSize = static_cast<uint8_t>(n > 23 ? 23 : n); }
void mtRestrictedLimitPitchSet(uint8_t n) { matchRules.restrictedLimitPitch = n; }
void mtRestrictedLimitSquadSet(uint8_t n) { matchRules.restrictedLimitSquad = n; }

// Replaces one three-bit field and keeps the rest of the byte, side 0's grade bits included. A
// value of 6 or more is ignored, not clamped. Example: byte 27 with value 5 at shift 3 clears to 3
// and becomes 43.
static void sideField(int32_t side, uint32_t v, int shift)
{
    if (side < 0 || side > 1 || v >= 6)
        return;
    uint8_t &b = matchRules.sideBits[side];
    b = static_cast<uint8_t>((b & ~(7u << shift)) | (v << shift));
}

void mtVenueLevelSet(int32_t side, uint32_t v) { sideField(side, v, 0); }
void mtSideLevelSet(int32_t side, uint32_t v) { sideField(side, v, 3); }

void mtRuleGradeSet(uint32_t v)
{
    if (v > 3)
        return;
    matchRules.sideBits[0] = static_cast<uint8_t>((matchRules.sideBits[0] & 0x3f) | (v << 6));
}

void mtSideValueSet(int32_t side, uint8_t v)
{
    // In a two-leg tie this write would land inside the tie block, hence the kind test.
    if (matchRules.kind == RULES_TARGETS && side >= 0 && side <= 1)
        matchRules.side[side].sideValue = v;
}

void mtTargetIndexSet(int32_t side, uint32_t i)
{
    if (matchRules.kind == RULES_TARGETS && side >= 0 && side <= 1)
        matchRules.side[side].targetIndex = static_cast<uint8_t>(i > 7 ? 7 : i);
}

// The target at an address: side 0/1 with index 0-6 in kind 1, index 0 in
// kind 2; null for any other address and in kind 0.
static ScoreTarget *targetAt(int32_t side, int32_t i)
{
    if (side < 0 || side > 1)
        return nullptr;
    if (matchRules.kind == RULES_TARGETS && i >= 0 && i < 7)
        return &matchRules.side[side].target[i];
    if (matchRules.kind == RULES_TWO_LEG && i == 0)
        return &matchRules.tie.target[side];
    return nullptr;
}

// The gate for the flag and scoreline setters and the target queries: a target that is absent or
// not of kind 2 reads as unset and takes no writes.
static ScoreTarget *activeTarget(int32_t side, int32_t i)
{
    ScoreTarget *t = targetAt(side, i);
    return t && t->targetKind == 2 ? t : nullptr;
}

// Leaving kind 2 wipes the flags and scorelines, while setting kind 2 again keeps them. The new
// kind is stored before the clear because targetClear carries over the kind it finds.
void mtTargetKindSet(int32_t side, int32_t i, uint32_t k)
{
    ScoreTarget *t = targetAt(side, i);
    if (!t || k > 3)
        return;
    t->targetKind = static_cast<uint8_t>(k);
    if (k != 2)
        targetClear(t);
}

// Clearing the flag does not erase the scorelines; it only hides them from the getter and the
// test, so setting it again brings them back.
void mtTargetWinFlagSet(int32_t side, int32_t i, int32_t flag)
{
    if (ScoreTarget *t = activeTarget(side, i))
        t->winFlag = flag != 0;
}

void mtTargetLoseFlagSet(int32_t side, int32_t i, int32_t flag)
{
    if (ScoreTarget *t = activeTarget(side, i))
        t->loseFlag = flag != 0;
}

// The calls must come in the order kind, flag, scoreline, as a scoreline sent before its flag is
// dropped. This pair is what mtTargetWinGoalsGet returns; mtTargetWinMet tests the separate check
// pair.
void mtTargetWinGoalsSet(int32_t side, int32_t i, int16_t f, int16_t a)
{
    ScoreTarget *t = activeTarget(side, i);
    if (t && t->winFlag) {
        t->winGoalsFor = f;
        t->winGoalsAgainst = a;
    }
}

void mtTargetWinCheckSet(int32_t side, int32_t i, int16_t f, int16_t a)
{
    ScoreTarget *t = activeTarget(side, i);
    if (t && t->winFlag) {
        t->winCheckFor = f;
        t->winCheckAgainst = a;
    }
}

void mtTargetLoseGoalsSet(int32_t side, int32_t i, int16_t f, int16_t a)
{
    ScoreTarget *t = activeTarget(side, i);
    if (t && t->loseFlag) {
        t->loseGoalsFor = f;
        t->loseGoalsAgainst = a;
    }
}

void mtTargetLoseCheckSet(int32_t side, int32_t i, int16_t f, int16_t a)
{
    ScoreTarget *t = activeTarget(side, i);
    if (t && t->loseFlag) {
        t->loseCheckFor = f;
        t->loseCheckAgainst = a;
    }
}

// ---------------------------------------------------------------------------
// Queries.

uint8_t mtTieAggregateOn() { return matchRules.kind == RULES_TWO_LEG ? matchRules.tie.aggregate : 0; }

// Answers 0 for a first leg, a plain match and scoreline targets alike, which is why
// phsMatchWinner judges all of these on the match alone.
uint8_t mtTieIsSecondLeg()
{
    return matchRules.kind == RULES_TWO_LEG && matchRules.tie.aggregate ? matchRules.tie.secondLeg : 0;
}

uint8_t mtTieAwayGoalsDouble()
{
    return matchRules.kind == RULES_TWO_LEG && matchRules.tie.aggregate ? matchRules.tie.awayGoals : 0;
}

// Gives 0 outside a second leg, so callers can add it to a score without testing the kind first.
uint16_t mtTieFirstLegGoals(int32_t side)
{
    if (matchRules.kind != RULES_TWO_LEG || !matchRules.tie.aggregate || !matchRules.tie.secondLeg)
        return 0;
    if (side < 0 || side > 1)
        return 0;
    return matchRules.tie.firstLegGoals[side];
}

uint8_t mtTargetIndexGet(int32_t side)
{
    if (matchRules.kind == RULES_TARGETS && side >= 0 && side <= 1)
        return matchRules.side[side].targetIndex;
    // A two-leg tie has one target per side, at index 0; otherwise 7 means none.
    return matchRules.kind == RULES_TWO_LEG ? 0 : 7;
}

uint8_t mtSideValueGet(int32_t side)
{
    if (matchRules.kind == RULES_TARGETS && side >= 0 && side <= 1)
        return matchRules.side[side].sideValue;
    return 0;
}

uint8_t mtRuleEntryValue(int32_t side, int32_t i)
{
    const ScoreTarget *t = activeTarget(side, i);
    return t ? t->winFlag : 0;
}

uint8_t mtTargetLoseFlagGet(int32_t side, int32_t i)
{
    const ScoreTarget *t = activeTarget(side, i);
    return t ? t->loseFlag : 0;
}

int16_t mtTargetWinGoalsGet(int32_t side, int32_t i, int32_t which)
{
    const ScoreTarget *t = activeTarget(side, i);
    if (t && t->winFlag)
        return which == 0 ? t->winGoalsFor : t->winGoalsAgainst;
    // The same unreachable scoreline as the defaults, 0x7fff to 0.
    return which == 0 ? 0x7fff : 0;
}

int16_t mtTargetLoseGoalsGet(int32_t side, int32_t i, int32_t which)
{
    const ScoreTarget *t = activeTarget(side, i);
    if (t && t->loseFlag)
        return which == 0 ? t->loseGoalsFor : t->loseGoalsAgainst;
    return which == 0 ? 0x7fff : 0;
}

int32_t mtTargetWinMet(int32_t side, int32_t i, int16_t f, int16_t a)
{
    const ScoreTarget *t = activeTarget(side, i);
    if (!t || !t->winFlag)
        return 0;
    if (matchRules.kind == RULES_TARGETS) {
        // Goal difference comes first, then goals scored. With a check of 2-1, a 3-2 or a 2-0
        // meets it, but 1-0 does not: the difference is equal and 1 is below 2.
        int16_t d = static_cast<int16_t>(f - a);
        int16_t want = static_cast<int16_t>(t->winCheckFor - t->winCheckAgainst);
        return d > want || (d == want && f >= t->winCheckFor);
    }
    // Two-leg tie.
    if (matchRules.tie.aggregate && mtTieIsSecondLeg() == 0)
        return 0;
    // With aggregate off the first-leg goals read 0, so this is the plain difference of the match.
    int32_t g = (f + mtTieFirstLegGoals(side)) - (a + mtTieFirstLegGoals(1 - side));
    if (g > 0)
        return 1;
    if (g < 0 || mtTieAwayGoalsDouble() == 0)
        return 0;
    // On a level aggregate, side 0's away goals are those of the first leg and side 1's are those
    // of this match. After a 1-1 first leg, 0-0 now meets side 0's target (1 against 0) and not
    // side 1's.
    int32_t home0 = matchRules.tie.firstLegGoals[0];
    return side == 0 ? home0 - a > 0 : f - home0 > 0;
}

// The reverse of the win test, but strict: with a check of 1-2, both 0-1 and 0-2 count as lost
// while 1-2 itself does not. First-leg goals are not added, even in a two-leg tie.
int32_t mtTargetLoseMet(int32_t side, int32_t i, int16_t f, int16_t a)
{
    const ScoreTarget *t = activeTarget(side, i);
    if (!t || !t->loseFlag)
        return 0;
    int16_t d = static_cast<int16_t>(f - a);
    int16_t want = static_cast<int16_t>(t->loseCheckFor - t->loseCheckAgainst);
    return d < want || (d == want && f < t->loseCheckFor);
}

static int16_t teamWord(int32_t side, int w)
{
    return side >= 0 && side <= 1 ? matchStats.team[side].word[w] : 0;
}

// Only the exact value 1 adds the first leg; other nonzero values do not.
int16_t mtTeamScore(int32_t side, int32_t withFirstLeg)
{
    int16_t g = teamWord(side, 0);
    if (withFirstLeg == 1)
        g = static_cast<int16_t>(g + mtTieFirstLegGoals(side));
    return g;
}

int16_t gkTieScore(int32_t side)
{
    int16_t g = mtTeamScore(side, 0);
    if (mtTieAggregateOn() && mtTieIsSecondLeg() == 1 && mtTeamScore(0, 0) == mtTeamScore(1, 0)) {
        uint16_t first = mtTieFirstLegGoals(side);
        g = static_cast<int16_t>(g + (side == 1 ? first : 2 * first));
    }
    return g;
}

// The standing of a team as the referee sees it.  With the bias option the
// referee counts away goals: in a first leg (and a single match) team 1's
// goals count double while the score is level; in a second leg the
// first-leg goals are added and, on a level aggregate, the away goals count
// double (team 1's goals of this match, team 0's of the first leg).
int16_t mtTieGoalDifference(int32_t side)
{
    int32_t own = side == 1 ? 1 : 0, other = own ^ 1;
    int32_t g[2] = {mtTeamScore(0, 0), mtTeamScore(1, 0)};
    if (!matchSetup.refereeBiasOn)
        return static_cast<int16_t>(g[own] - g[other]);
    switch (mtTieIsSecondLeg()) {
    case 0:
        // Applies only at a level score: 1-1 is read as 1-2, so side 0 stands at -1, while 0-0
        // stays level.
        if (g[0] == g[1])
            g[1] *= 2;
        return static_cast<int16_t>(g[own] - g[other]);
    case 1: {
        int32_t a[2] = {g[0] + mtTieFirstLegGoals(0), g[1] + mtTieFirstLegGoals(1)};
        // After a 1-1 first leg and 0-0 now, the sums 1-1 become 2-1 and side 0 stands at +1.
        if (a[0] == a[1]) {
            a[0] += mtTieFirstLegGoals(0);
            a[1] += g[1];
        }
        return static_cast<int16_t>(a[own] - a[other]);
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------
// The winner.

uint8_t phsWinnerSingle()
{
    if (matchState.resultForced)
        return matchState.forcedSide0Wins ? 0 : 1;
    int16_t g0 = mtTeamScore(0, 0), g1 = mtTeamScore(1, 0);
    if (g0 != g1)
        return g0 > g1 ? 0 : 1;
    // Word 5 holds the shoot-out goals, which count only when the score is level.
    int16_t s0 = teamWord(0, 5), s1 = teamWord(1, 5);
    if (s0 != s1)
        return s0 > s1 ? 0 : 1;
    return 2;
}

uint8_t phsWinnerTwoLegs()
{
    if (matchState.resultForced)
        return matchState.forcedSide0Wins ? 0 : 1;
    // Sums in 8 bits, as the tie's counters are kept.
    uint8_t s0 = static_cast<uint8_t>(teamWord(0, 1) + teamWord(0, 2));
    uint8_t s1 = static_cast<uint8_t>(teamWord(1, 1) + teamWord(1, 2));
    uint8_t a0 = static_cast<uint8_t>(mtTieFirstLegGoals(0));
    uint8_t a1 = static_cast<uint8_t>(mtTieFirstLegGoals(1));
    uint8_t t0 = static_cast<uint8_t>(s0 + a0);
    uint8_t t1 = static_cast<uint8_t>(s1 + a1);
    // The away goals are weighed before words 3 and 4, so a tie they settle never reaches those.
    // First leg 1-1 and 0-0 now gives 2 against 1, and side 0 wins.
    if (mtTieAwayGoalsDouble() && t0 == t1) {
        t0 = static_cast<uint8_t>(s0 + 2 * a0);
        t1 = static_cast<uint8_t>(2 * s1 + a1);
    }
    // These goals are added to both sides undoubled, even under the away goals rule.
    if (t0 == t1) {
        t0 = static_cast<uint8_t>(t0 + teamWord(0, 3) + teamWord(0, 4));
        t1 = static_cast<uint8_t>(t1 + teamWord(1, 3) + teamWord(1, 4));
    }
    if (t0 == t1) {
        // Replaces the totals rather than adding to them; they are equal here, so only the
        // shoot-out goals can separate the sides.
        t0 = static_cast<uint8_t>(teamWord(0, 5));
        t1 = static_cast<uint8_t>(teamWord(1, 5));
    }
    if (t0 > t1)
        return 0;
    return t0 < t1 ? 1 : 2;
}

uint8_t phsMatchWinner() { return mtTieIsSecondLeg() != 0 ? phsWinnerTwoLegs() : phsWinnerSingle(); }

// A forced result ends the match in whatever period it comes. Otherwise a level score ends period
// 1 or 3 only when no further stage is switched on, and period 2 ends early only with a winner and
// goalRuleExtraTime set.
uint8_t phsMatchIsOver()
{
    if (matchState.resultForced)
        return 1;
    uint8_t w = phsMatchWinner();
    switch (gameSettings.currentPeriod) {
    case 0:
        return 0;
    case 1:
        if (w != 2)
            return 1;
        return !matchSetup.extraTimeOn && !matchSetup.shootoutOn;
    case 2:
        return w != 2 && matchSetup.goalRuleExtraTime != 0;
    case 3:
        if (w != 2)
            return 1;
        return !matchSetup.shootoutOn;
    case 4:
        return 1;
    default:
        return 0;
    }
}

// The winner's code depends on controlSides: with 2, codes 0 and 1 change places; with 0 or 3, a
// win for side 1 gives 2; otherwise the code is the winning side's number.
uint8_t phsAfterPeriod()
{
    uint8_t cs = matchState.controlSides;
    if (phsMatchIsOver()) {
        switch (phsMatchWinner()) {
        case 0:
            return cs == 2 ? 1 : 0;
        case 1:
            if (cs == 0 || cs == 3)
                return 2;
            return cs == 2 ? 0 : 1;
        default:
            return 3;
        }
    }
    switch (gameSettings.currentPeriod) {
    case 0:
    case 2:
        return 5;
    case 1:
        // Period 1 gets here only when level with extra time or the shoot-out on, so without extra
        // time the shoot-out must be on.
        return matchSetup.extraTimeOn ? 6 : 4;
    default:
        return 4;
    }
}
