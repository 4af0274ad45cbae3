// The kick-off after a goal: a remark on the goal just scored, when it came
// (early, late in a half, in extra time), the score it leaves or a
// substitute who scored soon after coming on; then back to play.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/match/ball/ball.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

#include <cstdlib>

namespace {

// EARLY_SECONDS is multiplied by the frame rate before use, while LATE_FIRST_HALF,
// SECOND_HALF_FIRST_GOAL, LATE_FROM, LATE_TO and SUB_RECENT are compared with match minutes.
enum : int32_t {
    KICKOFF_TOUCH = 12,
    CHOOSER_WAIT = 60,
    EARLY_SECONDS = 60,
    LATE_FIRST_HALF = 36,
    SECOND_HALF_FIRST_GOAL = 80,
    LATE_FROM = 80,
    LATE_TO = 88,
    SUB_RECENT = 10,
    SILVER = 2,
};

CommentaryContext &ctx() { return *cmtGetContext(); }

// Hands back what cmtSay returned. The rules pass it on, so a refused remark looks like a rule
// that did not apply and the next one gets its try.
int32_t say(int32_t group) { return cmtSay(group, CMT_WORD_KICKOFF, 1); }
// Both said; spoken when either was.
int32_t sayBoth(int32_t a, int32_t b)
{
    // The first result is kept in a local because the operands of | have no fixed order of
    // evaluation; in a single expression b could be requested before a.
    int32_t first = say(a);
    return say(b) | first;
}
// One of two at random.
int32_t sayOneOf(int32_t a, int32_t b) { return say(cmtRandom(2) ? a : b); }
// One of the groups first .. last at equal chances.
int32_t sayAmong(int32_t first, int32_t last) { return say(first + cmtRandom(last - first + 1)); }

// The side that scored (s), the match's goals (T) and their difference (D).
struct Goal {
    int32_t s, o, total, diff;
    bool    humanS, humanO;
    uint8_t minute;
};

// Takes the scoring side from minuteMark, so cmtPhaseKickOffAfterGoal has to store it there before
// any rule runs.
Goal goalNow(void)
{
    const CommentaryContext &c = ctx();
    Goal g;
    g.s = c.minuteMark & 1;
    g.o = g.s ^ 1;
    g.total = cmtScore(0) + cmtScore(1);
    g.diff = std::abs(cmtScore(0) - cmtScore(1));
    g.humanS = c.sideHuman[g.s] != 0;
    g.humanO = c.sideHuman[g.o] != 0;
    g.minute = c.goalMinute[g.s];
    return g;
}

bool winning(int32_t side) { return cmtScore(side) > cmtScore(side ^ 1); }

int32_t earlyGoal(const Goal &g)
{
    if (ctx().playFrame > EARLY_SECONDS * int32_t(gameSettings.frameRate))
        return 0;
    if (g.total == 1) {
        if (g.humanS)
            return g.humanO ? sayOneOf(172, 173) : say(172);
        return g.humanO ? say(173) : sayOneOf(172, 173);
    }
    // Two goals this early are either 1-1, which takes 176, or 2-0, which takes 174 and 175
    // together.
    if (g.total == 2)
        return cmtScore(0) > 0 && cmtScore(1) > 0 ? say(176) : sayBoth(174, 175);
    return 0;
}

int32_t lateFirstHalfGoal(const Goal &g)
{
    return cmtPeriod() == 0 && g.minute >= LATE_FIRST_HALF && g.total == 1 ? say(177) : 0;
}

int32_t halfTimeGoal(const Goal &g)
{
    if (cmtPeriod() != 0 || (matchState.periodFramesLeft != 0 && !matchState.clockStopped))
        return 0;
    bool alike = g.humanS == g.humanO;
    if (g.total == 1)
        return alike ? sayOneOf(178, 179) : say(winning(g.s) && g.humanS ? 178 : 179);
    if (cmtScore(0) == cmtScore(1)) {
        // The answer is 1 whatever became of the two requests, so a level score ends the rule list
        // here even when both were refused.
        sayBoth(180, 181);
        return 1;
    }
    if (g.diff == 2 && winning(g.s))
        return alike ? sayOneOf(182, 183) : say(g.humanS ? 182 : 183);
    return 0;
}

int32_t secondHalfEarly(const Goal &g)
{
    const CommentaryContext &c = ctx();
    // The integer division shortens the window as matchLength grows: 0 allows goals up to minute
    // 63, 2 up to 51 and 5 up to 48.
    if (cmtPeriod() != 1 || g.minute > 45 + 18 / (matchSetup.matchLength + 1))
        return 0;
    // The test for a side below 2 comes first because winning() reads the scores of that side and
    // of its opposite.
    if (g.diff == 1 && c.lastGoalSide < 2 && winning(c.lastGoalSide) && c.turnaroundSide == c.lastGoalSide)
        return sayBoth(184, 185);
    if (g.diff == 2 && winning(g.s))
        return sayBoth(186, 187);
    return 0;
}

int32_t secondHalfFirstGoal(const Goal &g)
{
    // Minute 80 belongs to this rule and to lateGoal. At 1-0 this one is earlier in the list and
    // has the first try.
    if (cmtPeriod() != 1 || g.minute > SECOND_HALF_FIRST_GOAL || g.total != 1)
        return 0;
    return g.humanS ? say(188) : sayOneOf(188, 189);
}

int32_t lateGoal(const Goal &g)
{
    const CommentaryContext &c = ctx();
    if (cmtPeriod() != 1 || g.minute < LATE_FROM || g.minute > LATE_TO)
        return 0;
    // The lead already includes the new goal. A 2-1 is a lead of 1 with three goals in all, so it
    // gets nothing here and is left to cmtKoagLeadRemark.
    switch (c.lead[g.s]) {
    case 0:
        return c.compType == 5 ? sayOneOf(207, 208) : say(207);
    case 1:
        if (g.total != 1)
            return 0;
        if (g.humanS)
            return g.humanO ? sayAmong(201, 205) : sayAmong(201, 203);
        return c.lastGoalSide == 0 && c.compType == 4 ? sayAmong(204, 206) : sayAmong(201, 205);
    case 2:
        return sayBoth(209, 210);
    default:
        return 0;
    }
}

int32_t suddenDeath(const Goal &g)
{
    const CommentaryContext &c = ctx();
    if (matchSetup.goalRuleExtraTime != SILVER || cmtPeriod() < 2)
        return 0;
    if (c.lead[g.s] == 0)
        return say(214);
    if (c.lead[g.s] == 1)
        return c.koMarker == 1 ? say(211) : sayBoth(212, 213);
    return 0;
}

}  // namespace

