// What the match end says: the end class of the side it speaks about, the
// competition-result remark, the win, defeat and draw rules, the league
// run and cup round, and the nine summary rules of which the one of
// lowest priority is said.
#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/data/fixture.h"
#include "prg/match/record/stats.h"

namespace {

// RESULT_WIN, RESULT_DEFEAT and RESULT_DRAW are more than labels: summaryStrength uses the result
// as an index into its two group tables, so 0, 1 and 2 must keep this order.
enum : int32_t {
    RESULT_WIN = 0,
    RESULT_DEFEAT = 1,
    RESULT_DRAW = 2,
    ROUND_NONE = 255,
    STAT_SHOTS = 0,
    SHOTS_OF_A_QUIET_MATCH = 10,
    LATE_MINUTE = 45,
};
// A rule returns G when it has nothing to say. sayFirst then moves on to the next rule, so G must
// never be a group that is meant to be heard.
constexpr int32_t G = CMT_GROUP_NONE;

CommentaryContext &ctx() { return *cmtGetContext(); }
// The event bytes are general slots of the shared context, and the end-line phase puts other
// things in them. The rules here read them afresh on each call, so they must hold the match-end
// values for as long as the rules run.
int32_t endSide(void) { return ctx().eventByte2; }
int32_t winner(void) { return ctx().eventByte1; }
int32_t endClass(void) { return ctx().eventByte3; }
int32_t type(void) { return ctx().compType; }
int32_t outcome(void) { return ctx().leagueOutcome; }
int32_t roundNo(void) { return cmtCompRoundNumber(); }
int32_t say(int32_t group) { return cmtSayClock(group); }
// The outcome rules speak of a second leg too in language 0.
bool knockoutOutcome(void) { return type() == CMT_TYPE_KNOCKOUT || (cmtLanguageIsFirst() && type() == CMT_TYPE_TIE_AWAY); }

// Win rule 0 and draw rule 0 pass the same four groups, so a side in end class 4 gets the same
// remark whether it won or drew.
int32_t byKind(int32_t g0, int32_t g1, int32_t g7, int32_t other)
{
    switch (ctx().compKind) {
    case 0: return g0;
    case 1: return g1;
    case 7: return g7;
    default: return other;
    }
}

// ---- win rules W0-W8 -------------------------------------------------------------------------

int32_t winStageGroup(void)
{
    // The random pick is drawn before the outcome is looked at, so each call uses up one draw even
    // where the group is fixed. With VICTORY at stage 4, a draw of 0 gives 1011 and a draw of 1
    // gives 1008.
    int32_t stage = cmtCompStage(), a = cmtRandom(2);
    switch (outcome()) {
    case RC_MATCHEND_LG_STAT_VICTORY:
        switch (stage) {
        case 2: return a == 0 ? 1009 : 1008;
        case 3: return 1008;
        case 4: return a == 0 ? 1011 : 1008;
        case 5: return a == 0 ? 1012 : 1008;
        default: return G;
        }
    case RC_MATCHEND_LG_STAT_UP:
        switch (stage) {
        case 3: return 1010;
        case 4: return a == 0 ? 1011 : 1010;
        case 5: return a == 0 ? 1012 : 1010;
        default: return G;
        }
    case RC_MATCHEND_LG_STAT_DOWN: return stage == 4 ? 1011 : stage == 5 ? 1012 : G;
    case RC_MATCHEND_LG_STAT_GLCLEAR: return 1012;
    case CMT_OUTCOME_SPECIAL: return 1013;
    default: return G;
    }
}

int32_t winRule(int32_t rule)
{
    // Rules are numbered by precedence, from the special occasion down to the plain margin. The
    // default answers with 1026, so a win that fits nothing above still has a remark; a 2-0 win
    // fits neither the one-goal rule nor the three-goal rule and can end up there.
    const CommentaryContext &c = ctx();
    int32_t w = winner();
    switch (rule) {
    case 0:
        if (type() != CMT_TYPE_CUP)
            return G;
        // Round 0 is settled before the end class is read, so a class 4 side gets 1014 here and
        // the kind-based groups only in rounds 1 and 2.
        if (roundNo() == 0)
            return 1014;
        return (roundNo() == 1 || roundNo() == 2) && endClass() == 4 ? byKind(1015, 1016, 1017, 1018) : G;
    case 1: return type() == CMT_TYPE_TIE ? (endSide() == 0 ? 998 : 999) : G;
    case 2: return knockoutOutcome() ? winStageGroup() : G;
    case 3: return endClass() == 2 ? 1019 : endClass() == 3 ? 1020 : G;
    case 4: return type() == CMT_TYPE_LEAGUE ? (roundNo() == 0 ? 1007 : 1021) : G;
    case 5: return c.turnaroundSide == w ? 1022 : G;
    // The other side's goals split the one-goal wins: 2-1 gives 1024 and 1-0 gives 1023.
    case 6: return c.lead[w & 1] == 1 ? (cmtScore(w ^ 1) > 0 ? 1024 : 1023) : G;
    case 7: return c.lead[w & 1] >= 3 ? 1025 : G;
    default: return 1026;
    }
}

// ---- defeat rules L0-L7 ----------------------------------------------------------------------

int32_t defeatOutcomeGroup(void)
{
    switch (outcome()) {
    case RC_MATCHEND_LG_STAT_VICTORY: case CMT_OUTCOME_SPECIAL: return 1028;
    case RC_MATCHEND_LG_STAT_UP: return 1029;
    case RC_MATCHEND_LG_STAT_DOWN: return 1030;
    case RC_MATCHEND_LG_STAT_GLCLEAR: return ctx().compKind == 9 ? 1032 : 1031;
    default: return G;
    }
}

int32_t defeatRule(int32_t rule)
{
    const CommentaryContext &c = ctx();
    // The lead is seen from the end side, so it is negative for a beaten side, and the margin
    // tests of rule 6 count downwards from zero.
    int32_t s = endSide(), lead = c.lead[s & 1];
    switch (rule) {
    case 0:
        if ((type() == CMT_TYPE_LEAGUE || type() == CMT_TYPE_CUP) && roundNo() == 0)
            return type() == CMT_TYPE_LEAGUE ? 1027 : 1034;
        return G;
    case 1:
        // A draw of 0 out of five lets the rule pass although the type fits, so the later rules
        // sometimes speak after a tie. Calling this rule twice can therefore give two different
        // answers.
        if (type() == CMT_TYPE_TIE && cmtRandom(5) != 0)
            return s == 0 ? 1000 : 1001;
        return G;
    case 2: return knockoutOutcome() ? defeatOutcomeGroup() : G;
    case 3: return type() == CMT_TYPE_CUP && roundNo() == 1 && cmtRuleSideByte(s) == 0 ? 1035 : G;
    case 4: return endClass() == 2 ? 1036 : endClass() == 3 ? 1037 : G;
    case 5: return type() == CMT_TYPE_LEAGUE ? 1038 : G;
    case 6:
        // A turned match is tested before the margin, so a side that lost its advantage hears 1039
        // whatever the score.
        if (c.turnaroundSide == winner())
            return 1039;
        // At exactly three goals down, one draw in seven picks 1042; at four or more it is 1043
        // without a draw. Two goals down matches no branch and goes on to the default, 1044.
        if (lead == -3)
            return cmtRandom(7) == 0 ? 1042 : 1043;
        if (lead < -3)
            return 1043;
        if (lead == -1)
            return cmtScore(s ^ 1) > 0 ? 1041 : 1040;
        return G;
    default: return 1044;
    }
}

// ---- draw rules D0-D4 ------------------------------------------------------------------------

int32_t drawRule(int32_t rule)
{
    switch (rule) {
    case 0:
        // Class 4 comes before the round tests. After it, a real round number gives 995, 996 or
        // 997, so rules 1 to 4 are reached only when the round is ROUND_NONE or the chosen group
        // could not be queued.
        if (endClass() == 4)
            return byKind(1015, 1016, 1017, 1018);
        if (roundNo() == 0)
            return type() == CMT_TYPE_LEAGUE ? 995 : 997;
        return roundNo() == ROUND_NONE ? G : 996;
    case 1: return type() == CMT_TYPE_TIE ? (endSide() == 0 ? 1002 : 1003) : G;
    // The score is level in a draw, so side 0's goals stand for both: 3-3 gives 1004, 0-0 gives
    // 1005, and 1-1 or 2-2 goes on to 1006.
    case 2: return cmtScore(0) >= 3 ? 1004 : G;
    case 3: return cmtScore(0) == 0 ? 1005 : G;
    default: return 1006;
    }
}

// The groups of a list in order until one is queued.
int32_t sayFirst(int32_t (*rule)(int32_t), int32_t count)
{
    // A rule is passed over for two reasons: it returned G, or say refused its group. The rule is
    // called once per try and its result kept, because some rules draw random numbers and a second
    // call could choose another group.
    for (int32_t i = 0; i < count; i++) {
        int32_t g = rule(i);
        if (g != G && say(g))
            return 1;
    }
    return 0;
}

// ---- summary rules S0-S8 ---------------------------------------------------------------------

typedef void (*SummaryRule)(EndRemarkCandidate *);

// Fills slot 0 only. The other slots may still hold groups from an earlier rule, and the count of
// 1 is what marks them as not part of this candidate.
void propose(EndRemarkCandidate *c, int32_t group, int32_t priority)
{
    c->group[0] = group;
    c->count = 1;
    c->priority = priority;
}

int32_t shotsOf(int32_t side) { return cmtStatSide(side, STAT_SHOTS); }
// The shootout is recognised by its goals, so 0 and 0 reads as no shootout at all.
bool shootoutGoals(void) { return mtTeamStatWord5(0) != 0 || mtTeamStatWord5(1) != 0; }

void summaryOutcome(EndRemarkCandidate *c)
{
    // Either sign is enough: end class 1 or the REMAIN outcome. Priority 0 beats all other summary
    // rules, and this is the one candidate that offers three groups instead of one.
    if (endClass() != 1 && outcome() != RC_MATCHEND_LG_STAT_REMAIN)
        return;
    c->group[0] = 1091, c->group[1] = 1092, c->group[2] = 1093;
    c->count = 3;
    c->priority = 0;
}

void summaryQuiet(EndRemarkCandidate *c)
{
    if (matchSetup.matchLength == 0 && shotsOf(0) + shotsOf(1) == SHOTS_OF_A_QUIET_MATCH && cmtScore(0) == 0 &&
        cmtScore(1) == 0)
        propose(c, 1095, 1);
}

void summaryAbandoned(EndRemarkCandidate *c)
{
    if (matchState.resultForced && ctx().abandoned)
        propose(c, 1096, 2);
}

void summaryShootout(EndRemarkCandidate *c)
{
    int32_t s = endSide();
    // Four against three for the end side gives 1101; three against four gives 1102, as would
    // equal counts.
    if (shootoutGoals())
        propose(c, mtTeamStatWord5(s) <= mtTeamStatWord5(s ^ 1) ? 1102 : 1101, 4);
}

void summaryTurnaround(EndRemarkCandidate *c)
{
    if (ctx().turnaroundSide == endSide())
        propose(c, 1108, 6);
}

// By the lead of the end side, the other side's goals and when the last
// goals came.
void summaryScore(EndRemarkCandidate *c)
{
    // Different margins carry different priorities, from 3 for a goalless draw to 9 for 2-1 or
    // 1-2, so a vague remark gives way to a more telling rule. A lead of two either way proposes
    // nothing.
    const CommentaryContext &k = ctx();
    int32_t s = endSide() & 1, lead = k.lead[s], o = cmtScore(s ^ 1), m = k.goalMinute[s];
    if (lead == 0) {
        if (o == 0 && !shootoutGoals())
            propose(c, 1100, 3);
    } else if (lead == 1) {
        // Once the other side has scored, the minute no longer matters. For a 1-0 win the minute
        // decides, but 1103 and 1104 also need the matching stat word to be 1; otherwise a goal up
        // to minute 90 gets 1106, and a later one gets nothing.
        if (o > 0)
            propose(c, 1111, 9);
        else if (m == 90 && mtTeamStatWord(s, 1) == 1)
            propose(c, 1103, 5);
        else if (m <= 45 && mtTeamStatWord(s, 0) == 1)
            propose(c, 1104, 5);
        else if (m <= 90)
            propose(c, 1106, 5);
    } else if (lead == -1) {
        // A 0-1 defeat is dated by the other side's goal, not by the end side's own minute: 30
        // gives 1105 and 60 gives 1107.
        int32_t mo = k.goalMinute[s ^ 1];
        if (cmtScore(s) > 0)
            propose(c, 1111, 9);
        else
            propose(c, mo == 89 ? 1103 : mo <= 45 ? 1105 : 1107, 5);
    } else if (lead >= 3) {
        if (roundNo() == 0)
            propose(c, 1109, 7);
    } else if (lead <= -3) {
        propose(c, 1110, 8);
    }
}

void summaryLateConsolation(EndRemarkCandidate *c)
{
    const CommentaryContext &k = ctx();
    int32_t s = endSide();
    // For example, a side beaten 1-3 whose only goal came last, in minute 70, gets 1113. Had the
    // winner scored after it, lastGoalSide would differ and nothing would be proposed.
    if (s != winner() && cmtResultFor(s) == RESULT_DEFEAT && cmtScore(s) == 1 && k.lastGoalSide == s &&
        k.goalMinute[s & 1] >= LATE_MINUTE)
        propose(c, 1113, 11);
}

void summaryStrength(EndRemarkCandidate *c)
{
    // Half of the calls stop here, which leaves room for the plain summary. Past this point a
    // comparison of 3 still proposes nothing.
    if (cmtRandom(2) != 0)
        return;
    int32_t s = endSide(), t = cmtTeamStrengthCompare(s), r = cmtResultFor(s);
    // The extra draw happens only for a win with comparison 1. If it fails, the code falls through
    // to the table, so the same win can still get 1115 at the weaker priority 12.
    if (t == 1 && r == RESULT_WIN && cmtRandom(10) < 3) {
        propose(c, 1112, 10);
        return;
    }
    static const int16_t s_weaker[3] = {1115, 1117, 1119}, s_stronger[3] = {1114, 1116, 1118};
    if (t == 1 || t == 2)
        propose(c, s_weaker[r], 12);
    else if (t == 4 || t == 5)
        propose(c, s_stronger[r], 12);
}

void summaryPlain(EndRemarkCandidate *c)
{
    int32_t s = endSide(), a = cmtRandom(2), r = cmtResultFor(s);
    int32_t g = 1123;
    if (r == RESULT_WIN)
        g = a == 0 ? 1120 : 1123;
    else if (r == RESULT_DEFEAT && shotsOf(s) != 0)
        g = a == 0 ? 1121 : 1123;
    else if (r == RESULT_DRAW && cmtScore(s) > 0 && shotsOf(s) != 0)
        g = a == 0 ? 1122 : 1123;
    // This rule proposes on every call and has the highest number, 13, so it is heard only when no
    // other rule proposed, and the summary never ends up empty.
    propose(c, g, 13);
}

// No two rules share a priority, so the order here does not decide the winner; it only fixes the
// order of the random draws. The array size must match the list, as a larger one would leave null
// entries for the loop to call.
const SummaryRule s_summaryRules[CMT_END_SUMMARY_RULES] = {
    summaryOutcome, summaryQuiet,           summaryAbandoned, summaryShootout, summaryTurnaround,
    summaryScore,   summaryLateConsolation, summaryStrength,  summaryPlain,
};

}  // namespace

