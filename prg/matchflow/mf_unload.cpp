// Match teardown: the scene ends, the models, venue, ball and motion banks
// go, the commentary and the crowd end, the HUD, menus and break task are
// released, and the memory areas are as they were before the match.  Also
// the match overlay's drawing job, kept listed while the match asks for it,
// and the replay's offside line, kept listed while it is shown.
#include "prg/matchflow/matchflow.h"

#include "core/framejob.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "prg/data/gamedb.h"
#include "prg/match/core/match.h"
#include "prg/match/core/preplay.h"
#include "prg/match/core/records.h"
#include "prg/match/people/looks.h"
#include "prg/match/people/people.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/match_small.h"
#include "prg/match/present/trail.h"
#include "prg/match/record/snapshot.h"
#include "prg/match/record/stats.h"
#include "prg/matchflow/mf_emblem_page.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/matchflow/mf_menu_res.h"
#include "prg/matchflow/mf_models.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/venue/venue.h"
#include "prg/model/mdl_draw.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/sound/sound.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/screen/scr_loading.h"

uint8_t mflVenueKept;

namespace {

// The sequence's step is the phase byte, a sub-sequence's the step byte.
uint8_t seq() { return mtPhaseStateGet()[MT_LEVEL_PHASE]; }
uint8_t sub() { return mtPhaseStateGet()[MT_LEVEL_STEP]; }
void    seqSet(uint8_t v) { mtPhaseSet(MT_LEVEL_PHASE, v); }
void    subSet(uint8_t v) { mtPhaseSet(MT_LEVEL_STEP, v); }

enum : uint8_t { UNLOAD_LAST = 8, COMMENTARY_LAST = 2, OVERLAY_PRIORITY = 10 };
enum : int32_t { DEMO_FADE_STEP = 8 };

// Step 1: everything the scene showed leaves it (the models' textures and
// the models themselves too, as the restart's shorter teardown does).
void sceneClear()
{
    mflSceneEnd();
    mflModelsOff();
    mtPlayerModelsRemove();
    mdlEnable(0);
    mtKitTexturesRelease();
    mflPlayersShownClear();
    objEnable(0);
    scnVenueEnd();
    ballModelFree();
    for (int bank = 1; bank <= 3; bank++)
        motFreeBank(bank);
    gameSettings.matchHold = 0;
    matchState.subsPending[0] = matchState.subsPending[1] = 0;
    matchState.lineupChanged = 0;
    for (PadSlot &slot : mtPadSlots)
        slot.actor = MT_NO_ACTOR;
    mtSetPeriod(0);
    for (PlayerObject &p : motPlayers)
        motStart(p.motion.get(), MOT_ID_REST, 0.0f);
}

// Step 4: the HUD's resources, then the emblem page; then the break task
// and the menus.
int32_t hudRelease()
{
    if (sub() == 0) {
        if (mflHudLoaders()->resourcesRelease())
            mtPhaseNext(MT_LEVEL_STEP);
        return 0;
    }
    if (!mflEmblemLoaders()->pageReleaseStep())
        return 0;
    mflMenuLoaders()->breakTaskDestroy();
    mflMenuLoaders()->tasksStop();
    mflMenuLoaders()->resourcesRelease();
    mflVenueKept = 0;
    return 1;
}

int32_t s_overlayStatus = 1;

}  // namespace

int32_t mflMatchUnloadStep()
{
    if (seq() > UNLOAD_LAST)
        seqSet(0);
    switch (seq()) {
    case 0: {
        bool closed = gameSettings.matchOption == MFL_OPTION_DEMO ? uiFadeRun(1, DEMO_FADE_STEP) != 0
                                                                  : uiLoadingEnd(0) == 1;
        if (closed)
            seqSet(1);
        return 0;
    }
    case 1:
        sceneClear();
        seqSet(2);
        return 0;
    case 2:
        if (mflCommentaryEndStep())
            seqSet(3);
        return 0;
    case 3:
        mflEmblemLoaders()->pageReleaseReset();
        seqSet(4);
        return 0;
    case 4:
        if (hudRelease())
            seqSet(5);
        return 0;
    case 5:
    case 6:
        seqSet(7);
        return 0;
    case 7:
        dbReleaseSecondUserTeam();
        seqSet(UNLOAD_LAST);
        return 1;
    default:
        return 1;
    }
}

int32_t mflCommentaryEndStep()
{
    switch (sub()) {
    case 0:
        if (!fsLoadAllIdle())
            return 0;
        sndCommentarySessionEnd();
        subSet(1);
        return 0;
    case 1:
        sndAmbienceEnd();
        subSet(COMMENTARY_LAST);
        return 1;
    case COMMENTARY_LAST:
        return 1;
    default:
        subSet(0);
        return 0;
    }
}

int32_t mflSceneEnd()
{
    if (gameSettings.frameIntervalSaved) {
        gfxSetFrameIntervalRequest(uint32_t(gameSettings.savedFrameInterval));
        gameSettings.frameIntervalSaved = 0;
    }
    if (gameSettings.snapshotRing)
        mtSnapshotRingClose();
    mtCameraReset();
    mtEffectBuffersFree();
    mtAppearanceBuffersFree();
    phsPeriodEndWorkReset();
    mtModelSwapQueueReset();   // the line-up marks
    trailEnd();
    carAfterMatch();
    mtStatsStop();
    return 1;
}

int32_t mflModelsOff()
{
    mdlEnable(0);
    mdlReleaseLights();
    return 1;
}

// Lists a drawing job while it is wanted and unlists it once it is not;
// off is its status word (0 listed, 1 not), and the new one is returned.
static int32_t drawJobSync(bool wanted, int32_t off, FrameJobFn job)
{
    if (wanted && off == 1) {
        sysFrameJobAdd(job, OVERLAY_PRIORITY);
        return 0;
    }
    if (!wanted && off == 0) {
        sysFrameJobRemove(job);
        return 1;
    }
    return off;
}

int32_t mflMatchOverlayTaskSync()
{
    s_overlayStatus = drawJobSync(matchFlags.overlayTask != 0, s_overlayStatus, mtOverlayDraw);
    return s_overlayStatus;
}

int32_t mflReplayLineTaskSync()
{
    replayLineCallbackOffSet(drawJobSync(replayLineShownGet() != 0, replayLineCallbackOffGet(), replayLineDraw));
    return replayLineCallbackOffGet();
}