int32_t cmtPhaseKickOffAfterGoal(void)
{
    CommentaryContext &c = ctx();
    if (uint8_t(ballObject.contactKind) != KICKOFF_TOUCH)
        return 0;
    cmtOwnerHistoryClear();
    cmtOwnerSideHistoryClear();
    cmtTouchKindHistoryClear();
    // An own goal counts for the side opposite the last toucher's: a touch by team 0 gives side 1.
    int32_t s = matchState.ownGoal ? (motPlayers[cmtActorOr1(matchState.lastTouchers[0])].team & 1) ^ 1
                                   : int32_t(c.lastGoalSide);
    c.minuteMark = uint8_t(s);
    cmtSetSubjectSide(s);
    // Each remark is tried only when the one before returned 0. The lead remark has a group for
    // every lead, so the substitute's turn comes only when that request was refused.
    if (!cmtKoagMinuteRules() && !cmtKoagLeadRemark())
        cmtKoagSubstituteGoal();
    c.timedCountdown = CHOOSER_WAIT;
    cmtIpPhaseWatchStart();
    cmtInPlayChooserStart(0);
    cmtPendingAdd(cmtWatchCountdown);
    cmtStateSet(0, CMT_PH_INPLAY);
    return 0;
}

int32_t cmtKoagMinuteRules(void)
{
    typedef int32_t (*Rule)(const Goal &);
    static const Rule s_rules[] = {earlyGoal,       lateFirstHalfGoal, halfTimeGoal, secondHalfEarly,
                                   secondHalfFirstGoal, lateGoal,      suddenDeath};
    if (matchState.ownGoal)
        return 0;
    Goal g = goalNow();
    // The order is the priority: the first rule whose request is accepted ends the search.
    for (Rule r : s_rules)
        if (r(g))
            return 1;
    return 0;
}

int32_t cmtKoagLeadRemark(void)
{
    static const int32_t s_behind[4] = {227, 228, 229, 230};   // lead -1 .. -4
    const CommentaryContext &c = ctx();
    Goal g = goalNow();
    int32_t lead = c.lead[g.s];
    if (lead < -4)
        return say(231);
    // A side that pulls back to 2-3 has lead -1 and reads entry 0, group 227. The test above keeps
    // the index from passing entry 3.
    if (lead < 0)
        return say(s_behind[-lead - 1]);
    switch (lead) {
    case 0:
        return cmtRandom(2) == 1 ? sayBoth(216, 217) : say(218);
    case 1:
        if (g.total == 1)
            return say(215);
        if (c.turnaroundSide == g.s)
            return say(c.turnaroundCount[g.s] == 1 ? 226 : 225);
        return say(219);
    // A lead of 2 with two goals in all is 2-0; with more, as at 3-1, the other side has scored
    // too.
    case 2: return say(g.total == 2 ? 220 : 221);
    case 3: return say(222);
    case 4: return say(223);
    default: return say(224);
    }
}

int32_t cmtKoagSubstituteGoal(void)
{
    const CommentaryContext &c = ctx();
    if (matchState.ownGoal || c.lastGoalSide > 1)
        return 0;
    // The minute the scorer came on: 0 for a player who started the match,
    // 255 when the statistics hold no record of him.
    uint8_t on = mtPlayerStatByte1(c.lastGoalSide, c.scorerSlot);
    // Came on in minute 70: spoken of up to minute 79, no longer in minute 80.
    if (on == 0 || on == CMT_NONE || cmtMinute() - on >= SUB_RECENT)
        return 0;
    cmtSetSubjectPlayer(c.minuteMark & 1, c.scorerSlot);
    return say(232);
}
