// Quiet defaults of the pre-play services: nothing to reset or show, every
// bank and model ready, every load idle, and a skip asked for at once.  The
// match alone (its tests, a runner without the motion catalogue) plays on
// them; mtPrePlayBuiltInstall and the game put the built routines over them.
// The entries below the defaults are stand-ins: no built routine answers
// them yet (prg/game/match_standins.cpp lists each).  The team AI puts its
// own entries over them (aiInstall).
#include "prg/match/services/svc_preplay.h"

#include "prg/match/people/pads.h"
#include "prg/match/restart/restart.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"

static int32_t ppOne() { return 1; }
static int32_t ppOneOf(int32_t) { return 1; }
static int32_t ppOneOf2(int32_t, int32_t) { return 1; }
static void    ppNone() {}
static void    ppNoneOf(int32_t) {}
static void    ppNoneOf2(int32_t, int32_t) {}
static void    ppNoneFor(PlayerObject *) {}

// The team's plan into its save area: the area and its reader are not given.
static void ppTeamPlanSavePending(int32_t) {}
// The team AI's per-player bytes exchanged at the change of ends.
static void ppAiPlayerExchangePending(int32_t) {}
// The team AI's set-piece position step (2 and 13 at the kick-off's load).
static void ppAiSetPiecePositionsPending(int32_t) {}
// The subject id the camera director and the commentary read.
static void ppSubjectIdPending(uint8_t) {}

static const MtPrePlayService s_quiet = {
    .skipRequested = ppOne,
    .aiMatchReset = ppNoneOf,
    .venueLightPreset = ppNone,
    .teamPlanSave = ppTeamPlanSavePending,
    .sceneObjectsReset = ppNone,
    .aiSubstitutionsRun = ppNone,
    .aiPlayerExchange = ppAiPlayerExchangePending,
    .bankHoldsSet = ppOneOf2,
    .bankLoad = ppNoneOf2,
    .bankLoaded = ppOneOf,
    .loadsIdle = ppOne,
    .modelsBuildStart = ppNone,
    .modelsBuilt = ppOne,
    .aiSetPiecePositions = ppAiSetPiecePositionsPending,
    .sceneObjectsShow = ppNoneOf,
    .padFollowUp = ppNoneFor,
    .subjectIdSet = ppSubjectIdPending,
};
MtPrePlayService mtPrePlay = s_quiet;

#define PP_FILL(field) \
    if (!mine.field)   \
    mine.field = s_quiet.field

void mtPrePlayServiceSet(const MtPrePlayService *svc)
{
    MtPrePlayService mine = svc ? *svc : s_quiet;
    PP_FILL(skipRequested);
    PP_FILL(aiMatchReset);
    PP_FILL(venueLightPreset);
    PP_FILL(teamPlanSave);
    PP_FILL(sceneObjectsReset);
    PP_FILL(aiSubstitutionsRun);
    PP_FILL(aiPlayerExchange);
    PP_FILL(bankHoldsSet);
    PP_FILL(bankLoad);
    PP_FILL(bankLoaded);
    PP_FILL(loadsIdle);
    PP_FILL(modelsBuildStart);
    PP_FILL(modelsBuilt);
    PP_FILL(aiSetPiecePositions);
    PP_FILL(sceneObjectsShow);
    PP_FILL(padFollowUp);
    PP_FILL(subjectIdSet);
    mtPrePlay = mine;
}

// Bank 4 is the taker's: its set is recorded with the match (a restored
// match brings the bank back to it), so it loads through the taker's loader.
static void ppBankLoad(int32_t bank, int32_t set)
{
    if (bank == 4)
        mtTakerMotionsLoad(motGetMotionSetFile(set));
    else
        motBankLoadSet(bank, set);
}

void mtPrePlayBuiltInstall(int32_t humanSkip)
{
    mtPrePlay.bankHoldsSet = motBankHoldsSet;
    mtPrePlay.bankLoad = ppBankLoad;
    mtPrePlay.bankLoaded = motIsBankLoaded;
    mtPrePlay.sceneObjectsReset = objResetMatchSet;
    if (humanSkip)
        mtPrePlay.skipRequested = mtPadSkipRequested;
}
