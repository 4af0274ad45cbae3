// The final whistle: an opening line by how the match ended (a forced
// result, a shoot-out, a golden goal, an own golden goal, the last
// whistle), the result and what it means in the competition, one summary
// remark by priority, a round-up and a sign-off; after a won competition
// the highlight show's remarks come before the round-up.  Then the
// hand-off phase.
#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/data/fixture.h"
#include "prg/match/core/match.h"
#include "prg/match/rules/rules.h"

namespace {

// Walks a table of steps from the final whistle to the sign-off. cmtMatchEndStart settles the
// winner, the side spoken of and its class in eventByte1 to eventByte3, then chooses a row;
// cmtPhaseMatchEnd runs one step of that row per call, with c.step as the row and c.subStep as the
// entry. A step returns 0 to go on, having moved the state itself when it is finished, and nonzero
// to end the phase. c.minuteMark carries one fact between steps: that the competition result was
// said.
enum : int32_t {
    ROW_FORCED, ROW_SHOOTOUT, ROW_GOLDEN, ROW_OWN_GOLDEN, ROW_NORMAL, ROWS,
    SUB_ROUND_UP = 5,            // row 1's round-up, which a shoot-out-only match goes to
    SUB_AFTER_PLAY = 8,          // row 4's wait for the highlight show's remarks
    RULE_GOLDEN = 1,
    EXTRA_TIME_FIRST = 2,
    VOICE_LONG = 24000,
    RESULT_WIN = 0,
};
constexpr int32_t G = CMT_GROUP_NONE;

// Language 0's two results of the winning side: of the tie, and of this
// match alone.  They differ only when a second leg's loser wins the tie.
int32_t s_endWinnerTieResult, s_endWinnerMatchResult;

CommentaryContext &ctx() { return *cmtGetContext(); }
int32_t endSide(void) { return ctx().eventByte2; }
int32_t winner(void) { return ctx().eventByte1; }
int32_t endClass(void) { return ctx().eventByte3; }
int32_t say(int32_t group) { return cmtSayClock(group); }
bool resultsDiffer(void)
{
    // The language test must come first, because cmtMatchEndStart fills the two results only for
    // language 0.
    return cmtLanguageIsFirst() && ctx().compType == CMT_TYPE_TIE_AWAY && s_endWinnerMatchResult != s_endWinnerTieResult;
}

int32_t advance(void)
{
    cmtStateNext(2);
    return 0;
}

int32_t endSideChoose(void)
{
    const CommentaryContext &c = ctx();
    // A lone human side is the one spoken of. With two, it is the side that is not behind, side 0
    // when level; with none, a draw decides.
    bool h0 = c.sideHuman[0] != 0, h1 = c.sideHuman[1] != 0;
    if (h0 != h1)
        return h0 ? 0 : 1;
    if (h0)
        return cmtResultFor(0) == 1 ? 1 : 0;
    return cmtRandom(2);
}

bool forcedOrAbandoned(void) { return matchState.resultForced || ctx().abandoned; }

int32_t rowChoose(int32_t cls)
{
    // The order matters: a match that is only a shoot-out is settled before a forced result, and a
    // shoot-out played after extra time comes before either golden goal row.
    if (cls == 0 && gameSettings.matchType == CMT_MODE_SHOOTOUT)
        return ROW_SHOOTOUT;
    if (forcedOrAbandoned())
        return ROW_FORCED;
    if (cmtShootoutPlayed())
        return ROW_SHOOTOUT;
    if (cls == 0 && matchState.goldenGoalFlag)
        return ROW_GOLDEN;
    if (matchState.ownGoal && matchSetup.goalRuleExtraTime == RULE_GOLDEN && cmtPeriod() >= EXTRA_TIME_FIRST)
        return ROW_OWN_GOLDEN;
    return ROW_NORMAL;
}

// ---- the opening lines ------------------------------------------------------------------

int32_t stepForced(void)
{
    CommentaryContext &c = ctx();
    if (!matchState.resultForced)
        return 0;
    // The forced result replaces the winner found at the start, and must do so before winner() is
    // compared below.
    c.eventByte1 = matchState.forcedSide0Wins ? 0 : 1;
    cmtSetSubjectSide(endSide());
    say(endSide() == winner() ? 960 : 961);
    return advance();
}

int32_t stepShootout(void)
{
    if (gameSettings.matchType == CMT_MODE_SHOOTOUT) {
        // This row's earlier steps speak of a match that was never played, so it jumps to entry 5,
        // stepRoundUp.
        cmtStateSet(2, SUB_ROUND_UP);
        return 0;
    }
    if (endClass() != 1) {
        say(962);
        cmtSetSubjectSide(endSide());
        say(endSide() == winner() ? 963 : 964);
    } else {
        cmtSetSubjectSide(endSide());
    }
    return advance();
}

int32_t stepGoldenGoal(void)
{
    static const int16_t s_won[4] = {965, 967, 969, 971}, s_lost[4] = {966, 968, 970, 972};
    static const uint8_t s_byRule[3] = {3, 2, 3};
    const CommentaryContext &c = ctx();
    cmtSetSubjectSide(endSide());
    uint8_t rule = matchSetup.goalRuleExtraTime;
    // The competition's outcome comes before the extra-time rule. Without either outcome, rule 1
    // gives k 2, so 969 or 970, and any other rule gives k 3, so 971 or 972.
    int32_t k = c.leagueOutcome == RC_MATCHEND_LG_STAT_DOWN      ? 0
                : c.leagueOutcome == RC_MATCHEND_LG_STAT_GLCLEAR ? 1
                : rule < 3                                       ? s_byRule[rule]
                                                                 : 3;
    say(endSide() == winner() ? s_won[k] : s_lost[k]);
    return advance();
}

int32_t stepOwnGoal(void)
{
    cmtSetSubjectSide(endSide());
    say(cmtResultFor(endSide()) == RESULT_WIN ? 974 : 975);
    return advance();
}

int32_t stepNormal(void)
{
    cmtSetSubjectSide(endSide());
    say(976);
    return advance();
}

int32_t stepNormalSecond(void)
{
    if (ctx().leagueOutcome != RC_MATCHEND_LG_STAT_REMAIN && endClass() != 1 && !resultsDiffer())
        say(977);
    return advance();
}

// ---- the common steps ----------------------------------------------------------------------

int32_t stepResult(void)
{
    CommentaryContext &c = ctx();
    // cmtEndCompResultGroup leaves the winner as the subject, so later steps set the subject side
    // again. minuteMark is raised only if the remark was accepted.
    if (say(cmtEndCompResultGroup())) {
        c.minuteMark = 1;
        return advance();
    }
    if (c.step == ROW_NORMAL) {
        typedef int32_t (*Remarks)(void);
        static const Remarks s_list[6] = {cmtEndDefeatRemarks, cmtEndWinRemarks, cmtEndDefeatRemarks,
                                          cmtEndWinRemarks,    cmtEndDrawRemarks, cmtEndDrawRemarks};
        int32_t s = endSide(), r, f;
        // Away from language 0, a tie with away goals is judged by this match alone, so the result
        // and the win flag cannot disagree.
        if (!cmtLanguageIsFirst() && c.compType == CMT_TYPE_TIE_AWAY) {
            r = cmtResultForSingle(s);
            f = r == RESULT_WIN;
        } else {
            r = cmtResultFor(s);
            f = s == winner();
        }
        cmtSetSubjectSide(s);
        // The index is twice the result plus the win flag. A side that won the match but not the
        // tie has r 0 and f 0 and gets the defeat remarks; one that lost but went through has 2 +
        // 1 = 3 and gets the win remarks. A draw lands on 4 or 5, both the same, so the flag does
        // not matter there.
        s_list[(2 * r + f) % 6]();
    }
    return advance();
}

// Holds the golden goal row on this entry until the match reaches its period-end phase; the other
// rows have no such wait.
int32_t stepWaitPeriodEnd(void) { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_PERIOD_END ? advance() : 0; }

int32_t stepStanding(void)
{
    const CommentaryContext &c = ctx();
    // With the competition result already said, only the subject is put back from the winner to
    // the side spoken of.
    if (c.minuteMark)
        cmtSetSubjectSide(endSide());
    else if (c.compType == CMT_TYPE_LEAGUE)
        cmtEndLeagueRunRemark();
    else if (c.compType == CMT_TYPE_CUP)
        cmtEndCupRoundRemark();
    return advance();
}

void sayCandidate(const EndRemarkCandidate &best)
{
    for (int32_t i = 0; i < best.count && i < 4; i++)
        say(best.group[i]);
}

int32_t stepSummary(void)
{
    CommentaryContext &c = ctx();
    EndRemarkCandidate best = cmtEndSummaryBest();
    bool wonWithResult = c.minuteMark && endSide() == winner();
    if (resultsDiffer())
        say(1123);
    else if (cmtLanguageIsFirst() && wonWithResult) {
        // In language 0, a side that has just heard its competition won gets a summary only in the
        // last league round or with the REMAIN outcome.
        if (cmtLeagueLastRound() || c.leagueOutcome == RC_MATCHEND_LG_STAT_REMAIN)
            sayCandidate(best);
    } else {
        sayCandidate(best);
    }
    if (!wonWithResult)
        return advance();
    // Only the normal row has the entry that waits for the highlight show, so every row moves
    // there. cmtAfterPlayRemark calls the chooser set here and, when it is done, goes on to entry
    // 6, stepRoundUp.
    cmtStateSet(1, ROW_NORMAL);
    cmtStateSet(2, SUB_AFTER_PLAY);
    c.afterPlayChooser = cmtEndShowChooser;
    return 0;
}

// Fills a place so that the entries after it keep the indexes other code jumps to, such as 5 in
// the shoot-out row and 6 in the normal row.
int32_t stepSkip(void) { return advance(); }

// The round-up: its one rule proposes no group; the closing lines follow.
int32_t roundUpRule(void) { return G; }

int32_t stepRoundUp(void)
{
    int32_t g = roundUpRule();
    if (g != G)
        say(g);
    for (int32_t group : {1124, 1125, 1126, 1127})
        say(group);
    return advance();
}

int32_t stepSignOff(void)
{
    static const int16_t s_pairs[4][2] = {{1128, 1132}, {1129, G}, {1130, 1132}, {1131, G}};
    // Waits until the voice is idle and its queue empty, so the sign-off does not run into the
    // round-up; a requested pause ends the wait.
    if ((cmtVoiceBusy() || cmtVoiceQueued() != 0) && !cmtServices().pauseRequested())
        return 0;
    // The draw picks within a half of the table and the pause or replay picks the half: a draw of
    // 1 with it gives row 3, which is 1131 alone.
    int32_t k = cmtRandom(2) + (cmtPauseOrReplay() == 1 ? 2 : 0);
    say(s_pairs[k][0]);
    say(s_pairs[k][1]);
    return 1;
}

int32_t stepAfterPlay(void) { return cmtAfterPlayRemark(); }

const CmtFn s_forced[] = {stepForced, stepResult, stepStanding, stepSummary, stepRoundUp, stepSignOff};
const CmtFn s_shootout[] = {stepShootout, stepResult, stepStanding, stepSummary,
                            stepSkip,     stepRoundUp, stepSignOff};
const CmtFn s_golden[] = {stepGoldenGoal, stepResult, stepWaitPeriodEnd, stepStanding,
                          stepSummary,    stepSkip,   stepRoundUp,       stepSignOff};
const CmtFn s_ownGolden[] = {stepOwnGoal, stepResult, stepStanding, stepSummary, stepSkip, stepRoundUp, stepSignOff};
// Entries 6 and 8 are fixed targets: cmtAfterPlayRemark jumps to 6 and SUB_AFTER_PLAY is 8.
// stepSignOff ends the phase at 7, so stepAfterPlay is reached only by the jump in stepSummary.
const CmtFn s_normal[] = {stepNormal, stepNormalSecond, stepResult,  stepStanding, stepSummary,
                          stepSkip,   stepRoundUp,      stepSignOff, stepAfterPlay};
struct Row {
    const CmtFn *steps;
    uint8_t      count;
};
// The counts must match the arrays above, since cmtPhaseMatchEnd checks c.subStep against nothing
// else.
const Row s_matchEndRows[ROWS] = {{s_forced, 6}, {s_shootout, 7}, {s_golden, 8}, {s_ownGolden, 7}, {s_normal, 9}};

}  // namespace

