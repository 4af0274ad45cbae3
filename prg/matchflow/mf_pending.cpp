// Stand-ins for what the match flow calls of subsystems not in the tree
// yet (see mf_pending.h and the list in prg/game/match_standins.cpp).  Each
// answers as "done" or does nothing, so the match runs its states through
// without the missing screens, loaders and presentation.
#include "prg/matchflow/mf_pending.h"

#include "prg/matchflow/mf_hud_load.h"
#include "prg/matchflow/mf_net.h"

#include "core/framejob.h"

#include "prg/match/act/act.h"
#include "prg/match/core/match.h"
#include "prg/match/core/preplay.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/people/people.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/rules/rules.h"
#include "prg/match/standin/stand_states.h"
#include "prg/model/mdl_draw.h"
#include "prg/motion/actor.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"

enum : uint32_t { MENU_PACK = 34, MENU_MSG_GROUP = 11 };

int32_t scnQuickStartEnabled() { return 0; }
int32_t mflVenueLoadStep() { return 1; }
void    scnVenueEnd() {}
int32_t rplViewerPort() { return 0; }
void    trnSubModeSet(int32_t) {}
void    uiLoadingCoverShow(int32_t) {}
int32_t cmtIsRunning() { return 0; }
void    feTeamRatingsMatch(int8_t[2][5]) {}
void    carAfterMatch() {}
// As with no hook installed: the stoppage goes on at once.
int32_t mflTeamPlanStep() { return 1; }
void    mtPlayerModelsPrepare() {}
void    mtPlayerModelsBuild() {}
void    mtPlayerModelsRemove() {}
void    mtOverlayDraw() {}
void    mtAppearanceBuffersAlloc() {}
void    mtAppearanceBuffersFree() {}
void    mtEffectBuffersFree() {}
void    mtModelDataFileSet(uint32_t) {}
void    mtLineupMarksReset() {}
void    mtHighlightSet(int32_t) {}
void    mtAllModelNodeOverrideBind() {}
void    phsPeriodEndWorkReset() {}
void    mtPlayerModelsReset() {}
void    phsGoalHooksSet() {}

void    mflFlagBanksLoadStart() {}
int32_t mflFlagBanksLoadWait() { return 1; }
void    mflEmblemPageReset() {}
int32_t mflEmblemPageLoadStep() { return 1; }
void    mflFlagBanksRelease() {}
// The HUD's share of the menu resources (its textures in the language's
// texture pack 34 and the texts of message group 11), loaded while the real
// HUD loaders run: the runner's matches have no 2D content.
static int32_t s_menuShare;

void mflMenuResourcesLoad()
{
    if (s_menuShare || mflHudLoaders() != mflHudLoadersReal())
        return;
    uiTexPackLoadCur(uiLangResourceId(MENU_PACK));
    uiMsgLoadCur(uiLangMsgFile(MENU_MSG_GROUP));
    s_menuShare = 1;
}
void    mflMenuTasksStart(int32_t) {}
void    mflPauseTaskCreate() {}
void    mflEmblemPageReleaseReset() {}
int32_t mflEmblemPageReleaseStep() { return 1; }
void    mflPauseTaskDestroy() {}
void    mflMenuTasksStop() {}
void mflMenuResourcesRelease()
{
    if (!s_menuShare)
        return;
    uiTexPackUnload(uiLangResourceId(MENU_PACK));
    uiMsgUnload(uiLangMsgFile(MENU_MSG_GROUP));
    s_menuShare = 0;
}

// The HUD loaders until the game installs the real ones: without the HUD,
// its request poller's stand-in runs as a frame job of its own while the
// match's HUD would be up, so the match's waits on the HUD (a fade step)
// are answered.
enum : uint8_t { HUD_POLL_PRIORITY = 10 };
static void hudPollJob() { mtStandHudPoll(nullptr); }

static int32_t mflHudLoadRecordInitPending() { return 1; }
static int32_t mflHudLoadStepPending() { return 1; }
static void mflHudResourcesCreatePending() { sysFrameJobAddEx(hudPollJob, HUD_POLL_PRIORITY, 0); }
static int32_t mflHudResourcesStepPending() { return 1; }

static int32_t mflHudResourcesReleasePending()
{
    sysFrameJobRemove(hudPollJob);
    return 1;
}

const MflHudLoaders *mflHudLoadersPending()
{
    static const MflHudLoaders kPending = {mflHudLoadRecordInitPending, mflHudLoadStepPending,
                                           mflHudResourcesCreatePending, mflHudResourcesStepPending,
                                           mflHudResourcesReleasePending};
    return &kPending;
}


// An offline session: not active, the host, no peer, nothing flagged.
static int32_t netNo() { return 0; }
static int32_t netYes() { return 1; }
static uint8_t netNode() { return 1; }
static const char *netName(int32_t) { return ""; }
static uint8_t netSide() { return 0; }
static uint32_t netFlags() { return 0; }
static void netClear(uint32_t) {}
static void netNothing() {}
static void netEvent(int32_t) {}
static int32_t netTest(int32_t, int32_t) { return 0; }
static int32_t netAdd(int32_t (*)()) { return 0; }
static void netCancel(int32_t) {}

const MflNetSession *mflNetSessionPending()
{
    static const MflNetSession kOffline = {netNo,    netYes,     netNode,   netName, netSide, netFlags, netClear,
                                           netNo,    netNothing, netEvent,  netTest, netAdd,  netCancel};
    return &kOffline;
}

static int32_t s_pauseState, s_inputMode;
void    mflPauseStateSet(int32_t value) { s_pauseState = value; }
void    mflNetInputModeSet(int32_t mode) { s_inputMode = mode; }
int32_t mflNetInputModeGet() { return s_inputMode; }
int32_t mflCommandListApplied() { return 1; }

// What follows the period (phsAfterPeriod): 4 the shoot-out, 5 and 6 the
// next period from its start; anything else ends the match.
enum : uint8_t { AFTER_SHOOTOUT = 4, AFTER_NEXT_HALF = 5, AFTER_EXTRA_TIME = 6, SHOOTOUT_PERIOD = 4 };

int32_t mflBreakStandin()
{
    if (!gameSettings.matchEnded)
        return 1;
    // The players recover at the break.
    mtBreakRecovery();
    uint8_t next = phsAfterPeriod();
    if (next == AFTER_SHOOTOUT) {
        gameSettings.matchEnded = 0;
        matchState.sceneStep = 0;
        mtSetPeriod(SHOOTOUT_PERIOD);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
        return 1;
    }
    if (next == AFTER_NEXT_HALF || next == AFTER_EXTRA_TIME) {
        gameSettings.matchEnded = 0;
        mtSetPeriod(static_cast<uint8_t>(gameSettings.currentPeriod + 1));
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_PERIOD);
        return 1;
    }
    return 0;
}

int32_t mflFixtureSetup(const MatchSetupOptions &opt)
{
    if (!mtMatchSetup(opt))
        return 0;
    // The players' cached ratings from their abilities, as the runner's
    // set-up takes them after the match set-up.
    for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++)
        actRatingsCache(&motPlayers[id]);
    return 1;
}

void mflFixtureLightsApply() { mdlApplyLightPreset(0, 0, 0, 0); }
