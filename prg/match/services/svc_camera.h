// What the match asks of the camera director and the replay (subsystem 14).
// The camera's own globals stay the camera's: the match reads and clears the
// bytes it needs through these calls.  With nothing registered the quiet
// stand-in keeps the bytes itself and ignores the view calls.
#pragma once

#include <cstdint>

// The camera's share of a match snapshot: the camera director's whole
// CameraState (its fields, explicit padding included, in the director's
// order), which the match hashes with its own records.
enum : uint32_t { MT_CAMERA_SNAP_BYTES = 60 };
struct MtCameraSnap {
    uint8_t bytes[MT_CAMERA_SNAP_BYTES];
};

// The match camera's focus-changed mark among its control flags: its reset
// leaves it set until the camera's next update, so it tells of no shot.
constexpr uint32_t MT_CAM_FOCUS_MARK = 0x400;

struct MtCameraService {
    uint8_t (*modeGet)();                          // CameraState.cameraMode
    void    (*modeClear)();                        // cameraMode = 0
    void    (*cueBytesClear)();                    // cameraVariant, cameraCueAux, cameraShotCue = 0
    uint8_t (*kindGet)();                          // cameraKind, the user's camera kind 0-12
    void    (*resetView)();                        // camResetView
    void    (*matchResetRandom)();                 // camMatchResetRandom
    void    (*setClipPlanes)(float nearDist, float farDist);
    void    (*setProjectionDistance)(float d);
    void    (*setEye)(float x, float y, float z);
    void    (*setTarget)(float x, float y, float z);
    void    (*recordFrame)();                      // rplRecordFrame: the frame into the ReplayRing
    void    (*replayPhase)();                      // rplPhaseHandler: phase 11
    int32_t (*replayPlayback)();                   // rplPlaybackFlag: a replay is playing
    // The replay as the goal net reads it: the first and last ring frames of
    // the clip being played, a ReplayFrame's net byte, and the eighth-frames
    // of the last advance (rplPlaybackPosition: negative backward, 0 after a
    // seek).
    void    (*replayClip)(uint16_t *first, uint16_t *last);
    uint8_t (*replayGoalNetByte)(uint16_t frame);
    int32_t (*replayPlaybackStep)();
    uint8_t (*shotCueGet)();                       // CameraState.cameraShotCue (the kick-off waits on it)
    void    (*shotCueSet)(uint8_t cue);
    void    (*offsideCallClear)();                 // the two camera points and the cut byte
    void    (*replayClear)();                      // rplClearBuffer: empty the replay ring
    void    (*snapshotSave)(MtCameraSnap *out);    // the camera's share of a match snapshot
    void    (*snapshotRestore)(const MtCameraSnap *in);
    int32_t (*replayHasPrevious)();                // rplHasPreviousFrame: the replay ring holds a previous frame
    // The replay follow camera, the turf and the trail (presentation only).
    void     (*followLookTarget)(float out[4]);    // the camera code's look target for the ball
    float    (*zoomCurve)(float blend);            // the camera's zoom curve
    float    (*distance)();                        // the camera distance
    void     (*pointGet)(int32_t index, float out[3]);   // the camera point table
    uint16_t (*replayRingStart)();                 // ring index of the replay ring's first frame
    void     (*replayBall)(uint16_t frame, int16_t out[3]);   // a ReplayFrame's ball
    int32_t  (*replayMirrored)();                  // the replay control's mirrored flag
    uint8_t  (*cueGet)();                          // CameraState.cameraCue (the network messages carry it)
    void     (*depthModeSet)(uint32_t layout);     // camSetDepthMode: the depth-slice layout
    void     (*highViewSet)(uint8_t v);            // CameraState's high-view flag (the camera reset sets it)
    // The match camera as the scenes drive it (a watcher's close-up, the
    // corner taker's shot): its control flags (non-zero while a shot runs),
    // its first focus, a preset, the focus, the range, the follow lag, the
    // offset, the control byte, limit bits to clear, and its reset.
    uint32_t (*matchControlFlags)();
    uint8_t  (*matchFocusGet)();
    void     (*matchPresetStart)(int32_t preset);
    void     (*matchFocusSet)(uint8_t id);
    void     (*matchRangeSet)(float range);
    void     (*matchLagSet)(float lag);
    void     (*matchOffsetSet)(float x, float y, float z);
    void     (*matchControlByteSet)(uint8_t b);
    void     (*matchLimitBitsClear)(uint16_t bits);
    void     (*matchReset)();
    // The event cameras as the goal and offside scenes read them: the
    // featured actor (255 none), 1 once the pan of mode 19 has ended, and
    // the substitution scene's start of the cut director (the sub-state
    // raised by 1).
    uint8_t  (*featuredActor)();
    int32_t  (*panEnded)();
    void     (*subStateRaise)();
    // The highlight shots 17-19: the eye of the shot's camera motion clip
    // at that fraction of its length; 0 when there is no clip for it.
    int32_t  (*highlightClipEye)(uint8_t shot, float fraction, float out[3]);
    // The replay's actor-presence sync after a change of players
    // (rplSyncActorPresence): in the free-kick and penalty phases a match
    // left with a side of 6 or fewer able players ends there.
    void     (*replayPresenceSync)();
    // The match camera's busy flags (the low seven bits of its event
    // byte): while any is set a shot must not be cut short.
    uint8_t  (*matchBusyFlags)();
};

void mtCameraServiceSet(const MtCameraService *svc);
extern MtCameraService mtCam;
