// Quiet defaults of the pre-play services: nothing to reset or show, every
// bank and model ready, every load idle, and a skip asked for at once.
#include "prg/match/services/svc_preplay.h"

#include "prg/match/people/pads.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"

static int32_t ppOne() { return 1; }
static int32_t ppOneOf(int32_t) { return 1; }
static int32_t ppOneOf2(int32_t, int32_t) { return 1; }
static void    ppNone() {}
static void    ppNoneOf(int32_t) {}
static void    ppNoneOf2(int32_t, int32_t) {}
static void    ppNonePlayer(PlayerObject *) {}
static void    ppNoneId(uint8_t) {}

static const MtPrePlayService s_quiet = {
    ppOne,    ppNoneOf, ppNone,    ppNoneOf,  ppNone,   ppNone,   ppNoneOf,     ppOneOf2,
    ppNoneOf2, ppOneOf, ppOne,     ppNone,    ppOne,    ppNoneOf, ppNoneOf,     ppNonePlayer,
    ppNoneId,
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

void mtPrePlayBuiltInstall(int32_t humanSkip)
{
    mtPrePlay.bankLoad = motBankLoadSet;
    mtPrePlay.bankLoaded = motIsBankLoaded;
    mtPrePlay.sceneObjectsReset = objResetMatchSet;
    if (humanSkip)
        mtPrePlay.skipRequested = mtPadSkipRequested;
}
