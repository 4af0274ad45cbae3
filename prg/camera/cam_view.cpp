// The view set-up: the live camera record, its derived values and setters.
// The per-frame build, commit and projection are in cam_view_frame.cpp.
#include "prg/camera/cam_view.h"

#include <cmath>

#include "prg/camera/cam_view_local.h"

// Holds the live camera record and keeps its derived values (direction, distance, pitch and yaw)
// in step with eye and target. Eye and target are the source: their setters clear the cache word,
// and the getters recompute what is needed, with pitch and yaw both resting on the direction.
// Setting a direction or angles works the other way and moves the target around a fixed eye.
// camResetView gives the record usable starting values, and camUpdateView makes the last
// corrections before the frame's matrices are built.
ViewState camView;
uint32_t  camCache;
static CamPreUpdateHook s_preUpdate;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kInvTwoPi = 0.15915494f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kNearMin = 1.0f;
constexpr float kFarGap = 100.0f;
constexpr float kProjectionMin = 200.0f;
constexpr float kPitchLimit = 1.4835298f;   // 85 degrees
constexpr float kNoDistance = 10000.0f;

// Clears the supplied-matrix bit along with the derived ones, so code that supplies its own view
// matrix must set that bit after placing eye and target.
void eyeOrTargetChanged() { camCache = 0; }

}  // namespace

// Angles already in range come back untouched, free of rounding. Others become a fraction of a
// turn, with the upper half shifted down: 3 pi / 2 is 0.75 of a turn, then -0.25, giving -pi / 2.
float camWrapAngle(float a)
{
    if (a >= -kPi && a <= kPi)
        return a;
    float t = a * kInvTwoPi - std::floor(a * kInvTwoPi);
    if (t > 0.5f)
        t -= 1.0f;
    return t * kTwoPi;
}

void camUpdateDirection()
{
    if (camCache & CAM_CACHE_DIRECTION)
        return;
    float dx = camView.target.x - camView.eye.x;
    float dy = camView.target.y - camView.eye.y;
    float dz = camView.target.z - camView.eye.z;
    float sq = dx * dx + dy * dy + dz * dz;
    // With eye and target on the same point there is nothing to normalise, so the view looks along
    // +z with a stand-off of 10000, which camSetDirection then uses to place the target.
    if (sq == 0.0f) {
        camView.distance = kNoDistance;
        camView.direction = CamVec4{0.0f, 0.0f, 1.0f, 0.0f};
    } else {
        float d = std::sqrt(sq);
        camView.distance = d;
        camView.direction = CamVec4{dx / d, dy / d, dz / d, 0.0f};
    }
    camView.direction.w = 0.0f;
    camCache |= CAM_CACHE_DIRECTION;
}

void camUpdatePitch()
{
    if (camCache & CAM_CACHE_PITCH)
        return;
    camUpdateDirection();
    float y = camView.direction.y;
    // Since y is negative upward, looking up gives a positive pitch. The end cases keep asin
    // within its domain when rounding takes y slightly past 1.
    camView.pitch = y >= 1.0f ? -kHalfPi : (y <= -1.0f ? kHalfPi : std::asin(-y));
    camCache |= CAM_CACHE_PITCH;
}

void camUpdateYaw()
{
    if (camCache & CAM_CACHE_YAW)
        return;
    camUpdateDirection();
    const CamVec4 &d = camView.direction;
    // Yaw 0 faces +z and pi / 2 faces +x. A vertical direction has no heading and reads as 0.
    camView.yaw = d.x == 0.0f && d.z == 0.0f ? 0.0f : std::atan2(d.x, d.z);
    camCache |= CAM_CACHE_YAW;
}

void camSetPreUpdateHook(CamPreUpdateHook hook) { s_preUpdate = hook; }

// The near plane is settled first because the far limit depends on it: a request of 0 and 50
// becomes 1 and 101.
void camSetClipPlanes(float nearDist, float farDist)
{
    if (nearDist < kNearMin)
        nearDist = kNearMin;
    if (farDist < nearDist + kFarGap)
        farDist = nearDist + kFarGap;
    camView.nearClip = nearDist;
    camView.farClip = farDist;
}

// The lower limit also keeps the divisor of the model near limit in camCommitView well above zero.
void camSetProjectionDistance(float d) { camView.projectionDistance = d < kProjectionMin ? kProjectionMin : d; }
float camGetProjectionDistance() { return camView.projectionDistance; }

void camSetEye(float x, float y, float z)
{
    camView.eye = CamVec4{x, y, z, 1.0f};
    eyeOrTargetChanged();
}
void camSetEyeVec(const float v[3]) { camSetEye(v[0], v[1], v[2]); }
void camGetEye(float out[3])
{
    out[0] = camView.eye.x;
    out[1] = camView.eye.y;
    out[2] = camView.eye.z;
}
float camGetEyeX() { return camView.eye.x; }
float camGetEyeY() { return camView.eye.y; }
float camGetEyeZ() { return camView.eye.z; }