int32_t cmtShootoutPlayed(void) { return gameSettings.currentPeriod == CMT_PERIOD_SHOOTOUT ? 1 : 0; }

void cmtMatchEndStart(void)
{
    CommentaryContext &c = ctx();
    c.minuteMark = 0;
    // Any answer but 1 is stored as side 0, a draw included, so winner() alone does not show that
    // somebody won.
    c.eventByte1 = phsMatchWinner() == 1 ? 1 : 0;
    c.eventByte2 = uint8_t(endSideChoose());
    // The class is worked out for the side chosen just above and is then used by rowChoose, which
    // fixes the order of these lines.
    c.eventByte3 = uint8_t(cmtEndClass(c.eventByte2));
    if (cmtLanguageIsFirst()) {
        s_endWinnerMatchResult = cmtResultForSingle(c.eventByte1);
        s_endWinnerTieResult = cmtResultFor(c.eventByte1);
    }
    int32_t row = rowChoose(c.eventByte3);
    sndSessionEndCountInc();
    sndSessionHandOffSet(0);
    if (cmtVoiceBusyFor(VOICE_LONG))
        cmtVoiceFlush();
    cmtStateSet(1, row);
}

int32_t cmtPhaseMatchEnd(void)
{
    CommentaryContext &c = ctx();
    // A row or entry past the table (no start ran) ends the phase.
    bool inTable = c.step < ROWS && c.subStep < s_matchEndRows[c.step].count;
    // The range check comes first, so a step is called only from a valid entry. The hand-off below
    // still runs on the call that ends the phase.
    if (!inTable || s_matchEndRows[c.step].steps[c.subStep]()) {
        cmtStateSet(0, CMT_PH_HAND_OFF);
        if (gameSettings.matchEnded)
            cmtVoiceFlush();
    }
    if (c.handOff.handOff)
        c.handOff.handOff(&c.handOff);
    return 0;
}
