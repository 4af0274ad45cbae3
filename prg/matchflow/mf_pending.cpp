// Stand-ins for what the match flow calls of subsystems not in the tree
// yet (see mf_pending.h and the list in prg/game/match_standins.cpp).  Each
// answers as "done" or does nothing, so the match runs its states through
// without the missing screens, loaders and presentation.
#include "prg/matchflow/mf_pending.h"

#include "prg/matchflow/mf_emblem_page.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/matchflow/mf_menu_res.h"
#include "prg/matchflow/mf_net.h"

#include "core/framejob.h"
#include "core/heap.h"

#include "prg/data/db_logic.h"
#include "prg/data/gamedb.h"
#include "prg/match/core/match.h"
#include "prg/match/core/preplay.h"
#include "prg/match/core/records.h"
#include "prg/match/people/people.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/rules/rules.h"
#include "prg/match/standin/stand_states.h"
#include "prg/motion/actor.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/text/msg_bank.h"


void    trnSubModeSet(int32_t) {}
void    trnDebugSettingsCopy() {}
void    uiLoadingCoverShow(int32_t) {}
void    carAfterMatch() {}
int32_t carIsCareerMode() { return 0; }
const PlayerAttrBlock *carGetPlayerRecord(int32_t playerId) { return dbPlayerAttrBlock(playerId); }
int32_t carPlayerCondition(int32_t, int32_t) { return 2; }
int32_t carPlayerPairValue(int32_t a, int32_t b) { return dbPlayerPairValue(a, b); }
int32_t trnGetSubMode() { return 6; }
// As with no hook installed: the stoppage goes on at once.
int32_t mflTeamPlanStep() { return 1; }
void    mtOverlayDraw() {}
void    mtAppearanceBuffersAlloc() {}
void    mtAppearanceBuffersFree() {}
void    mtEffectBuffersFree() {}
void    mtModelDataFileSet(uint32_t) {}
void    phsPeriodEndWorkReset() {}
void    phsGoalHooksSet() {}

// The flag banks and the emblem page until the game installs the real
// ones: no page is built.  The release keeps one duty: the banks the front
// end's match assets left (flag bank 2 lies in heap area 15) go, and area
// 15 with them, because area 15 is laid over the replay ring's frames,
// which the match is about to record.
enum : int32_t { FLAG_BANK_NATIONS = 1, FLAG_BANK_CLUBS = 2 };
static void flagBanksReleasePending()
{
    uiFlagBankUnload(FLAG_BANK_NATIONS);
    uiFlagBankUnload(FLAG_BANK_CLUBS);
    memReleaseArea15();
}
static void emblemNothing() {}
static int32_t emblemDone() { return 1; }

const MflEmblemLoaders *mflEmblemLoadersPending()
{
    static const MflEmblemLoaders kPending = {emblemNothing, emblemDone,    flagBanksReleasePending, emblemNothing,
                                              emblemDone,    emblemNothing, emblemDone};
    return &kPending;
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

// The menu loaders until the game installs the real ones: no menus, no
// break task (the play state carries each period's end on itself).
static void mflMenuNothing() {}
static void mflMenuTasksNothing(int32_t) {}

const MflMenuLoaders *mflMenuLoadersPending()
{
    static const MflMenuLoaders kPending = {mflMenuNothing,      mflMenuNothing, mflMenuTasksNothing,
                                            mflMenuNothing,      mflMenuNothing, mflMenuNothing};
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

int32_t mflCommandListApplied() { return 1; }

