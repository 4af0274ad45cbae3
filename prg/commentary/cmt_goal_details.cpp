// The goal's details once the voice is free (the kind of goal, the scorer's
// statistics, the crowd, the situation of the match, a two-leg tie) and the
// remark when the replay starts.
#include "prg/commentary/cmt_goal_local.h"

#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/rules.h"
#include "prg/sound/sound.h"

#include <cmath>
#include <cstdlib>

namespace {

// Chooses the follow-up remarks about a goal and passes their group numbers to the speech queue.
// Two methods of choice are used: the kind and situation remarks gather candidates with priorities
// and keep the lowest number, while the statistics, crowd and after-replay remarks take the first
// source that answers. The entry points do not call one another; they read the shared context, the
// match state and the ball, and nothing here writes to the context directly. They rely on the
// context still describing the previous goal where its side, time or scorer is compared.
enum : int32_t {
    G = CMT_GROUP_NONE,
    FLAG_FIRST_SCORER = 9,
    KIND_WORST = 14,
    SITUATION_WORST = 21,
    SITUATION_TURNAROUND = 6,
    PASS_CENTERING = RC_PASS_KIND_CENTERING,
    NEXT_CORNER = 1,
    NEXT_FREE_KICK = 3,
    NEAR_CENTRE_Z = 963,
    EARLY_IN_HALF = 3600,
    QUICK_REPLY = 1200,
    TALL_FROM = 37,              // height code: 148 cm plus this
};

CommentaryContext &ctx() { return *cmtGetContext(); }

bool coin(void) { return cmtRandom(2) != 0; }

// A candidate remark and its rank; the lower priority number wins. The contents mean something
// only after the selector that filled them returned true.
struct Kind {
    int32_t group, priority;
};

// ---- detail 3: the kind of goal -----------------------------------------------------------

bool kindTally(const CmtGoalView &g, const PlayerObject &p, Kind *k)
{
    switch (ctx().scorerGoals) {
    case 2: *k = {758, 7}; return true;
    case 3: *k = {748, 2}; return true;
    case 4: *k = {759, 7}; return true;
    case 5: *k = {760, 7}; return true;
    case 6: *k = {747, 2}; return true;
    default: break;
    }
    // Reached only when the scorer's own count is outside 2 to 6. The lead of 1 with a total of 1
    // means this is the only goal so far, for example 1-0 in minute 70.
    if (ctx().lead[p.team & 1] == 1 && cmtScore(0) + cmtScore(1) == 1 && g.minute > 64) {
        *k = {765, 9};
        return true;
    }
    return false;
}

bool kindSameScorer(const CmtGoalView &, const PlayerObject &p, Kind *k)
{
    // scorerKey still names the previous goal's scorer, so a match means the same player scored
    // two goals in a row.
    if (int32_t(p.dbPlayerId) != ctx().scorerKey)
        return false;
    *k = {757, 6};
    return true;
}

// The scorer's model flag of this remark is taken as clear.
bool kindStyle(const CmtGoalView &, const PlayerObject &p, Kind *k)
{
    uint8_t style = ctx().shotStyle;
    if (style == 2)
        return false;
    bool a = coin();
    // The second coin picks the source: the shot style here, or the player's position line below.
    // Styles above 1 have no group here, so they give up on this toss. Because the coins are drawn
    // anew on each call, the fallback pass can get a different answer from the first pass.
    if (!coin()) {
        if (style > 1)
            return false;
        *k = {style == 0 ? (a ? 786 : 783) : (a ? 784 : 786), 11};
        return true;
    }
    static const int32_t s_byLine[4] = {786, 781, 780, 779};
    int32_t line = dbPositionLine(p.outfield);
    int32_t group = line <= 0 || line > 3 ? 786 : a ? 786 : s_byLine[line];
    *k = {group, 11};
    return true;
}

int32_t crossedShot(void)
{
    const CommentaryContext &c = ctx();
    if (c.passKind == PASS_CENTERING && c.nextKickKind == NEXT_CORNER)
        return 771;
    if (c.passKind == PASS_CENTERING && c.nextKickKind == NEXT_FREE_KICK)
        return 772;
    // The corner and free-kick cases come first, so a centering pass from those is named as such
    // even when it started near the centre line of z.
    if (std::fabs(c.passFromZ) < float(NEAR_CENTRE_Z))
        return 770;
    // The product's sign tells whether shot and pass came from the same side of z = 0: 200 and
    // 1500 give 768, -200 and 1500 give 769. A shot from exactly 0 also gives 769.
    return c.shotFromZ * c.passFromZ > 0.0f ? 768 : 769;
}

bool kindShot(const CmtGoalView &, const PlayerObject &, Kind *k)
{
    const CommentaryContext &c = ctx();
    switch (c.shotKind) {
    case 1:
        *k = {coin() ? 773 : crossedShot(), 11};
        return true;
    case 2: case 10: case 11:
        // These shot kinds count only after a centering pass; otherwise the choice is left to the
        // other selectors.
        if (c.passKind != PASS_CENTERING)
            return false;
        *k = {coin() ? 777 : c.nextKickKind == NEXT_CORNER ? 774 : c.nextKickKind == NEXT_FREE_KICK ? 775 : 776, 11};
        return true;
    case 3: *k = {767, 11}; return true;
    case 6: case 7: *k = {756, 5}; return true;
    case 8: *k = {755, 4}; return true;
    case 12: *k = {748, 11}; return true;
    case 14: *k = {750, 2}; return true;
    default: return false;
    }
}

bool kindEarly(const CmtGoalView &g, const PlayerObject &, Kind *k)
{
    const CommentaryContext &c = ctx();
    // The time is measured from scratchFrames[0], not from the start of the match, so the limit of
    // 3600 frames applies within period 1.
    if (cmtPeriod() == 1 && c.playFrame - c.scratchFrames[0] < EARLY_IN_HALF) {
        *k = {764, 8};
        return true;
    }
    if (cmtPeriod() == 0 && g.minute == 0) {
        *k = {763, 8};
        return true;
    }
    return false;
}

bool kindFrame(const CmtGoalView &, const PlayerObject &, Kind *k)
{
    static const int32_t s_part[4] = {G, 754, 752, 753};
    static const int32_t s_mouth[3] = {787, 788, 789};
    const CommentaryContext &c = ctx();
    // The range check protects the table index. Parts 1 to 3 take priority 3; part 0 falls through
    // to the goal-mouth groups, which rank at 12 and so lose to nearly everything else.
    if (c.goalFramePart >= 1 && c.goalFramePart <= 3) {
        int32_t group = s_part[c.goalFramePart];
        *k = {cmtRandom(2) == 1 ? 751 : group, 3};
        return true;
    }
    if (c.goalFramePart == 0 && c.goalMouth >= 0 && c.goalMouth <= 2) {
        *k = {s_mouth[c.goalMouth], 12};
        return true;
    }
    return false;
}

// Its priority of 13 is just ahead of KIND_WORST, so it wins only when no other selector applied,
// and it guarantees that a group is found.
bool kindDefault(const CmtGoalView &, const PlayerObject &, Kind *k)
{
    *k = {790, 13};
    return true;
}

typedef bool (*KindFn)(const CmtGoalView &, const PlayerObject &, Kind *);

// ---- detail 4: the scorer's statistics ------------------------------------------------------

// The scorer's position on the team sheet: the entry of the competition
// summary that is his.
int32_t sheetPosition(int32_t team, int32_t slot)
{
    for (int32_t i = 0; i < CMT_SQUAD; i++)
        if (g_teamSheet[team].lineup[i] == slot)
            return i;
    // The caller must test for -1 before using the result as a position.
    return -1;
}

int32_t statNine(int32_t, int32_t n)
{
    return ctx().compType == 2 && cmtCompRoundNumber() < 3 && n == 9 ? cmtSay(792, CMT_WORD_GOAL, 0) : 0;
}

int32_t statCount(int32_t, int32_t n)
{
    if (ctx().compType < 2 || n < 2 || n > 7)
        return 0;
    // Counts 2 to 7 map onto 793 to 798, so 4 gives 795. Group 799 is offered whether or not the
    // first was queued, and the bitwise or reports success if either was.
    int32_t said = cmtSayGoal(793 + (n - 2));
    return cmtSayGoal(799) | said;
}

int32_t statFirstScorer(int32_t team, int32_t n)
{
    return cmtFlagTest(FLAG_FIRST_SCORER + team) && n > 4 ? cmtSayGoal(799) : 0;
}

int32_t statScoringMatches(int32_t team, int32_t n)
{
    const CommentaryContext &c = ctx();
    int32_t pos = sheetPosition(team, cmtGoalScorer().squadSlot);
    // The squad slot is first turned into a line-up position and then into a summary entry. Either
    // lookup may fail, and -1 carries the first failure past the second.
    int32_t entry = pos < 0 ? -1 : cmtSquadEntryFind(team, pos);
    if (entry < 0 || n >= 2)
        return 0;
    // Entries of fixed size follow a header, and the value read is at offset 4 within the entry. A
    // stored 0 becomes 1 and says nothing, a stored 1 becomes 2 and gives 801, and a stored 9
    // becomes 10 and gives 810.
    int32_t v = c.scorerTable[CMT_SCORER_HEADER + entry * CMT_SCORER_ENTRY + 4] + 1;
    if (v >= 10)
        return cmtSayGoal(810);
    return v >= 2 ? cmtSayGoal(799 + v) : 0;
}

// ---- detail 5: the crowd -----------------------------------------------------------------------

int32_t crowdLead(const CmtGoalView &g)
{
    const CommentaryContext &c = ctx();
    switch (g.lead) {
    case -1: return 819;
    case 0:
        // This must come before the minute test below, which would otherwise give 811 for the same
        // goal.
        if (g.minute >= 89 && g.regularOver)
            return 813;
        return g.minute < 80 ? 815 : 811;
    case 1:
        if (c.goalSituation == SITUATION_TURNAROUND && c.turnaroundCount[g.side] == 2)
            return 816;
        if (cmtScore(g.side) == 1 && cmtPeriod() == 1 && matchState.periodFramesLeft != 0)
            return 814;
        return G;
    case 2:
        // Only 2-0 qualifies; 3-1 has the same lead but leaves the choice to the ambience
        // programme.
        if (cmtScore(g.other) != 0)
            return G;
        return c.sideHuman[g.side] ? 817 : 818;
    default: return G;
    }
}

int32_t crowdProgram(void)
{
    switch (sndAmbienceRecord()->programme) {
    case 1: return cmtSubjectSide() == 0 ? 822 : G;
    case 2: return 821;
    case 3: return 820;
    default: return G;
    }
}

// ---- detail 6: the situation of the match ---------------------------------------------------------

CmtProposal one(int32_t a, int32_t priority) { return {{a, G, G}, 1, priority}; }
CmtProposal two(int32_t a, int32_t b, int32_t priority) { return {{a, b, G}, 2, priority}; }
CmtProposal three(int32_t a, int32_t b, int32_t c, int32_t priority) { return {{a, b, c}, 3, priority}; }
// The count of 0 marks it as no proposal, and its priority of 21 is worse than that of every real
// one, so it can also serve as the starting best.
const CmtProposal NONE = {{G, G, G}, 0, SITUATION_WORST};

CmtProposal levelOrTurned(int32_t priority)
{
    return ctx().goalSituation == SITUATION_TURNAROUND ? one(835, priority) : two(836, 837, priority);
}

CmtProposal sitLevelLate(const CmtGoalView &g)
{
    bool lastKind = ctx().shotKind == 15;
    // The score is level here, so the result is asked for separately instead of being read from
    // the lead.
    switch (cmtResultForSingle(g.side)) {
    case 0: return levelOrTurned(5);
    case 1: return lastKind ? one(834, 5) : NONE;
    case 2: return lastKind ? one(834, 5) : two(838, 839, 5);
    default: return NONE;
    }
}

CmtProposal sitLateSecondHalf(const CmtGoalView &g)
{
    if (cmtPeriod() != 1 || !g.regularOver)
        return NONE;
    if (g.lead == 0)
        return sitLevelLate(g);
    // The last group covers every lead other than 0 and 1, including a side that is still behind.
    return g.lead == 1 ? levelOrTurned(5) : one(840, 5);
}

CmtProposal sitHatTrick(const CmtGoalView &, const PlayerObject &p)
{
    // The lead is that of the scorer's own team, and it must be within one goal either way: a
    // third goal making it 3-2 qualifies, one making it 3-0 does not.
    return std::abs(ctx().lead[p.team & 1]) < 2 && ctx().scorerGoals == 3 ? one(843, 7) : NONE;
}

bool earlyInSecondHalf(const CmtGoalView &g)
{
    const CommentaryContext &c = ctx();
    return c.playFrame - c.scratchFrames[0] < EARLY_IN_HALF && cmtPeriod() == 1 && mtTeamStatWord(g.side, 0) == 0 &&
           cmtScore(g.other) == 0;
}

CmtProposal sitLead(const CmtGoalView &g)
{
    const CommentaryContext &c = ctx();
    // Later assignments in this function replace earlier ones without comparing priorities; only
    // the chosen proposal competes outside it.
    CmtProposal p = NONE;
    if (g.lead == 1) {
        if (c.playFrame < EARLY_IN_HALF && cmtScore(g.side) == 1)
            p = three(827, 828, 829, 2);
        if (c.lastGoalSide == g.other && c.goalTime[g.other] < QUICK_REPLY)
            p = one(841, 6);
    } else if (g.lead == 2) {
        bool early = c.playFrame < EARLY_IN_HALF && cmtScore(g.other) == 0;
        if (early)
            p = one(830, 2);
        // Language 0 asks the second question only when the first failed.
        if ((!early || !cmtLanguageIsFirst()) && earlyInSecondHalf(g))
            p = one(831, 3);
    } else if (g.lead == 3 && cmtScore(g.other) == 0 && g.minute < 80) {
        // The first group is the same either way; the draw decides only which one follows it.
        p = cmtRandom(100) <= 30 ? two(844, 846, 3) : two(844, 845, 3);
    }
    return p;
}

CmtProposal sitLastMinute(const CmtGoalView &g)
{
    const CommentaryContext &c = ctx();
    // The bounds are seconds turned into frames. At a frame rate of 60 they are 3000 and 4200, and
    // both ends are excluded.
    int32_t lo = 50 * int32_t(gameSettings.frameRate), hi = 70 * int32_t(gameSettings.frameRate);
    int32_t left = int32_t(matchState.periodFramesLeft);
    if (cmtPeriod() != 1 || left <= lo || left >= hi)
        return NONE;
    int32_t result = cmtResultFor(g.side);
    if (result == 0 && cmtScore(0) + cmtScore(1) == 1)
        return one(833, 4);
    if (result == 2 && c.goalTime[g.other] > lo && c.goalTime[g.other] < hi)
        return one(832, 4);
    return NONE;
}

CmtProposal sitShotKind(void)
{
    switch (ctx().shotKind) {
    case 8: return one(856, 12);
    case 12: return one(857, 13);
    case 14: return one(858, 14);
    case 15: return one(842, 7);
    default: return NONE;
    }
}

CmtProposal sitAttackKind(const PlayerObject &p)
{
    const CommentaryContext &c = ctx();
    if (c.shotAttackKind == 2 || c.shotAttackKind == 3) {
        if (c.shotKind == 0 || c.shotKind == 1) {
            // The height sits in the bits from 26 upwards. A code of 37 means 185 cm, so the test
            // below starts at 186 cm. Masking the slot with CMT_SQUAD - 1 works as a bound only
            // while CMT_SQUAD is a power of two.
            uint32_t height = mtPlayerRecords[p.team & 1][p.squadSlot & (CMT_SQUAD - 1)].heightCode >> 26;
            return one(height > TALL_FROM ? 850 : c.shotSpecial ? 851 : 852, 11);
        }
        if (c.shotKind == 2 || c.shotKind == 10 || c.shotKind == 11)
            return one(853, 11);
        return NONE;
    }
    return c.shotAttackKind == 4 ? one(849, 10) : NONE;
}

CmtProposal sitFreeShot(void)
{
    const CommentaryContext &c = ctx();
    // Distance is tested first, so a far shot of attack kind 1 gets 861 and never reaches the
    // coin.
    if (c.shotFar)
        return one(861, 17);
    if (c.shotAttackKind == 1)
        return coin() ? two(863, 864, 18) : one(862, 18);
    return NONE;
}

CmtProposal sitGoalFrame(void)
{
    if (ballObject.contactKind != 13 || ballObject.contactKindHistory[0] != 4)
        return NONE;
    uint8_t part = ctx().goalFramePart;
    return part == 1 ? one(847, 9) : part == 2 || part == 3 ? one(848, 9) : NONE;
}

CmtProposal sitShotStyle(void)
{
    const CommentaryContext &c = ctx();
    if (c.shotStyle > 1)
        return NONE;
    // Priority 11 equals that of some attack-kind proposals. Those are offered earlier in
    // cmtGoalSituation and therefore win the tie.
    if (c.shotLow && c.shotAttackKind >= 2 && c.shotAttackKind <= 4)
        return one(854, 11);
    return coin() ? one(865, 19) : two(866, 867, 19);
}

void better(CmtProposal *best, const CmtProposal &p)
{
    // The strict comparison keeps the earlier proposal on equal priority, which makes the order of
    // calls in cmtGoalSituation part of the rule. An empty proposal never replaces anything.
    if (p.count > 0 && p.priority < best->priority)
        *best = p;
}

// ---- the after-replay remark ------------------------------------------------------------------

struct PairOf {
    int32_t first, second;
};

bool replayResult(const CmtGoalView &g, PairOf *out)
{
    const CommentaryContext &c = ctx();
    switch (cmtResultFor(g.side)) {
    case 1: *out = cmtScore(g.side) == 1 ? PairOf{881, 882} : PairOf{883, 884}; break;
    case 2: *out = {877, 878}; break;
    case 0:
        if (g.lead == 2 && cmtScore(g.other) == 0)
            *out = {879, 880};
        else if (g.lead == 1 && cmtScore(g.side) == 1 && g.minute <= 30)
            *out = {873, 874};
        else if ((g.lead == 0 || g.lead == 1) && c.goalSituation == 0)
            *out = {875, 876};
        break;
    default: break;
    }
    // Success is read from the pair itself, so the caller must set first to G beforehand; cases
    // that match nothing leave it untouched.
    return out->first != G;
}

// Shot kinds 6 and 7 take the after-replay pair 885 and 886.
bool replayShotKind(PairOf *out)
{
    switch (ctx().shotKind) {
    case 2: case 10: case 11: *out = {887, 888}; break;
    case 6: case 7: *out = {885, 886}; break;
    default: break;
    }
    return out->first != G;
}

}  // namespace

