// The match tick: frame entries, the scene machine, the phase state and the
// phase dispatch with its common tail.
#include "prg/match/strike/act_kick.h"
#include "prg/match/present/flags.h"
#include "prg/match/record/highlight.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/present/fade.h"
#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/core/steps.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_model.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/restart/throwin.h"

ScenePhaseStep mtPhaseState;
MatchState     matchState;
GameSettings   gameSettings;
MatchHandlers  matchHandlers;

// ---------------------------------------------------------------------------
// Handler slots.

static const uint8_t s_phaseSlotOrder[MT_PHASE_SLOTS] = {18, 6, 19, 16, 20, 10, 21, 7, 17, 22, 23, 15, 25, 26};
static const uint8_t s_topSlotOrder[MT_TOP_SLOTS] = {73, 74, 46, 50, 72, 51, 70, 71, 81, 225};

int mtPhaseSlotIndex(int phase)
{
    for (int i = 0; i < MT_PHASE_SLOTS; i++)
        if (s_phaseSlotOrder[i] == phase)
            return i;
    return -1;
}

int mtTopStateSlotIndex(int state)
{
    for (int i = 0; i < MT_TOP_SLOTS; i++)
        if (s_topSlotOrder[i] == state)
            return i;
    return -1;
}

void mtPhaseSlotSet(int phase, MtPhaseFn fn)
{
    int i = mtPhaseSlotIndex(phase);
    if (i >= 0)
        matchHandlers.phaseSlots[i] = fn;
}

void mtTopStateSlotSet(int state, MtTopStateFn fn)
{
    int i = mtTopStateSlotIndex(state);
    if (i >= 0)
        matchHandlers.topStateSlots[i] = fn;
}

int32_t mtKickContactReached(const PlayerObject *player)
{
    return matchHandlers.kickContactReached ? matchHandlers.kickContactReached(player) : 0;
}

// ---------------------------------------------------------------------------
// Phase state.

uint8_t mtPhaseGet(int level)
{
    if (level < 0 || level > MT_LEVEL_STEP)
        return 0;
    return mtPhaseState.level[level];
}

void mtPhaseSet(int level, uint8_t value)
{
    if (level < 0 || level > MT_LEVEL_STEP)
        return;
    mtPhaseState.level[level] = value;
    if (level == MT_LEVEL_PHASE)
        matchState.phaseFrames = 0;
    for (int lower = level + 1; lower <= MT_LEVEL_STEP; lower++)
        mtPhaseState.level[lower] = 0;
    if (level == MT_LEVEL_PHASE && mtNet.isActive() && mtPhaseState.level[MT_LEVEL_SCENE] == MT_SCENE_MATCH)
        mtPhaseFrameHandlerSelect(value);
}

void mtPhaseNext(int level) { mtPhaseSet(level, static_cast<uint8_t>(mtPhaseGet(level) + 1)); }

void mtPhaseClear() { mtPhaseState = ScenePhaseStep{}; }

const uint8_t *mtPhaseStateGet() { return mtPhaseState.level; }

void mtPhaseRestore(const uint8_t bytes[3])
{
    for (int i = 0; i < 3; i++)
        mtPhaseState.level[i] = bytes[i];
}

// ---------------------------------------------------------------------------
// Phase dispatch.

static void phaseReplay() { mtCam.replayPhase(); }

// The period highlights, from the camera's handler entry.
static void phaseHighlightShow()
{
    if (matchHandlers.highlightShowPhase)
        matchHandlers.highlightShowPhase();
}

// The training's ball placement, from its handler entry.
static void phaseTrainingPlace()
{
    if (matchHandlers.trainingPlacePhase)
        matchHandlers.trainingPlacePhase();
}

// The direct handlers, by phase.  A phase whose handler is not built yet, and
// the slot phases (their handlers come from MatchHandlers), are empty here.
static const MtPhaseFn s_directPhases[MT_PHASE_COUNT] = {
    mtPhaseKickoff, // 0 kick-off
    mtPhaseInPlay,  // 1 ball in play
    mtPhaseFreeKick, // 2 free kick
    mtPhaseThrowIn, // 3 throw-in
    mtPhaseCorner, // 4 corner kick
    nullptr,       // 5 idle: the common tail only
    nullptr,       // 6 slot
    nullptr,       // 7 slot
    mtPhaseShootout, // 8 penalty shoot-out
    mtPhaseGoalKick, // 9 goal kick
    nullptr,       // 10 slot
    phaseReplay,   // 11 replay (the replay's own handler)
    mtPhaseOffside, // 12 offside
    phaseTrainingPlace, // 13 training ball placement
    phaseHighlightShow, // 14 period highlights
    nullptr,       // 15 slot
    nullptr,       // 16 slot
    nullptr,       // 17 slot
    nullptr,       // 18 slot, never filled
    nullptr,       // 19 slot, never filled
    nullptr,       // 20 slot, never filled
    nullptr,       // 21 slot, never filled
    nullptr,       // 22 slot, never filled
    nullptr,       // 23 slot
    mtPhasePenaltyKick, // 24 penalty kick
    nullptr,       // 25 slot, never filled
    nullptr,       // 26 slot
};

MtPhaseFn mtPhaseHandlerGet(uint8_t phase)
{
    if (phase >= MT_PHASE_COUNT)
        return nullptr;
    int slot = mtPhaseSlotIndex(phase);
    return slot >= 0 ? matchHandlers.phaseSlots[slot] : s_directPhases[phase];
}

