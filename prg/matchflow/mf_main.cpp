// The match main state machine, the handler of top-level mode 8: every
// match (from the pre-match and entrance scenes, the shoot-out-only and
// replay entries, the attract demo and training) runs through its states
// once per frame: records' start, full or short loading, scene start, play,
// teardown, the option save, release and the leave to the next mode.
#include "prg/matchflow/matchflow.h"

#include "core/modslot.h"
#include "gfx/gfx.h"
#include "prg/camera/cam_director.h"
#include "prg/commentary/commentary.h"
#include "prg/data/save_ctrl.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_net.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/venue/venue.h"
#include "prg/ui/screen/scr_loading.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

enum : int32_t { MATCH_MODULE = 17, FADE_STEP = 255 };
// The first step of a state's loading or teardown sequence (the phase byte).
enum : uint8_t { FIRST_STEP = 0 };
// The replay playback's music.
constexpr CueCode REPLAY_MUSIC = 0x9A040455;

int32_t s_state;

// A state change: the next state's sequence starts from its step 0.
void enter(int32_t state)
{
    s_state = state;
    mtPhaseSet(MT_LEVEL_PHASE, FIRST_STEP);
}

bool replayPlayback() { return gameSettings.matchType == MFL_GAME_REPLAY; }
bool attractDemo() { return gameSettings.matchOption == MFL_OPTION_DEMO; }

// Play: the match tick, the network pause's root task (nothing offline),
// the camera (twice at game speed 1, not at all while paused), the overlay
// job, the replay's offside line job and the replay-save offer.  The break
// task carries each period's end on; without it (the runner's matches) the
// period's end is carried on here.  The pause is taken only while the ball
// is in play.
uint8_t playFrame()
{
    if (gameSettings.matchEnded && !mflBreak.task)
        mflBreakWithoutMenu();
    if (gameSettings.matchEndRequest) {
        enter(MFL_STATE_UNLOAD);
        return 0;
    }
    if (gameSettings.paused == MFL_PAUSE_RUNNING)
        gameSettings.playRunning =
            mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY ? 1 : 0;
    mtMatchTick();
    mflNetPauseTask();
    camPlayFrame();
    mflMatchOverlayTaskSync();
    mflReplayLineTaskSync();
    mflReplaySaveOfferStep();
    return 1;
}

// 8-10: ask whether options changed, lower the loading screen, save them.
uint8_t optionsStates()
{
    if (s_state == MFL_STATE_OPTIONS_ASK) {
        if (savOptionsChanged() == 1)
            enter(uiLoadingPoll() == 1 ? MFL_STATE_OPTIONS_SAVE : MFL_STATE_OPTIONS_COVER);
        else
            enter(MFL_STATE_RELEASE);
        return 0;
    }
    if (s_state == MFL_STATE_OPTIONS_COVER) {
        if (!uiLoadingEndNoCover(0))
            return 0;
        enter(MFL_STATE_OPTIONS_SAVE);
    }
    if (!mflSaveChangedOptionsStep())
        return 0;
    enter(MFL_STATE_RELEASE);
    return 1;
}

// 11: the match modules go; 12 waits for the loading screen to end.
uint8_t releaseStates()
{
    if (s_state == MFL_STATE_RELEASE) {
        if (replayPlayback())
            sndStop(REPLAY_MUSIC);
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_INTRO);
        sysSlotDeactivate(sysModuleSlot(MATCH_MODULE));
        cmtModuleRelease();
        enter(uiLoadingPoll() == 1 ? MFL_STATE_LOADING_END : MFL_STATE_LEAVE);
        return 0;
    }
    if (!attractDemo() && !uiLoadingEnd(0))
        return 0;
    s_state = MFL_STATE_LEAVE;
    return 1;
}

// 13: the next top-level mode; the attract demo only marks its end.
uint8_t leave()
{
    s_state = MFL_STATE_INIT;
    if (attractDemo()) {
        mflDemoFinished = 1;
        return 1;
    }
    if (gameSettings.leaveToFrontEnd) {
        sysModeSet(0, SYS_MODE_SELECT);
        gameSettings.leaveToFrontEnd = 0;
        return 1;
    }
    sysModeSet(0, mflLeaveModeFor(gameSettings.matchType));
    return 1;
}