void cmtGoalKindRemark(void)
{
    static const KindFn s_all[] = {kindTally, kindSameScorer, kindStyle, kindShot, kindEarly, kindFrame, kindDefault};
    static const KindFn s_fallback[] = {kindStyle, kindFrame, kindDefault};
    CmtGoalView g = cmtGoalView();
    const PlayerObject &p = cmtGoalScorer();
    Kind best = {G, KIND_WORST}, k;
    // Every selector runs, even after a strong candidate is found, because the list is not sorted
    // by priority. On equal priority the earlier one stays.
    for (KindFn fn : s_all)
        if (fn(g, p, &k) && k.priority < best.priority)
            best = k;
    // When the winner is not queued, more general remarks are tried in turn until one is.
    // kindDefault always answers, so the fallback list cannot run out without a candidate.
    if (!cmtSayGoal(best.group)) {
        best.group = G;
        for (KindFn fn : s_fallback) {
            if (!fn(g, p, &k))
                continue;
            best.group = k.group;
            if (cmtSayGoal(k.group))
                break;
        }
    }
    // No fallback group is 748, 759 or 760, so these follow-ups are spoken only when the first
    // choice itself was queued.
    if (best.group == 748)
        cmtSayGoal(761);
    else if (best.group == 759 || best.group == 760)
        cmtSayGoal(762);
}

