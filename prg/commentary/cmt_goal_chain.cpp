// The goal's first shout (the chain of eight proposals, said until one is
// queued), the score-situation remark after it, and the minute and score
// remarks among the details.
#include "prg/commentary/cmt_goal_local.h"

#include "prg/match/ball/ball.h"

#include <cstdlib>

namespace {

// Turns a goal into numbered speech groups by running small selectors over one snapshot of it. A
// selector answers with a group, or with G when its case does not apply, and the public functions
// pass that answer to cmtSayGoal. The first shout tries its selectors in order until one is
// queued, whereas the situation, minute and score remarks settle on a single group and offer it
// once. The previous goal's time, minute and side must still be in the shared commentary context,
// because several selectors compare against them.
enum : int32_t {
    G = CMT_GROUP_NONE,
    TRAINING = 5,
    CONTACT_SHOT = 4,
    SITUATION_GOLDEN = 3,
    SITUATION_TURNAROUND = 6,
    QUICK_AGAIN = 1800,      // frames between two goals of a side
    EARLY_DOUBLE = 600,
    MINUTE_TABLE = 24,
};

CommentaryContext &ctx() { return *cmtGetContext(); }

// ---- the chain --------------------------------------------------------------------------

int32_t decisive(const CmtGoalView &) { return matchState.goldenGoalFlag ? 667 : G; }

// The scorer's per-player value of this rule is taken as set.
int32_t lateLevel(const CmtGoalView &g)
{
    int32_t lead = ctx().lead[cmtSubjectPlayerSide() & 1];
    bool total1 = cmtScore(0) + cmtScore(1) == 1;
    // The remainder is the minute within its half: minute 80 gives 35 and passes, while 75 gives
    // 30 and 90 gives 0, so both fail. The lead is that of the player's side, not of g.side.
    return !total1 && (lead == 0 || lead == 1) && g.minute % 45 > 30 ? 668 : G;
}

int32_t tally(const CmtGoalView &g)
{
    int32_t own = cmtScore(g.side) + (ctx().phase == CMT_PH_OFFSIDE_GOAL ? 1 : 0);
    if (own < cmtScore(g.other) || own < 2 || own > 5)
        return G;
    // The check above keeps own within 2 to 5, which maps onto 669 to 672; a third goal gives 670.
    return 669 + own - 2;
}

int32_t equaliser(const CmtGoalView &g)
{
    const CommentaryContext &c = ctx();
    return c.lead[0] == c.lead[1] && c.lastGoal[g.side] == 1 ? 673 : G;
}

int32_t lateLead(const CmtGoalView &g) { return g.lead == 1 && g.minute > 80 ? 674 : G; }
int32_t threeUp(const CmtGoalView &g) { return g.lead == 3 && ctx().shotKind == 6 ? 675 : G; }

int32_t contactRemark(const CmtGoalView &)
{
    if (ballObject.contactKind != CONTACT_SHOT)
        return G;
    uint8_t style = ctx().shotStyle;
    return style <= 2 ? 676 + style : G;
}

// Has no condition, so the chain ends with a candidate whatever the goal was like.
int32_t plain(const CmtGoalView &) { return 679; }

// r10 decides between two groups: the first when it is not 0.
int32_t tenth(int32_t first, int32_t second) { return cmtRandom(10) != 0 ? first : second; }
int32_t evenOdd(int32_t even, int32_t odd) { return cmtRandom(10) % 2 == 0 ? even : odd; }

int32_t firstGoalRemark(const CmtGoalView &g)
{
    // The limits rise, so each test needs only its upper bound: minute 2 gives 714, minute 3 gives
    // 722, minute 70 goes to the random pairs and minute 90 gives nothing.
    if (g.minute < 3)
        return 714;
    if (g.minute < 70)
        return 722;
    if (g.minute < 90)
        return ctx().compType == 4 ? tenth(718, 719) : tenth(716, 717);
    return G;
}

int32_t oneUpRemark(const CmtGoalView &g)
{
    const CommentaryContext &c = ctx();
    // No side is recorded for a previous goal, so this is treated as the match's first.
    if (c.lastGoalSide == CMT_NONE)
        return firstGoalRemark(g);
    if (c.goalSituation == SITUATION_TURNAROUND) {
        switch (c.turnaroundCount[g.side]) {
        case 1: return tenth(726, 727);
        case 2: return 725;
        default: return G;
        }
    }
    return tenth(728, 729);
}

int32_t scoreChoice(const CmtGoalView &g)
{
    int32_t s = cmtScore(g.side);
    // The lead already includes this goal. Comparing s with the lead tells whether the other side
    // has scored: 3-0 has s equal to 3, while 4-1 has the same lead but other groups.
    switch (g.lead) {
    case 5: return s == 5 ? 740 : G;
    case 4: return s == 4 ? evenOdd(743, 739) : evenOdd(744, 743);
    case 3: return s == 3 ? evenOdd(742, 738) : evenOdd(744, 742);
    case 2:
        if (s != 2)
            return evenOdd(744, 741);
        if (cmtScore(g.other) == 0 && ctx().playFrame < EARLY_DOUBLE)
            return 715;
        return evenOdd(741, 737);
    case 1: return oneUpRemark(g);
    case 0: return tenth(723, 724);
    case -1: return 732;
    case -2: return 734;
    case -3: return 735;
    case -4: return 736;
    default: return g.lead >= 6 ? 744 : G;
    }
}

}  // namespace

