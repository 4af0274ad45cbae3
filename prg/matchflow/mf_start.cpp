// The match's start: the records' per-match start (state 1), the scene
// start (state 4), and the starters of the shoot-out-only and saved-replay
// modes, which lead into mode 8.
#include "prg/matchflow/matchflow.h"

#include "core/heap.h"
#include "core/modslot.h"
#include "core/random.h"
#include "fs/loader.h"
#include "gfx/gfx.h"
#include "prg/commentary/commentary.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/people.h"
#include "prg/match/present/camera.h"
#include "prg/match/present/look_at.h"
#include "prg/match/present/trail.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/stats.h"
#include "prg/model/mdl_draw.h"
#include "prg/matchflow/mf_files.h"
#include "prg/matchflow/mf_officials.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/scenes/phases.h"
#include "prg/sound/sound.h"
#include "shell/shell_frame.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    APPEARANCE_AREA = 12,    // the six appearance work buffers' heap area
    HIGHLIGHT_DELAY = 74,
    PERIOD_END_CODE = 0,     // the frame-rate hook's codes at a scene's end and start
    PERIOD_START_CODE = 1,
    TRAIL_MODE = 1,
};

// Nothing reads the match data file yet: its block goes back at once.
void matchDataArrived(LoadCallbackRecord *rec)
{
    if (uint8_t *data = rec->result.get())
        memFree(data);
}

void sceneFrameRate(int32_t routine) { sysFrameRateControlSet(uint8_t(routine)); }

}  // namespace

int32_t mflMatchStartInit()
{
    static const uint8_t framesPerSecond[2] = {60, 50};
    gameSettings.frameRate = framesPerSecond[sysGetFrameRateMode() & 1];
    gameSettings.leaveToFrontEnd = 0;
    // The match sequence starts from the menus' generator.
    mtRandomSeedSet(sysRandomGetState(RANDOM_CHANNEL_GENERAL));
    // The venue's light preset for the fixture, by the model layer's
    // parameters: stadium, weather, time of day, season.
    mdlApplyLightPreset(matchSetup.stadium, matchSetup.weather, matchSetup.timeOfDay, matchSetup.lookCondition);
    fsLoad(MFL_FILE_MATCH_DATA, matchDataArrived, nullptr, 0);
    const uint8_t *o = matchSetup.officials;
    mflOfficialLooksApply(o[0], o[1], o[2], o[3], gameSettings.officialLookByte);
    matchState.trainingScene = 0;
    return 1;
}

int32_t mflMatchSceneStart()
{
    gameSettings.savedFrameInterval = int32_t(gfxGetFrameIntervalRequest());
    gameSettings.frameIntervalSaved = 1;
    mflTeamRatingsToState();
    mtCameraReset();
    memAreaDestroy(APPEARANCE_AREA);
    memAreaCreate(APPEARANCE_AREA);
    mtAppearanceBuffersAlloc();
    memAreaSetLimit(APPEARANCE_AREA, 0);

    mtModelDataFileSet(MFL_FILE_MODEL_DATA);
    mtModelSwapQueueReset();   // the line-up marks
    trailStart(TRAIL_MODE);
    phsHandlersInstall();
    phsSceneModelParamSet(HIGHLIGHT_DELAY);
    phsGoalHooksSet();
    phsSceneHookSet(sceneFrameRate, PERIOD_END_CODE, PERIOD_START_CODE);
    mtLookAtEnable(1);   // the players' highlight request
    mtAllModelNodeOverrideBind();
    mtStatsStart();

    gameSettings.matchEnded = 0;
    gameSettings.matchEndRequest = 0;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_INTRO);
    matchHandlers.restartHook = mflTeamPlanStep;
    return 1;
}

// ------------------------------------------------------------ modes 10, 11

namespace {

enum : int32_t { MATCH_MODULE = 17 };
constexpr CueCode MATCH_START_SOUND = 0x82000010;

// The starters' step machine; shootout: mode 10, else mode 11.
void startMatchPlay(uint8_t *step, bool shootout)
{
    switch (*step) {
    case 1:
        if (fsLoadAllIdle())
            *step = 2;
        return;
    case 2:
        *step = 3;
        return;
    case 3:
        sndPlay(MATCH_START_SOUND);
        if (shootout) {
            // The session may run already (the front end's scenes start it).
            if (!cmtGetContext()->running)
                cmtStart();
            sndAmbienceStart(&sndAmbienceDirector);
        }
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_INTRO);
        gameSettings.matchOption = shootout ? MFL_OPTION_SHOOTOUT : MFL_OPTION_REPLAY;
        sysModeSet(0, SYS_MODE_MATCH);
        if (!shootout)
            rplKindSet(0);
        *step = 0;
        return;
    default:
        *step = 0;
        if (sysModuleActivate(MATCH_MODULE) && cmtModuleActivate())
            *step = 1;
        return;
    }
}

uint8_t s_shootoutStep, s_replayStep;

}  // namespace

void mflStartMatchPlayMode2() { startMatchPlay(&s_shootoutStep, true); }
void mflStartMatchPlayMode3() { startMatchPlay(&s_replayStep, false); }
