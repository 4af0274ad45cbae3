// The kick-off of every period: the opening line when the ball is played,
// then, once the voice is free, a remark on the period and the fixture
// (competition, formations, teams, the score at half time, extra time);
// the real in-play chooser follows a second of quiet later.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_play.h"

#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"
#include "prg/sound/sound.h"

namespace {

enum : int32_t {
    KICKOFF_TOUCH = 12,
    PERIOD_REMARK_DELAY = 30,    // frames after the opening was heard
    CHOOSER_WAIT = 60,           // quiet runs before the real in-play chooser
    ENDS_FOR_ANNIVERSARY = 19,   // match ends before this one: 115
    CROWD_FULL_HOUSE = 3,
    OUTCOME_DOWN = 3,
    OUTCOME_REMAIN = 5,
    SPECIAL_TEAM = 53,
    SPECIAL_PLAYER = 1221,
    SPECIAL_POSITION = 3,
    SPECIAL_COUNT = 3,
    LATE_GOAL_MINUTE = 75,
    G = CMT_GROUP_NONE,
};

CommentaryContext &ctx() { return *cmtGetContext(); }

int32_t say(int32_t group) { return cmtSay(group, CMT_WORD_KICKOFF, 1); }

// Half the time: the random draw answers 1.
bool half(void) { return cmtRandom(2) == 1; }

bool eitherRule(int32_t index) { return cmtRuleValue(0, index) != 0 || cmtRuleValue(1, index) != 0; }
bool fullHouse(void) { return sndAmbienceRecord()->programme == CROWD_FULL_HOUSE; }

uint8_t lastFormation(void) { return ctx().scorerTable[2]; }

bool hasTeamNames(int32_t side)
{
    uint32_t clip = ctx().teamNameClips[side][0];
    return clip != 0xffffffffu && clip != CMT_CLIP_NONE;
}

// The per-team pair of bytes, equal and set.
bool pairEqualSet(void) { return ctx().koTeamByte[0] == ctx().koTeamByte[1] && ctx().koTeamByte[0] != 0; }

// ---- the first half's remarks ------------------------------------------------------------

int32_t ruleFlagRemark(void)
{
    bool f0 = cmtRuleValue(0, 5) != 0 || cmtRuleValue(0, 6) != 0;
    bool f1 = cmtRuleValue(1, 5) != 0 || cmtRuleValue(1, 6) != 0;
    if (!f0 && !f1)
        return 0;
    cmtSetSubjectSide(f0 ? 0 : 1);
    return say(f0 ? 124 : 123);
}

int32_t strengthRemark(void)
{
    const CommentaryContext &c = ctx();
    if (c.koTeamByte[0] == c.koTeamByte[1])
        return 0;
    int32_t t = cmtRandom(2);
    cmtSetSubjectSide(t);
    return say(c.koTeamByte[t ^ 1] >= c.koTeamByte[t] ? 126 : 125);
}

int32_t teamsRemark(void)
{
    if (!hasTeamNames(0) || !hasTeamNames(1))
        return 0;
    if (say(157)) {
        cmtSetSubjectSide(1);
        say(158);
    }
    return 1;
}

int32_t plainRemark(void) { return say(159); }

// ---- the second half's remarks -----------------------------------------------------------

int32_t levelRemark(void)
{
    if (cmtScore(0) != cmtScore(1))
        return 0;
    return say(cmtScore(0) == 0 ? 160 : pairEqualSet() ? 162 : 161);
}

int32_t noChangeRemark(void)
{
    return matchState.subsMade[0] == 0 && matchState.subsMade[1] == 0 ? say(163) : 0;
}

int32_t teamsRemark2(void)
{
    if (!hasTeamNames(0) || !hasTeamNames(1))
        return 0;
    cmtSetSubjectSide(0);
    if (half()) {
        say(164);
        say(158);
    } else {
        say(165);
    }
    return 1;
}

// ---- extra time ------------------------------------------------------------------------------

int32_t extraTime1(void)
{
    static const int32_t s_rows[3][2] = {{166, 168}, {167, 168}, {168, 168}};
    const CommentaryContext &c = ctx();
    int32_t a;
    if (c.lastGoalSide == CMT_NONE) {
        a = half() ? 2 : 1;
    } else {
        uint8_t m = c.goalMinute[c.lastGoalSide & 1];
        a = m < LATE_GOAL_MINUTE || m == CMT_NONE ? 1 : 0;
    }
    return say(s_rows[a][cmtRandom(2)]);
}

int32_t extraTime2(void) { return say(cmtScore(0) > 0 ? (pairEqualSet() ? 171 : 170) : 169); }

typedef int32_t (*Remark)(void);

int32_t firstOf(const Remark *list, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        if (list[i]())
            return 1;
    return 0;
}

void periodRemarks(int32_t period)
{
    static const Remark s_first[] = {ruleFlagRemark, strengthRemark, cmtKoFormationRemark, teamsRemark, plainRemark};
    static const Remark s_second[] = {levelRemark, noChangeRemark, teamsRemark2};
    switch (period) {
    case 0: firstOf(s_first, 5); break;
    case 1: firstOf(s_second, 3); break;
    case 2: extraTime1(); break;
    case 3: extraTime2(); break;
    default: break;   // no remark is given for a later period
    }
}

// ---- the formation remark ----------------------------------------------------------------------

bool specialTeam(int32_t t)
{
    if (matchSetup.teamId[t & 1] != SPECIAL_TEAM)
        return false;
    int32_t coded = 0;
    bool star = false;
    for (int32_t id = 1; id <= 11; id++) {
        coded += motPlayers[id].outfield == SPECIAL_POSITION;
        star = star || motPlayers[id].dbPlayerId == SPECIAL_PLAYER;
    }
    return coded == SPECIAL_COUNT || star;
}

struct Pair {
    int32_t first, second;
};

Pair pairA(int32_t t, int32_t f)
{
    switch (f) {
    case 1: return {155, G};
    case 2: case 3: case 4: return specialTeam(t) ? Pair{G, G} : Pair{130, 134};
    case 5: return {156, G};
    case 6: case 7: case 8: return {132, 134};
    case 9: case 10: case 11: return {133, lastFormation() >= 2 && lastFormation() <= 4 ? 134 : 135};
    default: return {G, G};
    }
}

Pair pairB(int32_t f)
{
    switch (f) {
    case 1: return {155, G};
    case 2: case 6: case 9: return {129, 134};
    case 3: case 7: case 10: return {128, 134};
    case 4: case 8: case 11: return {127, 134};
    case 5: return {156, G};
    default: return {G, G};
    }
}

// The formation codes 0-11: the third remark of a changed and of a kept
// formation.
const int32_t s_changed[12] = {G, G, 136, 137, 138, G, 139, 140, 141, 142, 143, 144};
const int32_t s_same[12] = {G, G, 146, 147, 148, G, 149, 150, 151, G, 153, 154};

int32_t pairThenThird(int32_t t, int32_t f, int32_t third)
{
    Pair p = half() ? pairA(t, f) : pairB(f);
    if (!say(p.first))
        return 0;
    say(p.second);
    say(third);
    return 1;
}

// The competitions whose kick-off speaks of formations: not the knockout
// ties, and in a league or cup not the first round.
bool formationTalk(void)
{
    uint8_t type = ctx().compType;
    if (type == 4 || type == 6)
        return false;
    return !(type >= 1 && type <= 3 && cmtCompRoundNumber() == 0);
}

}  // namespace

