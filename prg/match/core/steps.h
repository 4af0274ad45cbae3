// Per-frame steps the tick and the frame call at fixed places, whose work
// belongs to other parts of the match engine (controllers, clock, snapshots,
// statistics, goal net, turf, network synchronisation, the scenes before
// play).  Each is defined in the file of the part that builds it.
#pragma once

#include <cstdint>

// Controllers.
void mtPadCopyAll();                // the eight ports into MatchPadInput
void mtPadSticksUpdate();           // stick directions of the eight ports

// Snapshot ring (snapshot_ring.cpp).
int32_t mtSnapshotPlaybackStep();   // 0 not holding, 1 a restored motion still waits, 2 just ended
int32_t mtSnapshotRingHolds();      // 1 while the ring holds the game
void mtSnapshotRingHook();          // end of every match tick
void mtSnapshotRingBrowseStep();    // the browsing step of the match tick
void mtSnapshotRingFrameStart();
void mtSnapshotRingStoreFrame();
void mtSnapshotRingFrameEnd();
void mtSnapshotRingSetInterval(uint32_t n);   // the open ring's interval

// Clock.
void mtPeriodClockStep();

// The scenes before play.
void mtSceneIntro();
void mtSceneSessionSetup();
// The last match's hashed records that the session set-up clears.
void mtLastMatchRecordsClear();
void mtScenePeriodStart();
void mtSceneLoad();

// Per match frame.
void mtSubsNoticeStep();
void mtLookTargetsUpdate();
void mtStatsStep();
void ballNetClothUpdate();
void turfEmitFrame();
// 1 when the ball now lies beyond a goal line (|x| > 13490) and its crossing
// point lay inside the goal mouth (|z| <= 939, |y| <= 624).
int32_t mtGoalMouthCrossed();

// Network synchronisation (the frame steps are in net_sync.h).
void mtPhaseFrameHandlerSelect(uint8_t phase);
void mtNetStatusSend();             // the status message while paused
void mtNetDeferredJobRun();
void mtNetFrameSync();
void mtNetFrameStateReset();