// 4 and 5: the replay playback's cover, music and fade around the scene
// start; a match's loading display ends there.
uint8_t sceneStates()
{
    if (s_state == MFL_STATE_SCENE_START) {
        if (replayPlayback()) {
            uiLoadingCoverShow(1);
            if (!uiLoadingEndNoCover(0))
                return 0;
            sndPlay(REPLAY_MUSIC);
        } else if (!uiLoadingIsIdle() && !uiLoadingEndNoCover(0)) {
            // The loading display the pre-match menu raised at kick-off
            // comes down once the match has loaded.
            return 0;
        }
        mflMatchSceneStart();
        enter(MFL_STATE_FADE_IN);
    }
    if (replayPlayback()) {
        if (!gfxFade(1, FADE_STEP))
            return 0;
        uiLoadingCoverShow(0);
    }
    enter(MFL_STATE_PLAY);
    return playFrame();
}

uint8_t loadStates()
{
    int32_t done = s_state == MFL_STATE_LOAD_FULL ? mflMatchLoadStep() : mflMatchLoadShortStep();
    if (done)
        enter(MFL_STATE_SCENE_START);
    return uint8_t(done);
}

}  // namespace

uint8_t mflDemoFinished;

int32_t mflLoadStateFor(uint32_t gameMode, int32_t quickStart)
{
    if (gameMode == MFL_GAME_SHOOTOUT || gameMode == MFL_GAME_REPLAY)
        return MFL_STATE_LOAD_FULL;
    return quickStart ? MFL_STATE_LOAD_SHORT : MFL_STATE_LOAD_FULL;
}

int32_t mflLeaveModeFor(uint32_t gameMode)
{
    // By gameMode 0-13: the competitions and the career (1, 2, 4, 13) go
    // back to their mode, everything else (and any value beyond) to the
    // front end.
    static const uint8_t leaveTo[14] = {
        SYS_MODE_SELECT, SYS_MODE_CAREER, SYS_MODE_CAREER, SYS_MODE_SELECT, SYS_MODE_CAREER,
        SYS_MODE_SELECT, SYS_MODE_SELECT, SYS_MODE_SELECT, SYS_MODE_SELECT, SYS_MODE_SELECT,
        SYS_MODE_SELECT, SYS_MODE_SELECT, SYS_MODE_SELECT, SYS_MODE_CAREER,
    };
    return gameMode < 14 ? int32_t(leaveTo[gameMode]) : int32_t(SYS_MODE_SELECT);
}

uint8_t mflMatchMain()
{
    if (s_state < MFL_STATE_START || s_state >= MFL_STATE_COUNT)
        s_state = MFL_STATE_START;
    switch (s_state) {
    case MFL_STATE_START:
        mtPhaseClear();
        s_state = MFL_STATE_INIT;
        [[fallthrough]];
    case MFL_STATE_INIT:
        mflMatchStartInit();
        mtPhaseSet(MT_LEVEL_PHASE, FIRST_STEP);
        s_state = mflLoadStateFor(gameSettings.matchType, scnQuickStartEnabled());
        return 1;
    case MFL_STATE_LOAD_FULL:
    case MFL_STATE_LOAD_SHORT:
        return loadStates();
    case MFL_STATE_SCENE_START:
    case MFL_STATE_FADE_IN:
        return sceneStates();
    case MFL_STATE_PLAY:
        return playFrame();
    case MFL_STATE_UNLOAD:
        if (!mflMatchUnloadStep())
            return 0;
        enter(attractDemo() ? MFL_STATE_RELEASE : MFL_STATE_OPTIONS_ASK);
        return 1;
    case MFL_STATE_OPTIONS_ASK:
    case MFL_STATE_OPTIONS_COVER:
    case MFL_STATE_OPTIONS_SAVE:
        // The save's end falls into the release in the same call.
        if (!optionsStates())
            return 0;
        [[fallthrough]];
    case MFL_STATE_RELEASE:
    case MFL_STATE_LOADING_END:
        if (!releaseStates())
            return 0;
        return leave();
    default:
        return leave();
    }
}

void    mflMatchMainReset() { s_state = MFL_STATE_START; }
int32_t mflMatchMainState() { return s_state; }
void    mflMatchMainStateSet(int32_t state) { s_state = state; }
