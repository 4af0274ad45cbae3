// The penalties: the shoot-out kick by kick (PKMATCH: the opening, the
// series, the taker, the outcome and the situation it leaves, then the
// match end once decided) and the penalty kick of play (PK: what its goal
// means, then back to play).
#include "prg/commentary/cmt_clock.h"
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_open.h"
#include "prg/commentary/cmt_play.h"
#include "prg/commentary/cmt_stoppage.h"

#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/aliases.h"
#include "prg/match/core/match.h"
#include "prg/match/present/fade.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/shootout.h"
#include "prg/motion/actor.h"

#include <cmath>

namespace {

// Speaks the commentary of the shoot-out and of a penalty in play. cmtPhasePkMatch runs one entry
// of s_shootoutSteps per call, picked by the context's step; after the opening, the steps loop
// from the announcement to the wait for the next kick until the shoot-out is decided. Bytes in the
// commentary context carry facts forward: the taker step clears them and may set a mark, the
// outcome step adds the ball's height and the result step reads them. cmtPhasePenalty instead
// passes a chain of watchers along: the end of the kick, the goal remark, the return to play.
enum : int32_t {
    PENDING = 255,
    SCORED = 1,
    MISSED = 0,
    CLASS_NONE = 0,
    CLASS_SCORED = 1,
    CLASS_MISSED = 2,
    CLASS_SAVED = 3,
    SCENE_READY = 4,             // the match step the shoot-out's kicks begin at
    TENTH_KICK = 9,
    TOUCH_FRAME = 13,
    TOUCH_SHOT_ON = 9,
    KEEPER_0 = 1,
    KEEPER_1 = 12,
    TYPE_TIE_FIRST = 5,
    TYPE_TIE_SECOND = 6,
    LEAGUE_OUTCOME_5 = 5,
    FLAG_BIT = 29,
    RULE_SILVER = 2,
    SITUATIONS = 6,
};
constexpr float LOW_Y = -568.0f;
constexpr float LOW_Y_FIRST = -596.0f;
constexpr float CENTRE_Z_FIRST = 897.0f;
constexpr uint32_t WORD_SHOOTOUT = 0x40000080;
constexpr int32_t G = CMT_GROUP_NONE;

CommentaryContext &ctx() { return *cmtGetContext(); }
// Bit 30 of the word lets these requests through while the voice is busy, and keep 1 leaves the
// group available for later kicks. The result is 0 when the request is refused, which the lists
// below use to try their next group.
int32_t say(int32_t group) { return cmtSay(group, WORD_SHOOTOUT, 1); }
const ShootoutState &pk() { return mtShootout; }
// The shoot-out record's unnamed bytes: the situation, the kick kind and
// the announce byte.
uint8_t situation() { return pk().sceneByte2; }
uint8_t rawKind() { return pk().keeperByte; }
uint8_t announce() { return pk().panelByte; }
// The sides alternate from side 0, so kick index 4 belongs to side 0 and index 5 to side 1.
int32_t kickingSide() { return pk().kickIndex & 1; }
int32_t goals(int32_t side) { return mtTeamStatWord5(side); }
bool decided() { return mtShootoutDecided(uint8_t(goals(0)), uint8_t(goals(1))) != 0; }
// An id outside 0-22 reads actor 1, so the index stays in range even when no taker is set.
const PlayerObject &kicker() { return motPlayers[cmtActorOr1(pk().takerId)]; }
const PlayerObject &keeper() { return motPlayers[cmtActorOr1(pk().keeperId)]; }
void subjectOf(const PlayerObject &p) { cmtSetSubjectPlayer(cmtTeamOf(p), p.squadSlot); }

// Folds the raw byte into the columns 0-5 of s_marks. A raw 6 becomes 5 and a raw 12 becomes 3; a
// value not listed becomes 1, a column without marks.
int32_t kindCode(void)
{
    switch (rawKind()) {
    case 2: return 2;
    case 4: return 4;
    case 6: return 5;
    case 8: return 0;
    case 12: return 3;
    default: return 1;
    }
}

// Codes where the ball is at the touch: 0 when the contact is of another kind, 1 by height (or
// near the centre in the first language), otherwise 2 or 3 by the sign of z. With y -580 and z 900
// the first language gets 3, since -580 is above -596 and 900 is beyond 897; any other language
// gets 1, since -580 is below -568.
int32_t heightCode(void)
{
    if (ballObject.contactKind != TOUCH_FRAME)
        return 0;
    bool first = cmtLanguageIsFirst() != 0;
    if (first ? ballObject.posY <= LOW_Y_FIRST || std::fabs(ballObject.posZ) <= CENTRE_Z_FIRST : ballObject.posY <= LOW_Y)
        return 1;
    return ballObject.posZ > 0.0f ? 3 : 2;
}

bool keeperTouchedLast() { return matchState.lastTouchers[0] == pk().keeperId; }

int32_t resultClass(void)
{
    switch (pk().result) {
    case SCORED: return CLASS_SCORED;
    // The result byte holds only a miss; the last toucher tells a save from a ball the keeper did
    // not touch.
    case MISSED: return keeperTouchedLast() ? CLASS_SAVED : CLASS_MISSED;
    default: return CLASS_NONE;
    }
}

// ---- list A: the taker ----
int32_t takerGroup(void)
{
    CommentaryContext &c = ctx();
    // The difference is seen from the kicking side. At index 5 with the goals 3-1, side 1 kicks
    // and d is 1 - 3 = -2, which gives 618 if no earlier rule applies.
    int32_t s = kickingSide(), d = goals(s) - goals(s ^ 1);
    if (pk().kickIndex == 0)
        return 614;
    // Counts the coming kick as scored: with side 1 to kick at 4-3, the test is made on 4-4. If
    // that would settle the shoot-out, eventByte2 remembers it, and a miss then gets 661 in
    // afterMiss.
    uint8_t g0 = uint8_t(goals(0) + (s == 0)), g1 = uint8_t(goals(1) + (s == 1));
    if (mtShootoutDecided(g0, g1)) {
        c.eventByte2 = 1;
        return 615;
    }
    if (decided()) {
        c.minuteMark = 1;
        return 616;
    }
    if (d == 1)
        return 617;
    if (d == -2)
        return 618;
    const PlayerObject &k = kicker();
    if (k.id == KEEPER_0 || k.id == KEEPER_1)
        return 620;
    // The mask keeps the slot inside the squad's records, which works as a range limit only while
    // CMT_SQUAD is a power of two.
    const MatchPlayerRecord &r = mtPlayerRecords[cmtTeamOf(k)][k.squadSlot & (CMT_SQUAD - 1)];
    if ((r.abilityWords[MT_ABILITY_WORDS - 1] >> FLAG_BIT) & 1)
        return 621;
    return G;
}

// ---- list B: scored ----
// The situation's mark by the kind code.
const uint8_t s_marks[SITUATIONS][6] = {
    {0, 0, 1, 0, 0, 1}, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 1, 0, 0},
    {0, 0, 1, 0, 0, 1}, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 1, 0, 0},
};

