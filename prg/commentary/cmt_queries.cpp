// The queries and context operations every phase handler shares: the
// subject of the name slots, the histories, the flag word, the watcher and
// pending lists, results, positions and the team comparison.
#include "prg/commentary/cmt_local.h"
#include "prg/commentary/cmt_stoppage.h"

#include "prg/data/db_logic.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/replay_ring.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/clock.h"
#include "prg/match/rules/rules.h"
#include "prg/motion/actor.h"

#include <cstdlib>
#include <cstring>

namespace {

// Shared queries and small updates on the one commentary context, plus thin wrappers over the
// match, statistics and rules modules. Handlers set a subject or number here for the name slots to
// read later, and register functions in the watcher and pending lists, which share listAdd and
// listRemove. Both lists stay packed from the front with null behind the last entry. Most
// out-of-range input is answered with a neutral value instead of an error.
constexpr float BOX_X = 9241.0f;
constexpr float BOX_Z = 5160.0f;
enum : int32_t {
    LINE_DEFENCE = 1,
    LINE_MIDFIELD = 2,
    SIDE0_FIRST = 2,    // the outfield players' objects of each side
    SIDE1_FIRST = 13,
    OUTFIELD = 10,
    // The statistics' side queries B and C: table 1 from these entries.
    STAT_TABLE = 1,
    STAT_BASE_B = 33,
    STAT_BASE_C = 37,
};

CommentaryContext &ctx() { return *cmtGetContext(); }

void historyClear(uint8_t *h) { std::memset(h, CMT_NONE, 6); }
// An index outside the six entries looks the same to the caller as an empty entry.
int32_t historyAt(const uint8_t *h, int32_t i) { return i >= 0 && i < 6 ? int32_t(h[i]) : int32_t(CMT_NONE); }

int32_t listAdd(CmtFn *list, uint32_t &count, uint32_t size, CmtFn fn)
{
    // A full list and a duplicate both return 0, so 0 does not mean the function is absent. New
    // entries go to the end, which keeps the order of registration.
    if (count >= size)
        return 0;
    for (uint32_t i = 0; i < count; i++)
        if (list[i] == fn)
            return 0;
    list[count++] = fn;
    return 1;
}

int32_t listRemove(CmtFn *list, uint32_t &count, CmtFn fn)
{
    for (uint32_t i = 0; i < count; i++) {
        if (list[i] != fn)
            continue;
        // Closing the gap keeps the order, and the freed last slot is set to null because
        // cmtWatchRunAll looks at the slots and not at the count.
        for (uint32_t k = i + 1; k < count; k++)
            list[k - 1] = list[k];
        list[--count] = nullptr;
        return 1;
    }
    return 0;
}

float strengthValue(int32_t side)
{
    int8_t r[5] = {};
    // Without the front end's ratings, the ones the match's scene start
    // recorded.
    if (cmtServices().teamRatings)
        cmtServices().teamRatings(r, side);
    else
        std::memcpy(r, matchState.sideStrength[side & 1], sizeof r);
    // The weights add up to 1.04, not 1: five ratings of 80 give 83.2. The thresholds in
    // cmtTeamStrengthCompare apply to this scale.
    return 0.2f * float(r[3] + r[4]) + 0.18f * float(r[2]) + 0.24f * float(r[0]) + 0.22f * float(r[1]);
}

}  // namespace

int32_t cmtSubjectSide(void) { return ctx().subjectSide; }
void cmtSetSubjectSide(int32_t side)
{
    // Other values are ignored and the old side stays, so the side can be used as an index and
    // flipped with an exclusive or.
    if (side == 0 || side == 1)
        ctx().subjectSide = uint8_t(side);
}
int32_t cmtSubjectPlayerSide(void) { return ctx().subjectPlayerSide; }
void cmtSetSubjectPlayer(int32_t side, int32_t slot)
{
    // Stored without a check. A side of -1 is caught later, when cmtPlayerNameClip answers it with
    // CMT_CLIP_NONE.
    ctx().subjectPlayerSide = uint8_t(side);
    ctx().subjectPlayerSlot = uint8_t(slot);
}