int32_t cmtEndClass(int32_t side)
{
    // The first test that holds wins, so the order is the precedence. The class returned is not
    // the number passed to the test: test 5 gives class 2, and test 6 gives class 5 in form A but
    // class 3 in form B.
    int32_t s = side & 1, g = cmtScore(s), h = cmtScore(s ^ 1);
    if (gameSettings.matchType == 0)
        return 0;
    if (outcome() == RC_MATCHEND_LG_STAT_REMAIN && (type() == CMT_TYPE_TIE_AWAY || type() == CMT_TYPE_KNOCKOUT))
        return 1;
    if (cmtRuleScoreTestA(s, 0, g, h))
        return 1;
    if (cmtRuleScoreTestA(s, 4, g, h))
        return 4;
    if (cmtRuleScoreTestA(s, 5, g, h))
        return 2;
    if (cmtRuleScoreTestA(s, 6, g, h))
        return 5;
    if (cmtRuleScoreTestB(s, 6, g, h))
        return 3;
    return 0;
}

int32_t cmtEndCompResultGroup(void)
{
    int32_t w = winner();
    // The subject side changes even when the function goes on to return G, so callers must expect
    // that side effect.
    cmtSetSubjectSide(w);
    if (type() == CMT_TYPE_LEAGUE && endClass() == 1) {
        int32_t r = cmtResultFor(w), a = cmtRandom(2);
        // The side in winner() can reach class 1 in the league without winning this match, so its
        // own result is checked before the kind picks a group.
        if (r == RESULT_DRAW)
            return 987;
        if (r == RESULT_DEFEAT)
            return 986;
        switch (ctx().compKind) {
        case 11: case 12: case 13: return a == 0 ? 978 : 985;
        case 14: return a == 0 ? 979 : 985;
        case 15: return a == 0 ? 980 : 985;
        case 16: return a == 0 ? 981 : 985;
        case 17: return a == 0 ? 983 : 985;
        case 18: return a == 0 ? 982 : 985;
        case 19: case 23: return 985;
        default: return G;
        }
    }
    if ((type() == CMT_TYPE_TIE_AWAY || type() == CMT_TYPE_KNOCKOUT) && outcome() == RC_MATCHEND_LG_STAT_REMAIN) {
        switch (ctx().compKind) {
        case 2: return 991;
        case 3: return 990;
        case 4: return 989;
        case 5: return 992;
        case 8: return 993;
        case 9: return 988;
        default: return 994;
        }
    }
    return G;
}