int32_t situationGroup(void)
{
    int32_t k = kindCode();
    bool kind52 = k == 5 || k == 2;
    switch (situation()) {
    case 0: return 629;
    case 1: case 4: return k == 4 ? 633 : 632;
    case 2: return 627;
    case 3: return kind52 ? 631 : 630;
    case 5: return kind52 ? 628 : 626;
    default: return G;
    }
}

// Tries the groups from the most particular to the plain 636 and stops at the first one said. A
// refused request falls through to the next, so the order of the tests is their priority.
int32_t scoredList(void)
{
    CommentaryContext &c = ctx();
    int32_t i = pk().kickIndex;
    if (decided() && say(622))
        return 1;
    // At index 1 the test on side 0's goals means that 624 is for a second kick scored after the
    // first one was too.
    if ((i == 0 || (i == 1 && goals(0) != 0)) && say(i == 0 ? 623 : 624))
        return 1;
    if (c.minuteMark) {
        // Cleared before the request, so the mark is used up even if 625 is refused.
        c.minuteMark = 0;
        if (say(625))
            return 1;
    }
    int32_t g = situationGroup();
    if (g != G && say(g))
        return 1;
    if (situation() < SITUATIONS) {
        // Reached only when the situation's group was refused, so the mark stays 0 after a group
        // that was said. Situation 2 with raw kind 12 (code 3) gives 1: 634 is tried here and
        // afterGoal later picks 654.
        c.eventByte1 = s_marks[situation()][kindCode()];
        if (c.eventByte1 && say(634))
            return 1;
    }
    return say(636);
}

// ---- list C: not scored ----
int32_t missedList(void)
{
    const CommentaryContext &c = ctx();
    int32_t i = pk().kickIndex, k = kindCode();
    if (keeperTouchedLast()) {
        // stepResult stores this kick's class only later, so entry 0 still holds the same side's
        // previous kick: 637 is for two saves in a row against one side.
        int32_t g = c.pkResults[kickingSide()][0] == CLASS_SAVED ? 637
                  : k == 1 || k == 4                             ? (cmtRandom(2) != 0 ? 638 : 639)
                                                                 : 639;
        if (say(g))
            return 1;
    }
    if (i == 0 || (i == 1 && goals(0) == 0)) {
        if (say(641))
            return 1;
    } else if (situation() == 1 && say(643)) {
        return 1;
    }
    if (c.eventByte4 == 1 && say(649))
        return 1;
    if ((c.eventByte4 == 2 || c.eventByte4 == 3) && say(647))
        return 1;
    return say(646);
}

