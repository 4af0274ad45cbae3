// Line-up changes: queued substitutions carried into the team sheets (slots
// swapped, the minute stamped, roles moved to the incoming player), the
// refresh of everything that follows the line-up, the preloads of players
// about to come on, and the rebuild of the squad models.
#include "prg/data/team_sheet.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/rules/clock.h"
#include "prg/match/people/looks.h"
#include "prg/match/present/look.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/restart/restart.h"
#include "prg/match/present/sound.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/core/training_flags.h"
#include "prg/motion/actor.h"

enum : uint8_t { NO_SLOT = 255, QUEUE = 7 };

static bool training() { return gameSettings.matchType == 5; }

int32_t mtSubsPendingAny()
{
    return matchState.subsPending[0] || matchState.subsPending[1] || matchState.squadModelsStale ? 1 : 0;
}

int32_t mtSubsRequested() { return matchState.subsPending[0] || matchState.subsPending[1] ? 1 : 0; }

void mtSubsApplyLooks()
{
    if (!matchState.squadModelsStale)
        return;
    mtSquadModelsRefresh();
    matchState.squadModelsStale = 0;
}

// ---------------------------------------------------------------------------
// Models.

void mtSquadModelsRefresh()
{
    mtMdl.enable(0);
    mtAllPlayersLookApply();
    // The refresh reloads looks and textures only: each player keeps his
    // model kind and stays shown or hidden as the line-up left him.  (The
    // referee's model load is not for players: it would dress every player
    // in the referee's kit for the rest of the match.)
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        mtMdl.texturesLoad(id, *mtLookRecordFileIndex(0));
    mtPeople.squad.modelsRebuild = 1;
}

// The loads of the model layer finish within the call that asks for them
// (the headless layer has nothing to wait for), so the rebuild is done at
// the first poll.
int32_t mtSquadModelsPoll()
{
    if (!mtPeople.squad.modelsRebuild)
        return 0;
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        mtPlayerModelBuild(&motPlayers[id]);
    mtPeople.squad.modelsRebuild = 0;
    return 0;
}

void mtPreloadLookFiles(int32_t look) { mtPeople.squad.preloadLook = static_cast<uint8_t>(look); }

void mtPreloadPlayerFiles(int32_t kind, int32_t team, int32_t slot)
{
    (void)kind;
    mtPeople.squad.preloadCount = static_cast<uint8_t>(mtPeople.squad.preloadCount + 1);
    mtPeople.squad.preloadLast = static_cast<uint8_t>(((team & 1) << 7) | (slot & 31));
}

void mtCancelModelLoads(int32_t) { mtPeople.squad.preloadCount = 0; }

// ---------------------------------------------------------------------------
// Applying the queue.

static int32_t positionOf(const TeamSheet &sh, uint8_t slot)
{
    for (int32_t i = 0; i < 32; i++)
        if (sh.lineup[i] == slot)
            return i;
    return -1;
}

static void rolesMove(TeamSheet &sh, uint8_t off, uint8_t on)
{
    // Roles 3, 4, the captain, roles 1, 2 and 5.
    uint8_t *const roles[6] = {&sh.setPieceTakers[2], &sh.setPieceTakers[3], &sh.captainSlot,
                               &sh.setPieceTakers[0], &sh.setPieceTakers[1], &sh.setPieceTakers[4]};
    for (uint8_t *r : roles)
        if (*r == off)
            *r = on;
}