int32_t cmtSetNumber(int32_t n)
{
    // The range matches the fifteen clips in each form of cmtNumberClip. A refused number leaves
    // the previous one in place.
    if (n < 1 || n > 15)
        return 0;
    ctx().number = uint8_t(n);
    return 1;
}

int32_t cmtOwnerHistory(int32_t i) { return historyAt(ctx().ownerHistory, i); }
int32_t cmtOwnerSideHistory(int32_t i) { return historyAt(ctx().ownerSideHistory, i); }
int32_t cmtTouchKindHistory(int32_t i) { return historyAt(ctx().touchKindHistory, i); }
void cmtOwnerHistoryClear(void) { historyClear(ctx().ownerHistory); }
void cmtOwnerSideHistoryClear(void) { historyClear(ctx().ownerSideHistory); }
void cmtTouchKindHistoryClear(void) { historyClear(ctx().touchKindHistory); }

void cmtFlagSet(int32_t n, int32_t on)
{
    // Flag numbers wrap at 32, here and in cmtFlagTest, so 33 means flag 1.
    uint32_t bit = 1u << (uint32_t(n) & 31);
    ctx().flags = on ? ctx().flags | bit : ctx().flags & ~bit;
}
int32_t cmtFlagTest(int32_t n) { return ctx().flags >> (uint32_t(n) & 31) & 1; }

int32_t cmtWordsForCount(int32_t n) { return n == 0 ? 4 : n >= 1 && n <= 3 ? 3 : 0; }
// Upper half from the first word, lower half from the second: 0x00050001 and 0x00070009 give
// 0x00050009.
uint32_t cmtWordJoin(uint32_t a, uint32_t b) { return (a & 0xffff0000u) | (b & 0xffffu); }

int32_t cmtWatchAdd(CmtFn fn) { return listAdd(ctx().watchers, ctx().watchCount, CMT_WATCHERS, fn); }
int32_t cmtWatchRemove(CmtFn fn) { return listRemove(ctx().watchers, ctx().watchCount, fn); }

// Every slot, not only the first watchCount: a watcher that removes itself
// lets the next slide into its slot, which then waits for the next frame.
void cmtWatchRunAll(void)
{
    // A watcher added during the pass goes to the end of the list and still runs in this pass if
    // its slot lies ahead.
    for (int32_t i = 0; i < CMT_WATCHERS; i++)
        if (CmtFn fn = ctx().watchers[i])
            fn();
}

void cmtWatchClear(void)
{
    std::memset(ctx().watchers, 0, sizeof ctx().watchers);
    ctx().watchCount = 0;
}

int32_t cmtPendingAdd(CmtFn fn)
{
    // Null is refused because it marks an empty slot.
    return fn ? listAdd(ctx().pending, ctx().pendingCount, CMT_PENDING, fn) : 0;
}

int32_t cmtPendingRemove(CmtFn fn)
{
    CommentaryContext &c = ctx();
    if (!listRemove(c.pending, c.pendingCount, fn))
        return 0;
    // Pulls the cursor back inside the shortened list: with three entries and the cursor at 2, a
    // removal leaves it at 1. An empty list puts it at 0.
    if (c.pendingCursor >= c.pendingCount)
        c.pendingCursor = c.pendingCount ? c.pendingCount - 1 : 0;
    return 1;
}

int32_t cmtPendingHas(CmtFn fn)
{
    for (uint32_t i = 0; i < ctx().pendingCount; i++)
        if (ctx().pending[i] == fn)
            return 1;
    return 0;
}

void cmtPendingClear(void)
{
    std::memset(ctx().pending, 0, sizeof ctx().pending);
    ctx().pendingCount = ctx().pendingCursor = 0;
}

int32_t cmtMinute(void) { return mtMatchMinute(); }
int32_t cmtPeriod(void) { return gameSettings.currentPeriod; }
int32_t cmtScore(int32_t side) { return mtTeamScore(side, 0); }