// ---- list D: by the result class ----
int32_t tenthKick(int32_t c)
{
    // The index counts from 0, so 9 is the tenth kick. It returns 1 for every class, which keeps
    // the other remarks of the list off this kick.
    if (pk().kickIndex != TENTH_KICK)
        return 0;
    switch (c) {
    case CLASS_SCORED: subjectOf(kicker()); say(cmtRandom(2) != 0 ? 652 : 651); break;
    case CLASS_MISSED: subjectOf(kicker()); say(651); break;
    case CLASS_SAVED: subjectOf(keeper()); say(cmtRandom(2) != 0 ? 653 : 651); break;
    default: break;
    }
    return 1;
}

int32_t afterGoal(int32_t c)
{
    if (c != CLASS_SCORED)
        return 0;
    // The first match wins: at 1-1 the remark is 657, at 3-3 after side 1's kick 656, at 2-2 the
    // plain 658.
    int32_t s = kickingSide(), g0 = goals(0), g1 = goals(1), mine = goals(s), theirs = goals(s ^ 1);
    if (ctx().eventByte1)
        say(654);
    else if (g0 == g1 && mine == 1)
        say(657);
    else if (g0 == g1 && g0 == 3 && s == 1)
        say(656);
    else if (mine - theirs == 2)
        say(655);
    else
        say(658);
    return 1;
}

int32_t afterSave(int32_t c)
{
    if (c != CLASS_SAVED)
        return 0;
    int32_t k = kindCode();
    say(k == 4 || k == 1 ? 659 : 660);
    return 1;
}

int32_t afterMiss(int32_t c)
{
    if (c != CLASS_MISSED)
        return 0;
    const CommentaryContext &x = ctx();
    if (x.eventByte2) {
        say(661);
    } else if (x.eventByte4) {
        say(666);
    } else {
        // Where two groups are requested, the second does not depend on the first: either, both or
        // neither may be said.
        switch (situation()) {
        case 0: case 3: say(663); say(664); break;
        case 1: say(665); break;
        case 2: case 5: say(662); say(664); break;
        default: break;
        }
    }
    return 1;
}

typedef int32_t (*ResultRemark)(int32_t c);
// tenthKick must stay first because it overrides the rest. The other three each take a different
// class, so their order among themselves does not matter.
const ResultRemark s_listD[] = {tenthKick, afterGoal, afterSave, afterMiss};

// ---- PKMATCH's steps ----
int32_t next(void)
{
    cmtStateNext(1);
    return 0;
}

// The shoot-out opens once no loading screen is up and the match
// screen's fade is over.
int32_t loadingScreenUp(void)
{
    int32_t (*poll)(void) = cmtServices().loadingScreenPoll;
    // Only an answer of 1 counts as finished; without a poll service there is nothing to wait for.
    return poll && poll() != 1 ? 1 : 0;
}

int32_t stepOpening(void)
{
    if (loadingScreenUp() || !mtFadeIsDone())
        return 0;
    say(610);
    ctx().minuteMark = 0;
    ctx().eventByte4 = 0;
    return next();
}

int32_t stepReady(void)
{
    if (mtFlagsBusy() || mtPhaseGet(MT_LEVEL_STEP) < SCENE_READY)
        return 0;
    return next();
}

int32_t stepAnnounce(void)
{
    const CommentaryContext &c = ctx();
    if (announce() == 1) {
        bool first = pk().kickIndex == 0;
        bool tie = c.compType == TYPE_TIE_FIRST || c.compType == TYPE_TIE_SECOND;
        say(!first ? 613 : tie && c.leagueOutcome == LEAGUE_OUTCOME_5 ? 612 : 611);
    }
    cmtStateSet(1, 3);
    return 0;
}

int32_t stepTaker(void)
{
    CommentaryContext &c = ctx();
    if (pk().kickIndex == 0) {
        cmtSetSubjectSide(0);
        const TeamSheet &t = g_teamSheet[0];
        // The first taker is read from side 0's kicking order on the team sheet, not from the
        // shoot-out record's taker id.
        cmtSetSubjectPlayer(0, t.lineup[t.shootOutOrder[0] & (CMT_SQUAD - 1)]);
    } else {
        cmtSetSubjectSide(kickingSide());
        subjectOf(kicker());
    }
    // Must come before takerGroup, which may set eventByte2 or minuteMark for this kick; clearing
    // afterwards would lose them.
    c.minuteMark = c.eventByte1 = c.eventByte2 = c.eventByte3 = c.eventByte4 = 0;
    say(takerGroup());
    return next();
}