void mtSubstitutionsApply()
{
    int32_t m = mtMatchMinute();
    if (matchState.periodFramesLeft == 0)
        m -= 1;
    mtSubsQueuePurge();
    int32_t diff[2] = {0, 0};
    for (int32_t side = 0; side < 2; side++) {
        TeamSheet &sh = g_teamSheet[side];
        int32_t k = matchState.subsMade[side];
        int32_t end = k + matchState.subsPending[side];
        for (; k < end && k < QUEUE; k++) {
            TeamSubEntry &e = sh.subs[k];
            if (e.on == NO_SLOT)
                break;
            int32_t pOff = positionOf(sh, e.off), pOn = positionOf(sh, e.on);
            if (pOff >= 0 && pOn >= 0) {
                sh.lineup[pOff] = e.on;
                sh.lineup[pOn] = e.off;
            }
            MatchPlayerRecord &rOn = mtPlayerRecords[side][e.on & 31];
            MatchPlayerRecord &rOff = mtPlayerRecords[side][e.off & 31];
            rOn.injured = rOff.injured = 0;
            matchState.squadModelsStale = 1;
            mtStatsLineupChangedSet(1);
            mtDelayedHook1();
            rolesMove(sh, e.off, e.on);
            if (!training())
                rOn.subInvolved = rOff.subInvolved = 1;
            e.b2 = static_cast<uint8_t>(m);
            e.b3 = pOff >= 0 && pOff < 11 ? mtActiveStrategy(side).setting[pOff] : 0;   // the position's tactic byte
        }
        matchState.subsMade[side] = static_cast<uint8_t>(k);
        diff[side] = int32_t(matchState.subsMade[side]) - int32_t(matchState.subsNext[side]);
        matchState.subsPending[side] = 0;
    }
    gameSettings.lineupChanged = diff[0] != 0 || diff[1] != 0 ? 1 : 0;
}

void mtPlayerStrengthsRefresh()
{
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        const MatchPlayerRecord *rec = mtPlayerRecordOf(p);
        if (!rec)
            continue;
        int32_t v = int32_t(mtAbilityField(rec, MT_ABILITY_F, 0)) * aiPlayerPositionFit(p) / 9;
        p->match.strengthValue = static_cast<uint8_t>(v > 99 ? 99 : v);
    }
}

void mtLineupChangesApply()
{
    if (matchState.subsPending[0] || matchState.subsPending[1])
        mtSubstitutionsApply();
    if (matchState.subsMade[0] != matchState.subsNext[0] || matchState.subsMade[1] != matchState.subsNext[1]) {
        mtFlow.sideOrderRebuild(0);
        if (!training())
            mtFlow.sideOrderRebuild(1);
    }
    mtPlayersSetupFromTeamSheets();
    mtMarksClearHealthy();
    if (mtTrainingKindIs0())
        for (int32_t id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT; id++)
            if (!motPlayers[id].motion->live) {
                motPlayers[id].actState = ACT_ST_STAND;
                motPlayers[id].actSub = 0;
            }
    mtPlayerStrengthsRefresh();
    mtPadSlotsRefreshAll();
    if (matchState.squadModelsStale) {
        mtSquadModelsRefresh();
        matchState.squadModelsStale = 0;
    }
}

// Preloads the entries k0..k1-1 of a side's queue into its swap queue.
static void preloadEntries(int32_t side, int32_t k0, int32_t k1)
{
    const TeamSheet &sh = g_teamSheet[side];
    MtSquadQueues &q = mtPeople.squad;
    for (int32_t i = k0; i < k1 && i < QUEUE; i++) {
        const TeamSubEntry &e = sh.subs[matchState.subsMade[side] + i];
        q.swapPair[side][i][0] = e.on;
        q.swapPair[side][i][1] = e.off;
        int32_t pos = positionOf(sh, e.off);
        int32_t differs = pos < 0 || sh.lineup[pos] != e.on ? 1 : 0;
        mtPreloadPlayerFiles(differs, side, e.on);
    }
    q.swapCount[side] = static_cast<uint8_t>(k1);
}

void mtLineupPreloadSync()
{
    MtSquadQueues &q = mtPeople.squad;
    bool valid = true;
    int32_t pending[2];
    for (int32_t side = 0; side < 2; side++) {
        int32_t made = matchState.subsMade[side];
        pending[side] = matchState.subsPending[side];
        if (made + pending[side] > QUEUE)
            pending[side] = QUEUE - made;
        if (q.swapCount[side] > pending[side]) {
            valid = false;
            continue;
        }
        for (int32_t i = 0; i < q.swapCount[side]; i++) {
            const TeamSubEntry &e = g_teamSheet[side].subs[made + i];
            if (q.swapPair[side][i][0] != e.on || q.swapPair[side][i][1] != e.off)
                valid = false;
        }
    }
    if (valid) {
        for (int32_t side = 0; side < 2; side++)
            preloadEntries(side, q.swapCount[side], pending[side]);
    } else {
        mtModelSwapQueueReset();
        for (int32_t side = 0; side < 2; side++)
            preloadEntries(side, 0, pending[side]);
    }
    if (q.swapCount[0] || q.swapCount[1])
        mtPreloadLookFiles(3);
}