// The answer is seen from the given side: 0 won, 1 lost, 2 drawn. Winner 2 is tested first because
// it is no side.
static int32_t resultOf(int32_t winner, int32_t side) { return winner == 2 ? 2 : winner == side ? 0 : 1; }
int32_t cmtResultFor(int32_t side) { return resultOf(phsMatchWinner(), side); }
int32_t cmtResultForSingle(int32_t side) { return resultOf(phsWinnerSingle(), side); }

int32_t cmtStatSide(int32_t team, int32_t query) { return mtStatPeekA(team, query, 10); }
int32_t cmtStatPlayer(int32_t team, int32_t slot, int32_t list) { return mtStatPeekPair(team, slot, list, 10); }
int32_t cmtStatSideB(int32_t team, int32_t id, int32_t range)
{
    // The id counts from entry 33, so id 2 reads entry 35; the queries of cmtStatSideC begin at
    // 37. CMT_NONE is passed in place of a single player.
    return mtStatCountUncached(STAT_TABLE, STAT_BASE_B + (id & 0xffff), team, CMT_NONE, range);
}
int32_t cmtStatSideC(int32_t team, int32_t id, int32_t range)
{
    return mtStatCountUncached(STAT_TABLE, STAT_BASE_C + (id & 0xffff), team, CMT_NONE, range);
}

void cmtAbandonMark(void)
{
    CommentaryContext &c = ctx();
    // The old phase has to be saved before it is overwritten.
    c.matchPhasePrev = c.matchPhaseLast;
    c.matchPhaseLast = MT_PHASE_PERIOD_END;
    c.abandoned = 1;
}

int32_t cmtClockOver(void) { return matchState.clockStopped != 0 || matchState.periodFramesLeft == 0 ? 1 : 0; }

// The sign picks the end of the pitch, and the edges are outside. X 9300 with z -200 is in the box
// for sign 1 and not for -1.
int32_t cmtInBox(float x, float z, float sign) { return sign * x > BOX_X && std::abs(z) < BOX_Z ? 1 : 0; }

// The match flow's pause-request word: the break's request, raised at a
// period's end and for a substitution; the commentary lets the voice be
// cut short while it is up.
int32_t cmtPauseRequested(void) { return gameSettings.breakRequest != 0 ? 1 : 0; }

// The replay's pose flag: up from the replay's begin to its end.
int32_t cmtReplayRunning(void) { return rplCursor.posed; }

int32_t cmtPauseOrReplay(void)
{
    // A pause request outranks a replay, so 2 is returned even when both are up.
    if (cmtServices().pauseRequested())
        return 2;
    return rplKindGet() ? 1 : 0;
}

int32_t cmtTeamStrengthCompare(int32_t side)
{
    float d = strengthValue(side) - strengthValue(side ^ 1);
    // The limits belong to the lower band: a lead of exactly 10 is still 3, and -10 is already 2.
    // A side rated 90 throughout against one at 80 leads by 10.4 and gets 4.
    return d > 20 ? 5 : d > 10 ? 4 : d > -10 ? 3 : d > -20 ? 2 : 1;
}

int32_t cmtSquadEntryFind(int32_t side, int32_t position)
{
    const CommentaryContext &c = ctx();
    // The scorer table holds one side at a time, so a question about the other gets -1 without a
    // search.
    if (side != c.summarySide)
        return -1;
    // Byte 5 of an entry is compared with the position, and the result is the entry's index, not
    // the byte offset.
    for (int32_t k = 0; k < CMT_SCORER_ENTRIES; k++)
        if (c.scorerTable[CMT_SCORER_HEADER + k * CMT_SCORER_ENTRY + 5] == position)
            return k;
    return -1;
}

int32_t cmtStatWithCareer(int32_t side, int32_t slot)
{
    int32_t goals = mtStatQueryPair(side, slot, 0, 10, 1);
    uint8_t type = ctx().compType;
    // Only competition types 2 to 7 add the season's goals to those of this match; elsewhere the
    // match count stands alone.
    if (type >= 2 && type <= 7) {
        const CmtServices &svc = cmtServices();
        goals += svc.playerSeasonGoals(svc.kindCareerClass(ctx().compKind), mtPlayerRecords[side][slot].dbPlayerId);
    }
    return goals;
}

