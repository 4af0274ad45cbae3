// Squad services of the match flow: the checks and purge of queued
// substitutions, the notice of the substitutions made, whether a side can go
// on, the stamina recovery at a break and the model-swap queues.
#include "prg/data/team_sheet.h"
#include "prg/match/present/fade.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_net.h"

enum : uint8_t { NO_SLOT = 255, QUEUE = 7 };

// The position (0-31) of a record slot in the team sheet, 32 when absent.
static int32_t positionOf(int32_t team, uint8_t slot)
{
    for (int32_t i = 0; i < 32; i++)
        if (g_teamSheet[team].lineup[i] == slot)
            return i;
    return 32;
}

static MatchPlayerRecord &record(int32_t team, uint8_t slot)
{
    return mtPlayerRecords[team][slot & (MT_SQUAD_SLOTS - 1)];
}

int32_t mtSubsEntryValid(const uint8_t entry[2], int32_t side)
{
    side &= 1;
    uint8_t on = entry[0], off = entry[1];
    if (on == NO_SLOT || off == NO_SLOT || on >= MT_SQUAD_SLOTS || off >= MT_SQUAD_SLOTS)
        return 0;
    int32_t pOn = positionOf(side, on), pOff = positionOf(side, off);
    if (pOn < 11 || pOn >= 32 || record(side, on).subInvolved != 0)
        return 0;
    const MatchPlayerRecord &r = record(side, off);
    return pOff <= 10 && r.sentOff == 0 && r.cautions < 2 ? 1 : 0;
}

void mtSubsQueuePurge()
{
    for (int32_t side = 0; side < 2; side++) {
        TeamSheet &sh = g_teamSheet[side];
        int32_t k = matchState.subsMade[side];
        int32_t left = matchState.subsPending[side];
        while (left > 0 && k < QUEUE) {
            const uint8_t entry[2] = {sh.subs[k].on, sh.subs[k].off};
            left -= 1;
            if (mtSubsEntryValid(entry, side)) {
                k += 1;
                continue;
            }
            for (int32_t j = k; j + 1 < QUEUE; j++)
                sh.subs[j] = sh.subs[j + 1];
            sh.subs[QUEUE - 1] = TeamSubEntry{NO_SLOT, NO_SLOT, NO_SLOT, NO_SLOT};
            matchState.subsPending[side] = static_cast<uint8_t>(matchState.subsPending[side] - 1);
        }
    }
}

// The panel lists the changes made since the last notice (at most two).
static void noticePost()
{
    uint32_t team[2], on[2], off[2];
    int32_t n = 0;
    for (int32_t side = 0; side < 2 && n < 2; side++)
        for (int32_t k = matchState.subsNext[side]; k < matchState.subsMade[side] && k < QUEUE && n < 2; k++) {
            team[n] = uint32_t(side);
            on[n] = g_teamSheet[side].subs[k].on;
            off[n] = g_teamSheet[side].subs[k].off;
            n += 1;
        }
    mtReqSubstitutionPanel(n, team, on, off);
}

void mtSubsNoticeStep()
{
    uint8_t &step = gameSettings.lineupChanged;
    switch (step) {
    case 1:
        if (matchState.subsMade[0] == matchState.subsNext[0] && matchState.subsMade[1] == matchState.subsNext[1]) {
            step = 0;
            return;
        }
        noticePost();
        step = 2;
        return;
    case 2: step = 3; return;
    case 3:
        matchState.subsNext[0] = matchState.subsMade[0];
        matchState.subsNext[1] = matchState.subsMade[1];
        step = 4;
        return;
    case 4:
        mtPeople.squad.noticeFrames = 0;
        step = 5;
        return;
    case 5: {
        if (!mtFadeInDone())
            return;
        uint16_t before = mtPeople.squad.noticeFrames;
        mtPeople.squad.noticeFrames = static_cast<uint16_t>(before + 1);
        if (before > 150) {
            mtReqSubstitutionPanelClear();
            step = 0;
        }
        return;
    }
    default: step = 0; return;
    }
}

void mtModelSwapQueueReset()
{
    for (int32_t side = 0; side < 2; side++) {
        mtPeople.squad.swapCount[side] = 0;
        for (auto &pair : mtPeople.squad.swapPair[side])
            pair[0] = pair[1] = NO_SLOT;
    }
    mtCancelModelLoads(-1);
}

int32_t mtBenchCanSub(int32_t side)
{
    side &= 1;
    if (int32_t(matchSetup.subsSetting) + 3 - int32_t(matchState.subsMade[side]) <= 0)
        return 0;
    for (int32_t pos = 11; pos < mtSquadSizeGet() && pos < 32; pos++) {
        const MatchPlayerRecord &r = record(side, g_teamSheet[side].lineup[pos]);
        if (r.onPitch && !r.trainingHidden && !r.subInvolved)
            return 1;
    }
    return 0;
}

// The player going off in one of the side's pending queue entries.
static bool beingReplaced(int32_t side, uint8_t slot)
{
    int32_t from = matchState.subsMade[side];
    for (int32_t k = from; k < from + matchState.subsPending[side] && k < QUEUE; k++)
        if (g_teamSheet[side].subs[k].off == slot)
            return true;
    return false;
}

int32_t mtSideStatus(int32_t side)
{
    side &= 1;
    int32_t manned = 0;
    bool marked = false;
    for (int32_t pos = 0; pos < 11; pos++) {
        uint8_t slot = g_teamSheet[side].lineup[pos];
        const MatchPlayerRecord &r = record(side, slot);
        if (r.onPitch) {
            manned += 1;
            continue;
        }
        int32_t cls = mtInjuryClass(&r);
        if (r.sentOff != 0 || r.cautions >= 2 || !(cls == 2 || (cls == 1 && r.injured)))
            continue;
        // A marked player already going off in a pending entry counts as
        // manned as well: he is being replaced, and he stays marked.
        marked = true;
        if (beingReplaced(side, slot))
            manned += 1;
    }
    if (manned >= 7)
        return 0;
    if (!mtNet.isActive() && marked)
        return mtBenchCanSub(side) ? 2 : 1;
    return 1;
}

int32_t mtSquadStatus()
{
    int32_t a = mtSideStatus(0), b = mtSideStatus(1);
    if (a == 1 || b == 1)
        return 1;
    return a == 2 || b == 2 ? 2 : 0;
}

// Stamina recovery at half-time and at the end of regular time.  A record
// whose capacity is below 100 has no stamina units to recover in (the
// divisor would be 0): it keeps its stamina, and its clock restarts as
// every other's does.
void mtBreakRecovery()
{
    matchState.ballHolderId = 11;
    uint8_t period = gameSettings.currentPeriod;
    if (period > 1)
        return;
    for (int32_t side = 0; side < 2; side++)
        for (int32_t pos = 0; pos < 11; pos++) {
            MatchPlayerRecord &r = record(side, g_teamSheet[side].lineup[pos]);
            r.staminaClock = uint32_t(gameSettings.frameRate) * 1000u;
            int32_t u = r.staminaMax / 100;
            if (u <= 0)
                continue;
            int32_t q = int32_t(r.stamina) / u;
            int32_t rec = int32_t(r.abilityWords[MT_ABILITY_A] >> 25) / 10 + (5 - int32_t(r.condition)) * 2;
            if (q < 21)
                rec = (q + 30) * rec * 2 / 100;
            rec += period == 0 ? 19 : 15;
            int64_t s = int64_t(r.stamina) + int64_t(rec) * u;
            if (s > r.staminaStart)
                s = r.staminaStart;
            r.stamina = static_cast<uint32_t>(s < 0 ? 0 : s);
        }
}