// Run in place of a phase that has no handler (the headless runner's
// scenarios); none by default.
static MtPhaseFn s_phaseStandIn;

void mtPhaseStandInSet(MtPhaseFn fn) { s_phaseStandIn = fn; }

void mtPhaseStandInRun()
{
    if (s_phaseStandIn)
        s_phaseStandIn();
}

void mtPhaseDispatch(uint8_t phase)
{
    MtPhaseFn fn = mtPhaseHandlerGet(phase);
    if (!fn && phase < MT_PHASE_COUNT)
        fn = s_phaseStandIn;
    if (fn)
        fn();
}

// Phases during which the ball entering a goal through the mouth latches.
static bool latchPhase(uint8_t phase)
{
    switch (phase) {
    case MT_PHASE_IN_PLAY: case MT_PHASE_FOUL: case MT_PHASE_GOAL: case MT_PHASE_SHOOTOUT:
    case MT_PHASE_PERIOD_END: case MT_PHASE_OFFSIDE: case MT_PHASE_INJURY: case MT_PHASE_AFTER_FOUL:
    case MT_PHASE_SUBSTITUTION: case 18: case 19: case 20: case 21: case 22: case MT_PHASE_AFTER_OFFSIDE:
        return true;
    default:
        return false;
    }
}

static void matchFrameTail()
{
    mtStatsStep();
    ballNetClothUpdate();
    mtReqRadarDirty();
    mtReqMarkerRefresh();
    turfEmitFrame();
    mtSnd.commentarySessionUpdate();
    mtSnd.ambienceUpdate();
    if (matchState.goalMouthLatch == 0 && latchPhase(mtPhaseGet(MT_LEVEL_PHASE)) && mtGoalMouthCrossed())
        matchState.goalMouthLatch = 1;
}

void mtMatchFrame()
{
    if (gameSettings.lineupChanged)
        mtSubsNoticeStep();
    mtLookTargetsUpdate();
    gameSettings.framePhase4 = gameSettings.matchFrame & 3;
    if (mtNet.isActive()) {
        // In network play the phase runs through the network frame handler.
        if (mtNet.isHost()) {
            mtNetHostFrameStep();
            mtNetHostFrameSend();
        } else {
            mtNetClientFrameStep();
            mtNetClientFrameSend();
        }
    } else {
        mtPhaseDispatch(mtPhaseGet(MT_LEVEL_PHASE));
    }
    matchFrameTail();
}

// ---------------------------------------------------------------------------
// Scene machine.

static const MtPhaseFn s_sceneHandlers[6] = {
    mtSceneIntro, mtSceneSessionSetup, mtScenePeriodStart, mtSceneLoad, nullptr, mtMatchFrame,
};

void mtSceneTick()
{
    uint8_t scene = mtPhaseGet(MT_LEVEL_SCENE);
    // The scenes before play run at most once per displayed frame.
    if (scene <= MT_SCENE_LOAD && gameSettings.tickRan)
        return;

    gameSettings.matchFrame += 1;
    matchState.phaseFrames += 1;
    matchState.frameMark = 0;
    // A fade started without a caller to wait on it moves on between the
    // phases' frames.
    mtFadeFrame();

    bool clockStep = true;
    if (mtNet.isActive()) {
        mtNet.frameExchange();
        clockStep = mtNet.isHost() != 0;
    }
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (clockStep && matchState.clockRunning == 1 && !gameSettings.paused && phase != MT_PHASE_REPLAY &&
        phase != MT_PHASE_HIGHLIGHTS)
        mtPeriodClockStep();

    bool advanced = false;
    if (phase != MT_PHASE_REPLAY) {
        mtSnapshotRingFrameStart();
        advanced = true;
    }
    mtPadSticksUpdate();

    if (scene < 6 && s_sceneHandlers[scene])
        s_sceneHandlers[scene]();

    if (matchState.stoppageHold == 1 && gameSettings.matchType != 10)
        mtCam.recordFrame();
    else if (advanced)
        mtSnapshotRingStoreFrame();

    mtSnapshotRingFrameEnd();
    gameSettings.tickRan += 1;
}

// ---------------------------------------------------------------------------
// Frame entries.

void mtMatchTick()
{
    mtPadCopyAll();

    int32_t playback = mtSnapshotPlaybackStep();
    if (playback == 1)
        return;
    if (playback == 2)
        mtMdl.enable(1);

    mtSnapshotRingBrowseStep();
    if (mtSnapshotRingHolds() || gameSettings.paused) {
        mtReqMarkerRefresh();
    } else {
        gameSettings.tickRan = 0;
        mtSceneTick();
        if (matchSetup.fastPlay == 1 && matchState.noSecondTick == 0)
            mtSceneTick();
        matchState.noSecondTick = 0;
    }
    mtSnapshotRingHook();
}

void mtNetMatchTick()
{
    mtPadCopyAll();
    mtNet.pauseOverlay(gameSettings.paused);
    if (gameSettings.paused) {
        mtReqMarkerRefresh();
        uint32_t old = gameSettings.matchFrame;
        gameSettings.matchFrame = old + 1;
        if (old % 12 == 0)
            mtNetStatusSend();
        mtNetDeferredJobRun();
    } else {
        gameSettings.tickRan = 0;
        mtSceneTick();
    }
    mtNetFrameSync();
}

void mtNetFrameReset() { mtNetFrameStateReset(); }