// This match's bookings and those carried in: a sending-off is no booking.
int32_t cmtCardLimitReached(int32_t side, int32_t slot)
{
    uint8_t type = ctx().compType;
    if (type < 2 || type > 6)
        return 0;
    const CmtServices &svc = cmtServices();
    const MatchPlayerRecord &r = mtPlayerRecords[side][slot];
    // Tests for landing exactly on the limit: with a limit of 2, one booking carried in and one
    // today give 1.
    return r.cautions + svc.carriedBookings(r.dbPlayerId) == svc.cardLimit() ? 1 : 0;
}

int32_t cmtCompRoundNumber(void)
{
    uint8_t type = ctx().compType;
    // Types without a round number answer 255, which callers have to tell apart from a real round.
    return type == 2 || type == 3 ? cmtServices().currentEntryRound() : 255;
}

int32_t cmtLeagueLastRound(void) { return ctx().compType == 2 && cmtServices().roundState() == 1 ? 1 : 0; }
int32_t cmtCompStage(void) { return ctx().compStage; }
int32_t cmtStandingByte(int32_t i) { return i >= 0 && i < 4 ? ctx().standing[i] : 0; }
// Reads the second pair of the four standing bytes, so indices 0 and 1 are the useful ones; 2 and
// above give 0.
int32_t cmtStandingByte2(int32_t i) { return cmtStandingByte(i + 2); }
int32_t cmtRuleValue(int32_t side, int32_t index) { return mtRuleEntryValue(side, index); }
int32_t cmtRuleSideByte(int32_t side) { return mtSideValueGet(side) & 0xff; }
int32_t cmtTen(void) { return 10; }

// The score targets of the side's rules: reached, and fallen below.
int32_t cmtRuleScoreTestA(int32_t side, int32_t index, int32_t goalsFor, int32_t goalsAgainst)
{
    // The goals are cut to 16 bits for the rule test, here and in cmtRuleScoreTestB.
    return mtTargetWinMet(side, index, int16_t(goalsFor), int16_t(goalsAgainst));
}

int32_t cmtRuleScoreTestB(int32_t side, int32_t index, int32_t goalsFor, int32_t goalsAgainst)
{
    return mtTargetLoseMet(side, index, int16_t(goalsFor), int16_t(goalsAgainst));
}

// Packs the common line-ups into consecutive codes: three defenders with 3 to 6 midfielders give 1
// to 4, four with 2 to 5 give 5 to 8, five with 2 to 4 give 9 to 11. Four and four is 4 + 3 = 7.
// Two defenders share code 1 whatever the midfield, and 0 means no match.
int32_t cmtFormationCodeOf(int32_t defenders, int32_t midfielders)
{
    if (defenders == 2)
        return 1;
    if (defenders == 3 && midfielders >= 3 && midfielders <= 6)
        return midfielders - 2;
    if (defenders == 4 && midfielders >= 2 && midfielders <= 5)
        return midfielders + 3;
    if (defenders == 5 && midfielders >= 2 && midfielders <= 4)
        return midfielders + 7;
    return 0;
}

void cmtFormationCodes(void)
{
    for (int32_t side = 0; side < 2; side++) {
        int32_t first = side ? SIDE1_FIRST : SIDE0_FIRST, d = 0, m = 0;
        // Covers objects 2 to 11 for side 0 and 13 to 22 for side 1. Players on neither counted
        // line add to neither sum, so forwards only show as what is left of the ten.
        for (int32_t id = first; id < first + OUTFIELD; id++) {
            int32_t line = dbPositionLine(motPlayers[id].outfield);
            d += line == LINE_DEFENCE;
            m += line == LINE_MIDFIELD;
        }
        ctx().formationCode[side] = uint8_t(cmtFormationCodeOf(d, m));
    }
}
