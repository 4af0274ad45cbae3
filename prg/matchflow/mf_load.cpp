// Match loading: the full sequence (crowd and sound callbacks, venue,
// player models, ball, HUD and panels, motion banks 1-3 with the camera's
// motion file, the sound banks)
// and the short one of a quick start (HUD and panels, motion bank 3), one
// small step per frame while the asynchronous loader works.
#include "prg/matchflow/matchflow.h"

#include "core/heap.h"
#include "fs/loader.h"
#include "prg/camera/cam_match.h"
#include "prg/match/core/match.h"
#include "prg/match/people/looks.h"
#include "prg/matchflow/mf_emblem_page.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/matchflow/mf_menu_res.h"
#include "prg/matchflow/mf_models.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/sound/sound.h"
#include "prg/venue/venue.h"
#include "snd/snd.h"

namespace {

// The sequence's step is the phase byte, a sub-sequence's the step byte.
uint8_t seq() { return mtPhaseStateGet()[MT_LEVEL_PHASE]; }
uint8_t sub() { return mtPhaseStateGet()[MT_LEVEL_STEP]; }
void    seqSet(uint8_t v) { mtPhaseSet(MT_LEVEL_PHASE, v); }
void    subSet(uint8_t v) { mtPhaseSet(MT_LEVEL_STEP, v); }
void    nextPhase() { mtPhaseNext(MT_LEVEL_PHASE); }
void    nextStep() { mtPhaseNext(MT_LEVEL_STEP); }

// Runs a sub-step; once it reports done, the sequence moves on.  0 either
// way: the caller goes on next frame.
int32_t until(int32_t done)
{
    if (done)
        nextPhase();
    return 0;
}

enum : uint32_t { BANKS_FULL = 14, BANKS_SHORT = 8, BANK_BITS = 4 };
enum : uint8_t { VENUE_DONE = 6, LOAD_LAST = 8, SHORT_LAST = 3, HUD_LAST = 10, BALL_DONE = 4, MODELS_DONE = 4 };

}  // namespace

// The venue: nothing to do when the pre-match scene (or the last match)
// left it in the scene; else every set loaded at once in the venue loading
// layout, brought into the scene once the loader is idle, and the
// scene-object layer switched on.
int32_t mflVenueLoadStep()
{
    if (sub() > VENUE_DONE)
        subSet(1);
    switch (sub()) {
    case 0:
        if (mflVenueKept)
            return 1;
        break;
    case 1:
        memEnterVenueLoadLayout();
        scnVenueResetLoader();
        scnVenueLoad();
        break;
    case 2:
        if (scnVenueLoadPending() || !fsLoadAllIdle())
            return 0;
        break;
    case 3: scnVenueStart(); break;
    case 4: break;
    case 5: memLeaveVenueLoadLayout(); break;
    default:
        objEnable(1);
        return 1;
    }
    nextStep();
    return 0;
}

int32_t mflMatchLoadStep()
{
    if (seq() > LOAD_LAST)
        seqSet(0);
    switch (seq()) {
    case 0:
        sndMatchCrowdSelect();
        sndMatchCallbacksRegister();
        nextPhase();
        return 0;
    case 1: return until(mflVenueLoadStep());
    case 2: return until(mflPlayerModelsLoadStep());
    case 3: return until(mflBallLoadStep());
    case 4: return until(mflHudPanelsLoadStep());
    case 5: return until(mflMotionBanksLoadStep(BANKS_FULL));
    case 6:
        if (sndBankLoadStep())
            return 0;
        seqSet(LOAD_LAST);
        return 1;
    default:
        return 1;
    }
}

int32_t mflMatchLoadShortStep()
{
    if (seq() > SHORT_LAST)
        seqSet(0);
    switch (seq()) {
    case 0: return until(mflHudPanelsLoadStep());
    case 1:
        if (!mflMotionBanksLoadStep(BANKS_SHORT))
            return 0;
        mtPlayerModelsReset();
        nextPhase();
        return 0;
    case 2:
        nextPhase();
        return 0;
    default:
        return 1;
    }
}

int32_t mflPlayerModelsLoadStep()
{
    switch (sub()) {
    case 0:
        // Each player's motion is marked for loading, so that his model
        // is wanted when its kind is set.
        for (int32_t id = 1; id < MOT_ACTOR_COUNT; id++) {
            motPlayers[id].motion->live = 1;
            motPlayers[id].team = uint8_t(id / 12);
        }
        mtPlayerModelsPrepare();
        // The referee is drawn again however the scene before left him.
        mtPlayerModelsReset();
        nextStep();
        return 0;
    case 1:
        if (fsLoadAllIdle())
            nextStep();
        return 0;
    case 2:
        mtPlayerModelsBuild();
        subSet(MODELS_DONE);
        return 0;
    case 3:
        nextStep();
        return 0;
    default:
        return 1;
    }
}

int32_t mflBallLoadStep()
{
    switch (sub()) {
    case 0:
        ballTextureLoad();
        nextStep();
        return 0;
    case 1:
        if (!fsLoadAllIdle())
            return 0;
        ballModelCreate();
        ballTextureResource();
        break;
    case 2:
        ballModelCreate();
        ballTextureResource();
        break;
    case 3:
        ballTextureResource();
        break;
    default:
        return 1;
    }
    subSet(BALL_DONE);
    return 1;
}

int32_t mflMotionBanksLoadStep(uint32_t mask)
{
    switch (sub()) {
    case 0:
        for (uint32_t bank = 0; bank < BANK_BITS; bank++)
            if (mask & (1u << bank))
                motLoadBank(int(bank));
        // The camera's motions come with the players' (asked for once).
        camMatchClipsLoad();
        nextStep();
        return 0;
    case 1:
        if (!fsLoadAllIdle())
            return 0;
        nextStep();
        return 1;
    case 2:
        return 1;
    default:
        subSet(0);
        return 0;
    }
}

int32_t mflHudPanelsLoadStep()
{
    if (sub() > HUD_LAST)
        subSet(0);
    switch (sub()) {
    case 0: mflHudLoaders()->recordInit(); break;
    case 1: if (!mflHudLoaders()->loadStep()) return 0; break;
    case 2: mflEmblemLoaders()->flagsLoadStart(); break;
    case 3: if (!mflEmblemLoaders()->flagsLoadWait()) return 0; break;
    case 4: mflEmblemLoaders()->pageReset(); break;
    case 5: if (!mflEmblemLoaders()->pageLoadStep()) return 0; break;
    case 6: mflEmblemLoaders()->flagsRelease(); break;
    case 7:
        mflMenuLoaders()->resourcesLoad();
        mflHudLoaders()->resourcesCreate();
        break;
    case 8: if (!mflHudLoaders()->resourcesStep()) return 0; break;
    case 9:
        mflMenuLoaders()->tasksStart(1);
        mflMenuLoaders()->breakTaskCreate();
        break;
    default: return 1;
    }
    nextStep();
    return 0;
}
