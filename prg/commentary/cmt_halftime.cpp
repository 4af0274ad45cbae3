// The break after a period that does not end the match: an opening line by
// the period that ended, a remark on the score and the half's statistics,
// a line while the half's replay shows; then the next period's set-up
// (HALFINIT), at the latest when the next period begins.
#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/data/fixture.h"
#include "prg/match/record/stats.h"

namespace {

enum : int32_t {
    RESULT_AHEAD = 0,
    RESULT_BEHIND = 1,
    RESULT_LEVEL = 2,
    FLAG_GOALLESS = 5,
    EARLY_SHOTS = 2,
    LATE_IN_HALF = 40,           // minute of the last goal: late in the half
    LATE_IN_MATCH = 75,
    SCORE_LIMIT = 10,            // the statistics remarks stop at ten goals
    STAT_SHOTS = 0,
    VOICE_LONG = 24000,
    RULE_NONE = 0,
    RULE_GOLDEN = 1,
    RULE_SILVER = 2,
    ADDED_TIME_BIT = 0x80,       // a goal's minute byte in added time
    ROWS = 4,
};
constexpr int32_t G = CMT_GROUP_NONE;
constexpr uint64_t GOAL_NOT_LOGGED = 0xffffffffull << 32;

CommentaryContext &ctx() { return *cmtGetContext(); }
int32_t focus(void) { return ctx().eventByte2; }
int32_t other(int32_t s) { return s ^ 1; }
int32_t say(int32_t group) { return cmtSayClock(group); }

int32_t advance(void)
{
    cmtStateNext(1);
    return 0;
}

void cutLongSpeech(void)
{
    if (cmtVoiceBusyFor(VOICE_LONG))
        cmtVoiceFlush();
}

// 922 when the side's first goal came in added time and was not an own
// goal.  A goal the event log does not hold (its answer all ones above the
// scores) is no added-time goal: the plain remark.
int32_t firstGoalGroup(int32_t s)
{
    uint64_t info = mtGoalInfo(s, 1);
    if (info == GOAL_NOT_LOGGED)
        return 923;
    uint8_t minute = uint8_t(info >> 48), own = uint8_t(info >> 56);
    return (minute & ADDED_TIME_BIT) && own != 1 ? 922 : 923;
}

int32_t secondLegGroup(void)
{
    int32_t s = focus();
    return ctx().eventByte1 == RESULT_LEVEL && cmtScore(s) > cmtScore(other(s)) ? 940 : G;
}

int32_t stepFirstHalf(void)
{
    cutLongSpeech();
    cmtSetSubjectSide(focus());
    say(914);
    if (!say(ctx().compType == CMT_TYPE_TIE_AWAY ? secondLegGroup() : cmtHalfTimeRemarkGroup()))
        say(939);
    return advance();
}

int32_t levelScoreGroup(void)
{
    const CommentaryContext &c = ctx();
    int32_t t = c.compType == CMT_TYPE_TIE_AWAY ? (cmtScore(0) < cmtScore(1) ? 1 : 0)
                                            : (cmtResultFor(0) == RESULT_BEHIND ? 1 : 0);
    cmtSetSubjectSide(t);
    if (c.lead[t] != 0)
        return G;
    return cmtScore(0) == 0 ? 954 : 955;
}

int32_t stepHalfStats(void)
{
    if (cmtScore(0) >= SCORE_LIMIT || cmtScore(1) >= SCORE_LIMIT)
        return 0;
    say(951);
    say(cmtRandom(5) == 0 ? 953 : 952);
    say(levelScoreGroup());
    return advance();
}

int32_t stepReplayLine(void)
{
    CommentaryContext &c = ctx();
    if ((cmtVoiceBusy() || cmtVoiceQueued() != 0) && !cmtServices().pauseRequested())
        return 0;
    if (cmtPauseOrReplay() != 1)
        return advance();
    say(c.minuteMark != 0 || cmtRandom(4) != 0 ? 957 : 956);
    cmtStateSet(1, cmtWordsForCount(c.minuteMark));
    return 0;
}

int32_t stepSkip(void) { return advance(); }
int32_t stepIdleMark(void) { return cmtVoiceIdleMark(); }

int32_t extraTimeSecondGroup(int32_t rule)
{
    const CommentaryContext &c = ctx();
    int32_t s = focus();
    if (rule == RULE_GOLDEN)
        return 942;
    if (cmtScore(1) == 0)
        return 943;
    if (c.lastGoalSide == s)
        return c.goalMinute[s] > LATE_IN_MATCH ? 944 : 945;
    return G;
}

int32_t stepExtraTimeAhead(void)
{
    cutLongSpeech();
    int32_t r = matchSetup.goalRuleExtraTime;
    bool extra = matchSetup.extraTimeOn != 0;
    say(r == RULE_GOLDEN ? 916 : r == RULE_SILVER ? 918 : r == RULE_NONE ? (extra ? 915 : 919) : G);
    say(extraTimeSecondGroup(r));
    if (r == RULE_NONE && !extra)
        say(950);
    return advance();
}

int32_t stepExtraHalfOne(void)
{
    cutLongSpeech();
    say(920);
    bool golden = matchSetup.goalRuleExtraTime == RULE_GOLDEN;
    bool goalless = cmtScore(0) == 0 && cmtScore(1) == 0;
    say(golden && (cmtLanguageIsFirst() || goalless) ? 941 : 946);
    return advance();
}

int32_t stepExtraHalfTwo(void)
{
    cutLongSpeech();
    say(921);
    say(cmtScore(0) > 0 ? 948 : 947);
    say(950);
    return advance();
}

// The rows by the period that ended; each ends at its IdleMark.
const CmtFn s_row0[] = {stepFirstHalf, stepHalfStats, stepReplayLine, stepSkip, stepIdleMark};
const CmtFn s_row1[] = {stepExtraTimeAhead, stepReplayLine, stepSkip, stepIdleMark};
const CmtFn s_row2[] = {stepExtraHalfOne, stepReplayLine, stepSkip, stepIdleMark};
const CmtFn s_row3[] = {stepExtraHalfTwo, stepReplayLine, stepSkip, stepIdleMark};
struct Row {
    const CmtFn *steps;
    uint8_t      count;
};
const Row s_rows[ROWS] = {{s_row0, 5}, {s_row1, 4}, {s_row2, 4}, {s_row3, 4}};

// A period without a row, or a step past its row's end, ends the break.
int32_t periodRunner(const CommentaryContext &c)
{
    if (c.minuteMark >= ROWS || c.step >= s_rows[c.minuteMark].count)
        return 1;
    return s_rows[c.minuteMark].steps[c.step]();
}

}  // namespace