// These three only work out a group and queue nothing, while the Remarks functions below run the
// whole list and queue the first group accepted.
int32_t cmtEndWinRule(int32_t rule) { return winRule(rule); }
int32_t cmtEndDefeatRule(int32_t rule) { return defeatRule(rule); }
int32_t cmtEndDrawRule(int32_t rule) { return drawRule(rule); }
int32_t cmtEndWinRemarks(void) { return sayFirst(winRule, CMT_END_WIN_RULES); }
int32_t cmtEndDefeatRemarks(void) { return sayFirst(defeatRule, CMT_END_DEFEAT_RULES); }
int32_t cmtEndDrawRemarks(void) { return sayFirst(drawRule, CMT_END_DRAW_RULES); }

int32_t cmtEndLeagueRunRemark(void)
{
    static const int16_t s_plain[3] = {1085, 1086, 1087}, s_withDraw[3] = {1082, 1083, 1084};
    int32_t s = endSide() & 1;
    if (type() != CMT_TYPE_LEAGUE || cmtResultFor(s) != RESULT_WIN)
        return 0;
    // The stored run covers earlier rounds, so 1 is added for the win just played. A stored 2
    // without a draw makes n 3 and says 1086; with a draw in the run it says 1083. A run of 1
    // matches no branch and returns 0.
    int32_t n = cmtStandingByte(s) + 1, d = cmtStandingByte2(s);
    if (n >= 2 && n <= 4)
        return say(d == 0 ? s_plain[n - 2] : s_withDraw[n - 2]);
    if (n == 5)
        return say(1088);
    if (n >= 6 && n <= 14) {
        cmtSetNumber(n);
        return say(1089);
    }
    return n >= 15 ? say(1090) : 0;
}