int32_t cmtPhaseKickOff(void)
{
    if (uint8_t(ballObject.contactKind) != KICKOFF_TOUCH || matchState.lastTouchers[0] == CMT_NONE)
        return 0;
    cmtKoOpening();
    cmtPendingAdd(cmtKoWaitVoice);
    cmtIpPhaseWatchStart();
    cmtInPlayChooserStart(0);
    cmtStateSet(0, CMT_PH_INPLAY);
    return 0;
}

int32_t cmtKoOpening(void)
{
    static const int32_t s_suddenDeath[3] = {121, 119, 120};
    int32_t group;
    switch (cmtPeriod()) {
    case 0: group = cmtKoCompGroup(); break;
    case 1: group = 118; break;
    case 2: group = matchSetup.goalRuleExtraTime < 3 ? s_suddenDeath[matchSetup.goalRuleExtraTime] : G; break;
    case 3: group = 122; break;
    default: return 0;   // no opening is given for a later period
    }
    if (!say(group))
        say(117);
    return 0;
}

int32_t cmtKoCompGroup(void)
{
    const CommentaryContext &c = ctx();
    switch (c.compType) {
    case 0: case 3: case 5:
        // The test speaks 115 itself, once a match: the opening's own
        // request of it is then refused and falls back to 117.
        if (gameSettings.matchType == 0 && sndSessionEndCount() == ENDS_FOR_ANNIVERSARY) {
            cmtSay(115, CMT_WORD_KICKOFF, 0);
            return 115;
        }
        break;
    case 1:
        if (eitherRule(5))
            return 107;
        if (eitherRule(6))
            return 108;
        break;
    case 2:
        if (eitherRule(0))
            return 109;
        if (cmtCompRoundNumber() == 0)
            return 106;
        if (cmtLeagueLastRound())
            return 111;
        break;
    case 4: case 6: case 7:
        if (c.leagueOutcome == OUTCOME_DOWN)
            return 112;
        if (c.leagueOutcome == OUTCOME_REMAIN)
            return 114;
        break;
    default:
        return G;
    }
    return fullHouse() ? 116 : 117;
}

int32_t cmtKoWaitVoice(void)
{
    CommentaryContext &c = ctx();
    if (cmtVoiceBusy())
        return 0;
    cmtPendingRemove(cmtKoWaitVoice);
    cmtPendingAdd(cmtKoPeriodRemarks);
    c.kickOffMark = c.playFrame;
    c.timedCountdown = 0;
    return 0;
}

int32_t cmtKoPeriodRemarks(void)
{
    CommentaryContext &c = ctx();
    if (c.playFrame - c.kickOffMark <= PERIOD_REMARK_DELAY)
        return 0;
    cmtSetSubjectSide(cmtPeriod() % 2);
    periodRemarks(cmtPeriod());
    c.timedCountdown = CHOOSER_WAIT;
    cmtPendingRemove(cmtKoPeriodRemarks);
    cmtPendingAdd(cmtWatchCountdown);
    return 0;
}

int32_t cmtKoFormationRemark(void)
{
    const CommentaryContext &c = ctx();
    int32_t t = c.sideHuman[0] ? 0 : c.sideHuman[1] ? 1 : cmtRandom(2);
    int32_t f = c.formationCode[t] < 12 ? c.formationCode[t] : 0;
    bool talk = formationTalk();
    if (f != lastFormation() && talk)
        return pairThenThird(t, f, s_changed[f]);
    if (talk && half())
        return say(145);
    return pairThenThird(t, f, s_same[f]);
}