int32_t cmtHalfTimeRemarkGroup(void)
{
    const CommentaryContext &c = ctx();
    int32_t s = focus(), o = cmtScore(other(s));
    switch (c.eventByte1) {
    case RESULT_AHEAD:
        if (c.lead[s] != 1)
            return o == 0 ? 924 : 939;
        return o > 0 ? 939 : firstGoalGroup(s);
    case RESULT_BEHIND:
        if (o == 1)
            return c.goalMinute[other(s)] < LATE_IN_HALF ? 925 : 926;
        return 927;
    default: {
        if (o == 0)
            return cmtGoallessHalfGroup();
        int32_t a = cmtRandom(2);
        if (c.lastGoalSide == s)
            return c.goalMinute[s] > LATE_IN_HALF ? (a == 0 ? 937 : 938) : 935;
        return c.goalMinute[other(s)] > LATE_IN_HALF ? (a == 0 ? 936 : 938) : 934;
    }
    }
}

int32_t cmtGoallessHalfGroup(void)
{
    const CommentaryContext &c = ctx();
    int32_t s = focus();
    int32_t q = cmtStatSide(s, STAT_SHOTS), p = cmtStatSide(other(s), STAT_SHOTS);
    if (cmtFlagTest(FLAG_GOALLESS))
        return 928;
    if (c.earlyShots[s] >= EARLY_SHOTS)
        return 929;
    if (q == 0)
        return 930;
    if (p == 0)
        return 931;
    return q <= p ? 933 : 932;
}

void cmtHalfTimeStart(void)
{
    CommentaryContext &c = ctx();
    c.minuteMark = uint8_t(cmtPeriod());
    bool h0 = c.sideHuman[0] != 0, h1 = c.sideHuman[1] != 0;
    int32_t s = h0 && !h1 ? 0 : h1 && !h0 ? 1 : cmtResultFor(0) == RESULT_BEHIND ? 1 : 0;
    c.eventByte2 = uint8_t(s);
    cmtSetSubjectSide(s);
    c.eventByte1 = uint8_t(cmtResultFor(s));
    sndSessionHandOffSet(0);
}

int32_t cmtPhaseHalfTime(void)
{
    const CommentaryContext &c = ctx();
    if (periodRunner(c) == 0 && cmtPeriod() != c.minuteMark + 1)
        return 0;
    if (cmtVoiceBusy() || cmtVoiceQueued() != 0)
        cmtVoiceFlush();
    cmtStateSet(0, CMT_PH_HALFINIT);
    return 0;
}
