// The command list's team-plan command (see mf_teamplan_cmd.h).
#include "prg/matchflow/mf_teamplan_cmd.h"

#include "core/heap.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/ui_system.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    FADE_STEP = 64,
    FADE_OUT = 1,
    FADE_IN = 0,
    MODULE_TEAM_PLAN = 5,
    SUB_MODE_TEAM_PLAN = 3,
};

const MflTeamPlanSession *s_session;
// The one runner alive. It is set in mflTeamPlanOpen and cleared in finish, and mflSubMenu points
// at the same block in between.
TeamPlanRunner *s_runner;

bool sharedSquad(uint8_t kind) { return kind == MFL_MENU_FREE_TRAINING || kind == MFL_MENU_FREE_TRAINING_1; }

// The shared squad kinds return before the network bit is considered, so they give exactly 3. A
// requested break in a network game gives 1 | 0x40 = 0x41.
uint32_t sessionFlags()
{
    if (sharedSquad(mflMenuKind()))
        return MFL_TEAMPLAN_KIND_SHARED;
    uint32_t flags = gameSettings.breakRequest ? MFL_TEAMPLAN_KIND_REQUESTED : MFL_TEAMPLAN_KIND_MATCH;
    return mtNet.isActive() ? flags | MFL_TEAMPLAN_NETWORK : flags;
}

// The session's calls; without a service the session has nothing to run.
void loadResources()
{
    if (s_session && s_session->loadResources)
        s_session->loadResources();
}
void begin(uint32_t flags)
{
    if (s_session && s_session->begin)
        s_session->begin(flags);
}
// Without a service this answers 1, so step 4 moves on to closing instead of waiting forever.
int32_t run() { return s_session && s_session->run ? s_session->run() : 1; }
void requestClose()
{
    if (s_session && s_session->requestClose)
        s_session->requestClose();
}
void applyAndClose()
{
    if (s_session && s_session->applyAndClose)
        s_session->applyAndClose();
}

// Serves both as the task's end callback and as the cleanup when mflTeamPlanOpen gets no task. The
// null check makes a second call harmless, and mflSubMenu is cleared only if it still points at
// this runner.
void finish(void *)
{
    TeamPlanRunner *r = s_runner;
    if (!r)
        return;
    uiBindingsResume();
    if (mflSubMenu == r)
        mflSubMenu = nullptr;
    memFree(r);
    s_runner = nullptr;
    mflCmdListSubMenuEnded();
}

}  // namespace

void mflTeamPlanSessionSet(const MflTeamPlanSession *session) { s_session = session; }
TeamPlanRunner *mflTeamPlanRunner() { return s_runner; }
int32_t mflTeamPlanIdle() { return s_runner ? 0 : 1; }

int32_t mflTeamPlanRunnerStep()
{
    TeamPlanRunner *r = s_runner;
    if (!r)
        return 1;
    switch (r->step) {
    case 0:
        uiFadeRun(FADE_OUT, FADE_STEP);
        r->step = 1;
        return 0;
    case 1:
        // The same fade call doubles as the poll. The list and the scene are hidden only after it
        // reports the end, so they do not vanish in view.
        if (!uiFadeRun(FADE_OUT, FADE_STEP))
            return 0;
        mflCmdListShow(0);
        mflMenuSceneHide(1, &r->savedScene[0]);
        r->step = 2;
        return 0;
    case 2:
        // Loads already under way must end before the module starts. Step 3 waits a second time,
        // for the loads that loadResources starts here.
        if (!fsLoadAllIdle())
            return 0;
        if (sharedSquad(mflMenuKind()))
            trnSubModePush(SUB_MODE_TEAM_PLAN);
        sysModuleActivate(MODULE_TEAM_PLAN);
        loadResources();
        r->step = 3;
        return 0;
    case 3:
        if (!fsLoadAllIdle())
            return 0;
        // The flags are worked out here and not at the open, so they describe the match as it is
        // when the session begins.
        r->modeFlags = sessionFlags();
        begin(r->modeFlags);
        r->step = 4;
        return 0;
    case 4:
        // A network game's quit or end closes the screens early.
        if (mtNet.isActive() && (gameSettings.leaveToFrontEnd || gameSettings.matchEndRequest))
            requestClose();
        // The session still runs in a frame that asked for the close. The request is repeated each
        // frame until run answers 1.
        if (!run())
            return 0;
        // The plans are applied while the module is still active; its slot is stopped only
        // afterwards.
        applyAndClose();
        sysSlotDeactivate(sysModuleSlot(MODULE_TEAM_PLAN));
        r->step = 5;
        return 0;
    case 5:
        mflMenuSceneHide(0, &r->savedScene[0]);
        mflCmdListShow(1);
        r->step = 6;
        return 0;
    case 6:
        uiFadeRun(FADE_IN, FADE_STEP);
        r->step = 7;
        return 0;
    default:
        return uiFadeRun(FADE_IN, FADE_STEP) ? 1 : 0;
    }
}

int32_t mflTeamPlanOpen(int32_t, int32_t, int32_t, int32_t)
{
    if (s_runner || mflSubMenu) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    auto *r = static_cast<TeamPlanRunner *>(memCalloc(1, sizeof(TeamPlanRunner)));
    if (!r) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    // From here on the bindings are suspended and only finish resumes them, so a path that leaves
    // early must go through it.
    uiBindingsSuspend();
    s_runner = r;
    mflSubMenu = r;
    if (!gameSettings.paused)
        sndPlay(SD_DECIDE);
    r->task = mflMenuStepTaskCreate([](void *) { return mflTeamPlanRunnerStep(); }, finish, nullptr);
    // finish frees the runner, so r must not be used after this call.
    if (!r->task)
        finish(nullptr);
    return UI_BIND_CONSUME;
}
