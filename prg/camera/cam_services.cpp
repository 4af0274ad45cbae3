// The director's entries of the match's services: the mode, kind and cue
// bytes of CameraState, the view setters, the camera's snapshot share, the
// ball's cue bytes and the actors' view angle and eye.  The replay's and
// the match camera's entries stay with whoever filled them.
#include <cstring>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_event.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_play.h"
#include "prg/camera/cam_points.h"
#include "prg/camera/cam_stop.h"
#include "prg/camera/cam_view.h"
#include "prg/camera/cam_view_local.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/record/state_blocks.h"

static_assert(sizeof(CameraState) == MT_CAMERA_SNAP_BYTES);

namespace {

uint8_t modeGet() { return camState.mode; }
void modeClear() { camState.mode = 0; }
// The bytes a mode's routines start from: sub-state, second sub-state and
// aux state.
void stateBytesClear()
{
    camState.subState = 0;
    camState.secondSubState = 0;
    camState.aux = 0;
}
uint8_t kindGet() { return camState.kind; }
uint8_t auxGet() { return camState.aux; }
void auxSet(uint8_t v) { camState.aux = v; }
uint8_t variantGet() { return camState.variant; }
void variantSet(uint8_t v) { camState.variant = v; }
void countdownSet(uint32_t frames) { camState.countdown = frames; }
void snapSave(MtCameraSnap *out) { std::memcpy(out->bytes, &camState, sizeof camState); }
void snapRestore(const MtCameraSnap *in) { std::memcpy(&camState, in->bytes, sizeof camState); }
void depthMode(uint32_t layout) { camSetDepthMode(layout); }
void highViewSet(uint8_t v) { camState.highView = v; }
uint16_t viewAngle() { return camState.viewAngle; }
void eyeTarget(float eye[3], float target[3])
{
    camGetEye(eye);
    camGetTarget(target);
}

void presetStart(int32_t n) { camMatchStartPreset(n); }
void subStateRaise() { camState.subState = uint8_t(camState.subState + 1); }
void limitBitsClear(uint16_t bits) { camMatchClearBits(bits); }

}  // namespace

void camMatchServicesInstall()
{
    MtCameraService cam = mtCam;
    cam.matchResetRandom = camMatchResetRandom;
    cam.matchControlFlags = camGetControlFlags;
    cam.matchBusyFlags = camMatchGetFlags7;
    cam.matchFocusGet = camMatchGetFocus;
    cam.matchPresetStart = presetStart;
    cam.matchFocusSet = camMatchSetFocus;
    cam.matchRangeSet = camMatchSetRange;
    cam.matchLagSet = camMatchSetLag;
    cam.matchOffsetSet = camMatchSetOffset;
    cam.matchControlByteSet = camSetControlFlagsByte;
    cam.matchLimitBitsClear = limitBitsClear;
    cam.matchReset = camMatchReset;
    cam.pointGet = camTablePoint;
    cam.highlightClipEye = camHighlightClipEye;
    mtCameraServiceSet(&cam);
    // The scenes wait on a shot's control flags: they are match state, and
    // the snapshot keeps the whole record they are computed from.
    mtStateBlockAddSnapOnly("MatchCamera", &camMatch, uint32_t(sizeof camMatch));
    mtStateBlockAdd("MatchCameraControl", &camMatch.control, uint32_t(sizeof camMatch.control));
    // The broadcast and player cameras' own state only places the view.
    // The view itself is match state while the opening zoom runs: the
    // kick-off waits for the projection distance to reach its goal.
    mtStateBlockAddSnapOnly("PlayCamera", &camPlay, uint32_t(sizeof camPlay));
    // The cache word goes with it: it tells which derived values of the
    // view are current.
    mtStateBlockAddSnapOnly("CameraView", &camView, uint32_t(sizeof camView));
    mtStateBlockAddSnapOnly("CameraViewCache", &camCache, uint32_t(sizeof camCache));
}

void camDirectorServicesInstall()
{
    MtCameraService cam = mtCam;
    cam.modeGet = modeGet;
    cam.modeClear = modeClear;
    cam.cueBytesClear = stateBytesClear;
    cam.kindGet = kindGet;
    cam.resetView = camResetView;
    cam.setClipPlanes = camSetClipPlanes;
    cam.setProjectionDistance = camSetProjectionDistance;
    cam.setEye = camSetEye;
    cam.setTarget = camSetTarget;
    cam.shotCueGet = auxGet;
    cam.shotCueSet = auxSet;
    cam.snapshotSave = snapSave;
    cam.snapshotRestore = snapRestore;
    cam.cueGet = variantGet;
    cam.depthModeSet = depthMode;
    cam.highViewSet = highViewSet;
    cam.featuredActor = camFeaturedActor;
    cam.panEnded = camIsMode19Variant2;
    cam.subStateRaise = subStateRaise;
    mtCameraServiceSet(&cam);
    // The event cameras' records decide the match's random draws and the
    // featured player the scenes react to.
    mtStateBlockAdd("EventCamera", &camEvents, uint32_t(sizeof camEvents));
    // So do the stoppage cameras' counters: the foul camera's frame count
    // times its cut draw, and the shoot-out's decides when the kicker's cue
    // is raised.
    mtStateBlockAdd("StopCamera", &camStop, uint32_t(sizeof camStop));

    MtBallService ball = mtBallSvc;
    ball.cameraCueSet = variantSet;
    ball.cameraCueTimerSet = countdownSet;
    mtBallServiceSet(&ball);

    MtFlowService flow = mtFlow;
    flow.viewOrient = viewAngle;
    flow.viewEyeTarget = eyeTarget;
    mtFlowServiceSet(&flow);
}