int32_t cmtEndCupRoundRemark(void)
{
    int32_t s = endSide();
    if (type() != CMT_TYPE_CUP || cmtResultFor(s) != RESULT_WIN)
        return 0;
    // A draw of 1 takes the counted remark, which sets k + 3 as its number, so 4 for k of 1. A
    // draw of 0 takes a fixed group by round and k.
    int32_t k = cmtRuleSideByte(s), a = cmtRandom(2), r = roundNo();
    if (r != 1 && r != 2)
        return 0;
    if (a == 1) {
        cmtSetNumber(k + 3);
        return say(r == 1 ? 1080 : 1081);
    }
    if (r == 1)
        return say(k == 0 ? 1070 : k == 1 ? 1071 : k == 3 ? 1069 : G);
    switch (k) {
    case 0: return say(1076);
    case 1: return say(1077);
    case 2: return say(1078);
    case 3: return say(1073);
    case 4: return say(cmtRandom(2) == 0 ? 1074 : 1075);
    case 6: return say(1072);
    default: return 0;
    }
}

EndRemarkCandidate cmtEndSummaryBest(void)
{
    // All nine rules run even once priority 0 is found. The working priority must be reset on each
    // pass, since a rule that proposes nothing leaves the candidate untouched and would otherwise
    // be credited with the priority of the one before it.
    EndRemarkCandidate best = {{G, G, G, G}, 0, CMT_END_NO_PRIORITY};
    EndRemarkCandidate work = best;
    for (SummaryRule rule : s_summaryRules) {
        work.priority = CMT_END_NO_PRIORITY;
        rule(&work);
        if (work.priority < best.priority)
            best = work;
    }
    return best;
}