void camSetTarget(float x, float y, float z)
{
    camView.target = CamVec4{x, y, z, 1.0f};
    eyeOrTargetChanged();
}
void camSetTargetVec(const float v[3]) { camSetTarget(v[0], v[1], v[2]); }
void camGetTarget(float out[3])
{
    out[0] = camView.target.x;
    out[1] = camView.target.y;
    out[2] = camView.target.z;
}
float camGetTargetX() { return camView.target.x; }
float camGetTargetY() { return camView.target.y; }
float camGetTargetZ() { return camView.target.z; }

void camGetDirection(float out[3])
{
    camUpdateDirection();
    out[0] = camView.direction.x;
    out[1] = camView.direction.y;
    out[2] = camView.direction.z;
}
// These getters refresh before reading; the derived fields of camView may be out of date when read
// directly.
float camGetDirX() { return camUpdateDirection(), camView.direction.x; }
float camGetDirY() { return camUpdateDirection(), camView.direction.y; }
float camGetDirZ() { return camUpdateDirection(), camView.direction.z; }
float camGetDistance() { return camUpdateDirection(), camView.distance; }
float camGetPitch() { return camUpdatePitch(), camView.pitch; }
float camGetYaw() { return camUpdateYaw(), camView.yaw; }

void camSetRoll(float roll)
{
    camView.roll = camWrapAngle(roll);
    // Roll has no part in direction, pitch or yaw, so those stay cached. Only a supplied matrix is
    // dropped, as it would otherwise hide the new roll.
    camCache &= ~CAM_CACHE_MATRIX;
}
float camGetRoll() { return camView.roll; }

// Expects a unit vector, which is stored as given. The eye stays put and the target moves to the
// old distance along the new direction.
void camSetDirection(float dx, float dy, float dz)
{
    // The distance must be current before the direction is overwritten, as the target is placed
    // with it.
    camUpdateDirection();
    camView.direction = CamVec4{dx, dy, dz, 0.0f};
    float d = camView.distance;
    camView.target = CamVec4{camView.eye.x + dx * d, camView.eye.y + dy * d, camView.eye.z + dz * d, 1.0f};
    // A plain assignment, so that pitch, yaw and any supplied matrix lapse while the new direction
    // counts as current.
    camCache = CAM_CACHE_DIRECTION;
}

// The direction is the third row of RotationX(p) x RotationY(y).
void camSetPitchYaw(float pitch, float yaw)
{
    pitch = pitch < -kHalfPi ? -kHalfPi : (pitch > kHalfPi ? kHalfPi : pitch);
    yaw = camWrapAngle(yaw);
    float cp = std::cos(pitch);
    camSetDirection(cp * std::sin(yaw), -std::sin(pitch), cp * std::cos(yaw));
    // Stored after camSetDirection, which clears both bits. Keeping the given yaw also preserves
    // the heading near vertical, where x and z are too small to recover it.
    camView.pitch = pitch;
    camView.yaw = yaw;
    camCache |= CAM_CACHE_PITCH | CAM_CACHE_YAW;
}

void camSetDepthEffect(uint32_t on) { camView.depthOn = on; }
void camSetDepthFocus(float focus) { camView.depthFocus = focus; }
void camSetDepthRanges(float nearSpan, float farSpan)
{
    camView.depthNearSpan = nearSpan < 0.0f ? 0.0f : nearSpan;
    camView.depthFarSpan = farSpan < 0.0f ? 0.0f : farSpan;
}
void camSetDepthSteps(float nearStep, float farStep)
{
    camView.depthNearStep = nearStep < 0.0f ? 0.0f : nearStep;
    camView.depthFarStep = farStep < 0.0f ? 0.0f : farStep;
}
void camSetDepthMode(uint32_t layout) { camView.depthLayout = layout; }

void camResetView()
{
    // Clears the whole record, roll and view matrix included, but leaves the pre-update hook
    // installed.
    camView = ViewState{};
    camView.nearClip = 50.0f;
    camView.farClip = 16000.0f;
    camView.projectionDistance = 1430.0f;
    camView.viewScale[0] = camView.viewScale[1] = camView.viewScale[2] = 1.0f;
    camView.eye = CamVec4{0.0f, -10000.0f, 5000.0f, 1.0f};
    camView.target = CamVec4{0.0f, 0.0f, 0.0f, 1.0f};
    camView.depthFocus = 10.0f;
    camView.depthNearSpan = camView.depthFarSpan = 1000.0f;
    camView.depthNearStep = camView.depthFarStep = 1000.0f;
    camCache = 0;
    camDepthResend = 1;
}

// Keeps the pitch within 85 degrees unless the view matrix was supplied.
void camUpdateView()
{
    // Runs before the matrix test so that the hook can still move the camera or supply a matrix
    // for this same frame.
    if (s_preUpdate)
        s_preUpdate();
    if (camCache & CAM_CACHE_MATRIX)
        return;
    // The limit keeps the view off the vertical, where the look direction would be parallel to the
    // up vector of camBuildViewMatrix. Yaw and distance survive the correction; the target moves.
    float pitch = camGetPitch();
    if (pitch > kPitchLimit)
        camSetPitchYaw(kPitchLimit, camGetYaw());
    else if (pitch < -kPitchLimit)
        camSetPitchYaw(-kPitchLimit, camGetYaw());
}

const ViewState *camViewLive() { return &camView; }
uint32_t camViewCacheWord() { return camCache; }
