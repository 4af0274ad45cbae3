// The view set-up: the one camera of the 3D scene.  Every camera routine
// places it through the setters below (eye, target, roll, clip distances,
// projection distance, view scale); the derived values (direction,
// distance, pitch, yaw) are computed lazily behind a cache word.  Once a
// frame camFrameUpdate builds the matrices, commits a copy of the whole
// record for the frame being drawn and hands it to the renderer; drawing
// reads only that committed copy.
//
// Eye, target and the depth-slice settings are in pitch units (y negative
// above the ground); clip and projection distances and the matrices are in
// render space, where render = (-0.2 x, 0.2 y, 0.2 z).
#pragma once

#include <cstdint>

#include "gd/gd.h"

struct CamVec4 {
    float x, y, z, w;
};

struct ViewState {
    float    nearClip, farClip;
    float    projectionDistance;
    float    viewScale[4];
    CamVec4  eye, target;
    float    distance;            // derived
    CamVec4  direction;           // derived, unit, w = 0
    float    pitch, yaw;          // derived
    float    roll;
    GdMatrix view;
    uint32_t depthOn;
    float    depthFocus;
    float    depthNearSpan, depthFarSpan;
    float    depthNearStep, depthFarStep;
    uint32_t depthLayout;
};

typedef ViewState CommittedView;

// A camera motion clip as the camera hands it to a clip player: its bytes
// (null: no clip) and their size.
struct CamClip {
    const uint8_t *data;
    uint32_t       size;
};
struct MotCamPlayer;

// The cache word.
enum : uint32_t {
    CAM_CACHE_DIRECTION = 1u << 0,
    CAM_CACHE_PITCH     = 1u << 1,
    CAM_CACHE_YAW       = 1u << 2,
    CAM_CACHE_MATRIX    = 1u << 3,   // view matrix supplied from outside
};

typedef void (*CamPreUpdateHook)();

void  camSetPreUpdateHook(CamPreUpdateHook hook);
void  camSetClipPlanes(float nearDist, float farDist);
void  camSetProjectionDistance(float d);
float camGetProjectionDistance();
void  camSetEye(float x, float y, float z);
void  camSetEyeVec(const float v[3]);
void  camGetEye(float out[3]);
float camGetEyeX();
float camGetEyeY();
float camGetEyeZ();
void  camSetTarget(float x, float y, float z);
void  camSetTargetVec(const float v[3]);
void  camGetTarget(float out[3]);
float camGetTargetX();
float camGetTargetY();
float camGetTargetZ();
void  camGetDirection(float out[3]);
float camGetDirX();
float camGetDirY();
float camGetDirZ();
float camGetDistance();
float camGetPitch();
float camGetYaw();
void  camSetRoll(float roll);
float camGetRoll();
void  camSetDirection(float dx, float dy, float dz);
void  camSetPitchYaw(float pitch, float yaw);
void  camSetDepthEffect(uint32_t on);
void  camSetDepthFocus(float focus);
void  camSetDepthRanges(float nearSpan, float farSpan);
void  camSetDepthSteps(float nearStep, float farStep);
void  camSetDepthMode(uint32_t layout);
void  camResetView();
// Places the camera from an animated camera clip: the player's time is set
// and advanced with the loop flag; unless skip bit 0 the clip planes, bit 1
// the projection distance (from the field of view), bit 2 the view scale
// come from the clip; the pose (times m when given, its translation times
// scale) becomes eye, target and a supplied view matrix, relative to the
// present view when `relative` is set.  Nothing happens without a clip.
void  camApplyViewRecord(MotCamPlayer *player, const GdMatrix *m, float scale, float time, int32_t loop,
                         int32_t relative, uint32_t skip);
// Resets the player, stops its own clock (rate 0: the caller drives the
// time) and attaches the clip at time 0.
void  camStartCameraMotion(MotCamPlayer *player, const CamClip *clip);
float camClipLength(const CamClip *clip);
// Wraps an angle into -pi..pi as the roll and yaw setters do.
float camWrapAngle(float a);

// The per-frame pieces (camFrameUpdate runs them in order).
void  camUpdateView();
void  camBuildViewMatrix();
void  camBuildViewProjection();
void  camCommitView();
void  camFrameUpdate();
void  camResetCommittedViews();

// (q, 1) x m with x, y, z divided by w into out; returns w.
float camTransformPoint(float out[3], const float point[3], const GdMatrix *m);
// Screen x and y relative to the screen centre, and the projected depth.
void  camProjectToScreen(float out[3], const float pitchPoint[3]);

// Readers of the latest committed view: what drawing uses.
void  camViewMatrix(GdMatrix *out);
float camViewProjDistance();
void  camViewEye(float out[3]);
float camViewEyeX();
float camViewEyeY();
float camViewEyeZ();
float camViewTargetX();
float camViewTargetZ();
void  camViewDir(float out[3]);
float camViewDirX();
float camViewDirZ();
float camViewPitch();
float camViewYaw();
float camGetModelNearLimit();

// The depth-slice frame job (priority 25).
void  camApplyDepthEffect();

// For tests and the benchmark: the live record, its cache word, the
// view-projection of the last build and the latest committed view.
const ViewState     *camViewLive();
uint32_t             camViewCacheWord();
const GdMatrix      *camViewProjection();
const CommittedView *camCommittedLatest();
