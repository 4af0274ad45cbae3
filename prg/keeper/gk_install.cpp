// The keeper's record, its set-up reset and its registration with the match.
#include "prg/keeper/keeper.h"
#include "prg/match/core/actors.h"
#include "prg/match/record/state_blocks.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_preplay.h"

// Keeps the keeper's match record, maps state codes to their handlers and hooks both into the
// match. gkInstall hands the match a dispatcher and a table of keeper functions, then puts
// gkMatchResetHook in place of the pre-play reset found there and saves the old one. From then on
// a pre-play reset runs the saved one first and ends in gkMatchReset, which rebuilds the shared
// record in place.
GkMatchRecord gkMatch;

// The keeper states 129-159, one row per code; 139, 152 and 155 have no
// handler.
static const GkStateFn kStateHandlers[31] = {
    gkState129,           // 129
    gkState130,           // 130
    gkState131,           // 131
    gkState132,           // 132
    gkState133,           // 133
    gkState134,           // 134
    gkState135,           // 135
    gkState136,           // 136
    gkState137,           // 137
    gkState138,           // 138
    nullptr,              // 139
    gkState140,           // 140
    gkState141,           // 141
    gkState142,           // 142
    gkState143,           // 143
    gkState144,           // 144
    gkState145,           // 145
    gkState146,           // 146
    gkState147,           // 147
    gkState148,           // 148
    gkState149,           // 149
    gkState150,           // 150
    gkState151,           // 151
    nullptr,              // 152
    gkState153,           // 153
    gkState140,           // 154
    nullptr,              // 155
    gkState156,           // 156
    gkState157,           // 157
    gkState158,           // 158
    gkState159,           // 159
};

// Returns null for a code outside 129 to 159 and also for the three empty rows, so the result
// needs a null test before it is called. Code 154 gives index 25, which holds gkState140, the same
// handler as code 140 at index 11.
GkStateFn gkStateHandler(int32_t code)
{
    if (code < 129 || code > 159)
        return nullptr;
    return kStateHandlers[code - 129];
}

void gkMatchReset()
{
    gkMatch = GkMatchRecord{};
    // This field lives in matchState, so clearing gkMatch does not reach it.
    matchState.lastHandler = 255;
    // Has to follow the assignment of a fresh record, which would wipe it.
    gkMatch.excludedPlayer = 255;
}

// The pre-play reset of the AI runs first; the keeper's record follows it.
static void (*s_aiReset)(int32_t) = nullptr;
static void gkMatchResetHook(int32_t fastPlay)
{
    if (s_aiReset)
        s_aiReset(fastPlay);
    gkMatchReset();
}

void gkInstall()
{
    gkMatchReset();
    mtKeeperDispatcherSet(gkStateDispatch);
    MtKeeperService svc{};
    svc.controlFollowUp = gkControlStep;
    svc.enterReady = gkEnterReady;
    svc.catchOrParry = gkCatchOrParry;
    svc.handsReachBall = gkHandsReachBall;
    svc.ballPlayable = gkBallPlayable;
    svc.parryRating = gkParryRating;
    svc.bodyHitMargin = ballBodyHitMargin;
    svc.bodyHitDeflects = ballBodyHitDeflects;
    svc.bodyHitBoost = ballBodyHitBoost;
    svc.setPieceReact = gkSetPieceReact;
    svc.setPieceReady = gkOtherKeeperSteps;
    svc.penaltyReadyReact = gkOtherKeeperReacts;
    svc.ballContactImminent = gkShotThreat;
    svc.playSafeTest = gkPlaySafeTest;
    svc.standRadius = gkStandRadius;
    svc.positionTarget = gkPositionTarget;
    svc.penaltyDiveSetup = gkPenaltyDiveSetup;
    svc.penaltyPadBits = gkPenaltyPadBits;
    svc.settleIdle = gkSettleIdle;
    svc.mayUseHands = gkMayUseHands;
    mtKeeperServiceSet(&svc);
    // Without this test a second install would save the hook as its own predecessor, and the next
    // reset would call itself without end.
    if (mtPrePlay.aiMatchReset != gkMatchResetHook) {
        s_aiReset = mtPrePlay.aiMatchReset;
        mtPrePlay.aiMatchReset = gkMatchResetHook;
    }
    mtStateBlockAdd("GkMatchRecord", &gkMatch, sizeof gkMatch);
}
