// The rules of a side's own line-up changes (see mf_subs.h).
#include "prg/matchflow/mf_subs.h"

#include "prg/data/fixture.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/rules/rules.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_pause_pending.h"

namespace {

// Decides what picking two lineup rows means and carries it out: a plain swap, a new queued
// substitution, the cancelling of a queued one, or a refusal. mflSubCheck answers without changing
// anything, mflSubApply acts on the answer, and mflSubTry also sends the line-up while the network
// is active. In the team sheet's list the first subsMade entries are done and the next subsPending
// are waiting. Entries hold squad slots, so swapping rows does not disturb them.
enum : uint8_t { NO_SLOT = 255, NO_LIMIT = 255, KEEPER_ROW = 0 };

bool validSide(int32_t side) { return side == 0 || side == 1; }
bool validRow(int32_t row) { return row >= 0 && row < MT_SQUAD_SLOTS; }

const MatchPlayerRecord *recordAt(int32_t side, int32_t row)
{
    uint8_t slot = g_teamSheet[side].lineup[row];
    return slot < MT_SQUAD_SLOTS ? &mtPlayerRecords[side][slot] : nullptr;
}

int32_t done(int32_t side) { return matchState.subsMade[side]; }
int32_t queued(int32_t side) { return matchState.subsPending[side]; }

// 1 + the restricted starters other than lo stay within the competition's
// limit for players on the pitch.
bool restrictedFits(int32_t side, int32_t lo)
{
    uint8_t limit = matchRules.restrictedLimitPitch;
    if (limit == NO_LIMIT)
        return true;
    // Starts at 1 for the restricted player coming on and skips the starter going off. With a
    // limit of 3 and three restricted starters, replacing one of them gives 1 + 2 = 3 and fits;
    // replacing anyone else gives 4.
    int32_t n = 1;
    for (int32_t row = 0; row < MFL_SUB_STARTERS; row++)
        if (row != lo)
            if (const MatchPlayerRecord *r = recordAt(side, row))
                n += r->restricted ? 1 : 0;
    return n <= limit;
}

// The queued entries against this pair: cancel for the same pair, refused
// when only one of the two is already in one.
int32_t queueAnswer(int32_t side, uint8_t starter, uint8_t sub)
{
    const TeamSheet &sh = g_teamSheet[side];
    for (int32_t k = done(side); k < done(side) + queued(side) && k < MFL_SUB_ENTRIES; k++) {
        bool off = sh.subs[k].off == starter, on = sh.subs[k].on == sub;
        if (off && on)
            return MFL_SUB_CANCEL;
        if (off || on)
            return MFL_SUB_REFUSED;
    }
    // A new entry goes at done + queued: within the allowance and within
    // the seven entries of the list.
    int32_t next = done(side) + queued(side);
    // With 1 made and 1 waiting, next is 2: the new entry would be the third and needs an
    // allowance of at least 3.
    if (next + 1 > mflSubAllowance() || next >= MFL_SUB_ENTRIES)
        return MFL_SUB_REFUSED;
    return MFL_SUB_QUEUE;
}

void swapRows(int32_t side, int32_t lo, int32_t hi)
{
    // The selection holds rows, so it must follow its players: with the taker on row 9, swapping
    // rows 4 and 9 makes it 4. In a throw-in the chosen row stays as it is.
    if (mflSetPieceCanChange(side) && mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_THROW_IN)
        for (uint8_t &sel : mflSetPieceSelection) {
            if (sel == lo)
                sel = uint8_t(hi);
            else if (sel == hi)
                sel = uint8_t(lo);
        }
    uint8_t *lineup = g_teamSheet[side].lineup;
    uint8_t t = lineup[lo];
    lineup[lo] = lineup[hi];
    lineup[hi] = t;
    matchState.lineupChanged = 1;
}

void cancel(int32_t side, uint8_t starter)
{
    TeamSheet &sh = g_teamSheet[side];
    for (int32_t k = done(side); k < done(side) + queued(side) && k < MFL_SUB_ENTRIES; k++) {
        if (sh.subs[k].off != starter)
            continue;
        // Closes the gap so that the waiting entries stay in one run behind the made ones. With 1
        // made and 2 waiting, cancelling entry 1 moves entry 2 into its place.
        for (int32_t m = k; m < MFL_SUB_ENTRIES - 1; m++)
            sh.subs[m] = sh.subs[m + 1];
        sh.subs[MFL_SUB_ENTRIES - 1].on = NO_SLOT;
        sh.subs[MFL_SUB_ENTRIES - 1].off = NO_SLOT;
        matchState.subsPending[side] = uint8_t(queued(side) - 1);
        return;
    }
}

}  // namespace

int32_t mflSubAllowance() { return matchSetup.subsSetting + MFL_SUB_BASE_ALLOWANCE; }

int32_t mflSubCheck(int32_t a, int32_t b, int32_t side)
{
    if (!validSide(side) || !validRow(a) || !validRow(b) || a == b)
        return MFL_SUB_REFUSED;
    int32_t lo = a < b ? a : b, hi = a < b ? b : a;
    const MatchPlayerRecord *starter = recordAt(side, lo), *sub = recordAt(side, hi);
    if (!starter || !sub)
        return MFL_SUB_REFUSED;
    // Both rows are starters or both are on the bench, so no substitution is used up. Row 0 must
    // not receive a player who is not present.
    if (hi < MFL_SUB_STARTERS || lo >= MFL_SUB_STARTERS) {
        if (lo == KEEPER_ROW && !sub->present)
            return MFL_SUB_REFUSED;
        return MFL_SUB_SWAP;
    }
    if (starter->sentOff || starter->cautions > 1 || !sub->present || sub->subInvolved)
        return MFL_SUB_REFUSED;
    if (sub->restricted && !restrictedFits(side, lo))
        return MFL_SUB_REFUSED;
    return queueAnswer(side, g_teamSheet[side].lineup[lo], g_teamSheet[side].lineup[hi]);
}

int32_t mflSubApply(int32_t a, int32_t b, int32_t side)
{
    int32_t what = mflSubCheck(a, b, side);
    int32_t lo = a < b ? a : b, hi = a < b ? b : a;
    switch (what) {
    case MFL_SUB_SWAP:
        swapRows(side, lo, hi);
        return 1;
    case MFL_SUB_QUEUE: {
        TeamSheet &sh = g_teamSheet[side];
        // queueAnswer has already kept this index inside the list. The lineup rows stay as they
        // are; only the waiting count grows.
        TeamSubEntry &e = sh.subs[done(side) + queued(side)];
        e.on = sh.lineup[hi];
        e.off = sh.lineup[lo];
        matchState.subsPending[side] = uint8_t(queued(side) + 1);
        return 1;
    }
    case MFL_SUB_CANCEL:
        cancel(side, g_teamSheet[side].lineup[lo]);
        return 1;
    default:
        return 0;
    }
}

int32_t (*mflNetLineupSender)(int32_t side);

void mflNetLineupSend(int32_t side)
{
    if (mflNetLineupSender)
        mflNetLineupSender(side);
}

int32_t mflSubTry(int32_t side, int32_t a, int32_t b)
{
    if (!mflSubApply(a, b, side))
        return 0;
    if (mtNet.isActive())
        mflNetLineupSend(side);
    return 1;
}

// Tests against 0, so it depends on MFL_SUB_REFUSED being 0 and the other answers not.
int32_t mflSubAllowed(int32_t side, int32_t first, int32_t row) { return mflSubCheck(first, row, side) != 0 ? 1 : 0; }