int32_t stepOutcome(void)
{
    CommentaryContext &c = ctx();
    switch (pk().result) {
    case PENDING:
        // Runs on every call while the result is open and keeps the first code that is not 0,
        // because the ball moves on before the miss is remarked on.
        if (c.eventByte4 == 0)
            c.eventByte4 = uint8_t(heightCode());
        return 0;
    case SCORED: scoredList(); break;
    case MISSED: missedList(); break;
    default: return next();
    }
    // A deciding kick leaves for the match end here, so stepResult neither remarks on it nor
    // stores its class.
    if (decided()) {
        cmtStateSet(0, CMT_PH_MATCH_END);
        cmtMatchEndStart();
        return 0;
    }
    return next();
}

int32_t stepResult(void)
{
    CommentaryContext &c = ctx();
    int32_t r = resultClass();
    for (ResultRemark fn : s_listD)
        if (fn(r))
            break;
    uint8_t *kept = c.pkResults[kickingSide()];
    // The older entry is moved first; the other way round both would hold the new class.
    kept[1] = kept[0];
    kept[0] = uint8_t(r);
    return next();
}

int32_t stepNextKick(void)
{
    // Waits for the record to be reset to pending. Going back to the announcement sooner would let
    // stepOutcome handle the same result twice.
    if (pk().result != PENDING)
        return 0;
    ctx().eventByte4 = 0;
    cmtStateSet(1, 2);
    return 0;
}

const CmtFn s_shootoutSteps[] = {stepOpening, stepReady, stepAnnounce, stepTaker, stepOutcome, stepResult,
                                 stepNextKick};

// ---- PK: the penalty kick of play ----
int32_t pkGoalRemark(void);
int32_t pkResumeWatch(void);

// The kick is over once its goal stops play; a kick that did not score
// lets play go on, and the commentary goes back with it, silently.
int32_t pkEndWatch(void)
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (phase == MT_PHASE_IN_PLAY) {
        // Each watcher removes itself as it adds its successor; left in the list it would run
        // again and add the successor a second time.
        cmtWatchRemove(pkEndWatch);
        cmtWatchAdd(pkResumeWatch);
        return 0;
    }
    if (phase != MT_PHASE_GOAL)
        return 0;
    cmtWatchRemove(pkEndWatch);
    cmtWatchAdd(pkGoalRemark);
    return 0;
}

// Picks the group by the scoring side's lead. A side two or more down matches no case and gets G.
int32_t goalGroup(int32_t side)
{
    const CommentaryContext &c = ctx();
    int32_t v = c.lead[side];
    if (v == -1)
        return c.compType == TYPE_TIE_FIRST ? G : 604;
    if (v == 0) {
        if (c.equaliserSide == side)
            return 605;
        if (cmtScore(side) == 0)
            return 606;
        bool silver = matchSetup.goalRuleExtraTime == RULE_SILVER;
        return c.leagueOutcome == LEAGUE_OUTCOME_5 && cmtPeriod() >= 2 && silver ? 608 : G;
    }
    if (v > 0)
        return cmtLanguageIsFirst() && c.compType == TYPE_TIE_FIRST ? G : 607;
    return G;
}

// The lead cannot change while the penalty runs, so a remark refused by
// the lead (one down in the first leg of a tie) moves on all the same.
int32_t pkGoalRemark(void)
{
    const PlayerObject &p = motPlayers[cmtActorOr1(matchState.kickerId)];
    int32_t side = cmtTeamOf(p);
    cmtSetSubjectSide(side);
    cmtSay(goalGroup(side), CMT_WORD_STOPPAGE, 1);
    cmtWatchRemove(pkGoalRemark);
    cmtWatchAdd(pkResumeWatch);
    return 0;
}

int32_t pkResumeWatch(void)
{
    // Either sign is enough: a shot contact with a known toucher, or the phase back in play.
    // cmtReturnToPlay empties the watcher list, so this one need not remove itself.
    bool shot = ballObject.contactKind == TOUCH_SHOT_ON && matchState.lastTouchers[0] != CMT_NONE;
    if (!shot && mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        return 0;
    cmtReturnToPlay();
    return 0;
}

}  // namespace

int32_t cmtPhasePkMatch(void)
{
    uint8_t step = ctx().step;
    // A step past the table does nothing instead of calling through a bad pointer.
    if (step < sizeof s_shootoutSteps / sizeof s_shootoutSteps[0])
        s_shootoutSteps[step]();
    return 0;
}

int32_t cmtPhasePenalty(void)
{
    // Tested on every call ahead of the set piece, so a forced result ends the phase whatever the
    // kick's watchers are waiting for.
    if (matchState.resultForced) {
        cmtAbandonMark();
        cmtSay(958, CMT_WORD_OVERLAP, 1);
        cmtStateSet(0, CMT_PH_MATCH_END);
        cmtMatchEndStart();
        return 0;
    }
    return cmtSetPieceRun(pkEndWatch);
}
