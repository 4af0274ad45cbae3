// Stand-ins for the per-frame steps of steps.h that are not built yet.  Each
// does nothing or gives the answer that lets the frame go on.  The scenes
// before play only move the scene machine along (intro -> set-up -> period
// start -> load -> play, kick-off phase) so that a match reaches scene 5.
#include "prg/match/match.h"
#include "prg/match/steps.h"

int32_t mtSnapshotPlaybackStep() { return 0; }
int32_t mtSnapshotRingHolds() { return 0; }
void mtSnapshotRingHook() {}
void mtSnapshotRingAdvance() {}
void mtSnapshotRingStore() {}
void mtSnapshotRingFrameEnd() {}
void mtSnapshotRingSetInterval(uint32_t) {}

void mtPeriodClockStep() {}

void mtSceneIntro() { mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_SETUP); }

void mtSceneSessionSetup()
{
    gameSettings.currentPeriod = 0;
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_PERIOD);
}

void mtScenePeriodStart() { mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_LOAD); }

void mtSceneLoad()
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
}

void mtSubsNoticeStep() {}
void mtStatsStep() {}
void turfEmitFrame() {}
int32_t mtGoalMouthCrossed() { return 0; }

void mtPhaseFrameHandlerSelect(uint8_t) {}
void mtNetHostFrame() {}
void mtNetClientFrame() {}
void mtNetStatusSend() {}
void mtNetDeferredJobRun() {}
void mtNetFrameSync() {}
void mtNetFrameStateReset() {}