void cmtGoalScorerStats(void)
{
    typedef int32_t (*Stat)(int32_t team, int32_t n);
    static const Stat s_stats[] = {statNine, statCount, statFirstScorer, statScoringMatches};
    const PlayerObject &p = cmtGoalScorer();
    int32_t team = p.team & 1;
    // This one count feeds all four statistics, so their limits on n refer to the same figure. The
    // loop below stops at the first that reports something queued.
    int32_t n = cmtStatWithCareer(team, p.squadSlot);
    for (Stat fn : s_stats)
        if (fn(team, n))
            return;
}

void cmtGoalCrowdRemark(void)
{
    CmtGoalView g = cmtGoalView();
    int32_t group = crowdLead(g);
    // The ambience programme is consulted only when the score offers nothing, so it cannot replace
    // a remark about the lead.
    if (group == G)
        group = crowdProgram();
    cmtSayGoal(group);
    if (group == 811)
        cmtSayGoal(812);
}

void cmtGoalSituation(void)
{
    CmtGoalView g = cmtGoalView();
    const PlayerObject &p = cmtGoalScorer();
    CmtProposal best = NONE;
    // Ties go to the earlier call. A third goal with shot kind 15 can yield 843 and 842, both at
    // priority 7, and 843 wins because the hat-trick is offered first.
    better(&best, sitLateSecondHalf(g));
    better(&best, sitHatTrick(g, p));
    better(&best, sitLead(g));
    better(&best, sitLastMinute(g));
    better(&best, sitShotKind());
    better(&best, sitAttackKind(p));
    better(&best, sitFreeShot());
    better(&best, sitGoalFrame());
    better(&best, sitShotStyle());
    better(&best, ctx().shotAttackKind == 8 ? one(860, 18) : NONE);
    // Offered without condition at priority 20, this beats the empty start, so the loop below has
    // at least one group to say.
    better(&best, one(868, 20));
    for (int32_t i = 0; i < best.count; i++)
        cmtSayGoal(best.groups[i]);
}

void cmtGoalTieRemark(void)
{
    if (ctx().compType != 5)
        return;
    // Both legs are added up for each side: 2-1 now after 0-1 in the first leg makes 2 each and
    // continues. An uneven total says nothing.
    if (cmtScore(0) + mtTieFirstLegGoals(0) != cmtScore(1) + mtTieFirstLegGoals(1))
        return;
    switch (cmtResultFor(cmtGoalView().side)) {
    case 0:
        cmtSayGoal(869);
        cmtSayGoal(870);
        break;
    case 1:
        cmtSayGoal(869);
        cmtSayGoal(871);
        break;
    default:
        break;
    }
}

void cmtGoalAfterReplay(void)
{
    CmtGoalView g = cmtGoalView();
    PairOf pair = {G, G};
    // The shot kind is asked only if the result gave no pair, so the untouched G values are still
    // in place for it.
    if (!replayResult(g, &pair))
        replayShotKind(&pair);
    // The second line depends on the first: if that was not queued, the pair is dropped as a
    // whole.
    if (pair.first != G && cmtSayGoal(pair.first))
        cmtSayGoal(pair.second);
}