CmtGoalView cmtGoalView(void)
{
    CmtGoalView g;
    // The mask keeps the side at 0 or 1, so it can index the two-entry arrays and the exclusive or
    // below yields the opposite side.
    g.side = cmtSubjectSide() & 1;
    g.other = g.side ^ 1;
    g.lead = ctx().lead[g.side];
    g.minute = cmtMinute();
    g.regularOver = matchState.clockStopped != 0 || matchState.periodFramesLeft == 0;
    return g;
}

const PlayerObject &cmtGoalScorer(void)
{
    const CommentaryContext &c = ctx();
    int32_t id = c.phase == CMT_PH_OFFSIDE_GOAL ? matchState.kickerId : c.goalScorer;
    return motPlayers[cmtActorOr1(id)];
}

int32_t cmtGoalChainSay(void)
{
    typedef int32_t (*Chain)(const CmtGoalView &);
    static const Chain s_chain[] = {decisive, lateLevel, tally, equaliser, lateLead, threeUp, contactRemark, plain};
    CmtGoalView g = cmtGoalView();
    // Array order is the priority. At 2-1 in minute 85, with no golden goal and the scorer's own
    // side ahead, 668 is offered first, then 669, then 674; a later one is reached only if
    // cmtSayGoal returned 0 for those before it.
    for (Chain fn : s_chain)
        if (cmtSayGoal(fn(g)))
            return 1;
    return 0;
}

void cmtGoalSituationRemark(void)
{
    const CommentaryContext &c = ctx();
    CmtGoalView g = cmtGoalView();
    int32_t choice = G;
    if (g.lead == 0 && c.tieState[g.side] == 0)
        choice = g.minute >= 75 ? 684 : c.levelCount == 1 ? 682 : c.levelCount == 2 ? 683 : G;
    else if (g.lead == 2)
        choice = g.minute >= 65 ? 680 : g.minute > 45 ? 681 : G;
    // A golden goal overrides whatever was chosen above and skips the quick-goal test below.
    if (c.goalSituation == SITUATION_GOLDEN) {
        cmtSayGoal(685);
        return;
    }
    // goalTime still holds this side's previous goal, so the difference is the gap between the
    // two. A match replaces the earlier choice; attack kinds 9 and 10 keep it.
    if (c.playFrame - c.goalTime[g.side] < QUICK_AGAIN && c.lastGoalSide == g.side && c.shotAttackKind != 9 &&
        c.shotAttackKind != 10)
        choice = 686;
    cmtSayGoal(choice);
}

void cmtGoalMinuteRemark(void)
{
    static const int32_t s_atFive[MINUTE_TABLE] = {687, 687, 688, 689, 690, 691, 692, 693, 694, 697, 697, 698,
                                                   699, 700, 701, 702, 703, 704, 707, 708, 709, 710, 711, 712};
    static const int32_t s_periodOver[4] = {696, 706, 709, 713};
    if (gameSettings.matchType == TRAINING)
        return;
    CmtGoalView g = cmtGoalView();
    int32_t group = G;
    if (g.regularOver) {
        int32_t period = cmtPeriod();
        group = period >= 0 && period < 4 ? s_periodOver[period] : G;
    } else {
        int32_t q = g.minute / 5;
        // Minutes divisible by five use the table, the rest only certain blocks: 35 gives 693, 36
        // gives nothing, 42 gives 695. The table ends at minute 115, so 120 gives nothing.
        if (g.minute % 5 == 0) {
            group = q < MINUTE_TABLE ? s_atFive[q] : G;   // nothing is given past the table
        } else {
            switch (q) {
            case 0: case 1: group = 687; break;
            case 8: group = 695; break;
            case 9: case 10: group = 697; break;
            case 17: group = 705; break;
            default: group = q >= 18 && q <= 23 ? 707 + (q - 18) : G; break;
            }
        }
    }
    cmtSayGoal(group);
}

void cmtGoalScoreRemark(void)
{
    const CommentaryContext &c = ctx();
    CmtGoalView g = cmtGoalView();
    int32_t choice = scoreChoice(g);
    uint8_t before = c.goalMinute[g.side];
    // Both goals must fall in the same 45-minute block. Minutes 50 and 53 qualify, but 44 and 46
    // do not, although only two minutes apart.
    if (before != CMT_NONE && g.minute - before < 5 && g.minute / 45 == before / 45)
        choice = tenth(745, 746);
    cmtSayGoal(choice);
}
