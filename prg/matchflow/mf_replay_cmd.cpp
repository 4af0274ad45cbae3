// The command list's instant replay: the list hides and the match runs its
// replay phase over the last recorded seconds (the viewer drives it with
// the replay control panel); when the phase is over the match is paused
// again, the camera settles and the list comes back.
#include "prg/matchflow/mf_replay_cmd.h"

#include "core/heap.h"
#include "fs/loader.h"
#include "prg/camera/cam_director.h"
#include "prg/camera/replay_play.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/replay_ring.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_menu_kit.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/model/model.h"
#include "prg/ui/core/bind_input.h"
#include "snd/snd.h"

namespace {

enum : int32_t { STEP_HOLD = 0, STEP_WAIT = 1, STEP_LAST = 4 };

ReplayCommand *s_replay;

int32_t step(void *)
{
    ReplayCommand &r = *s_replay;
    if (rplSaveStateGet() != 0) {
        mdlEnable(0);
    } else {
        mdlEnable(1);
        mdlEnableUpdate(r.step <= STEP_LAST - 1 ? 1 : 0);
    }
    switch (r.step) {
    case STEP_HOLD:
        r.step = STEP_WAIT;
        return 0;
    case STEP_WAIT:
        if (!fsLoadAllIdle() || mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_REPLAY)
            return 0;
        gameSettings.paused = MFL_PAUSE_OPEN;
        camSettle();
        r.step++;
        return 0;
    default:
        if (r.step >= STEP_LAST)
            return 1;
        r.step++;
        return 0;
    }
}

void finish(void *)
{
    ReplayCommand *r = s_replay;
    mdlEnableUpdate(0);
    uiBindingsResume();
    gameSettings.paused = MFL_PAUSE_OPEN;
    gameSettings.playRunning = 1;
    matchState.stoppageHold = 1;
    mflCmdListShow(1);
    if (r) {
        rplKindSet(r->savedKind);
        if (mflSubMenu == r)
            mflSubMenu = nullptr;
        memFree(r);
    }
    s_replay = nullptr;
}

}  // namespace

ReplayCommand *mflReplayCommand() { return s_replay; }

int32_t mflReplayOpen(int32_t, int32_t, int32_t, int32_t)
{
    if (s_replay || mflSubMenu || !rplHasPreviousFrame()) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    auto *r = static_cast<ReplayCommand *>(memCalloc(1, sizeof(ReplayCommand)));
    if (!r) {
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    s_replay = r;
    r->task = mflMenuStepTaskCreate(step, finish, nullptr);
    if (!r->task) {
        memFree(r);
        s_replay = nullptr;
        sndPlay(SD_ERROR);
        return UI_BIND_CONSUME;
    }
    mflSubMenu = r;
    sndPlay(SD_DECIDE);
    uiBindingsSuspend();
    mflCmdListShow(0);
    // The match runs its replay phase: play is neither paused nor live, and
    // the recorder stops so the clip stays as it was.
    gameSettings.paused = MFL_PAUSE_RUNNING;
    gameSettings.playRunning = 0;
    matchState.stoppageHold = 0;
    r->savedKind = rplKindGet();
    rplKindSet(RPL_KIND_INSTANT);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_REPLAY);
    return UI_BIND_CONSUME;
}
