// The keeper's record, its set-up reset and its registration with the match.
#include "prg/match/keeper/keeper.h"
#include "prg/match/actors.h"
#include "prg/match/state_blocks.h"
#include "prg/match/svc_actors.h"
#include "prg/match/svc_preplay.h"

// Owns the keeper's match record and plugs the keeper code into the match. gkInstall clears the
// record, hands over the state dispatcher and a table of callbacks, and wraps the pre-play AI
// reset so that the record is cleared again after that reset has run.
GkMatchRecord gkMatch;

void gkMatchReset()
{
    // The assignment zeroes the whole record, so the two 255 marks have to be set after it.
    gkMatch = GkMatchRecord{};
    gkMatch.lastHandler = 255;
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
    mtKeeperServiceSet(&svc);
    // Without this test a second install would save the hook as its own predecessor, and
    // gkMatchResetHook would call itself without end.
    if (mtPrePlay.aiMatchReset != gkMatchResetHook) {
        s_aiReset = mtPrePlay.aiMatchReset;
        mtPrePlay.aiMatchReset = gkMatchResetHook;
    }
    mtStateBlockAdd("GkMatchRecord", &gkMatch, sizeof gkMatch);
}
